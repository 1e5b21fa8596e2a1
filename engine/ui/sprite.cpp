/*
 * Builds sprites from a texture and a pixel rectangle, and turns that rectangle into texture
 * coordinates. The Create overloads check the input and end in the constructor, while Clone passes
 * the stored values straight to it. The texture is held by shared pointer, so clones refer to the
 * same one.
 */
#include "engine/ui/sprite.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// A density of zero or less becomes 100, and negative border sides become 0, so these hold however
// the sprite is made.
Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
               float pixelsPerUnit, Vector4 border)
    : Object(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f),
      border_(glm::max(border, Vector4(0, 0, 0, 0))) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, std::string name) {
    if (!texture) {
        Debug::LogWarning("Sprite.Create: no texture for sprite '" + name + "'; it is empty");
        return std::make_shared<Sprite>(std::move(name), nullptr, Rect{}, pivot, pixelsPerUnit,
                                        border);
    }
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // In a 100x100 texture, rect (50, 0, 100, 100) is cut to (50, 0, 50, 100). The border is
    // passed on as given.
    Rect cut = RectUtil::Intersect(rect, whole);
    if (cut != rect) {
        Debug::LogWarning("Sprite.Create: the rect of sprite '" + name +
                          "' reaches outside its texture '" + texture->name() +
                          "'; it is cut to the texture");
    }
    if (name.empty()) name = texture->name();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), cut, pivot, pixelsPerUnit,
                                    border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    Rect whole{};
    // Without a texture the rect stays zero, and the call below warns and returns the empty
    // sprite.
    if (texture) {
        whole = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    return Create(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::Clone(std::string name) const {
    return std::make_shared<Sprite>(std::move(name), texture_, rect_, pivot_, pixelsPerUnit_,
                                    border_);
}

Vector4 Sprite::outerUV() const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
    auto w = static_cast<float>(texture_->width());
    auto h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

Vector4 Sprite::innerUV() const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
    auto w = static_cast<float>(texture_->width());
    auto h = static_cast<float>(texture_->height());
    // With a 128x128 texture, rect (0, 0, 64, 64) and border 8 on each side, this gives 8/128 =
    // 0.0625 for both minima and 56/128 = 0.4375 for both maxima.
    return {(rect_.x + border_.x) / w, (rect_.y + border_.y) / h,
            (rect_.x + rect_.width - border_.z) / w, (rect_.y + rect_.height - border_.w) / h};
}

}  // namespace engine
