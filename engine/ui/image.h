#pragma once
// An image: a sprite (or plain colour) drawn over the rect.
//
// Simple: stretched over the rect (with preserveAspect, fitted inside it around the pivot).
// Sliced: the sprite's border stays at its size (scaled by pixelsPerUnit) while the middle
// stretches; without fillCenter the middle is left out. Tiled is drawn like Sliced.
// Filled: only `fillAmount` (0..1) of the image shows: cut from one side (horizontal, vertical),
// or swept round a point (radial 90 from a corner, 180 from the middle of an edge, 360 from the
// centre), clockwise or not, starting at `fillOrigin`.

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Values of fillOrigin for each method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to [0, 1]
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v);
    // Sprite pixels per canvas unit: the sprite's density over the canvas's reference density.
    float pixelsPerUnit() const;

    std::shared_ptr<Texture> mainTexture() const override;
    // The rect takes the sprite's size in canvas units.
    void SetNativeSize() override;

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    // The rect to draw into: (xMin, yMin, xMax, yMax), fitted to the sprite's aspect when asked.
    Vector4 DrawingDimensions(bool keepAspect) const;
    void GenerateSimple(VertexHelper& vh) const;
    void GenerateSliced(VertexHelper& vh) const;
    void GenerateFilled(VertexHelper& vh) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine
