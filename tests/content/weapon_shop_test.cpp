// The weapon shop built by content: gold purchases at a rising price kept across a reopened store
// file, the stage-reward tiles, the ad tiles and the random ad unlock over the simulated network.
#include <climits>
#include <filesystem>
#include <set>

#include "engine/app/key_value_store.h"
#include "engine/app/player_prefs.h"
#include "engine/app/resources.h"
#include "engine/render/texture2d.h"
#include "engine/ui/sprite.h"
#include "shop_fixture.h"

namespace content::testing {
namespace {

using game::LockState;
using game::WeaponShop;
using game::WeaponShopItem;

// The shop is built once for each test with presets 0 and 1 owned. Tests change the saved state
// first and then call Open, which makes the tiles, pool and price follow it.
class WeaponShopTest : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        // What the game's first run unlocks.
        PlayerPrefsManager::SetWeaponState(0, LockState::Unlock);
        PlayerPrefsManager::SetWeaponState(1, LockState::Unlock);
        shop = BuildWeaponShop(canvas->transform());
    }
    // Setup reads the saved state into the tiles, pool and price, and Show then brings the shop up
    // at the top of the list. A test may call this again on the same shop after changing the
    // saves.
    void Open() {
        shop->Setup();
        shop->Show();
        Frame();
    }
    WeaponShopItem* Tile(int preset) const {
        return shop->items[static_cast<size_t>(preset)].get();
    }
    // An empty reference counts as off, so a panel that was never wired up fails an expectation
    // that it is on instead of crashing the test.
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // Reads the saved states and not the tiles, so comparing the sets from before and after a
    // purchase shows what was really stored.
    std::set<int> Unlocked() const {
        std::set<int> out;
        for (int i = 0; i < 34; ++i)
            if (PlayerPrefsManager::GetWeaponState(i) == LockState::Unlock) out.insert(i);
        return out;
    }
    WeaponShop* shop = nullptr;
};

TEST_F(WeaponShopTest, ThirtyFourTilesInPresetOrderWithTheirPictures) {
    Open();
    ASSERT_EQ(shop->items.size(), 34u);
    ASSERT_EQ(shop->itemParent->childCount(), 34);
    for (int i = 0; i < 34; ++i) {
        // The child order under the parent decides where a tile appears, while the item list is
        // what the code indexes. Both must agree with the preset number.
        ASSERT_EQ(shop->itemParent->GetChild(i)->GetComponent<WeaponShopItem>(), Tile(i));
        EXPECT_EQ(Tile(i)->index, i);
        EXPECT_EQ(Tile(i)->weaponImage->sprite(), registry->weaponImages[static_cast<size_t>(i)]);
    }
    // Each picture shows its file's pixels, whenever it is decoded.
    for (const auto* pictures : {&registry->weaponImages, &registry->specialWeaponImages}) {
        for (size_t i = 0; i < pictures->size(); ++i) {
            SCOPED_TRACE(i);
            const bool special = pictures == &registry->specialWeaponImages;
            const auto bytes =
                engine::Resources::LoadBytes(WeaponSpritePath(static_cast<int>(i), special));
            ASSERT_TRUE(bytes && (*pictures)[i] && (*pictures)[i]->texture());
            // The 2 by 2 size is only a start; loading the file replaces it with the picture's own
            // size, which is then compared.
            engine::Texture2D file(2, 2);
            ASSERT_TRUE(file.LoadImage(*bytes));
            const engine::Texture2D& shown = *(*pictures)[i]->texture();
            EXPECT_EQ(shown.width(), file.width());
            EXPECT_EQ(shown.height(), file.height());
            EXPECT_EQ(shown.format(), file.format());
            // Compared inside EXPECT_TRUE, so a mismatch reports a plain failure and does not
            // print two whole pixel arrays.
            EXPECT_TRUE(shown.GetPixels32() == file.GetPixels32());
        }
    }
    // Owned: white, the selected one marked; others: black with a lock.
    EXPECT_EQ(Tile(0)->weaponImage->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(On(Tile(0)->useMark));
    EXPECT_FALSE(On(Tile(1)->useMark));
    EXPECT_EQ(Tile(5)->weaponImage->color(), (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(On(Tile(5)->lockPanel));
    EXPECT_FALSE(Tile(5)->button->interactable());
    // 34 presets, minus the two owned and the four stage rewards.
    EXPECT_EQ(shop->shopPool.size(), 28u);
    EXPECT_EQ(shop->rowHeight, kShopCell);
    // Tiles stand three to a row, so 34 of them fill 11 rows and leave one tile over, which needs
    // a twelfth.
    EXPECT_EQ(shop->contentHeight, kShopCell * 12);

    // A click on an owned tile selects it for use, and the mark must move: on at the new tile and
    // off at the old one.
    Click(Tile(1)->button.get());
    EXPECT_EQ(PlayerPrefsManager::GetSelectedWeaponPreset(), 1);
    EXPECT_TRUE(On(Tile(1)->useMark));
    EXPECT_FALSE(On(Tile(0)->useMark));
}

TEST_F(WeaponShopTest, GoldBuysCostFiveSixAndSevenHundredAndUnlockFromThePool) {
    wallet->gameObject()->SetActive(true);
    PlayerPrefsManager::SetGold(2000);
    Open();
    EXPECT_EQ(shop->goldCostText->text(), "500");
    std::set<int> owned = Unlocked();
    int expectedGold = 2000;
    // The gold goes 2000, 1500, 900, 200 as the price rises by 100 with each purchase.
    for (int cost : {500, 600, 700}) {
        SCOPED_TRACE(cost);
        ASSERT_TRUE(shop->goldButton->gameObject()->activeSelf());
        EXPECT_EQ(shop->cost, cost);
        // A copy, because the purchase changes the pool. The bought preset has to be looked up in
        // the pool as it stood before the click.
        const std::vector<int> pool = shop->shopPool;
        Click(shop->goldButton.get());
        expectedGold -= cost;
        EXPECT_EQ(PlayerPrefsManager::GetGold(), expectedGold);
        std::set<int> now = Unlocked();
        ASSERT_EQ(now.size(), owned.size() + 1);
        // The size check above allows exactly one new preset, so the loop finds the one that is
        // unlocked now and was not before.
        int bought = -1;
        for (int p : now)
            if (!owned.contains(p)) bought = p;
        EXPECT_NE(std::find(pool.begin(), pool.end(), bought), pool.end());
        EXPECT_EQ(PlayerPrefsManager::GetSelectedWeaponPreset(), bought);
        EXPECT_TRUE(On(Tile(bought)->useMark));
        EXPECT_TRUE(On(shop->unlockWeaponPopup));
        EXPECT_EQ(shop->unlockWeaponImage->sprite(),
                  registry->weaponImages[static_cast<size_t>(bought)]);
        // Read right after the click with no frame in between, so the wallet must already show the
        // final sum.
        EXPECT_EQ(wallet->goldTextAnim->Number(), expectedGold);
        // The next round measures against the set as it is now, otherwise it would see two new
        // presets.
        owned = now;
        Seconds(2);  // the unlock popup plays out after 1.5 s and 0.35 s
        EXPECT_FALSE(On(shop->unlockWeaponPopup));
    }
    EXPECT_EQ(PlayerPrefsManager::GetBuyGoldWeaponNum(), 3);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 200);
    EXPECT_EQ(backend.PlayCount("victory"), 3);
    EXPECT_EQ(backend.PlayCount("progress_sample"), 0) << "the counter jumps, it does not count";
    // 200 left, the next costs 800: the locked look-alike.
    EXPECT_FALSE(shop->goldButton->gameObject()->activeSelf());
    EXPECT_TRUE(On(shop->goldLockButton));
    EXPECT_EQ(shop->goldLockCostText->text(), "800");
}

TEST_F(WeaponShopTest, TooLittleGoldShowsTheLockedLookAlikeAndBuysNothing) {
    // One short of the first price of 500, the closest amount that must still be refused.
    PlayerPrefsManager::SetGold(499);
    Open();
    EXPECT_FALSE(shop->goldButton->gameObject()->activeSelf());
    ASSERT_TRUE(On(shop->goldLockButton));
    EXPECT_EQ(shop->goldLockCostText->text(), "500");
    EXPECT_EQ(shop->goldLockButton->GetComponent<engine::Button>(), nullptr) << "no handler";
    const auto before = Unlocked();
    // Called directly, past the hidden button, to show that the purchase itself checks the gold.
    // Gold, count and unlocked presets must all stay as they were.
    shop->BuyRandomWeapon();
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 499);
    EXPECT_EQ(PlayerPrefsManager::GetBuyGoldWeaponNum(), 0);
    EXPECT_EQ(Unlocked(), before);
}

// The price 500 + 100 x the saved purchase count stops at the int limit, a damaged negative
// count prices as none, and a purchase never wraps the count or pays out gold.
TEST_F(WeaponShopTest, SavedPurchaseCountsAtTheEdgesPriceWithoutWrapping) {
    // For 21474831 the price is 500 + 2147483100 = 2147483600, which is 47 below the int limit.
    // One purchase more would give 2147483700, so the price stops at INT_MAX. The count rises by
    // one until it is INT_MAX itself, and -3 is treated as 0, giving a price of 500 and a count of
    // 1 afterwards.
    const struct {
        int stored;
        int cost;
        int countAfter;
    } cases[] = {
        {-3, 500, 1},
        {21474831, 2147483600, 21474832},
        {21474832, INT_MAX, 21474833},
        {INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written under the raw key, to put values in the store that normal purchases would hardly
        // reach.
        engine::PlayerPrefs::SetInt(PlayerPrefsManager::kBuyGoldWeaponNum, c.stored);
        // Every case can be afforded, even a price of INT_MAX, which leaves exactly 0. The gold is
        // refilled for each case because the one before spent it.
        PlayerPrefsManager::SetGold(INT_MAX);
        Open();
        EXPECT_EQ(shop->cost, c.cost);
        EXPECT_EQ(shop->goldCostText->text(), std::to_string(c.cost));
        ASSERT_TRUE(shop->goldButton->gameObject()->activeSelf());
        Click(shop->goldButton.get());
        EXPECT_EQ(PlayerPrefsManager::GetGold(), INT_MAX - c.cost);
        EXPECT_EQ(PlayerPrefsManager::GetBuyGoldWeaponNum(), c.countAfter);
        // Lets the unlock popup finish before the next round opens the shop again.
        Seconds(2);
    }
}

TEST_F(WeaponShopTest, APurchaseIsDebitedOnceAndStaysUnlockedAcrossAReopenedStoreFile) {
    const std::string path =
        (std::filesystem::path(::testing::TempDir()) / "shop_purchase_test.db").string();
    // A file left by an earlier run would bring its own purchases and gold, so the test starts by
    // deleting it.
    std::filesystem::remove(path);
    engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenFile(path));
    // The fixture unlocked these two in the store that has just been replaced, so the new one
    // needs them again.
    PlayerPrefsManager::SetWeaponState(0, LockState::Unlock);
    PlayerPrefsManager::SetWeaponState(1, LockState::Unlock);
    PlayerPrefsManager::SetGold(1000);
    Open();
    Click(shop->goldButton.get());
    const int bought = PlayerPrefsManager::GetSelectedWeaponPreset();
    // Presets 0 and 1 were owned already, so a bought one is 2 or higher. This also rules out
    // reading back the old selection.
    ASSERT_GE(bought, 2);
    // The purchase must be written to the file before the store is swapped, or the reopened one
    // could not show it.
    engine::PlayerPrefs::Save();

    // The game starts again on the same file.
    engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 0) << "another store";
    // From here on the values come from the file: 1000 - 500 = 500 gold and one purchase, which
    // makes the next price 500 + 100 = 600.
    engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenFile(path));
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 500);
    EXPECT_EQ(PlayerPrefsManager::GetBuyGoldWeaponNum(), 1);
    EXPECT_EQ(PlayerPrefsManager::GetWeaponState(bought), LockState::Unlock);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedWeaponPreset(), bought);
    Open();
    EXPECT_EQ(std::count(shop->shopPool.begin(), shop->shopPool.end(), bought), 0);
    EXPECT_EQ(shop->goldCostText->text(), "600");
    EXPECT_TRUE(On(Tile(bought)->useMark));
    // The preferences move to another store before the file under them is deleted.
    engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
    std::filesystem::remove(path);
}

