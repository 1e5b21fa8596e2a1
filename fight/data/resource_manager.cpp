/*
 * Holds the built-in weapon tables, answers reads of them and of the assigned art, and makes
 * weapon objects. The constructor fills the tables; Awake registers the object and derives two
 * maps that link reward stages and presets in both directions. The static accessors ask Instance()
 * on each call and fall back to an empty constant, so a caller that comes too early or too late
 * finds nothing instead of a null.
 */
#include "fight/data/resource_manager.h"

#include "engine/core/log.h"

namespace game {

using fight::WeaponSet;
using W = WeaponType;

namespace {

// Answers of the accessors while no registry lives.
const std::vector<WeaponSet> kNoPresets;
const std::vector<std::string> kNoNames;
const std::map<int, int> kNoRewards;
const std::vector<std::shared_ptr<engine::Sprite>> kNoSprites;
const std::vector<std::shared_ptr<engine::Material>> kNoMaterials;
const std::vector<engine::Color> kNoColors;
const engine::Prefab kNoPrefab;

// Decides by the kind's name, so WoodShield, RoundShield, KnightShield and TowerShield match. A
// value without a name gives an empty view and answers false.
bool IsShield(W type) {
    return WeaponTypeName(type).find("Shield") != std::string_view::npos;
}

}  // namespace

// A preset is known by its position: the saved SelectedWeaponPreset and the reward list hold
// indices, so inserting or reordering entries would change what those numbers mean. The special
// names run parallel to specialPresets_, and rewardStages_ to rewardPresets_: stage 2 pairs with
// preset 8, TwoHanded and GiantSword, and stage 13 with preset 29, TwoHanded and EonWoldo.
ResourceManager::ResourceManager()
    : weaponPresets_{
          {W::None, W::ShortSword},          {W::None, W::RoundSword},
          {W::WoodShield, W::ShortSword},    {W::None, W::LongSword},
          {W::RoundShield, W::Scimitar},     {W::None, W::Rapier},
          {W::ShortSword, W::ShortSword},    {W::None, W::Katana},
          {W::TwoHanded, W::GiantSword},     {W::None, W::Spear},
          {W::TwoHanded, W::Blade},          {W::KnightShield, W::Lance},
          {W::TwoHanded, W::PoleArm},        {W::TowerShield, W::MorningStar},
          {W::TwoHanded, W::TwoHandSword},   {W::RoundShield, W::Spear},
          {W::LongSword, W::LongSword},      {W::WoodShield, W::Dagger},
          {W::TwoHanded, W::TwoHandSpear},   {W::TwoHandSword, W::TwoHandSword},
          {W::TwoHanded, W::TwoHandAxe},     {W::KnightShield, W::Hammer},
          {W::TwoHanded, W::TwoHandKnife},   {W::TwoHanded, W::TwoHandScythe},
          {W::TowerShield, W::SpikeClub},    {W::TwoHanded, W::TwoHandHammer},
          {W::None, W::SickleSword},         {W::TwistDagger, W::TwistDagger},
          {W::Tomahawk, W::Tomahawk},        {W::TwoHanded, W::EonWoldo},
          {W::None, W::Bow},                 {W::None, W::CrossBow},
          {W::None, W::Pistol},              {W::None, W::Assault},
      },
      specialPresets_{
          {W::TwoHanded, W::MasterSword}, {W::None, W::ThorHammer}, {W::TwoHanded, W::Chainsaw},
          {W::TwoHanded, W::IceBlade},    {W::TwoHanded, W::FireBlade}, {W::None, W::LaserGun},
          {W::None, W::Goddess},
      },
      specialWeaponNames_{"Master Saber",     "Hammer of God", "Eternal Vortex", "Perpetual Frozen",
                          "End of Hell",      "Laser Gun",     "Bow of goddess"},
      rewardStages_{2, 13, 24, 35},
      rewardPresets_{8, 29, 22, 19} {}

void ResourceManager::Awake() {
    // A second registry stops here with its maps still empty.
    if (!RegisterInstance(this)) return;
    stageWeaponRewards_.clear();
    weaponRewardStages_.clear();
    // Stops at the shorter list, so an entry without a partner is ignored.
    for (size_t i = 0; i < rewardStages_.size() && i < rewardPresets_.size(); ++i) {
        stageWeaponRewards_[rewardStages_[i]] = rewardPresets_[i];
        weaponRewardStages_[rewardPresets_[i]] = rewardStages_[i];
    }
}

void ResourceManager::OnDestroy() {
    ClearInstance(this);
}

// Both branches are lvalues, so the caller gets the stored table and no copy; the reference must
// not outlive the registry.
const std::vector<WeaponSet>& ResourceManager::GetWeaponPresets() {
    return Instance() ? Instance()->weaponPresets_ : kNoPresets;
}
const std::vector<WeaponSet>& ResourceManager::GetSpecialPresets() {
    return Instance() ? Instance()->specialPresets_ : kNoPresets;
}
const std::vector<std::string>& ResourceManager::GetSpecialWeaponNames() {
    return Instance() ? Instance()->specialWeaponNames_ : kNoNames;
}
const std::map<int, int>& ResourceManager::GetStageWeaponRewards() {
    return Instance() ? Instance()->stageWeaponRewards_ : kNoRewards;
}
const std::map<int, int>& ResourceManager::GetWeaponRewardStages() {
    return Instance() ? Instance()->weaponRewardStages_ : kNoRewards;
}
const std::vector<std::shared_ptr<engine::Sprite>>& ResourceManager::GetWeaponImages() {
    return Instance() ? Instance()->weaponImages : kNoSprites;
}
const std::vector<std::shared_ptr<engine::Sprite>>& ResourceManager::GetSpecialWeaponImages() {
    return Instance() ? Instance()->specialWeaponImages : kNoSprites;
}
const std::vector<std::shared_ptr<engine::Sprite>>& ResourceManager::GetCharacterImages() {
    return Instance() ? Instance()->characterImages : kNoSprites;
}
const std::vector<std::shared_ptr<engine::Material>>& ResourceManager::GetSkyboxMaterials() {
    return Instance() ? Instance()->skyboxMaterials : kNoMaterials;
}
const std::vector<engine::Color>& ResourceManager::GetSkyboxFogColors() {
    return Instance() ? Instance()->skyboxFogColors : kNoColors;
}
const engine::Prefab& ResourceManager::GetBlockEffect() {
    return Instance() ? Instance()->blockEffectPrefab : kNoPrefab;
}
const engine::Prefab& ResourceManager::GetGemEffect() {
    return Instance() ? Instance()->gemEffectPrefab : kNoPrefab;
}

// The order of the tests settles mixed sets: WoodShield with Dagger gives 0, not 2, because
// daggers are tested first. A pair of TwoHandSword gives 3, because the last test looks for the
// TwoHanded marker, not for large weapons.
int ResourceManager::GetWeaponStance(const WeaponSet& set) {
    const W l = set.LeftWeaponType, r = set.RightWeaponType;
    if (l == W::Dagger || r == W::Dagger) return 0;
    if (l == W::Rapier || r == W::Rapier) return 1;
    if (IsShield(l)) return 2;
    if (IsShield(r)) return 2;
    if (l == W::TwoHanded || r == W::TwoHanded) return 4;
    return 3;
}

engine::GameObject* ResourceManager::CreateWeapon(WeaponType type) {
    ResourceManager* self = Instance();
    // Tested before the cast below: None is -2 and would become a huge index.
    if (!self || !HasWeaponTemplate(type)) return nullptr;
    const engine::Prefab& prefab = self->weaponTemplates[static_cast<size_t>(type)];
    if (!prefab.valid()) {
        engine::Debug::LogWarning("ResourceManager: no template for weapon " +
                                  std::string(WeaponTypeName(type)));
        return nullptr;
    }
    return prefab.Instantiate(nullptr);
}

}  // namespace game
