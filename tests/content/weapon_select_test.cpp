// The weapon row before a stage built by content: what it offers on a normal, a bonus, a VIP
// and a boss stage, the reel, the ad-locked special tile over the simulated network, and the
// pickers' edge cases.
#include <set>

#include "shop_fixture.h"

namespace content::testing {
namespace {

using game::RandomWeaponPanel;
using game::StageType;
using game::WeaponSelect;

// The bonus-stage test uses this as an exclusive upper bound: the reel's side pictures must show
// presets below 30. It saves only presets 0 to 29 itself, so tile 0 stays under the same bound.
constexpr int kRangedFirst = 30;

bool InReelTargets(int p) {
    return std::find(std::begin(WeaponSelect::kReelTargets), std::end(WeaponSelect::kReelTargets),
                     p) != std::end(WeaponSelect::kReelTargets);
}

// Every test gets a freshly built row. Both pick events are recorded in click order, so a test can
// compare the whole list and catch a missing, doubled or misplaced pick.
class WeaponSelectTest : public ShopScene {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the row is built under its canvas.
        ShopScene::SetUp();
        select = BuildWeaponSelect(canvas->transform());
        // The loop takes in tile 1 too, so a pick from the reel lands in the same list as one from
        // the saved preset.
        for (auto& panel : select->weaponPanels)
            panel->onWeaponPicked.Add([this](int p) { picked.push_back(p); });
        for (auto& panel : select->specialPanels)
            panel->onWeaponPicked.Add([this](int s) { pickedSpecial.push_back(s); });
    }
    // Tile 1 is the reel. The cast gives null if a panel of another type stands there.
    RandomWeaponPanel* Reel() const {
        return dynamic_cast<RandomWeaponPanel*>(select->weaponPanels[1].get());
    }
    // The presets the reel pictures show, by sprite.
    std::vector<int> ReelPresets() const {
        // Pictures are matched by sprite identity against the registry, so the result is a list of
        // preset indices in strip order. A picture whose sprite is not in the registry yields -1.
        std::vector<int> out;
        for (auto& image : Reel()->images) {
            int found = -1;
            for (size_t p = 0; p < registry->weaponImages.size(); ++p)
                if (registry->weaponImages[p] == image->sprite()) found = static_cast<int>(p);
            out.push_back(found);
        }
        return out;
    }
    // A null component counts as off. Only the object's own flag is read, so a tile can be on here
    // before Show was called on the row.
    static bool On(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

    WeaponSelect* select = nullptr;
    std::vector<int> picked;
    std::vector<int> pickedSpecial;
};

TEST_F(WeaponSelectTest, StageOneOffersTheSavedPresetTheReelAndALockedSpecial) {
    // Stage 1 is a normal stage; stage 2 is one too, after a selection was saved.
    for (int selected : {0, 8}) {
        SCOPED_TRACE(selected);
        // The preset has to be saved before Setup, which then puts it on tile 0.
        PlayerPrefsManager::SetSelectedWeaponPreset(selected);
        select->Setup(StageType::Normal);
        select->Show(true);
        EXPECT_TRUE(select->gameObject()->activeSelf());
        ASSERT_TRUE(On(select->weaponPanels[0].get()));
        EXPECT_EQ(select->weaponPanels[0]->presetIndex(), selected);
        EXPECT_EQ(select->weaponPanels[0]->image->sprite(),
                  registry->weaponImages[static_cast<size_t>(selected)]);
        ASSERT_TRUE(On(Reel()));
        EXPECT_TRUE(Reel()->randomMark->activeSelf());
        EXPECT_TRUE(InReelTargets(Reel()->presetIndex()));
        // The third place holds the special tile here, so ordinary tile 2 is off, and so are the
        // other two specials.
        EXPECT_FALSE(On(select->weaponPanels[2].get()));
        EXPECT_FALSE(On(select->specialPanels[0].get()));
        EXPECT_FALSE(On(select->specialPanels[1].get()));
        EXPECT_FALSE(On(select->specialPanelNameTexts[0].get()));
        ASSERT_TRUE(On(select->specialPanels[2].get()));
        EXPECT_TRUE(select->specialPanels[2]->locked());
        EXPECT_TRUE(select->specialPanels[2]->isSpecial());
        const int s = select->specialPanels[2]->presetIndex();
        EXPECT_EQ(select->specialPanelNameTexts[2]->text(),
                  game::ResourceManager::GetSpecialWeaponNames()[static_cast<size_t>(s)]);
        // The reel's other pictures: distinct, none of them the saved preset.
        const std::vector<int> shown = ReelPresets();
        ASSERT_EQ(shown.size(), static_cast<size_t>(kReelPictures));
        // Picture 1 is the one the reel stops on, so it must match the preset the panel would hand
        // out.
        EXPECT_EQ(shown[1], Reel()->presetIndex());
        std::set<int> others;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (i == 1) continue;
            EXPECT_NE(shown[i], selected);
            others.insert(shown[i]);
        }
        // A set drops repeats, so it only reaches this size when all the side pictures differ. One
        // repeated picture would leave it one short.
        EXPECT_EQ(others.size(), shown.size() - 1);
        // The spin ends on the result.
        Seconds(1);
        // Strictly between the two ends after one second: the strip is really moving and has not
        // jumped to its end, as it does after Show(false).
        EXPECT_GT(Reel()->imagesParent->anchoredPosition().y, 0);
        EXPECT_LT(Reel()->imagesParent->anchoredPosition().y, Reel()->maxParentPosY);
        // This makes 2.2 s in all. The comparison below is exact, so the spin must have landed on
        // its end value and not just come near it.
        Seconds(1.2f);
        EXPECT_EQ(Reel()->imagesParent->anchoredPosition().y, Reel()->maxParentPosY);
        EXPECT_EQ(PlayerPrefsManager::GetSelectedWeaponPreset(), selected) << "unchanged";
    }
}

TEST_F(WeaponSelectTest, BonusStagesNeverOfferRangedRandomPicksNorTheLastTwoSpecials) {
    // The offers are drawn at random, so one Setup proves little. With run % 30 the presets 0 to 9
    // are each saved 34 times and 10 to 29 each 33 times.
    for (int run = 0; run < 1000; ++run) {
        PlayerPrefsManager::SetSelectedWeaponPreset(run % 30);
        select->Setup(StageType::Bonus);
        const std::vector<int> shown = ReelPresets();
        const int tile0 = select->weaponPanels[0]->presetIndex();
        // Starting the set with tile 0's preset lets the single insert below catch both a repeated
        // side picture and one that equals the saved preset.
        std::set<int> seen{tile0};
        for (size_t i = 0; i < shown.size(); ++i) {
            if (i == 1) continue;
            ASSERT_LT(shown[i], kRangedFirst) << "run " << run;
            ASSERT_TRUE(seen.insert(shown[i]).second) << "run " << run;
        }
        // The reel's result is held only to its own target list, not to the bound of 30 or to
        // being different from the other tiles.
        ASSERT_TRUE(InReelTargets(Reel()->presetIndex()));
        ASSERT_LT(select->specialPanels[2]->presetIndex(), 5);
    }
}

TEST_F(WeaponSelectTest, VipStagesOfferThreeDifferentFreeSpecialsAndNoOrdinaryTile) {
    PlayerPrefsManager::SetSelectedWeaponPreset(3);
    // The normal stage comes first on purpose: it turns on tile 0 and the reel and locks special
    // 2, and the VIP Setup must undo all of that.
    select->Setup(StageType::Normal);
    select->Setup(StageType::Vip);
    EXPECT_FALSE(On(select->weaponPanels[0].get()));
    EXPECT_FALSE(On(Reel()));
    std::set<int> specials;
    for (size_t j = 0; j < 3; ++j) {
        ASSERT_TRUE(On(select->specialPanels[j].get()));
        EXPECT_FALSE(select->specialPanels[j]->locked());
        const int s = select->specialPanels[j]->presetIndex();
        EXPECT_LT(s, 5);
        specials.insert(s);
        EXPECT_TRUE(On(select->specialPanelNameTexts[j].get()));
        EXPECT_EQ(select->specialPanelNameTexts[j]->text(),
                  game::ResourceManager::GetSpecialWeaponNames()[static_cast<size_t>(s)]);
    }
    EXPECT_EQ(specials.size(), 3u);
    // The saved preset moves from 3 to 7 between Setup and Show, so a Show that refreshed tile 0
    // would be seen as 7.
    PlayerPrefsManager::SetSelectedWeaponPreset(7);
    select->Show(true);
    EXPECT_EQ(select->weaponPanels[0]->presetIndex(), 3) << "Show leaves tile 0 alone on VIP";
    // A free special is picked at once.
    Click(select->specialPanels[1]->button.get());
    // Comparing the whole list also proves that one click raised exactly one pick.
    EXPECT_EQ(pickedSpecial, (std::vector<int>{select->specialPanels[1]->presetIndex()}));
    EXPECT_EQ(RewardedShows(), 0);
}

TEST_F(WeaponSelectTest, BossStagesOfferWhatNormalStagesOffer) {
    select->Setup(StageType::Boss);
    EXPECT_EQ(select->stageKind, StageType::Boss);
    EXPECT_TRUE(On(select->weaponPanels[0].get()));
    EXPECT_TRUE(On(Reel()));
    EXPECT_TRUE(select->specialPanels[2]->locked());
    select->Setup(StageType::None);
    EXPECT_EQ(select->stageKind, StageType::None);
}

TEST_F(WeaponSelectTest, WithoutTheReelTileOneShowsAnotherPresetAndNoMark) {
    // With the flag off, Setup gives tile 1 a single preset. The loop tries all 34 saved presets,
    // since the one to avoid changes with each.
    Reel()->useRandom = false;
    for (int selected = 0; selected < 34; ++selected) {
        PlayerPrefsManager::SetSelectedWeaponPreset(selected);
        select->Setup(StageType::Normal);
        ASSERT_NE(Reel()->presetIndex(), selected);
        ASSERT_FALSE(Reel()->randomMark->activeSelf());
    }
}

TEST_F(WeaponSelectTest, AReelShorterThanTwoPicturesIsRefusedAndTileOneStillOffersAPreset) {
    for (size_t n : {size_t{0}, size_t{1}}) {
        SCOPED_TRACE(n);
        // The second round grows the list from none to one, so its single entry is an empty one.
        // The refusal depends on the count alone.
        Reel()->images.resize(n);
        // Without clearing, the first round's warning would satisfy the check in the second.
        log.Clear();
        PlayerPrefsManager::SetSelectedWeaponPreset(4);
        select->Setup(StageType::Normal);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "needs at least 2"));
        EXPECT_TRUE(On(Reel()));
        // The refused reel falls back to what a tile without the reel shows: a preset other than
        // the saved one, and no random mark.
        EXPECT_NE(Reel()->presetIndex(), 4);
        EXPECT_FALSE(Reel()->randomMark->activeSelf());
        EXPECT_FALSE(Reel()->SetupReel({5}));
    }
}

