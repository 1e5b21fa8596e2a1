#pragma once
// A set of named sprites. Like the usual engine, the atlas hands out copies: each sprite it
// returns is a new sprite named after the packed one with "(Clone)" appended, sharing its
// texture and rect.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/sprite.h"

namespace engine {

class SpriteAtlas : public Object {
public:
    explicit SpriteAtlas(std::string name = "SpriteAtlas") : Object(std::move(name)) {}

    // Packs a sprite; one of the same name replaces the earlier one.
    void Add(std::shared_ptr<Sprite> sprite);
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // A copy of the sprite of that name; null when the atlas has none.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    // Copies of all sprites, in packing order.
    std::vector<std::shared_ptr<Sprite>> GetSprites() const;
    // Whether the sprite shares a texture and rect with one of the atlas.
    bool CanBindTo(const Sprite* sprite) const;

private:
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