TEST_F(WeaponShopTest, RewardTilesShowTheirStageThenUnlockOrOfferAnAd) {
    // One row for each saved stage number. At stage 1 both tiles name their stage, at 3 preset 8
    // is owned, and at 14 preset 29 offers an ad. A null text skips the stage label checks for
    // preset 29.
    struct Case {
        int stageNum;
        bool eightOwned;
        bool eightStagePanel;
        bool twentyNineAd;
        const char* twentyNineText;
    };
    const Case cases[] = {
        {1, false, true, false, "Unlock\nStage 3-2"},
        {3, true, false, false, "Unlock\nStage 3-2"},
        {14, true, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageNum);
        // Opening at stage 3 unlocks preset 8 and saves that. Locking it again makes each round
        // prove that opening the shop grants it at that stage.
        PlayerPrefsManager::SetWeaponState(8, LockState::Lock);
        PlayerPrefsManager::SetStageNum(c.stageNum);
        Open();
        EXPECT_EQ(PlayerPrefsManager::GetWeaponState(8) == LockState::Unlock, c.eightOwned);
        EXPECT_EQ(On(Tile(8)->stagePanel), c.eightStagePanel);
        if (c.eightStagePanel) {
            EXPECT_EQ(Tile(8)->stageText->text(), "Unlock\nStage 1-2");
        }
        EXPECT_EQ(On(Tile(29)->adPanel), c.twentyNineAd);
        if (c.twentyNineText) {
            EXPECT_TRUE(On(Tile(29)->stagePanel));
            EXPECT_EQ(Tile(29)->stageText->text(), c.twentyNineText);
        }
        // A reward tile shows its stage or its ad in place of the plain lock, and its button stays
        // live, unlike that of a locked shop tile.
        EXPECT_FALSE(On(Tile(29)->lockPanel));
        EXPECT_TRUE(Tile(29)->button->interactable());
    }
    EXPECT_EQ(WeaponShopItem::StageLabel(24), "Unlock\nStage 5-2");
    EXPECT_EQ(WeaponShopItem::StageLabel(35), "Unlock\nStage 7-2");
    // The reward presets never join the pool.
    for (int p : {8, 29, 22, 19})
        EXPECT_EQ(std::count(shop->shopPool.begin(), shop->shopPool.end(), p), 0) << p;
}

