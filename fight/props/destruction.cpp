/*
 * Switches a prop between one whole body and a set of loose pieces. Start collects the pieces and
 * sets the initial state through SetPiecesHeld, which Break later calls the other way round.
 * Update and OnCollisionEnter decide when to break, and `broken_` makes that final. A collision
 * between the two thresholds leaves the prop whole but frees the pieces near the impact.
 */
#include "fight/props/destruction.h"

#include "engine/physics/physics.h"

namespace fight {

using engine::Collider;
using engine::Rigidbody;

namespace {
Collider* ColliderOf(Rigidbody* piece) {
    return piece ? piece->GetComponent<Collider>() : nullptr;
}
}  // namespace

void Destruction::Start() {
    pieces.clear();
    for (Rigidbody* rb : GetComponentsInChildren<Rigidbody>())
        pieces.emplace_back(rb);
    wholeCollider = GetComponent<Collider>();
    wholeBody = GetComponent<Rigidbody>();
    together = !startBroken;
    SetPiecesHeld(together);
    if (soundOnBreak) {
        audioSource = gameObject()->GetOrAddComponent<engine::AudioSource>();
        if (!clips.empty()) {
            // As the prop always did: the last clip of the list is never picked.
            int last = static_cast<int>(clips.size()) - 1;
            audioSource->SetClip(clips[static_cast<size_t>(engine::Random::Range(0, last))]);
        }
    }
    if (particlesOnBreak) {
        particles = gameObject()->GetOrAddComponent<engine::ParticleSystem>();
        particles->Stop();
    }
}

// The pieces and the whole are always set to opposite states, so that only one side is simulated
// and collides at a time. The whole comes last, so its values win should its own body be in the
// list as well.
void Destruction::SetPiecesHeld(bool held) {
    for (auto& ref : pieces) {
        Rigidbody* piece = ref.get();
        if (!piece) continue;
        piece->SetIsKinematic(held);
        if (Collider* c = ColliderOf(piece)) c->SetEnabled(!held);
    }
    if (wholeCollider) wholeCollider->SetEnabled(held);
    if (wholeBody) wholeBody->SetIsKinematic(!held);
}

void Destruction::Break() {
    // Breaks once: later hits, lost supports and calls find it in pieces already.
    if (broken_) return;
    broken_ = true;
    together = false;
    SetPiecesHeld(false);
    if (soundOnBreak && audioSource) audioSource->Play();
    if (particlesOnBreak && particles) particles->Play();
}

// Break must come first, since forces do not move kinematic bodies. On a prop already broken,
// Break does nothing but the explosion still pushes the pieces.
void Destruction::BreakWithExplosiveForce(float force, float radius) {
    Break();
    engine::Vector3 centre = transform()->position();
    for (auto& ref : pieces) {
        if (Rigidbody* piece = ref.get()) piece->AddExplosionForce(force, centre, radius);
    }
}

void Destruction::Update() {
    // A prop that started broken breaks on its first frame.
    if (!together) Break();
    if (broken_) return;
    if (breakOnNoSupports && !engine::Physics::Raycast(transform()->position(), engine::Vec3::down,
                                                       nullptr, raycastLength)) {
        Break();
    }
}

// With useMomentum, a speed of 2 and a mass of 3 compare as 6; a collision without a rigidbody
// falls back to the bare speed. Equality does not count as exceeding.
bool Destruction::Exceeds(const engine::Collision& collision, float threshold) const {
    float speed = engine::Magnitude(collision.relativeVelocity);
    if (useMomentum && collision.rigidbody) return threshold < speed * collision.rigidbody->mass();
    return threshold < speed;
}

void Destruction::OnCollisionEnter(const engine::Collision& collision) {
    if (!breakOnCollision || broken_) return;
    if (Exceeds(collision, velocityToBreak)) {
        Break();
        return;
    }
    if (!Exceeds(collision, strength)) return;
    if (collision.contactCount() > 0) lastImpactPoint = collision.GetContact(0).point;
    // With the default settings, a speed of 0.5 lies between 0.3 and 1 and gives a radius of 0.5 /
    // 1 * 0.3 = 0.15.
    partialRadius =
        engine::Magnitude(collision.relativeVelocity) / velocityToBreak * breakageMultiplier;
    // The overlap query finds only enabled colliders, so all the pieces are switched on for it.
    // The last loop switches off those still kinematic, while pieces freed now or by an earlier
    // hit stay solid.
    for (auto& ref : pieces) {
        if (Collider* c = ColliderOf(ref.get())) c->SetEnabled(true);
    }
    for (Collider* c : engine::Physics::OverlapSphere(lastImpactPoint, partialRadius, kPieceMask)) {
        // A collider without a body of its own has nothing to free.
        if (Rigidbody* rb = c->attachedRigidbody()) rb->SetIsKinematic(false);
    }
    for (auto& ref : pieces) {
        Rigidbody* piece = ref.get();
        if (!piece) continue;
        if (Collider* c = ColliderOf(piece)) c->SetEnabled(!piece->isKinematic());
    }
}

}  // namespace fight
