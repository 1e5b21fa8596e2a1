// The rewarded-ad button, the upgrade button and the offer popup over the real SDK bridge and
// the simulated ad network: what a press does without a network, without a ready ad, and with an
// ad that is watched, closed early or fails.
#include "content/screens/ui_kit.h"
#include "game/popups/reward_popup.h"
#include "game/shop/upgrade_button.h"
#include "shop_fixture.h"

namespace content::testing {
namespace {

// Fixture for the plain ad button. Tests build their own button through MakeAdButton, and a
// finished ad reaches them only as an increment of paid, so a paid value of 0 means onFinishAd has
// not fired for a button built in that test.
class AdButtonTest : public ShopScene {
protected:
    // A button with (or without) its offline panel, as content makes them.
    game::AdButton* MakeAdButton(bool withPanel, const std::string& placement = "refill_stamina") {
        engine::Button* b = ui::MakeButton("AdButton", canvas->transform(), {0.5f, 0.5f}, {0, 0},
                                           {300, 100}, ui::kOrange, "FREE");
        // The object stays inactive while the component is added and its fields are filled. It
        // goes active only once the panel and placement are set, so nothing that runs on
        // activation can find them missing.
        b->gameObject()->SetActive(false);
        auto* ad = b->gameObject()->AddComponent<game::AdButton>();
        if (withPanel) {
            ad->adOfflinePanel = ui::Stretch("OfflinePanel", b->transform())->gameObject();
            // The panel starts hidden, so a test that later finds it active knows the button
            // turned it on.
            ad->adOfflinePanel->SetActive(false);
        }
        ad->placement = placement;
        b->gameObject()->SetActive(true);
        ad->onFinishAd.Add([this] { ++paid; });
        return ad;
    }
    int paid = 0;
};

TEST_F(AdButtonTest, APressWithoutANetworkOrAReadyAdShowsItsCautionAndPaysNothing) {
    // The second pass leaves adOfflinePanel unassigned, so the same presses must also work when
    // there is no panel to switch.
    for (bool withPanel : {true, false}) {
        SCOPED_TRACE(withPanel ? "with an offline panel" : "without one");
        game::AdButton* button = MakeAdButton(withPanel);
        button->Show();
        // No SDK yet: no ad is ready.
        Frame();
        if (withPanel) {
            EXPECT_TRUE(button->adOfflinePanel->activeSelf());
        }
        Click(button->button.get());
        EXPECT_TRUE(CautionShown("Ads are not available"));
        EXPECT_FALSE(NoConnectionShown());
        CloseCautions();

        // The ad is still not ready here, yet the expected box changes. A missing network is
        // reported ahead of a missing ad, and only one of the two messages may appear.
        SetNetwork(false);
        Click(button->button.get());
        EXPECT_TRUE(NoConnectionShown());
        EXPECT_FALSE(CautionShown("Ads are not available"));
        CloseCautions();
        // The network goes back on so that the next pass starts from the same state as the first.
        SetNetwork(true);
        Seconds(1);
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(RewardedShows(), 0);
        // The next pass builds another button at the same spot on the canvas, so this one has to
        // be gone before then.
        engine::Object::DestroyImmediate(button->gameObject());
    }
}

TEST_F(AdButtonTest, TheOfflinePanelStaysUntilAnAdIsReadyAndTheNetworkIsOn) {
    game::AdButton* button = MakeAdButton(true);
    int ready = 0;
    button->onAdReady.Add([&] { ++ready; });
    SetNetwork(false);
    StartAds();  // the ad loads while the device is offline
    button->Show();
    Seconds(1);
    EXPECT_TRUE(button->adOfflinePanel->activeSelf());
    EXPECT_EQ(ready, 0);
    SetNetwork(true);
    // Two frames run after the network returns, and ready must still be 1: the event marks the
    // change to ready and does not repeat on each frame.
    Frame();
    Frame();
    EXPECT_FALSE(button->adOfflinePanel->activeSelf());
    EXPECT_EQ(ready, 1);
}

// One button takes three presses in a row and paid is never reset, so the expected values run 0,
// 0, 1. This also shows that an unpaid attempt leaves the button usable.
TEST_F(AdButtonTest, AReadyAdPaysOnlyWhenWatchedToTheEnd) {
    StartAds();
    game::AdButton* button = MakeAdButton(true);
    button->Show();
    Frame();
    ASSERT_FALSE(button->adOfflinePanel->activeSelf());

    // How the ad will end is set before the press, because the press is what starts it.
    CloseEarly();
    Click(button->button.get());
    AdPlays();
    // A show count of 1 proves that the ad really opened, so the unpaid result below comes from
    // the early close and not from a refused press.
    EXPECT_EQ(RewardedShows(), 1);
    EXPECT_EQ(paid, 0) << "closed before the reward";

    FailNextDisplay();
    Click(button->button.get());
    AdPlays();
    EXPECT_EQ(paid, 0) << "the ad failed to display";

    WatchToEnd();
    Click(button->button.get());
    Seconds(2);
    EXPECT_EQ(paid, 0) << "not before the end";
    AdPlays();
    EXPECT_EQ(paid, 1);
    // More ad time passes without a new press, which would expose a reward paid twice for one
    // viewing.
    AdPlays();
    EXPECT_EQ(paid, 1) << "once";
}

class UpgradeButtonTest : public ShopScene {
protected:
    // The base set-up runs first because the button is parented to the scene's canvas. As in
    // MakeAdButton, the object is inactive until its panels, texts and placement are assigned.
    void SetUp() override {
        ShopScene::SetUp();
        engine::Button* b = ui::MakeButton("StaminaButton", canvas->transform(), {0.5f, 0.5f},
                                           {0, 0}, {300, 110}, ui::kGreen, "");
        b->gameObject()->SetActive(false);
        upgrade = b->gameObject()->AddComponent<game::UpgradeButton>();
        upgrade->placement = "upgrade_stamina";
        upgrade->adOfflinePanel = ui::Stretch("OfflinePanel", b->transform())->gameObject();
        upgrade->adPanel = ui::Stretch("AdPanel", b->transform())->gameObject();
        upgrade->levelText =
            ui::AddText(ui::MakeRectAt("Level", b->transform(), {0.5f, 1}, {0, 0}, {200, 40}), "",
                        28, ui::kWhite);
        upgrade->costText =
            ui::AddText(ui::MakeRectAt("Cost", b->transform(), {0.5f, 0}, {0, 0}, {200, 40}), "",
                        28, ui::kWhite);
        b->gameObject()->SetActive(true);
        upgrade->onUpgrade.Add([this] { ++upgrades; });
    }
    game::UpgradeButton* upgrade = nullptr;
    int upgrades = 0;
};

// Gold equals the price exactly, the boundary case: 300 against 300 counts as enough and leaves 0.
TEST_F(UpgradeButtonTest, EnoughGoldPaysWithGoldDownToZero) {
    wallet->gameObject()->SetActive(true);
    PlayerPrefsManager::SetGold(300);
    upgrade->Setup(3, 300);
    EXPECT_EQ(upgrade->levelText->text(), "LV.3");
    EXPECT_EQ(upgrade->costText->text(), "300");
    upgrade->Show();
    Frame();
    EXPECT_FALSE(upgrade->payByAd);
    EXPECT_FALSE(upgrade->adPanel->activeSelf());
    EXPECT_FALSE(upgrade->adOfflinePanel->activeSelf());
    Click(upgrade->button.get());
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 0);
    EXPECT_EQ(upgrades, 1);
    EXPECT_STREQ(upgrade->currency(), "coins");
    // The saved gold is already 0 right after the press. The wallet's number counts down over
    // time, so it is checked only after half a second.
    Seconds(0.5f);
    EXPECT_EQ(wallet->goldTextAnim->Number(), 0);
    EXPECT_EQ(wallet->goldTextAnim->text->text(), "0");
    EXPECT_EQ(backend.PlayCount("progress_sample"), 2) << "a tick every 0.1 s of the count";
    EXPECT_EQ(RewardedShows(), 0);
}

// The other side of the boundary: 299 is one short of 300, so the whole price moves to the ad and
// no gold is taken.
TEST_F(UpgradeButtonTest, TooLittleGoldPaysWithAnAdOnceOneIsReady) {
    PlayerPrefsManager::SetGold(299);
    upgrade->Setup(3, 300);
    upgrade->Show();
    Frame();
    EXPECT_TRUE(upgrade->payByAd);
    EXPECT_TRUE(upgrade->adOfflinePanel->activeSelf());
    EXPECT_FALSE(upgrade->adPanel->activeSelf());
    Click(upgrade->button.get());
    EXPECT_TRUE(CautionShown("Ads are not available"));
    CloseCautions();

    // Show is not called again. The button must notice the ready ad by itself and swap the offline
    // panel for the ad panel.
    StartAds();
    EXPECT_FALSE(upgrade->adOfflinePanel->activeSelf());
    EXPECT_TRUE(upgrade->adPanel->activeSelf());
    Click(upgrade->button.get());
    AdPlays();
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 299) << "the ad paid, not the gold";
    EXPECT_STREQ(upgrade->currency(), "ad");
}

