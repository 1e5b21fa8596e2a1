// One popup at a time, on the game's own scene with taps through the event system: with one
// popup of the menu up (the offline earnings, the settings, the name entry, the skins), tapping
// the opener of another does nothing, the open one's own close stays reachable, and the other
// opens once it has gone; on stage 2 the name entry waits for the offline earnings; on the win
// screen the unlocked weapon has gone before the won skin is offered. Every frame from the first
// setup on is watched for two popups up at once.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/scene/game_scene.h"
#include "engine/app/player_prefs.h"
#include "engine/core/clock.h"
#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "game/flow/main_scene.h"
#include "game/popups/offline_popup.h"
#include "game/popups/reward_popup.h"
#include "game/popups/settings_popup.h"
#include "game/popups/skin_popup.h"
#include "game/popups/skin_result_popup.h"
#include "game/screens/play_screen.h"
#include "game/screens/profile_ui.h"
#include "game/screens/title_contents.h"
#include "game/screens/win_screen.h"
#include "game/shop/ad_button.h"
#include "game/shop/weapon_panel.h"
#include "game/shop/weapon_select.h"
#include "game/shop/weapon_shop.h"
#include "library/data/access_manager.h"
#include "platform/device/device_services.h"
#include "platform/outside/test_ad_overlay.h"
#include "sdk/facade/qxsdk_manager.h"
#include "sdk/services/sdk_service_installer.h"
#include "tests/content/game_scene_fixture.h"
#include "tests/sdk/sdk_fixture.h"

namespace content {
namespace {

using engine::Vector2;

constexpr float kDt = 1.f / 60.f;

// The centre of a UI element on the screen.
Vector2 ScreenCentre(const engine::Transform* t) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    if (!rect) return {-1, -1};
    const engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
    const engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const auto corners = rect->GetWorldCorners();
    return engine::RectTransformUtility::WorldToScreenPoint(root ? root->eventCamera() : nullptr,
                                                            (corners[0] + corners[2]) * 0.5f);
}

// Whether a touch at the centre of `t` reaches it first (nothing drawn above it there).
bool Reachable(const engine::Transform* t) {
    const auto hits = engine::EventSystem::current()->RaycastAll(ScreenCentre(t));
    if (hits.empty() || !hits.front().gameObject) return false;
    for (const engine::Transform* h = hits.front().gameObject->transform(); h; h = h->parent())
        if (h == t) return true;
    return false;
}

// The popups of the menu.
enum class Popup { Offline, Name, Settings, Skins, Shop };

const char* NameOf(Popup p) {
    switch (p) {
        case Popup::Offline:
            return "offline earnings";
        case Popup::Name:
            return "name entry";
        case Popup::Settings:
            return "settings";
        case Popup::Skins:
            return "skins";
        case Popup::Shop:
            return "shop";
    }
    return "?";
}

class PopupStackingTest : public testing::GameSceneTest {
protected:
    // The game's scene on a save of stage `stage` last played `away` ago.
    void Load(int stage, std::chrono::minutes away,
              const std::vector<std::pair<const char*, int>>& keys = {}) {
        GameSceneTest::Load(stage, keys, away);
        strip = play ? play->titleContents() : nullptr;
        ASSERT_TRUE(strip);
    }

    // Every popup up now, by name: the menu's and the win screen's. The overlay's message boxes
    // and the test ads lie above everything by design and take every touch, so they are not
    // counted.
    std::vector<std::string> OpenPopups() const {
        std::vector<std::string> open;
        for (Popup p : {Popup::Offline, Popup::Name, Popup::Settings, Popup::Skins, Popup::Shop})
            if (Up(ObjectOf(p))) open.push_back(NameOf(p));
        const std::pair<const char*, engine::GameObject*> others[] = {
            {"bonus offer", win->bonusLevelPopup->gameObject()},
            {"VIP offer", win->vipLevelPopup->gameObject()},
            {"theme offer", win->newStagePopup->gameObject()},
            {"weapon offer", win->weaponPopup->gameObject()},
            {"unlocked weapon", win->unlockWeaponPopup.get()},
            {"won skin", win->GetSkinResultPopup()->gameObject()}};
        for (const auto& [name, go] : others)
            if (Up(go)) open.push_back(name);
        return open;
    }
    std::vector<std::string> Only(Popup p) const { return {NameOf(p)}; }

    // One frame, watched: before the first setup every screen is still up under the logo.
    void Step() override {
        engine->Step(kDt);
        ++frame;
        if (main->attempt() == 0) return;
        const std::vector<std::string> open = OpenPopups();
        if (open.size() > 1 && stacked.empty()) {
            stacked = "frame " + std::to_string(frame) + ":";
            for (const std::string& name : open)
                stacked += " " + name;
        }
    }
    // A player's tap on the centre of `t`: it reaches whatever lies on top there.
    void Tap(const engine::Transform* t) {
        engine::ScriptedInput input(&*engine);
        input.Tap(ScreenCentre(t));
        Frames(input.pending() + 2);
    }
    bool MenuShown() const { return main->attempt() > 0 && Up(strip->gameObject()); }