TEST_F(WeaponSelectTest, TheReelAndTheSavedPresetArePickedFreely) {
    select->Setup(StageType::Normal);
    select->Show(false);
    // Show(false) skips the spin and sets the strip on its result at once, without a frame having
    // run.
    EXPECT_EQ(Reel()->imagesParent->anchoredPosition().y, Reel()->maxParentPosY);
    Click(select->weaponPanels[0]->button.get());
    Click(Reel()->button.get());
    EXPECT_EQ(picked, (std::vector<int>{0, Reel()->presetIndex()}));
    Frame();  // the voices start with the frame's audio
    EXPECT_EQ(backend.PlayCount("pick_weapon"), 2);
    EXPECT_EQ(RewardedShows(), 0);
}

TEST_F(WeaponSelectTest, TheLockedSpecialAsksForAnAdAndStaysLockedAfterItPaid) {
    select->Setup(StageType::Normal);
    select->Show(false);
    game::WeaponPanel* special = select->specialPanels[2].get();
    // The causes are tried in order: no network, then a network without ads. Each has its own
    // caution, and neither may pick anything.
    SetNetwork(false);
    Click(special->button.get());
    EXPECT_TRUE(NoConnectionShown());
    CloseCautions();
    SetNetwork(true);
    Click(special->button.get());
    EXPECT_TRUE(CautionShown("Ads are not available"));
    CloseCautions();
    EXPECT_TRUE(pickedSpecial.empty());

    StartAds();
    // How the next ad ends is chosen before the click that plays it.
    CloseEarly();
    Click(special->button.get());
    AdPlays();
    EXPECT_TRUE(pickedSpecial.empty()) << "a cancelled ad picks nothing";
    WatchToEnd();
    Click(special->button.get());
    AdPlays();
    // Exactly one entry after four clicks: the two cautions and the cancelled ad added nothing,
    // and the watched ad paid once.
    EXPECT_EQ(pickedSpecial, (std::vector<int>{special->presetIndex()}));
    EXPECT_TRUE(special->locked()) << "the next pick needs another ad";
}

}  // namespace
}  // namespace content::testing
