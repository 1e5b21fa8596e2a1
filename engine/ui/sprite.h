#pragma once
// A sprite: a rectangle of a texture with a pivot, a nine-slice border and a pixel density.
// Sprites are assets shared by images and atlases (std::shared_ptr), not scene objects.

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/texture2d.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Sprite : public Object {
public:
    // `rect` in pixels of the texture (origin bottom-left), `pivot` as a fraction of the rect,
    // `border` in pixels as (left, bottom, right, top). A rect outside the texture is cut to
    // it with a warning; a missing texture gives an empty sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                          Vector4 border = {0, 0, 0, 0}, std::string name = {});
    // The whole texture, named after it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
           float pixelsPerUnit, Vector4 border);

    // The same sprite under another name.
    std::shared_ptr<Sprite> Clone(std::string name) const;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Rect textureRect() const { return rect_; }
    // The pivot in pixels from the rect's lower-left corner, and as a fraction of the rect.
    Vector2 pivot() const { return pivot_ * RectUtil::Size(rect_); }
    Vector2 normalizedPivot() const { return pivot_; }
    Vector4 border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Texture coordinates (xMin, yMin, xMax, yMax) of the rect, and of the part inside the border.
    Vector4 outerUV() const;
    Vector4 innerUV() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
};

}  // namespace engine