    engine::GameObject* ObjectOf(Popup p) const {
        switch (p) {
            case Popup::Offline:
                return play->GetOfflinePopup()->gameObject();
            case Popup::Name:
                return strip->nameFieldPopup.get();
            case Popup::Settings:
                return strip->settingsPopup->gameObject();
            case Popup::Skins:
                return strip->skinPopup->gameObject();
            case Popup::Shop:
                return strip->weaponShop->gameObject();
        }
        return nullptr;
    }
    // What the player taps to open a popup (the name entry: the player's own name tag).
    engine::Transform* OpenerOf(Popup p) const {
        switch (p) {
            case Popup::Name:
                return play->GetLocalProfile()->transform();
            case Popup::Settings:
                return strip->settingsButton->transform();
            case Popup::Skins:
                return strip->skinButton->transform();
            case Popup::Shop:
                return strip->weaponButton->transform();
            case Popup::Offline:
                break;
        }
        return nullptr;
    }
    // The popup's own way out.
    engine::Transform* CloseOf(Popup p) const {
        switch (p) {
            case Popup::Offline:
                return play->GetOfflinePopup()->button->transform();
            case Popup::Name:
                return strip->nameSaveButton->transform();
            case Popup::Settings:
                return strip->settingsPopup->backButton->transform();
            case Popup::Skins:
                return strip->skinPopup->closeButton->transform();
            case Popup::Shop:
                return strip->weaponShop->closeButton->transform();
        }
        return nullptr;
    }

