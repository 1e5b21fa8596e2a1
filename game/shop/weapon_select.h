#pragma once
// The weapon row before a stage. On normal, bonus and boss stages: the player's preset, a second
// ordinary preset from a slot-machine reel and a special weapon unlocked for this fight by a
// rewarded ad; on VIP stages three free special weapons. A pick raises the tile's
// onWeaponPicked and never changes the saved selection.

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "game/flow/stage_type.h"
#include "game/shop/random_weapon_panel.h"
#include "game/shop/weapon_panel.h"

namespace game {

class WeaponSelect : public engine::Behaviour {
public:
    // The ordinary presets the reel may stop on.
    static constexpr int kReelTargets[] = {8,  9,  10, 11, 14, 15, 16, 18, 19,
                                           22, 23, 25, 29, 30, 31, 32, 33};

    // 0: the current preset; 1: the reel (a RandomWeaponPanel); 2: a spare, kept hidden.
    std::vector<engine::Ref<WeaponPanel>> weaponPanels;
    std::vector<engine::Ref<WeaponPanel>> specialPanels;
    std::vector<engine::Ref<engine::Text>> specialPanelNameTexts;
    StageType stageKind = StageType::None;

    void Setup(StageType kind);
    void Show(bool spin);
    void Hide();

    // A random ordinary preset 0..33 outside `excluded`; without 30..33 when `excludeRanged`,
    // only owned ones when `ownedOnly`. With no candidate left it warns and draws again without
    // the exclusion list.
    static int PickRandomPreset(bool ownedOnly, bool excludeRanged,
                                const std::vector<int>& excluded);
    // A random special preset 0..6 outside `excluded`; without 5 and 6 when `excludeLastTwo`.
    static int PickRandomSpecialPreset(bool excludeLastTwo, const std::vector<int>& excluded);
    static int PickReelTarget();

private:
    RandomWeaponPanel* reel() const;
    void SetupFight(bool exclude);
    void SetupVip();
    void SetSpecial(size_t j, int special, bool locked);
};

}  // namespace game
