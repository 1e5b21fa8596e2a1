#pragma once
// The weapon and skin screens as the play screen will hold them, in a headless engine: the
// library root (its caution boxes), the registry with its pictures, the real SDK bridge over the
// simulated ad network, a canvas with the gold counter, and the screens built by content. It
// stands in for the game controller: tests call the screens' entry points and watch the store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scene/library_root.h"
#include "content/scene/registry_builder.h"
#include "content/screens/overlay_builder.h"
#include "content/screens/popup_builder.h"
#include "content/screens/shop_builder.h"
#include "content/screens/skin_builder.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "fight/data/player_prefs_manager.h"
#include "library/shell/device_manager.h"
#include "library/ui/common_ui.h"
#include "platform/device/device_services.h"
#include "tests/sdk/sdk_fixture.h"

namespace content::testing {

using game::PlayerPrefsManager;

class ShopScene : public qxsdk::testing::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        SetNetwork(true);
        engine::Random::InitState(1234);
        platform::Device::services().localeCountry = "US";
        root = BuildLibraryRoot();
        registry = BuildResourceManager();
        BuildPlayerPrefsManager();
        canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        auto* c = canvas->AddComponent<engine::Canvas>();
        c->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
        scaler->SetMatchWidthOrHeight(0);
        wallet = BuildWallet(canvas->transform());
        Frame();  // the library starts: the sound manager's clip table among it
    }

    // The device's network; set back to on after every test.
    static void SetNetwork(bool on) {
        engine::Application::state().reachability =
            on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
               : engine::NetworkReachability::NotReachable;
    }
    void TearDown() override { SetNetwork(true); }

    // The SDK started with consent and a rewarded ad loaded, as after the logo.
    void StartAds() {
        StartFramework(Vantrel::Privacy::ConsentStatus::Granted,
                       Vantrel::Privacy::ConsentStatus::Granted);
        AddBridge();
        Seconds(2.5f);
    }

    // The simulated user watches the next ad to its end (the reward comes after 5 s).
    void WatchToEnd() { network->knobs.user = platform::mediation::NetworkKnobs::User::WatchToEnd; }
    // Closes it after 1 s, before the reward.
    void CloseEarly() {
        network->knobs.user = platform::mediation::NetworkKnobs::User::CloseAt;
        network->knobs.closeAt = 1;
    }
    // The next show fails to display.
    void FailNextDisplay() { network->knobs.rewardedDisplayFails.push_back(true); }
    // Long enough for any ad to end and the next one to load.
    void AdPlays() { Seconds(8); }

    static bool CautionShown(const char* head) {
        auto* ui = tarnwick::CommonUI::Instance();
        return ui && ui->cautionScreen->gameObject()->activeSelf() &&
               ui->cautionScreen->head->text() == head && ui->cautionScreen->body->text().empty();
    }
    static bool NoConnectionShown() {
        auto* ui = tarnwick::CommonUI::Instance();
        return ui && ui->internetCautionScreen->gameObject()->activeSelf();
    }
    static void CloseCautions() {
        auto* ui = tarnwick::CommonUI::Instance();
        ui->cautionScreen->gameObject()->SetActive(false);
        ui->internetCautionScreen->gameObject()->SetActive(false);
    }
    static void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->name();
        button->Press();
    }
    bool Logged(const std::string& line) const { return log.Contains(line); }
    int RewardedShows() const { return network->showCount("sim-rewarded-1"); }

    engine::Ref<engine::GameObject> root;
    game::ResourceManager* registry = nullptr;
    engine::GameObject* canvas = nullptr;
    game::Wallet* wallet = nullptr;
    engine::LogCapture log;
};

}  // namespace content::testing
