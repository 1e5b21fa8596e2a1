// The pickers of the weapon row, the skin tile's price reader and the wheel's sections: what
// they answer at the edges, without a scene.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "game/popups/roulette_popup.h"
#include "game/shop/skin_panel.h"
#include "game/shop/weapon_select.h"

namespace game {
namespace {

constexpr int kRangedFirst = 30;

TEST(WeaponPickers, EveryCandidateExcludedStillAnswersAtOnceWithAWarning) {
    engine::LogCapture log;
    std::vector<int> all;
    for (int i = 0; i < 34; ++i)
        all.push_back(i);
    const int p = WeaponSelect::PickRandomPreset(false, false, all);
    EXPECT_GE(p, 0);
    EXPECT_LT(p, 34);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "every preset is excluded"));
    // Ranged excluded and the 30 others too: still within 0..29.
    const int q = WeaponSelect::PickRandomPreset(false, true, all);
    EXPECT_LT(q, kRangedFirst);
    const int s = WeaponSelect::PickRandomSpecialPreset(true, {0, 1, 2, 3, 4});
    EXPECT_LT(s, 5);
    // Owned only with nothing owned (an empty store).
    EXPECT_GE(WeaponSelect::PickRandomPreset(true, false, {}), 0);
}

TEST(SkinPrices, APriceThatIsNotAWholeNumberCountsTheFixedPriceWithAWarning) {
    struct Case {
        const char* text;
        int cost;
        bool warns;
    };
    const Case cases[] = {{"1000", 1000, false},      {"250", 250, false}, {"abc", 1000, true},
                          {"", 1000, true},           {"12x", 1000, true}, {"-5", 1000, true},
                          {"99999999999", 1000, true}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(SkinPanel::ParseCost(c.text), c.cost) << c.text;
        EXPECT_EQ(log.Count(engine::LogType::Warning), c.warns ? 1 : 0) << c.text;
    }
}

TEST(RouletteSections, AnglesFallInTheSectionThatStartsBelowThem) {
    const std::vector<float> starts{0, 90, 180, 270, 340};
    const std::pair<float, int> cases[] = {{10, 0},  {100, 1}, {190, 2}, {280, 3},
                                           {350, 4}, {0, 0},   {90, 1},  {359.9f, 4}};
    for (auto [angle, section] : cases)
        EXPECT_EQ(RoulettePopup::SectionOf(angle, starts), section) << angle;
    // A list shorter than five: the missing starts are never reached.
    EXPECT_EQ(RoulettePopup::SectionOf(350, {0, 90}), 1);
    EXPECT_EQ(RoulettePopup::SectionOf(350, {}), 0);
}

}  // namespace
}  // namespace game