    game::TitleContents* strip = nullptr;
    int frame = 0;
    std::string stacked;  // the first frame with two popups up
};

// A popup up first, then the player taps the opener of another one.
struct StackCase {
    const char* name;
    Popup first;
    Popup second;
    // The second's opener is hidden while the first is up (the player's tag in the skin view):
    // a tap where it was opens nothing either.
    bool openerHidden = false;
};

void PrintTo(const StackCase& c, std::ostream* out) {
    *out << c.name;
}

class PopupStackingCaseTest : public PopupStackingTest,
                              public ::testing::WithParamInterface<StackCase> {};

TEST_P(PopupStackingCaseTest, TheOpenPopupRefusesAnotherAndClosesByItsOwnButton) {
    const StackCase& c = GetParam();
    // Stage 3 has every button of the menu; away for 15 minutes the save earned 27 gold.
    const bool offline = c.first == Popup::Offline;
    Load(3, std::chrono::minutes(offline ? 15 : 1));
    ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
    Secs(0.5f);
    if (!offline) {
        ASSERT_TRUE(Reachable(OpenerOf(c.first)));
        Tap(OpenerOf(c.first));
    }
    ASSERT_EQ(OpenPopups(), Only(c.first));
    Secs(0.5f);

    // The other popup's opener, within reach beside the first: refused, and the first one's way
    // out stays reachable.
    if (c.openerHidden)
        EXPECT_FALSE(Up(OpenerOf(c.second)->gameObject())) << NameOf(c.second) << "'s opener shows";
    else
        ASSERT_TRUE(Reachable(OpenerOf(c.second))) << NameOf(c.second) << "'s opener is covered";
    Tap(OpenerOf(c.second));
    Secs(0.5f);
    EXPECT_EQ(OpenPopups(), Only(c.first));
    ASSERT_TRUE(Reachable(CloseOf(c.first))) << NameOf(c.first) << "'s close is covered";
    Tap(CloseOf(c.first));
    // The offline earnings close as their coins start to fly.
    ASSERT_TRUE(Until([&] { return OpenPopups().empty(); }, 2)) << NameOf(c.first) << " stayed";

    // Then the other one opens, alone, and closes again.
    Secs(0.5f);
    ASSERT_TRUE(Reachable(OpenerOf(c.second)));
    Tap(OpenerOf(c.second));
    EXPECT_EQ(OpenPopups(), Only(c.second));
    Secs(0.5f);
    ASSERT_TRUE(Reachable(CloseOf(c.second))) << NameOf(c.second) << "'s close is covered";
    Tap(CloseOf(c.second));
    EXPECT_TRUE(Until([&] { return OpenPopups().empty(); }, 2)) << NameOf(c.second) << " stayed";
    EXPECT_EQ(stacked, "");
}

INSTANTIATE_TEST_SUITE_P(
    Menu, PopupStackingCaseTest,
    ::testing::Values(StackCase{"OfflineThenSettings", Popup::Offline, Popup::Settings},
                      StackCase{"SettingsThenSkins", Popup::Settings, Popup::Skins},
                      StackCase{"SettingsThenShop", Popup::Settings, Popup::Shop},
                      StackCase{"NameEntryThenSettings", Popup::Name, Popup::Settings},
                      StackCase{"SkinsThenNameEntry", Popup::Skins, Popup::Name, true}),
    [](const ::testing::TestParamInfo<StackCase>& row) { return row.param.name; });

TEST_F(PopupStackingTest, OnStageTwoTheNameEntryOpensOnceTheOfflineEarningsAreCollected) {
    Load(2, std::chrono::minutes(15));
    ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
    Secs(1);
    EXPECT_EQ(OpenPopups(), Only(Popup::Offline));
    Tap(CloseOf(Popup::Offline));
    ASSERT_TRUE(Until([&] { return Up(ObjectOf(Popup::Name)); }, 2)) << "no name entry";
    EXPECT_EQ(OpenPopups(), Only(Popup::Name));
    EXPECT_EQ(strip->nameField()->text(), "YOU");
    ASSERT_TRUE(Reachable(CloseOf(Popup::Name)));
    Tap(CloseOf(Popup::Name));
    EXPECT_TRUE(OpenPopups().empty());
    // It does not come back: it was the stage's one.
    Secs(3);
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(stacked, "");
}

// The weapon offer of the cycle's second stage with the skin gauge about to fill: the won skin
// is offered after the weapon offer, and only once it (and the unlocked weapon) has gone.
struct ChainCase {
    const char* name;
    int stage;
    enum class Answer { Free, WatchAd, Decline } answer;
};

void PrintTo(const ChainCase& c, std::ostream* out) {
    *out << c.name;
}

class WinChainStackingTest : public PopupStackingTest,
                             public ::testing::WithParamInterface<ChainCase> {
protected:
    void WinTheStage() {
        ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
        Secs(0.5f);
        if (Up(ObjectOf(Popup::Name))) Tap(CloseOf(Popup::Name));
        strip->weaponSelect->weaponPanels[0]->OnClick();
        play->ConsumeStamina(0.7f);
        ASSERT_TRUE(Until([&] { return Up(play->startButton->gameObject()); }, 2));
        play->startButton->Press();
        Secs(0.3f);
        fight::Actor* enemy = main->world()->remoteActor.get();
        ASSERT_TRUE(enemy);
        main->world()->KillActor(enemy, nullptr, enemy->transform()->position());
        ASSERT_TRUE(Until([&] { return Reachable(win->nextButton->transform()); }, 8));
    }
};

TEST_P(WinChainStackingTest, TheWonSkinIsOfferedOnlyOnceTheWeaponOfferHasGone) {
    const ChainCase& c = GetParam();
    using Answer = ChainCase::Answer;
    Load(c.stage, std::chrono::minutes(1), {{"ResultSkinGauge", 80}});
    WinTheStage();
    Tap(win->nextButton->transform());
    game::RewardPopup* offer = win->weaponPopup.get();
    ASSERT_TRUE(Until([&] { return Up(offer->gameObject()); }, 6)) << "no weapon offer";
    ASSERT_EQ(offer->IsFree(), c.answer == Answer::Free);
    game::SkinResultPopup* skin = win->GetSkinResultPopup();
    switch (c.answer) {
        case Answer::Free:
            Tap(offer->freeButton->transform());
            break;
        case Answer::Decline:
            Tap(offer->noThanksButton->transform());
            break;
        case Answer::WatchAd: {
            ASSERT_TRUE(Until([] { return qxsdk::QXSDKManager::IsRewardedReady("new_weapon"); }));
            Frames(2);
            Tap(offer->claimButton->transform());
            // The test ad, watched to its end and closed.
            auto* ad = engine->FindObjectOfType<platform::TestAdOverlay>();
            ASSERT_TRUE(ad && ad->fullScreenShown());
            ASSERT_TRUE(Until([&] { return ad->countdownText() == "Done"; }, 8));
            Tap(ad->closeButton()->transform());
            ASSERT_TRUE(Until([&] { return Up(win->unlockWeaponPopup.get()); }, 2));
            EXPECT_EQ(OpenPopups(), std::vector<std::string>{"unlocked weapon"});
            break;
        }
    }
    ASSERT_TRUE(Until([&] { return Up(skin->gameObject()); }, 4)) << "no won skin";
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"won skin"});
    ASSERT_TRUE(Until([&] { return Reachable(skin->noThanksButton->transform()); }, 2));
    Tap(skin->noThanksButton->transform());
    ASSERT_TRUE(Until([&] { return main->attempt() == 1; }, 4)) << "the chain never ended";
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(stacked, "");
}

INSTANTIATE_TEST_SUITE_P(
    WeaponOffer, WinChainStackingTest,
    ::testing::Values(ChainCase{"StageTwoFree", 2, ChainCase::Answer::Free},
                      ChainCase{"StageThirteenWatched", 13, ChainCase::Answer::WatchAd},
                      ChainCase{"StageThirteenDeclined", 13, ChainCase::Answer::Decline}),
    [](const ::testing::TestParamInfo<ChainCase>& row) { return row.param.name; });

}  // namespace
}  // namespace content