TEST_F(UpgradeButtonTest, GoldSpentAfterShowSendsThePressToTheAdAndNeverGoesNegative) {
    PlayerPrefsManager::SetGold(300);
    upgrade->Setup(3, 300);
    upgrade->Show();
    ASSERT_FALSE(upgrade->payByAd);
    // payByAd was settled as false at Show with 300 gold. The press has to compare again, since
    // taking 300 from 100 would leave -200. No ads were started, so the ad route ends in the
    // caution.
    PlayerPrefsManager::SetGold(100);  // spent elsewhere
    Click(upgrade->button.get());
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 100);
    EXPECT_EQ(upgrades, 0);
    EXPECT_TRUE(CautionShown("Ads are not available"));
}

// Fixture for the offer popup. Both callbacks append to one list, so a test checks their order as
// well as their number.
class RewardPopupTest : public ShopScene {
protected:
    // withFree decides whether the popup is built with a free button, and free decides which offer
    // is shown. They are separate so that a test can ask for a free offer the popup cannot give.
    void Open(bool withFree, bool free) {
        popup = BuildRewardPopup(canvas->transform(), "BonusPopup", "BONUS STAGE", withFree);
        popup->SetAdPlacement("bonus_level");
        popup->onClaim = [this] { calls.push_back("claim"); };
        popup->onClose = [this] { calls.push_back("close"); };
        if (free) {
            popup->ShowFreeRewardPopup(registry->weaponImages[8]);
        } else {
            popup->ShowRewardPopup();
        }
        Frame();
    }
    game::RewardPopup* popup = nullptr;
    std::vector<std::string> calls;
};

