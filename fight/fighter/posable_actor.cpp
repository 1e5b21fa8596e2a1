/*
 * Decides facing by exact comparison, so a yaw of 89.9 answers false.
 */
#include "fight/fighter/posable_actor.h"

#include "engine/core/transform.h"

namespace fight {

bool PosableActor::faceRight() const {
    return transform()->localEulerAngles().y == 90.f;
}

}  // namespace fight
