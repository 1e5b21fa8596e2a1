#pragma once
// Scenery that falls apart: child pieces with bodies of their own, held together (kinematic,
// colliders off) while the object moves as one body with one collider, until a hard enough
// collision, a lost support or a call breaks it. A softer hit frees only the pieces near the
// impact.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"

namespace fight {

class Destruction : public engine::Behaviour, public engine::CollisionListener {
public:
    // Pieces freed by a partial break are found on this layer mask (layer 8).
    static constexpr int kPieceMask = 256;

    bool together = true;
    bool startBroken = false;
    float breakageMultiplier = 0.3f;
    float strength = 0.3f;
    bool useMomentum = false;
    bool breakOnCollision = true;
    float velocityToBreak = 1.f;
    bool breakOnNoSupports = false;
    float raycastLength = 1.f;
    bool soundOnBreak = false;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    bool particlesOnBreak = false;

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Vector3 lastImpactPoint{0, 0, 0};
    float partialRadius = 0.f;
    engine::Ref<engine::Rigidbody> wholeBody;
    engine::Ref<engine::Collider> wholeCollider;
    std::vector<engine::Ref<engine::Rigidbody>> pieces;

    // Frees every piece and plays the sound and the particles when configured, the first time.
    void Break();
    // Break, then an explosion of `force` within `radius` around the object on every piece.
    void BreakWithExplosiveForce(float force, float radius);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void SetPiecesHeld(bool held);
    bool Exceeds(const engine::Collision& collision, float threshold) const;

    bool broken_ = false;
};

}  // namespace fight
