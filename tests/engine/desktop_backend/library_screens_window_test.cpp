// The library's rate-app box and settings screen, built by content/, drawn in a phone-shaped
// window after the start-up logo. Pixels are checked where the templates place their panel,
// stars and buttons, in the templates' own colours; the PNGs stay for a look.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/scene/game_scene.h"
#include "content/scene/library_root.h"
#include "content/screens/library_screens_builder.h"
#include "engine/app/application.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/render/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "library/screens/logo_screen.h"
#include "library/screens/rate_app_screen.h"
#include "library/screens/settings_screen.h"
#include "library/shell/game_manager.h"
#include "library/ui/common_ui.h"
#include "platform/device/device_services.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace {

using namespace engine;
using fixture::Picture;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kStep = 0.1f;
const Color kPanel{0.96f, 0.96f, 0.96f, 1};

class LibraryScreensWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fixture::OpenOffscreen(backend_, kWidth, kHeight))
            GTEST_SKIP() << fixture::kNoContext;
        platform::Device::services().localeCountry = "US";
        // The library root alone, as the game scene builds it first: nothing of the game
        // behind the overlay, so what shows through is the clear colour.
        engine_.RegisterScene("LibraryOnly", [] {
            content::BuildLibraryRoot();
            tarnwick::GameManager::RunOnStart();
        });
        engine_.LoadSceneNow("LibraryOnly");
        while (Time::realtimeSinceStartup() < 2.5f)
            backend_.RunFrame(kStep);
        ASSERT_FALSE(tarnwick::LogoScreen::Active());
    }

    Picture Screenshot(const std::string& name) {
        backend_.RunFrame(kStep);
        return fixture::SaveAndReadScreenshot(backend_, name);
    }

    // A rect's place on the screen, pixels from the bottom left.
    static Rect OnScreen(Transform* transform) {
        auto* rect = dynamic_cast<RectTransform*>(transform);
        if (!rect) return {};
        const std::array<Vector3, 4> c = rect->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static Color MeanOf(const Picture& p, const Rect& r) {
        return p.Mean(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2), 1);
    }
    static float FractionIn(const Picture& p, const Rect& r, Color c, float tolerance) {
        return p.FractionNear(static_cast<int>(r.x), static_cast<int>(r.y),
                              static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height), c,
                              tolerance);
    }

    Engine engine_;
    desktop::DesktopBackend backend_{engine_};
};

TEST_F(LibraryScreensWindowTest, TheRateAppBoxShowsFourLitStarsAndItsButtons) {
    auto* screen =
        dynamic_cast<tarnwick::RateAppScreen*>(tarnwick::CommonUI::Instance()->rateAppScreen.get());
    ASSERT_NE(screen, nullptr);
    tarnwick::CommonUI::ShowRateAppScreen();
    tarnwick::RateAppBox* box = screen->rateAppBox.get();
    box->OnClickStar(4);
    Picture p = Screenshot("rate_app_box.png");
    ASSERT_EQ(p.width, kWidth);

    const Rect panel = OnScreen(box->transform());
    EXPECT_NEAR(panel.width, 640 * 0.75f, 1);  // the 720-wide reference at 540 pixels
    // The panel's light grey around the stars, the dim backdrop around the panel.
    const Rect above{panel.x + 10, panel.y + panel.height - 30, panel.width - 20, 20};
    EXPECT_GT(FractionIn(p, above, kPanel, 0.03f), 0.95f);
    const Rect beside{2, panel.y, panel.x - 4, panel.height};
    EXPECT_GT(FractionIn(p, beside, Color{0, 0, 0, 1}, 0.03f), 0.99f);

    // The middle of each star: lit in the rating colour for the first four, dim for the fifth.
    for (size_t i = 0; i < box->rateStars.size(); ++i) {
        const tarnwick::RateStar* star = box->rateStars[i].get();
        const Color expected = i < 4 ? star->rateColor : star->normalColor;
        const Color seen = MeanOf(p, OnScreen(star->transform()));
        EXPECT_LT(Picture::Distance(seen, expected), 0.06f) << "star " << i << ": " << seen;
    }
    // Submit is enabled: its green shows at full strength away from its label.
    const Rect submit = OnScreen(box->submitButton->transform());
    const Color green = box->submitButton->GetComponent<Image>()->color();
    EXPECT_LT(Picture::Distance(
                  p.Mean(static_cast<int>(submit.x + 6), static_cast<int>(submit.y + 6), 1), green),
              0.04f);
    // The title's dark ink is drawn inside the panel's top part.
    const Rect title{panel.x, panel.y + panel.height - 110, panel.width, 60};
    EXPECT_GT(FractionIn(p, title, Color{0.12f, 0.12f, 0.14f, 1}, 0.15f), 0.02f);
}

TEST_F(LibraryScreensWindowTest, TheSettingsScreenShowsItsRowsOverADarkBackdrop) {
    tarnwick::SettingsScreen* screen =
        content::BuildSettingsScreen(tarnwick::CommonUI::Instance()->transform());
    screen->Show();
    Picture p = Screenshot("settings_screen.png");
    ASSERT_EQ(p.width, kWidth);

    const Rect panel = OnScreen(screen->transform()->Find(content::kSettingsPanelName));
    EXPECT_NEAR(panel.width, 560 * 0.75f, 1);
    EXPECT_GT(FractionIn(p, {2, 2, static_cast<float>(kWidth) - 4, panel.y - 4}, Color{0, 0, 0, 1},
                         0.03f),
              0.99f);
    // Each row: its light strip beside the label; the social icons in their own colours.
    for (const auto* button : {screen->SoundButton.get(), screen->FacebookButton.get(),
                               screen->InstagramButton.get(), screen->TwitterButton.get()}) {
        const Rect row = OnScreen(button->transform());
        const Color strip = button->GetComponent<Image>()->color();
        EXPECT_LT(Picture::Distance(p.Mean(static_cast<int>(row.x + row.width - 12),
                                           static_cast<int>(row.y + row.height / 2), 1),
                                    strip),
                  0.04f)
            << button->gameObject()->name();
    }
    const Rect facebookIcon = OnScreen(screen->FacebookButton->transform()->Find("Icon"));
    const Color blue{59 / 255.f, 89 / 255.f, 152 / 255.f, 1};
    EXPECT_GT(FractionIn(p, facebookIcon, blue, 0.08f), 0.4f);
    const Rect close = OnScreen(screen->BackButton->transform());
    EXPECT_LT(
        Picture::Distance(p.Mean(static_cast<int>(close.x + 6), static_cast<int>(close.y + 6), 1),
                          screen->BackButton->GetComponent<Image>()->color()),
        0.04f);
}

}  // namespace
