#pragma once
// The registry of the game's weapon content and shared art. Tables fixed in code (weapon kinds,
// the 34 ordinary presets, the 7 special presets and their names, the stages that reward a
// preset) and references that content assigns on the scene object (a template per weapon kind,
// the block and gem effects, sprites, sky materials and fog colours). Everything else reads it
// through the static accessors and never keeps a copy.
//
// One registry lives in the scene; a second one deactivates its own object at creation and the
// accessors keep answering from the first.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/ui/sprite.h"
#include "fight/data/weapon_set.h"
#include "fight/data/weapon_type.h"
#include "library/shell/singleton.h"

namespace game {

class ResourceManager : public engine::Behaviour, public tarnwick::Singleton<ResourceManager> {
public:
    static constexpr int kWeaponPresetCount = 34;
    static constexpr int kSpecialPresetCount = 7;

    ResourceManager();

    void Awake() override;
    void OnDestroy() override;

    // Scene references, assigned by content before the object wakes.
    std::array<engine::Prefab, kWeaponTemplateSlots> weaponTemplates;
    engine::Prefab blockEffectPrefab;
    engine::Prefab gemEffectPrefab;
    std::vector<std::shared_ptr<engine::Sprite>> characterImages;
    std::vector<std::shared_ptr<engine::Sprite>> weaponImages;
    std::vector<std::shared_ptr<engine::Sprite>> specialWeaponImages;
    std::vector<std::shared_ptr<engine::Material>> skyboxMaterials;
    std::vector<engine::Color> skyboxFogColors;

    // Fixed tables, built at construction.
    const std::vector<fight::WeaponSet>& weaponPresets() const { return weaponPresets_; }
    const std::vector<fight::WeaponSet>& specialPresets() const { return specialPresets_; }
    const std::vector<std::string>& specialWeaponNames() const { return specialWeaponNames_; }
    const std::vector<int>& rewardStages() const { return rewardStages_; }
    const std::vector<int>& rewardPresets() const { return rewardPresets_; }

    // The accessors answer empty tables while there is no registry.
    static const std::vector<fight::WeaponSet>& GetWeaponPresets();
    static const std::vector<fight::WeaponSet>& GetSpecialPresets();
    static const std::vector<std::string>& GetSpecialWeaponNames();
    // Stage number -> preset index, and back; filled at start-up.
    static const std::map<int, int>& GetStageWeaponRewards();
    static const std::map<int, int>& GetWeaponRewardStages();
    static const std::vector<std::shared_ptr<engine::Sprite>>& GetWeaponImages();
    static const std::vector<std::shared_ptr<engine::Sprite>>& GetSpecialWeaponImages();
    static const std::vector<std::shared_ptr<engine::Sprite>>& GetCharacterImages();
    static const std::vector<std::shared_ptr<engine::Material>>& GetSkyboxMaterials();
    static const std::vector<engine::Color>& GetSkyboxFogColors();
    // Invalid templates while there is no registry.
    static const engine::Prefab& GetBlockEffect();
    static const engine::Prefab& GetGemEffect();

    // The run type 0..4 of a preset: dagger 0, rapier 1, a shield (left first) 2, two-handed 4,
    // otherwise 3, tested in that order.
    static int GetWeaponStance(const fight::WeaponSet& set);
    // A new object from the kind's template, owned by the caller; null for None, TwoHanded,
    // Count, values outside 0..40 and kinds whose template content left empty.
    static engine::GameObject* CreateWeapon(WeaponType type);

private:
    std::vector<fight::WeaponSet> weaponPresets_;
    std::vector<fight::WeaponSet> specialPresets_;
    std::vector<std::string> specialWeaponNames_;
    std::vector<int> rewardStages_;
    std::vector<int> rewardPresets_;
    std::map<int, int> stageWeaponRewards_;
    std::map<int, int> weaponRewardStages_;
};

}  // namespace game