TEST_F(WeaponShopTest, AnAdTileUnlocksOnlyWhenItsAdWasWatchedToTheEnd) {
    StartAds();
    // At stage 14 preset 29 is within reach, so its tile offers the ad.
    PlayerPrefsManager::SetStageNum(14);
    Open();
    ASSERT_TRUE(On(Tile(29)->adPanel));

    CloseEarly();
    Click(Tile(29)->button.get());
    AdPlays();
    // The ad was really shown, so the tile stays locked because it was closed early and not
    // because nothing played.
    EXPECT_EQ(RewardedShows(), 1);
    EXPECT_EQ(PlayerPrefsManager::GetWeaponState(29), LockState::Lock);

    WatchToEnd();
    Click(Tile(29)->button.get());
    AdPlays();
    EXPECT_EQ(PlayerPrefsManager::GetWeaponState(29), LockState::Unlock);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedWeaponPreset(), 29);
    EXPECT_TRUE(On(Tile(29)->useMark));
    // Row 29 div 3 = 9 comes into view; the clamped view stops at its last screenful.
    const float viewport = shop->itemParent->parentRectTransform()->rect().height;
    EXPECT_EQ(shop->itemParent->anchoredPosition().y,
              std::min(kShopCell * 9, shop->contentHeight - viewport));
}