TEST_F(RewardPopupTest, DeclineClosesOnlyAndAClaimComesBeforeTheClose) {
    StartAds();
    Open(false, false);
    Click(popup->noThanksButton.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(popup->isOpen());

    calls.clear();
    // The same popup is shown again with the callbacks set in Open, so they must survive the first
    // close.
    popup->ShowRewardPopup();
    Frame();
    Click(popup->claimButton->button.get());
    AdPlays();
    EXPECT_EQ(calls, (std::vector<std::string>{"claim", "close"}));
    EXPECT_EQ(network->knobs.user, platform::mediation::NetworkKnobs::User::WatchToEnd);
}

TEST_F(RewardPopupTest, AnOwnerThatClearsTheCloseInsideTheClaimGetsNoClose) {
    Open(true, true);
    ASSERT_TRUE(popup->IsFree());
    EXPECT_FALSE(popup->claimButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->noThanksButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->rewardImage->sprite(), registry->weaponImages[8]);
    // The usual order is claim, then close. This handler clears onClose during the claim, so the
    // popup must look at onClose after onClaim returns and skip it when empty.
    popup->onClaim = [this] {
        calls.push_back("claim");
        popup->onClose = nullptr;
    };
    Click(popup->freeButton.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"claim"}));
    EXPECT_EQ(RewardedShows(), 0) << "the free claim asks for no ad";
}

TEST_F(RewardPopupTest, AFreeOfferWithoutAFreeButtonIsTheAdOffer) {
    Open(false, true);
    EXPECT_FALSE(popup->IsFree());
    EXPECT_TRUE(popup->claimButton->gameObject()->activeSelf());
    EXPECT_TRUE(popup->noThanksButton->gameObject()->activeSelf());
}

TEST_F(RewardPopupTest, ASuccessArrivingAfterADeclineGrantsNothing) {
    StartAds();
    Open(false, false);
    Click(popup->claimButton->button.get());  // the ad starts...
    Seconds(1);
    Click(popup->noThanksButton.get());  // ...and the offer is declined beside it
    // The ad runs to its end after the popup has closed. The list must still hold the single
    // close: no claim and no second close.
    AdPlays();
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
}

}  // namespace
}  // namespace content::testing
