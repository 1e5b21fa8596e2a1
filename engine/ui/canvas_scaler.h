#pragma once
// Sets the scale factor of the canvas on its object. Constant pixel size: a fixed factor.
// Scale with screen size: the screen compared with a reference resolution, matched on the width,
// the height or a blend of both (blended logarithmically, so that half-way between a screen
// twice as wide and one half as high gives 1), or expanded / shrunk to fit. Constant physical
// size: the screen's dots per inch over the sprites' dots per inch.

#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Canvas;

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode);
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // 0 matches the width, 1 the height; clamped to [0, 1].
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v);
    float fallbackScreenDPI() const { return fallbackScreenDpi_; }
    void SetFallbackScreenDPI(float v) { fallbackScreenDpi_ = v; }
    float defaultSpriteDPI() const { return defaultSpriteDpi_; }
    void SetDefaultSpriteDPI(float v) { defaultSpriteDpi_ = v; }

    // The factor for a screen of this size and density.
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
    // Applies the factor to the canvas; the UI phase calls it every frame.
    void Handle();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float referencePixelsPerUnit_ = 100;
    float fallbackScreenDpi_ = 96;
    float defaultSpriteDpi_ = 96;
};

}  // namespace engine
