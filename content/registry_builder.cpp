/*
 * Builds the registry object with its weapon templates, effects, weapon pictures and skin images,
 * and a separate object for the saved progress. A weapon picture goes from preset number to path,
 * then to a sprite or null, and is appended in preset order. Pictures with a usable header and a
 * channel count other than three are decoded at the first pixel read; the others are decoded at
 * once.
 */
#include "content/registry_builder.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "content/effect_templates.h"
#include "content/skin_builder.h"
#include "content/weapon_templates.h"
#include "engine/app/resources.h"
#include "engine/core/log.h"
#include "engine/render/image_decoder.h"
#include "engine/render/texture2d.h"
#include "game/player_prefs_manager.h"

namespace content {

using engine::GameObject;

namespace {

// The shop's weapon pictures are decoded when something first reads their pixels (a drawn tile),
// not at start-up: a headless run and the first screens never show most of them. The size and
// kind come from the file's header, so a file that is no picture still gets no sprite.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
    auto bytes = engine::Resources::LoadBytes(path);
    int w = 0, h = 0, channels = 0;
    // The order of the tests matters: the pointer is checked before it is dereferenced, and the
    // byte count is bounded before the cast to int. A side of 0 or one above kMaxSide leaves
    // `known` false, so the immediate load below decides.
    const bool known =
        bytes && !bytes->empty() && bytes->size() <= static_cast<size_t>(INT32_MAX) &&
        engine::ImageDecoder::Info(bytes->data(), static_cast<int>(bytes->size()), w, h,
                                   channels) &&
        w > 0 && h > 0 && w <= engine::Texture2D::kMaxSide && h <= engine::Texture2D::kMaxSide;
    if (known && channels != 3) {
        // The callback holds these bytes by shared pointer, so they outlive this function. `bytes`
        // is moved from here, and the branch returns before anything could read it again.
        auto data = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
        auto texture = std::make_shared<engine::Texture2D>(
            w, h, path, [data, path](std::vector<engine::Color32>& pixels, int width, int height) {
                // Decodes into a scratch texture and hands over its pixels only if the size equals
                // the one the header announced. Otherwise `pixels` stays as it was received and a
                // warning is logged.
                engine::Texture2D decoded(2, 2, path);
                if (decoded.LoadImage(*data) && decoded.width() == width &&
                    decoded.height() == height)
                    pixels = decoded.GetPixels32();
                else
                    engine::Debug::LogWarning("Registry: the picture '" + path +
                                              "' could not be decoded; its tile shows no weapon");
            });
        return engine::Sprite::Create(texture);
    }
    auto texture = std::make_shared<engine::Texture2D>(2, 2, path);
    if (!bytes || !texture->LoadImage(*bytes)) {
        engine::Debug::LogWarning("Registry: the picture '" + path +
                                  "' could not be read; its tile shows no weapon");
        return nullptr;
    }
    return engine::Sprite::Create(texture);
}

}  // namespace

std::string WeaponSpritePath(int preset, bool special) {
    char name[32];
    // Pads to two digits: preset 7 gives "preset_07.png", special 12 gives "special_12.png". Even
    // the longest int needs only 24 bytes with the terminator, so the buffer can't cut a name
    // short.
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
    // A failed load appends null instead of being skipped, so one missing picture doesn't shift
    // those after it.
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
    // Nothing is set on this component after it is added, so it needs no inactive phase like the
    // registry's.
    go->AddComponent<game::PlayerPrefsManager>();
    return go;
}

}  // namespace content
