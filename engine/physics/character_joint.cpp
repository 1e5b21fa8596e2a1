#include "engine/physics/character_joint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace engine {

void CharacterJoint::SetSwingAxis(Vector3 a) {
    if (SqrMagnitude(a) < 1e-10f) return;
    swingAxis_ = a;
    MarkDirty();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    lowTwist_ = std::min(low, high);
    highTwist_ = std::max(low, high);
    MarkDirty();  // the frame turns with the middle of the range
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    swing1_ = std::fabs(swing1);
    swing2_ = std::fabs(swing2);
    ApplySettings();
}

Quaternion CharacterJoint::LocalFrameRotation() const {
    // x: twist axis, y: swing axis, z: the third.
    Vector3 x = Normalized(axis());
    Vector3 y = swingAxis_ - x * Dot(swingAxis_, x);
    if (SqrMagnitude(y) < 1e-10f) y = std::fabs(x.y) < 0.9f ? Vec3::up : Vec3::right;
    y = Normalized(y - x * Dot(y, x));
    Vector3 z = Cross(x, y);
    glm::mat3 basis(x, y, z);
    return Normalized(glm::quat_cast(basis));
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                    const btTransform& frameA,
                                                                    const btTransform& frameB) {
    // Bullet's twist range is symmetric: turn the connected frame to the middle of ours.
    float middle = (lowTwist_ + highTwist_) * 0.5f * Mathf::Deg2Rad;
    btTransform turned = frameB;
    turned.setBasis(frameB.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), middle)));
    return std::make_unique<btConeTwistConstraint>(a, b, frameA, turned);
}

void CharacterJoint::ApplySettings() {
    auto* cone = static_cast<btConeTwistConstraint*>(constraint());
    if (!cone) return;
    auto span = [](float degrees) { return std::max(degrees * Mathf::Deg2Rad, 0.01f); };
    // Bullet: swing span 1 about z, span 2 about y.
    cone->setLimit(span(swing2_), span(swing1_), span((highTwist_ - lowTwist_) * 0.5f), 1.f, 0.3f,
                   1.f);
}

}  // namespace engine
