/*
 * A box-shaped Collider held as a local centre and size; the setters mark the shape dirty, and the
 * overrides derive their answers from these two fields.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    Vector3 LocalCenter() const override { return center_; }
    float Volume(Vector3 scale) const override;
    Bounds LocalBounds() const override;
    Vector3 LocalClosestPoint(Vector3 scaledLocal, Vector3 scale) const override;

private:
    Vector3 center_{0, 0, 0};
    // Full edge lengths before scale, so the default is a unit cube.
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
