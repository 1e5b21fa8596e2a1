#pragma once
// Base of the UI components: a behaviour that hears when the shape of its rect transform changes.

#include "engine/core/component.h"

namespace engine {

class RectTransform;
class Transform;

class UIBehaviour : public Behaviour {
public:
    // Active in the hierarchy and enabled.
    bool IsActive() const { return isActiveAndEnabled(); }
    // The object's rect transform; null on an object that has a plain transform.
    RectTransform* rectTransform() const;

    // The size or the pivot offset of this object's rect changed.
    virtual void OnRectTransformDimensionsChange() {}

protected:
    UIBehaviour() = default;

private:
    // The transform as a rect transform, looked up again only when the transform changes.
    mutable const Transform* castTransform_ = nullptr;
    mutable RectTransform* rectTransform_ = nullptr;
};

}  // namespace engine
