// The skin popup, its tiles and the won-skin popup built by content, over the simulated ad
// network: buying, selecting, trying on, the free-skin ad, and the won-skin offer that always
// leaves the player a way on.
#include <set>

#include "engine/ui/text.h"
#include "game/shop/skin_panel.h"
#include "shop_fixture.h"

namespace content::testing {
namespace {

using game::LockState;
using game::SkinPanel;
using game::SkinPopup;
using game::SkinResultPopup;

// Drives the skin popup and the won-skin popup through their real buttons, then checks the stored
// skin state, the gold and the callbacks each press caused. Both fixtures build on the shop scene
// and replace the game's listeners with vectors, so a test can compare the exact order and number
// of calls. Ads run in simulated time: a test starts them, presses a claim button and lets enough
// seconds pass for the reward to arrive.
class SkinPopupTest : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        wallet->gameObject()->SetActive(true);
        popup = BuildSkinPopup(canvas->transform());
        popup->wearCostume = [this](int c) { costumes.push_back(c); };
    }
    // Setup comes before Show, and the frame lets the popup update once before anything is
    // checked. Tests that need gold or owned skins mostly store them first, so that the tiles open
    // in that state.
    void Open() {
        popup->Setup();
        popup->Show();
        Frame();
    }
    SkinPanel* Tile(int i) const { return popup->panels[static_cast<size_t>(i)].get(); }
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // Each comparison adds 0 or 1, so nine unlocked skins give 9.
    int Owned() const {
        int n = 0;
        for (int i = 0; i < 9; ++i)
            n += PlayerPrefsManager::GetSkinState(i) == LockState::Unlock;
        return n;
    }
    SkinPopup* popup = nullptr;
    // Every index passed to wearCostume, in call order; -1 is what a deselection sends.
    std::vector<int> costumes;
};

TEST_F(SkinPopupTest, NineTilesFindTheirPartsByPositionWithThePriceReadFromTheTile) {
    ASSERT_EQ(popup->panels.size(), 9u);
    ASSERT_EQ(game::SkinPopup::SkinCount(), 9);
    for (int i = 0; i < 9; ++i) {
        SkinPanel* tile = Tile(i);
        engine::Transform* t = tile->transform();
        // The parts are looked up by child index, so reordering a tile's children in the builder
        // breaks these checks even when the tile looks the same.
        EXPECT_EQ(tile->lockedView.get(), t->GetChild(0)->GetChild(1)->gameObject());
        EXPECT_EQ(tile->buyButton->gameObject(), t->GetChild(1)->gameObject());
        EXPECT_EQ(tile->noGoldMark.get(), t->GetChild(5)->gameObject());
        EXPECT_EQ(tile->cost, 1000);
        EXPECT_EQ(tile->popup.get(), popup);
    }
    Open();
    EXPECT_TRUE(On(Tile(2)->lockedView));
    EXPECT_TRUE(On(Tile(2)->noGoldMark));
    EXPECT_FALSE(On(Tile(2)->adLock));
}

TEST_F(SkinPopupTest, BuyingTakesExactlyOneThousandAndSelectsAndDressesTheSkin) {
    // Exactly the price of one tile, the lowest amount that still buys: 1000 - 1000 leaves 0,
    // which then puts the lack-of-gold mark on the other tiles.
    PlayerPrefsManager::SetGold(1000);
    Open();
    EXPECT_FALSE(On(Tile(3)->noGoldMark));
    Click(Tile(3)->buyButton.get());
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetSkinState(3), LockState::Unlock);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedSkin(), 3);
    EXPECT_EQ(costumes, (std::vector<int>{3}));
    EXPECT_EQ(wallet->goldTextAnim->Number(), 0);
    EXPECT_TRUE(On(Tile(3)->selectedMark));
    EXPECT_FALSE(On(Tile(3)->lockedView));
    EXPECT_FALSE(Tile(3)->buyButton->gameObject()->activeSelf()) << "an owned skin has no price";
    EXPECT_TRUE(On(Tile(4)->noGoldMark)) << "the others now lack gold";
    // An owned skin cannot be bought again.
    PlayerPrefsManager::SetGold(1500);
    // Called directly because the buy button is now hidden and Click would fail on it. With 1500
    // in hand the price is covered, so it is ownership that stops the purchase.
    Tile(3)->BuySkin();
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 1500);
}

TEST_F(SkinPopupTest, TooLittleGoldBuysNothingAndShowsTheMark) {
    // One short of the price. The buy button stays active, so the press does reach the popup and
    // has to be turned down there.
    PlayerPrefsManager::SetGold(999);
    Open();
    EXPECT_TRUE(On(Tile(3)->noGoldMark));
    Click(Tile(3)->buyButton.get());
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 999);
    EXPECT_EQ(PlayerPrefsManager::GetSkinState(3), LockState::Lock);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedSkin(), -1);
    EXPECT_TRUE(costumes.empty());
}

