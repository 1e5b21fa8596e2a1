/*
 * Supplies the Bullet constraint for a joint that locks both bodies at the given frames; it
 * overrides nothing else, so BeforeStep and ApplySettings stay the base's empty ones.
 */
#include "engine/physics/fixed_joint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace engine
