/*
 * Keeps sprites in a vector searched from front to back by name, and gives out clones so that
 * callers do not hold the packed objects.
 */
#include "engine/ui/sprite_atlas.h"

namespace engine {

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    for (auto& s : sprites_) {
        if (s->name() == sprite->name()) {
            // Replacing in place keeps the sprite's packing position and the names unique.
            s = std::move(sprite);
            return;
        }
    }
    sprites_.push_back(std::move(sprite));
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& s : sprites_) {
        if (s->name() == name) return s->Clone(s->name() + "(Clone)");
    }
    return nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
    std::vector<std::shared_ptr<Sprite>> out;
    out.reserve(sprites_.size());
    for (const auto& s : sprites_)
        out.push_back(s->Clone(s->name() + "(Clone)"));
    return out;
}

// Compares neither name, pivot nor border, so the renamed copies from GetSprite also match.
bool SpriteAtlas::CanBindTo(const Sprite* sprite) const {
    if (!sprite) return false;
    for (const auto& s : sprites_) {
        if (s->texture() == sprite->texture() && s->rect() == sprite->rect()) return true;
    }
    return false;
}

}  // namespace engine
