#pragma once
// A capsule along the local X (0), Y (1) or Z (2) axis; `height` includes both caps. The radius
// scales with the larger of the two other axes.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // 0, 1 or 2; others are refused with a warning

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    Vector3 LocalCenter() const override { return center_; }
    float Volume(Vector3 scale) const override;
    Bounds LocalBounds() const override;
    Vector3 LocalClosestPoint(Vector3 scaledLocal, Vector3 scale) const override;

private:
    void ScaledSize(Vector3 scale, float& radius, float& halfSegment) const;
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace engine
