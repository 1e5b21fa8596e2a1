// The SDK's tester overlay in the window: hidden over a game screen until its corner sequence
// is dragged with the mouse through SDL events, then its grid of buttons drawn at the top;
// a click on "Exit Tester Mode" hides it again.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backends/desktop/desktop_backend.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "sdk/facade/tester_gui.h"
#include "sdk/services/sdk_service_installer.h"
#include "tests/engine/desktop_backend/mouse_events.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace engine;
using fixture::Picture;
using qxsdk::TesterGUI;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kStep = 0.05f;
const Color kGameColor{0.05f, 0.05f, 0.05f, 1};

class TesterWindowTest : public ::testing::Test {
protected:
    TesterWindowTest() {
        qxsdk::testing::ResetStatics();
        qxsdk::SdkServiceInstaller::ResetForTests();
    }
    ~TesterWindowTest() override {
        qxsdk::testing::ResetStatics();
        qxsdk::SdkServiceInstaller::ResetForTests();
    }

    void SetUp() override {
        if (!fixture::OpenOffscreen(backend_, kWidth, kHeight))
            GTEST_SKIP() << fixture::kNoContext;
        PlayerPrefs::UseStore(KeyValueStore::OpenInMemory());
        GameObject* go = GameObject::CreateWith<RectTransform>("GameCanvas");
        go->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        GameObject* bg = GameObject::CreateWith<RectTransform>("Background", go->transform());
        auto* rect = static_cast<RectTransform*>(bg->transform());
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        bg->AddComponent<Image>()->SetColor(kGameColor);
        qxsdk::QXSDK::SetLocalConfigurationForTests(
            qxsdk::testing::PlistBytes(qxsdk::testing::ShippedConfiguration()));
        qxsdk::SdkServiceInstaller::Install();
        qxsdk::QXSDK::StartQXSDK();
        TesterGUI::SequenceSetting() = std::string("TL;TR;BR");
        gui_ = GameObject::Create("TesterGUI")->AddComponent<TesterGUI>();
        backend_.RunFrame(kStep);
    }

    void Mouse(Uint32 type, Vector2 screen) {
        ASSERT_TRUE(fixture::PushMouse(backend_, type, screen, kHeight, true)) << SDL_GetError();
        backend_.RunFrame(kStep);
    }

    void Drag(std::vector<Vector2> points) {
        Mouse(SDL_MOUSEMOTION, {kWidth / 2.f, kHeight / 2.f});
        Mouse(SDL_MOUSEBUTTONDOWN, {kWidth / 2.f, kHeight / 2.f});
        for (Vector2 p : points)
            Mouse(SDL_MOUSEMOTION, p);
        Mouse(SDL_MOUSEBUTTONUP, points.back());
    }

    Picture Screenshot(const std::string& name) {
        return fixture::SaveAndReadScreenshot(backend_, name);
    }

    Engine engine_;
    desktop::DesktopBackend backend_{engine_};
    TesterGUI* gui_ = nullptr;
};

TEST_F(TesterWindowTest, TheCornerSequenceOpensTheOverlayAndItsButtonsAreDrawn) {
    // The top row of buttons: 0.2 of the width by 0.1 of the height each.
    const int rowTop = kHeight, rowBottom = kHeight - kHeight / 10;
    Picture before = Screenshot("tester_hidden.png");
    ASSERT_EQ(before.width, kWidth);
    EXPECT_GT(before.FractionNear(0, rowBottom, kWidth, rowTop, kGameColor, 0.05f), 0.95f);

    const Vector2 tl{40, kHeight - 40.f}, tr{kWidth - 40.f, kHeight - 40.f}, br{kWidth - 40.f, 40};
    Drag({tl, tr, br});
    ASSERT_FALSE(gui_->Hidden);
    backend_.RunFrame(kStep);
    Picture shown = Screenshot("tester_shown.png");
    // Each of the three rows of buttons covers its cells; the middle of the screen is the game.
    for (int row = 0; row < 3; ++row) {
        const int top = kHeight - row * kHeight / 10;
        EXPECT_LT(shown.FractionNear(4, top - kHeight / 10 + 4, kWidth / 5 - 4, top - 4, kGameColor,
                                     0.05f),
                  0.5f)
            << "row " << row;
    }
    EXPECT_GT(
        shown.FractionNear(0, kHeight / 2 - 100, kWidth, kHeight / 2 + 100, kGameColor, 0.05f),
        0.95f);
    // Button faces differ from their labels: there is text on them.
    const Color face = shown.Mean(kWidth / 10, rowBottom + 6);
    EXPECT_GT(shown.FractionNear(0, rowBottom, kWidth / 5, rowTop, face, 0.08f), 0.3f);
    EXPECT_LT(shown.FractionNear(0, rowBottom, kWidth / 5, rowTop, face, 0.08f), 0.99f);

    // "Exit Tester Mode", fifth column of the first row.
    const Vector2 exitButton{kWidth * 0.9f, kHeight - kHeight * 0.05f};
    Mouse(SDL_MOUSEMOTION, exitButton);
    Mouse(SDL_MOUSEBUTTONDOWN, exitButton);
    Mouse(SDL_MOUSEBUTTONUP, exitButton);
    backend_.RunFrame(kStep);
    EXPECT_TRUE(gui_->Hidden);
    Picture after = Screenshot("tester_exited.png");
    EXPECT_GT(after.FractionNear(0, rowBottom, kWidth, rowTop, kGameColor, 0.05f), 0.95f);
}

}  // namespace
