/*
 * Works out a scale factor from the screen and hands it to the canvas on the same object. The
 * setters defined here store their value, some limited to a usable range, and call Handle to apply
 * it. Nested, inactive and world-space canvases are passed over.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    mode_ = mode;
    Handle();
}

void CanvasScaler::SetScaleFactor(float factor) {
    // Canvas::SetScaleFactor refuses values at or below 0, so zero and negative input is raised to
    // a small factor.
    scaleFactor_ = std::max(factor, 0.01f);
    Handle();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = glm::max(resolution, Vector2(0.00001f, 0.00001f));
    Handle();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    Handle();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.f, 1.f);
    Handle();
}

void CanvasScaler::SetReferencePixelsPerUnit(float v) {
    referencePixelsPerUnit_ = v;
    Handle();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    switch (mode_) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor_;
        case ScaleMode::ConstantPhysicalSize: {
            float d = dpi > 0 ? dpi : fallbackScreenDpi_;
            // A screen of 192 dots per inch with sprites made for 96 gives 2.
            return defaultSpriteDpi_ > 0 ? d / defaultSpriteDpi_ : 1.f;
        }
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    Vector2 ref = referenceResolution_;
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference on both axes:
            // 1600x600 against 800x600 gives min(2, 1) = 1, where Shrink gives 2 and a canvas of
            // 800x300.
            return std::min(screen.x / ref.x, screen.y / ref.y);
        case ScreenMatchMode::Shrink:
            return std::max(screen.x / ref.x, screen.y / ref.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blended on a log scale: a screen twice the reference on one axis and half on the other
    // gives 1 at match 0.5.
    float logWidth = std::log2(screen.x / ref.x);
    float logHeight = std::log2(screen.y / ref.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !IsActive() || !canvas->isRootCanvas()) return;
    if (canvas->renderMode() == RenderMode::WorldSpace) return;
    // This area is in pixels and does not depend on the scale factor, so repeated calls do not
    // feed back into each other.
    Rect area = canvas->pixelRect();
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
    canvas->SetScaleFactor(ComputeScaleFactor({area.width, area.height}, Screen::dpi()));
}

void CanvasScaler::OnEnable() {
    if (UISystem* ui = UISystem::Of(gameObject()->engine())) ui->Add(this);
    Handle();
}

void CanvasScaler::OnDisable() {
    if (UISystem* ui = UISystem::Find(gameObject()->engine())) ui->Remove(this);
    if (Canvas* canvas = GetComponent<Canvas>()) {
        // Back to the defaults a canvas has without a scaler.
        canvas->SetScaleFactor(1);
        canvas->SetReferencePixelsPerUnit(100);
    }
}

}  // namespace engine
