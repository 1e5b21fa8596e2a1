#pragma once
// A ball joint with a cone limit: twist about `axis` between the low and high twist limits, swing
// about `swingAxis` up to swing1Limit and about the third axis up to swing2Limit (degrees).

#include "engine/physics/joint.h"

namespace engine {

class CharacterJoint : public Joint {
public:
    Vector3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(Vector3 a);
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void SetTwistLimits(float low, float high);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    void SetSwingLimits(float swing1, float swing2);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
    Quaternion LocalFrameRotation() const override;
    void ApplySettings() override;

private:
    Vector3 swingAxis_{0, 1, 0};
    float lowTwist_ = -20.f;
    float highTwist_ = 70.f;
    float swing1_ = 40.f;
    float swing2_ = 40.f;
};

}  // namespace engine