TEST_F(WeaponShopTest, AnAdThatPaysForAnotherTileThanThePressedOneUnlocksNothing) {
    // Far enough for presets 22 and 19 to offer their ads at the same time.
    PlayerPrefsManager::SetStageNum(36);
    Open();
    ASSERT_TRUE(On(Tile(22)->adPanel));
    ASSERT_TRUE(On(Tile(19)->adPanel));
    Click(Tile(22)->button.get());  // offline of ads: a caution, but the press is noted
    CloseCautions();
    EXPECT_EQ(shop->pendingAdPreset, 22);
    // The reward is handed to a tile directly, as if its ad had finished. The tile compares itself
    // with the noted press: 19 is not 22, so nothing is unlocked.
    Tile(19)->OnFinishAd();
    EXPECT_EQ(PlayerPrefsManager::GetWeaponState(19), LockState::Lock);
    // The mismatched reward must leave the noted press in place, or tile 22 could not be paid now.
    Tile(22)->OnFinishAd();
    EXPECT_EQ(PlayerPrefsManager::GetWeaponState(22), LockState::Unlock);
}

TEST_F(WeaponShopTest, TheRandomAdUnlockPaysOnceWatchedAndTheButtonsCautionOtherwise) {
    Open();
    Click(shop->adButton->button.get());
    EXPECT_TRUE(CautionShown("Ads are not available"));
    CloseCautions();
    SetNetwork(false);
    Click(shop->adButton->button.get());
    EXPECT_TRUE(NoConnectionShown());
    CloseCautions();
    SetNetwork(true);
    // A stage-reward tile that is not yet reachable does nothing at all.
    Click(Tile(8)->button.get());
    // The network is up but no ads are running, so a tile that asked for an ad would raise the
    // caution here. Neither message may appear.
    EXPECT_FALSE(NoConnectionShown());
    EXPECT_FALSE(CautionShown("Ads are not available"));

    StartAds();
    EXPECT_FALSE(On(shop->adButton->adOfflinePanel));
    const auto before = Unlocked();
    // Only the next display fails. The first click therefore unlocks nothing, and the second, with
    // no further set-up, pays.
    FailNextDisplay();
    Click(shop->adButton->button.get());
    AdPlays();
    EXPECT_EQ(Unlocked(), before);
    Click(shop->adButton->button.get());
    AdPlays();
    // Exactly one more preset, and the gold and purchase count below show that the ad path does
    // not touch the price.
    EXPECT_EQ(Unlocked().size(), before.size() + 1);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetBuyGoldWeaponNum(), 0) << "the ad does not raise the price";
}

TEST_F(WeaponShopTest, WithEveryShopPresetOwnedNoBuyButtonShowsAndBuyingCostsNothing) {
    // The reward presets are left locked, so the pool has to be empty although four tiles are
    // still not owned.
    const auto& rewards = game::ResourceManager::GetWeaponRewardStages();
    for (int i = 0; i < 34; ++i)
        if (!rewards.contains(i)) PlayerPrefsManager::SetWeaponState(i, LockState::Unlock);
    // Far more than the price, so the buttons are hidden because nothing is left to sell and not
    // for lack of gold.
    PlayerPrefsManager::SetGold(5000);
    Open();
    EXPECT_TRUE(shop->shopPool.empty());
    EXPECT_FALSE(shop->adButton->gameObject()->activeSelf());
    EXPECT_FALSE(shop->goldButton->gameObject()->activeSelf());
    EXPECT_FALSE(On(shop->goldLockButton));
    // Called past the hidden button: with an empty pool it must stop before it takes gold or
    // counts a purchase.
    shop->BuyRandomWeapon();
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 5000);
    EXPECT_EQ(PlayerPrefsManager::GetBuyGoldWeaponNum(), 0);
}

TEST_F(WeaponShopTest, UnlockingPresetThirtyOneScrollsToRowTen) {
    Open();
    shop->UnlockWeapon(31);
    // 31 div 3 = 10, so the list moves ten cells. That lies inside the twelve cells of content,
    // and the clamp leaves it as it is. No frame runs between the unlock and this check.
    EXPECT_EQ(shop->itemParent->anchoredPosition().y,
              std::clamp(kShopCell * 10, 0.f, shop->contentHeight));
    shop->Show();
    EXPECT_EQ(shop->itemParent->anchoredPosition().y, 0) << "opening scrolls to the top";
}

}  // namespace
}  // namespace content::testing
