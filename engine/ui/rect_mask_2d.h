#pragma once
// Clips the maskable graphics below to this object's rect: they are drawn only inside it and hit
// tests outside it miss them. A scroll view's viewport carries one.

#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Camera;

class RectMask2D : public UIBehaviour {
public:
    // Whether a screen point lies inside the mask.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const;
    // The mask's rect in the local space of its root canvas (axis-aligned bounds of it).
    Rect canvasRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
