/*
 * Declares a sphere collider that stores an unscaled centre and radius and takes the scale as an
 * argument where it matters.
 */
#pragma once
// The radius scales with the largest axis of the lossy scale.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    Vector3 LocalCenter() const override { return center_; }
    float Volume(Vector3 scale) const override;
    Bounds LocalBounds() const override;
    // scaledLocal already includes the scale, and so does the result.
    Vector3 LocalClosestPoint(Vector3 scaledLocal, Vector3 scale) const override;

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace engine