TEST_F(SkinPopupTest, SelectingDeselectingAndTryingOn) {
    PlayerPrefsManager::SetSkinState(2, LockState::Unlock);
    Open();
    Click(Tile(2)->button.get());
    EXPECT_EQ(PlayerPrefsManager::GetSelectedSkin(), 2);
    EXPECT_TRUE(On(Tile(2)->selectedMark));
    // A second press on the selected tile takes the skin off again, which stores -1 as the
    // selection.
    Click(Tile(2)->button.get());
    EXPECT_EQ(PlayerPrefsManager::GetSelectedSkin(), -1);
    EXPECT_TRUE(On(Tile(2)->unselectedMark));
    Click(Tile(6)->button.get());  // locked: a try-on only
    EXPECT_EQ(PlayerPrefsManager::GetSelectedSkin(), -1);
    // One call per press: select 2, deselect, try on 6. The try-on dresses the actor without
    // touching the stored selection.
    EXPECT_EQ(costumes, (std::vector<int>{2, -1, 6}));
}

TEST_F(SkinPopupTest, TheRowScrollsToTheSelectedSkin) {
    Open();
    EXPECT_EQ(popup->panelSpacing, kSkinTileSpacing);
    EXPECT_EQ(popup->panelParent->anchoredPosition().x, 0);
    PlayerPrefsManager::SetSkinState(4, LockState::Unlock);
    PlayerPrefsManager::SetSelectedSkin(4);
    popup->Show();
    // Show alone moves the row, with no new Setup: index 4 shifts it left by four tile widths,
    // while no selection left it at 0.
    EXPECT_EQ(popup->panelParent->anchoredPosition().x, -4 * kSkinTileSpacing);
}

TEST_F(SkinPopupTest, TheFreeSkinAdUnlocksASkinLockedAtThatMoment) {
    Open();
    EXPECT_TRUE(popup->freeOfflineButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->freeButton->gameObject()->activeSelf());
    // The network is on but the SDK has not started, so the offline button answers with the
    // caution about ads and not the one about the connection.
    Click(popup->freeOfflineButton.get());
    EXPECT_TRUE(CautionShown("Ads are not available"));
    CloseCautions();
    // The popup stays open while the ads start, and it must swap its two buttons by itself.
    StartAds();
    EXPECT_TRUE(popup->freeButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->freeOfflineButton->gameObject()->activeSelf());
    // Bought meanwhile: the stale list still names them, the draw must not.
    for (int i = 0; i < 8; ++i)
        PlayerPrefsManager::SetSkinState(i, LockState::Unlock);
    // The list was filled when the popup opened, so it still holds nine. Only skin 8 is really
    // locked, which makes the random draw certain to give 8.
    ASSERT_EQ(popup->lockedSkins.size(), 9u);
    Click(popup->freeButton.get());
    AdPlays();
    EXPECT_EQ(PlayerPrefsManager::GetSkinState(8), LockState::Unlock);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedSkin(), 8);
    EXPECT_EQ(costumes, (std::vector<int>{8}));
    EXPECT_TRUE(log.Contains("SkinPopup.OnFinishAd. index:8"));
    // Every skin owned: no free button and no watch.
    EXPECT_TRUE(popup->lockedSkins.empty());
    EXPECT_FALSE(popup->freeButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->freeOfflineButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->runningRoutineCount(), 0);
}

TEST_F(SkinPopupTest, AFreeSkinAdWithEverySkinAlreadyOwnedChangesNothing) {
    Open();
    for (int i = 0; i < 9; ++i)
        PlayerPrefsManager::SetSkinState(i, LockState::Unlock);
    PlayerPrefsManager::SetSelectedSkin(1);
    // Calls the ad's end handler directly, as if the last skins had been bought while the ad ran.
    // With nothing left to draw, the selection must stay at 1 and no costume may be put on.
    popup->OnFinishAd();
    EXPECT_EQ(PlayerPrefsManager::GetSelectedSkin(), 1);
    EXPECT_TRUE(costumes.empty());
    EXPECT_EQ(Owned(), 9);
    EXPECT_TRUE(log.Contains("every skin is already unlocked"));
}

// Records the popup's three events as text in one list, so a missing, repeated or misplaced event
// fails a single comparison.
class SkinResultTest : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        popup = BuildSkinResultPopup(canvas->transform());
        popup->onShown.Add([this](int i) { calls.push_back("shown" + std::to_string(i)); });
        popup->onFinishAd.Add([this] { calls.push_back("finish"); });
        popup->onClose.Add([this] { calls.push_back("close"); });
    }
    // Takes the picture from the registry by the same index as the skin, so the index must be one
    // the registry has a picture for.
    void Offer(int skin) {
        popup->Setup(skin, registry->characterImages[static_cast<size_t>(skin)]);
        popup->Show();
        Frame();
    }
    SkinResultPopup* popup = nullptr;
    std::vector<std::string> calls;
};

