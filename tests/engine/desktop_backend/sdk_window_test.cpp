// A rewarded ad of the simulated network over a game screen in the window: the test ad covers
// the game and takes its touches, its countdown runs, a click on its close button through SDL
// events closes it, and the caller's reward runs once.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backends/desktop/desktop_backend.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/outside/test_ad_overlay.h"
#include "tests/engine/desktop_backend/mouse_events.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace engine;
using fixture::Picture;
using qxsdk::QXSDK;
using qxsdk::QXSDKManager;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kStep = 0.05f;
const Color kGameColor{0.2f, 0.7f, 0.3f, 1};
const Color kBackdrop{0.07f, 0.09f, 0.15f, 1};  // the test ad's backdrop
const Color kCard{0.98f, 0.84f, 0.22f, 1};      // its "Test ad" card
const Color kBanner{0.16f, 0.45f, 0.86f, 1};    // the test banner strip

class SdkWindowTest : public ::testing::Test {
protected:
    SdkWindowTest() { qxsdk::testing::ResetStatics(); }
    ~SdkWindowTest() override { qxsdk::testing::ResetStatics(); }

    void SetUp() override {
        if (!fixture::OpenOffscreen(backend_, kWidth, kHeight))
            GTEST_SKIP() << fixture::kNoContext;
        PlayerPrefs::UseStore(KeyValueStore::OpenInMemory());
        BuildGameScreen();
        QXSDK::SetLocalConfigurationForTests(
            qxsdk::testing::PlistBytes(qxsdk::testing::ShippedConfiguration()));
        auto consent = std::make_shared<Vantrel::Privacy::ConsentService>();
        Vantrel::Core::RegisterService<Vantrel::Privacy::IConsentService>(consent);
        consent->SetConsentStatus(
            Vantrel::Privacy::ConsentType::PrivacyPolicy | Vantrel::Privacy::ConsentType::Analytics,
            Vantrel::Privacy::ConsentStatus::Granted);
        Vantrel::Core::Initialize();
        overlay_ = platform::TestAdOverlay::Install();
        GameObject::Create("QXSDKManager")->AddComponent<QXSDKManager>();
    }

    // The game's screen: a green canvas with one big button in the middle.
    void BuildGameScreen() {
        GameObject* go = GameObject::CreateWith<RectTransform>("GameCanvas");
        go->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        GameObject* bg = GameObject::CreateWith<RectTransform>("Background", go->transform());
        auto* rect = static_cast<RectTransform*>(bg->transform());
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        bg->AddComponent<Image>()->SetColor(kGameColor);
        auto* button = bg->AddComponent<Button>();
        button->onClick.Add([this] { ++gamePresses_; });
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i)
            backend_.RunFrame(kStep);
    }

    // A click at a screen point (origin bottom-left), as the window system delivers it.
    void Click(Vector2 screen) {
        for (Uint32 type :
             {Uint32(SDL_MOUSEMOTION), Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            ASSERT_TRUE(fixture::PushMouse(backend_, type, screen, kHeight)) << SDL_GetError();
            backend_.RunFrame(kStep);
        }
    }

    static Vector2 Centre(const Component* c) {
        auto* rect = dynamic_cast<RectTransform*>(c->transform());
        const auto corners = rect->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    Picture Screenshot(const std::string& name) {
        return fixture::SaveAndReadScreenshot(backend_, name);
    }

    Engine engine_;
    desktop::DesktopBackend backend_{engine_};
    platform::TestAdOverlay* overlay_ = nullptr;
    int gamePresses_ = 0;
};

TEST_F(SdkWindowTest, ARewardedAdCoversTheGameAndPaysOnceWhenClosedAfterItsCountdown) {
    Run(2.5f);  // consent known, ads started, the rewarded ad loaded
    ASSERT_TRUE(QXSDKManager::IsRewardedReady("reward_x3"));
    Click({kWidth / 2.f, kHeight / 2.f});
    ASSERT_EQ(gamePresses_, 1) << "the game's button answers before the ad";

    int successes = 0, cancels = 0;
    QXSDKManager::ShowRewarded(
        "reward_x3", [&] { ++successes; }, [&] { ++cancels; });
    Run(0.5f);
    ASSERT_TRUE(overlay_->fullScreenShown());
    Picture p = Screenshot("sdk_rewarded_shown.png");
    ASSERT_EQ(p.width, kWidth);
    // The card in the middle, the backdrop around it, nothing of the game's green.
    EXPECT_GT(p.FractionNear(kWidth / 2 - 100, kHeight / 2 - 100, kWidth / 2 + 100,
                             kHeight / 2 - 40, kCard, 0.05f),
              0.6f);
    EXPECT_GT(p.FractionNear(0, 0, kWidth, 60, kBackdrop, 0.05f), 0.6f);
    EXPECT_EQ(p.FractionNear(0, 0, kWidth, kHeight, kGameColor, 0.05f), 0.f);
    EXPECT_EQ(p.FractionNear(0, 0, kWidth, 120, kBanner, 0.05f), 0.f);  // the banner went away

    // A touch on the game while the ad shows reaches the ad, not the game.
    Click({kWidth / 4.f, kHeight / 4.f});
    EXPECT_EQ(gamePresses_, 1);

    Run(5);  // the countdown ends
    EXPECT_EQ(overlay_->countdownText(), "Done");
    EXPECT_EQ(successes, 0);
    ASSERT_TRUE(overlay_->closeButton()->gameObject()->activeInHierarchy());
    Click(Centre(overlay_->closeButton()));
    Run(1);
    EXPECT_FALSE(overlay_->fullScreenShown());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(cancels, 0);
    Run(1);
    EXPECT_EQ(successes, 1);

    p = Screenshot("sdk_rewarded_closed.png");
    EXPECT_GT(p.FractionNear(0, kHeight / 2 - 50, kWidth, kHeight / 2 + 50, kGameColor, 0.05f),
              0.9f);
    // The banner strip is back at the bottom centre.
    EXPECT_GT(p.FractionNear(kWidth / 2 - 150, 20, kWidth / 2 + 150, 50, kBanner, 0.05f), 0.8f);
    Click({kWidth / 2.f, kHeight / 2.f});
    EXPECT_EQ(gamePresses_, 2) << "the game answers again";
}

}  // namespace
