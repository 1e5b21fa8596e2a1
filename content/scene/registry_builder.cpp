/*
 * Fills the weapon and art registry while its object is inactive, then wakes it, and creates the
 * saved-progress object beside it. Weapon pictures are read by a path made from the preset number
 * and turned into sprites; the decoding itself is left to LoadPicture. A picture that can't be had
 * leaves a null in its list and a warning in the log, and the build goes on.
 */
#include "content/scene/registry_builder.h"

#include <cstdio>

#include "content/art/picture_file.h"
#include "content/level/effect_templates.h"
#include "content/screens/skin_builder.h"
#include "content/weapons/weapon_templates.h"
#include "engine/app/resources.h"
#include "engine/core/log.h"
#include "engine/render/texture2d.h"
#include "fight/data/player_prefs_manager.h"

namespace content {

using engine::GameObject;

namespace {

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
    auto bytes = engine::Resources::LoadBytes(path);
    // LoadPicture is called only when the file gave bytes, and it receives the message for a
    // failed decode. Missing bytes and a null texture from LoadPicture both lead to the warning
    // below.
    auto texture = bytes ? LoadPicture(std::move(*bytes), path,
                                       "Registry: the picture '" + path +
                                           "' could not be decoded; its tile shows no weapon")
                         : nullptr;
    if (!texture) {
        engine::Debug::LogWarning("Registry: the picture '" + path +
                                  "' could not be read; its tile shows no weapon");
        return nullptr;
    }
    return engine::Sprite::Create(texture);
}

}  // namespace

std::string WeaponSpritePath(int preset, bool special) {
    char name[32];
    // The number has at least two digits, padded with zero: preset 3 gives "preset_03.png" and
    // special 10 gives "special_10.png".
    std::snprintf(name, sizeof name, "%s_%02d.png", special ? "special" : "preset", preset);
    return std::string(kWeaponSpriteFolder) + "/" + name;
}

game::ResourceManager* BuildResourceManager(engine::Transform* parent) {
    GameObject* go = GameObject::Create("ResourceManager", parent);
    go->SetActive(false);
    auto* registry = go->AddComponent<game::ResourceManager>();
    AssignWeaponTemplates(*registry);
    registry->blockEffectPrefab = BlockEffectTemplate();
    registry->gemEffectPrefab = GemEffectTemplate();
    // The loop index is the preset number, and a null is appended too, so the order of the list
    // follows the presets.
    for (int i = 0; i < game::ResourceManager::kWeaponPresetCount; ++i)
        registry->weaponImages.push_back(LoadSprite(WeaponSpritePath(i, false)));
    for (int i = 0; i < game::ResourceManager::kSpecialPresetCount; ++i)
        registry->specialWeaponImages.push_back(LoadSprite(WeaponSpritePath(i, true)));
    AssignSkinImages(*registry);
    go->SetActive(true);
    return registry;
}

GameObject* BuildPlayerPrefsManager(engine::Transform* parent) {
    GameObject* go = GameObject::Create("PlayerPrefsManager", parent);
    go->AddComponent<game::PlayerPrefsManager>();
    return go;
}

}  // namespace content
