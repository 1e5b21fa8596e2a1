#pragma once
// What a weapon needs of the fighter that holds it: whether it lives, whether it is the player,
// the colliders of its body (which its own weapons never hit) and the swing it makes with the
// weapons it has left when one breaks. The fighter derives from this (a weapon owner is a posable
// fighter); weapons, projectiles and the level controller find it upwards from a collider they
// touch.

#include <vector>

#include "engine/physics/collider.h"
#include "fight/fighter/posable_actor.h"

namespace fight {

class WeaponOwner : public PosableActor {
public:
    virtual bool isAlive() const = 0;
    virtual bool IsPlayer() const = 0;
    // Every collider of the fighter's body (bones and ragdoll), its weapons' excluded.
    virtual std::vector<engine::Collider*> BodyColliders() const = 0;
    // Called after one of its weapons broke.
    virtual void SwingRemainingWeapons() {}
};

}  // namespace fight
