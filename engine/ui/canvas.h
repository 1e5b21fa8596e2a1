#pragma once
// A canvas: the root of a UI tree, and how it meets the screen.
//
// A root canvas in screen-space overlay mode covers the screen: its rect is the screen's size
// divided by the scale factor, its scale is the scale factor and its centre sits at the centre
// of the screen, so its world coordinates are screen pixels (origin bottom-left). In
// screen-space camera mode it stands `planeDistance` in front of its camera, turned like it and
// scaled to fill the camera's view; without a camera it behaves as an overlay. In world-space
// mode its transform is left alone. Canvases inside another canvas are part of their root's
// drawing and only group their elements.
//
// Overlays are drawn over camera and world canvases; among each kind a higher sorting order is
// drawn later (on top); within a canvas, later elements in the hierarchy are drawn on top.

#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UIBehaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Set by a canvas scaler; values at or below 0 are refused.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    bool isRootCanvas() const;
    // The topmost enabled canvas above (this one when it is a root).
    Canvas* rootCanvas() const;
    // The camera events are seen through: null when the root canvas draws as an overlay.
    Camera* eventCamera() const;
    // True for an overlay, and for camera mode without a usable camera.
    bool drawsAsOverlay() const;
    // The pixel area the root canvas covers: the screen, or its camera's pixel rect.
    Rect pixelRect() const;

    // The graphics of this root canvas in drawing order (later ones on top), nested canvases
    // included; refreshed when the UI hierarchy changed. Only graphics that are drawn (active
    // and enabled, with an active canvas) are listed.
    const std::vector<Graphic*>& graphicsInDrawOrder() const;

    // Root canvases follow the screen or their camera; the UI phase calls this every frame.
    void UpdateRootTransform();

    // Brings every canvas of the current engine up to date now (scalers, layouts, meshes).
    static void ForceUpdateCanvases();
    // The enabled canvas on that object, if any.
    static Canvas* EnabledCanvasOn(const Transform* t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    mutable std::vector<Graphic*> drawOrder_;
    mutable uint64_t drawOrderVersion_ = 0;
};

}  // namespace engine
