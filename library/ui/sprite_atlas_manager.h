#pragma once
// Access to the sprites of one sprite atlas by name, with the naming conventions of character
// previews ("03") and stage thumbnails ("Stage_07"), and two colour measurements over a region
// of a texture. A library singleton: a second manager deactivates its own object.
//
// The index is built once, at creation, from copies of the atlas's sprites, each under its name
// without "(Clone)"; a later sprite of the same name replaces an earlier one.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/texture2d.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "library/shell/singleton.h"

namespace tarnwick {

class SpriteAtlasManager : public engine::Behaviour, public Singleton<SpriteAtlasManager> {
public:
    static constexpr const char* stageNameFormat = "Stage_{0}";

    // Scene settings, set before the manager wakes.
    std::shared_ptr<engine::SpriteAtlas> spriteAtlas;
    std::shared_ptr<engine::SpriteAtlas> flagAtlas;  // not indexed

    void Awake() override;
    void OnDestroy() override;

    // The sprite stored under `name`; null, with a warning, when there is none.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
    // The sprite named by `id` in at least two digits ("03" for 3).
    std::shared_ptr<engine::Sprite> GetVormelPreview(int id) const;
    // The sprite "Stage_" + `stageNum` in at least two digits ("Stage_07" for 7).
    std::shared_ptr<engine::Sprite> GetStageThumbnail(int stageNum) const;

    // Colour measurements over the texture's pixels in `rect` (pixels, from the bottom left):
    // rows from the integer part of its lower y up to, not including, its upper y, and in each
    // row the columns from the integer part of its left x up to, not including, its right x,
    // within the texture only. Fully transparent pixels do not count.
    // The most frequent exact colour (the first met among equally frequent ones), alpha 1;
    // white when no pixel counts.
    static engine::Color GetMostColor(const engine::Texture2D* texture, engine::Rect rect);
    // The mean red, green and blue, alpha 1; transparent black when no pixel counts.
    static engine::Color GetAverageColor(const engine::Texture2D* texture, engine::Rect rect);

    const std::vector<std::shared_ptr<engine::Sprite>>& sprites() const { return sprites_; }
    const std::map<std::string, std::shared_ptr<engine::Sprite>>& spriteList() const {
        return spriteList_;
    }

private:
    std::vector<std::shared_ptr<engine::Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<engine::Sprite>> spriteList_;
};

}  // namespace tarnwick
