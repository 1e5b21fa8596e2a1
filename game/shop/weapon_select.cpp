/*
 * Fills the row of weapon tiles for a stage and starts the reel. Setup chooses the presets by
 * stage kind and switches tiles on or off; Show then makes the row visible and spins the reel or
 * snaps it to its result. Call Setup first, since Show relies on the stage kind and on the reel
 * contents it leaves behind. The random draws are static and build a candidate list, so they can
 * be used without a row.
 */
#include "game/shop/weapon_select.h"

#include <algorithm>

#include "fight/data/player_prefs_manager.h"
#include "fight/data/resource_manager.h"

namespace game {

namespace {

// Indexes run 0..33; the cut at 30 in PickRandomPreset and the entries of kReelTargets have to
// stay within this count.
constexpr int kOrdinaryCount = 34;
constexpr int kSpecialCount = 7;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Serves both panels and texts, and passes over missing or empty entries, so a row with fewer
// tiles is allowed.
template <class Ref>
void SetActive(const std::vector<Ref>& list, size_t i, bool value) {
    if (i < list.size() && list[i]) list[i]->gameObject()->SetActive(value);
}

// The list must not be empty, and Range has to leave out its upper end, or the index would run
// past the last element.
int Draw(const std::vector<int>& candidates) {
    return candidates[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace

int WeaponSelect::PickRandomPreset(bool ownedOnly, bool excludeRanged,
                                   const std::vector<int>& excluded) {
    // From the explicit list of candidates: drawing and rejecting would never end once every
    // candidate is excluded.
    std::vector<int> candidates;
    // Holds what passes the ranged and owned filters, so the fallback drops only the exclusion
    // list. With excludeRanged and {4} excluded, this list has 30 entries and `candidates` 29.
    std::vector<int> withoutExclusion;
    for (int i = 0; i < kOrdinaryCount; ++i) {
        if (excludeRanged && i >= 30) continue;
        if (ownedOnly && PlayerPrefsManager::GetWeaponState(i) != LockState::Unlock) continue;
        withoutExclusion.push_back(i);
        if (!Contains(excluded, i)) candidates.push_back(i);
    }
    if (!candidates.empty()) return Draw(candidates);
    engine::Debug::LogWarning("WeaponSelect: every preset is excluded; drawing among all of them");
    if (!withoutExclusion.empty()) return Draw(withoutExclusion);
    // Reached only with ownedOnly and no allowed preset unlocked; otherwise at least 30 presets
    // are in the list.
    return 0;
}

int WeaponSelect::PickRandomSpecialPreset(bool excludeLastTwo, const std::vector<int>& excluded) {
    std::vector<int> candidates;
    std::vector<int> withoutExclusion;
    for (int i = 0; i < kSpecialCount; ++i) {
        if (excludeLastTwo && i >= 5) continue;
        withoutExclusion.push_back(i);
        if (!Contains(excluded, i)) candidates.push_back(i);
    }
    if (!candidates.empty()) return Draw(candidates);
    engine::Debug::LogWarning(
        "WeaponSelect: every special preset is excluded; drawing among all of them");
    // Never empty: at least 0..4 pass the filter.
    return Draw(withoutExclusion);
}

int WeaponSelect::PickReelTarget() {
    // Taken from the table itself, now 17 entries, so the draw follows when targets are added or
    // removed.
    constexpr int n = static_cast<int>(std::size(kReelTargets));
    return kReelTargets[engine::Random::Range(0, n)];
}

// Null when the row has fewer than two tiles or tile 1 is another kind of panel; callers must test
// it.
RandomWeaponPanel* WeaponSelect::reel() const {
    return weaponPanels.size() > 1 ? dynamic_cast<RandomWeaponPanel*>(weaponPanels[1].get())
                                   : nullptr;
}

void WeaponSelect::Setup(StageType kind) {
    stageKind = kind;
    switch (kind) {
        case StageType::Normal:
        case StageType::Bonus:
        case StageType::Boss:
            // Only a bonus stage passes true, which keeps 30..33 out of PickRandomPreset's draws
            // and 5 and 6 out of the special one.
            SetupFight(kind == StageType::Bonus);
            break;
        case StageType::Vip:
            SetupVip();
            break;
        default:
            break;
    }
}

void WeaponSelect::SetupFight(bool exclude) {
    const int current = PlayerPrefsManager::GetSelectedWeaponPreset();
    if (!weaponPanels.empty() && weaponPanels[0]) {
        weaponPanels[0]->gameObject()->SetActive(true);
        weaponPanels[0]->Setup(current);
    }
    RandomWeaponPanel* reelPanel = reel();
    if (weaponPanels.size() > 1 && !reelPanel)
        engine::Debug::LogWarning("WeaponSelect: tile 1 is not a reel");
    if (reelPanel) {
        bool reelSet = false;
        if (reelPanel->useRandom) {
            const int n = reelPanel->ReelLength();
            // Starts with the current preset and grows with each draw, so PickRandomPreset avoids
            // the player's weapon and the pictures already on the reel.
            std::vector<int> list{current};
            for (int i = 0; i < n; ++i)
                list.push_back(i == 1 ? PickReelTarget() : PickRandomPreset(false, exclude, list));
            reelPanel->gameObject()->SetActive(true);
            // Drops the leading current preset. With 3 images the list is current, a, target, b,
            // and the reel gets a, target, b, which puts the target at element 1, where SetupReel
            // looks for the result.
            reelSet = reelPanel->SetupReel(std::vector<int>(list.begin() + 1, list.end()));
        }
        if (!reelSet) {
            // No reel, or one too short to hold a result: a plain second preset.
            reelPanel->gameObject()->SetActive(true);
            reelPanel->Setup(PickRandomPreset(false, exclude, {current}));
        }
    }
    SetActive(weaponPanels, 2, false);
    SetActive(specialPanels, 0, false);
    SetActive(specialPanels, 1, false);
    SetActive(specialPanelNameTexts, 0, false);
    SetActive(specialPanelNameTexts, 1, false);
    // The one special tile of a fight is the third; it starts locked, so a press on it leads to an
    // ad.
    SetSpecial(2, PickRandomSpecialPreset(exclude, {}), true);
}

void WeaponSelect::SetupVip() {
    SetActive(weaponPanels, 0, false);
    SetActive(weaponPanels, 1, false);
    std::vector<int> picked;
    for (size_t j = 0; j < 3; ++j) {
        // `picked` holds at most two entries and 0..4 are allowed, so at least three candidates
        // remain and the three tiles always differ.
        const int s = PickRandomSpecialPreset(true, picked);
        picked.push_back(s);
        SetSpecial(j, s, false);
    }
}

// Tile and name are handled apart, so either may be missing. An index without a name keeps the old
// text.
void WeaponSelect::SetSpecial(size_t j, int special, bool locked) {
    if (j < specialPanels.size() && specialPanels[j]) {
        specialPanels[j]->gameObject()->SetActive(true);
        specialPanels[j]->SetupSpecial(special, locked);
    }
    if (j < specialPanelNameTexts.size() && specialPanelNameTexts[j]) {
        specialPanelNameTexts[j]->gameObject()->SetActive(true);
        const auto& names = ResourceManager::GetSpecialWeaponNames();
        if (special >= 0 && special < static_cast<int>(names.size()))
            specialPanelNameTexts[j]->SetText(names[static_cast<size_t>(special)]);
    }
}

void WeaponSelect::Show(bool spin) {
    gameObject()->SetActive(true);
    // Read again because the saved preset may have changed since Setup. A VIP row hides this tile,
    // so it is left alone.
    if (stageKind != StageType::Vip && !weaponPanels.empty() && weaponPanels[0])
        weaponPanels[0]->Setup(PlayerPrefsManager::GetSelectedWeaponPreset());
    RandomWeaponPanel* reelPanel = reel();
    // On a VIP stage SetupVip has switched the reel off, and it is neither spun nor moved.
    if (reelPanel && reelPanel->gameObject()->activeSelf()) {
        if (spin) {
            reelPanel->Spin();
        } else {
            reelPanel->SnapToEnd();
        }
    }
}

// Leaves the tiles' contents alone, so a later Show can bring back the same row without a new
// draw.
void WeaponSelect::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace game