TEST_F(SkinResultTest, AWatchedAdGivesTheSkinThenCloses) {
    StartAds();
    Offer(5);
    EXPECT_EQ(popup->skin->sprite(), registry->characterImages[5]);
    EXPECT_FALSE(popup->noThanksButton->gameObject()->activeSelf());
    Click(popup->useItButton.get());
    // The index is padded to two digits: 5 gives get_skin05, and 12 gives get_skin12.
    EXPECT_EQ(popup->placement, "get_skin05");
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "open while the ad plays";
    AdPlays();
    EXPECT_EQ(PlayerPrefsManager::GetSkinState(5), LockState::Unlock);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedSkin(), 5);
    // The reward is reported before the close, so a listener that moves on at the close already
    // finds the skin unlocked.
    EXPECT_EQ(calls, (std::vector<std::string>{"shown5", "finish", "close"}));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(SkinResultPopup::PlacementOf(12), "get_skin12");
}

// Each way the ad can fail leaves the popup open, and "no thanks" moves the chain on once.
enum class Failure { Cancel, DisplayFails, NoNetwork, NoAd };

class SkinResultFailureTest : public SkinResultTest,
                              public ::testing::WithParamInterface<Failure> {};

TEST_P(SkinResultFailureTest, TheChainGoesOnAfterTheAdFails) {
    const Failure failure = GetParam();
    // Only these two cases need a loaded ad. NoAd keeps the network on without starting the SDK,
    // and NoNetwork also turns the network off.
    if (failure == Failure::Cancel || failure == Failure::DisplayFails) StartAds();
    if (failure == Failure::Cancel) CloseEarly();
    if (failure == Failure::DisplayFails) FailNextDisplay();
    if (failure == Failure::NoNetwork) SetNetwork(false);
    Offer(3);
    // 0.9 s and then 0.2 s more bracket the one-second delay: the decline button is still hidden
    // at 0.9 s and must be up by 1.1 s.
    Seconds(0.9f);
    EXPECT_FALSE(popup->noThanksButton->gameObject()->activeSelf());
    Seconds(0.2f);
    ASSERT_TRUE(popup->noThanksButton->gameObject()->activeSelf()) << "after 1 s";
    if (failure == Failure::NoAd || failure == Failure::NoNetwork) {
        ASSERT_TRUE(popup->useItOfflineButton->gameObject()->activeSelf());
        Click(popup->useItOfflineButton.get());
        if (failure == Failure::NoAd) {
            EXPECT_TRUE(CautionShown("Ads are not available"));
        } else {
            EXPECT_TRUE(NoConnectionShown());
        }
        CloseCautions();
        // Even a press of the claim itself meets the bridge's caution, not a dead end.
        popup->OnClickUseIt();
        CloseCautions();
    } else {
        ASSERT_TRUE(popup->useItButton->gameObject()->activeSelf());
        Click(popup->useItButton.get());
        AdPlays();
        // A show that fails to display still counts as one, so both ad cases expect exactly 1.
        EXPECT_EQ(RewardedShows(), 1);
    }
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefsManager::GetSkinState(3), LockState::Lock);
    Click(popup->noThanksButton.get());
    // There is no "finish" between the two, because no reward was paid.
    EXPECT_EQ(calls, (std::vector<std::string>{"shown3", "close"}));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // Waits out another ad's length, so that a late callback adding a second close would be caught
    // by the count.
    AdPlays();
    EXPECT_EQ(calls.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(EveryFailure, SkinResultFailureTest,
                         ::testing::Values(Failure::Cancel, Failure::DisplayFails,
                                           Failure::NoNetwork, Failure::NoAd));

TEST_F(SkinResultTest, AnAdPayingAfterNoThanksGivesTheSkinButDoesNotCloseTwice) {
    StartAds();
    Offer(2);
    // Past the one-second delay, since Click needs the decline button to be active later on.
    Seconds(1.1f);
    Click(popup->useItButton.get());
    // The ad is one second in and pays at five, so the decline lands while it is still running.
    Seconds(1);
    Click(popup->noThanksButton.get());
    AdPlays();
    EXPECT_EQ(PlayerPrefsManager::GetSkinState(2), LockState::Unlock) << "the ad was watched";
    // The reward arrives after the close and adds only "finish"; a second "close" would move the
    // chain on twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"shown2", "close", "finish"}));
}

}  // namespace
}  // namespace content::testing
