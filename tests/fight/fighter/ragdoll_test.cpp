// The ragdoll: pairing by name with a moving start, the frozen copy of the body's pose, the
// speed cap of a locked flight and the push.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "fight/fighter/ragdoll.h"

namespace {

using namespace engine;
using fight::Ragdoll;

constexpr float kDt = 1.f / 60.f;

// A chain of bones named `names` under `parent`, each one below the previous.
std::vector<Transform*> Chain(Transform* parent, std::vector<const char*> names) {
    // Also serves to find the next parent: its last element is the bone just made, and while it is
    // empty the bone goes under `parent`.
    std::vector<Transform*> out;
    for (const char* n : names) {
        Transform* t = GameObject::Create(n, out.empty() ? parent : out.back())->transform();
        t->SetLocalPosition({0, 0.3f, 0});
        out.push_back(t);
    }
    return out;
}

// Returns the ragdoll still hidden, with `original` set, so that a test can change bones or fields
// before ShowRagdoll. With `bodies`, each bone gets a small sphere and a rigidbody.
Ragdoll* MakeRagdoll(Transform* original, std::vector<const char*> names,
                     std::vector<Transform*>* bones = nullptr, bool bodies = false) {
    GameObject* root = GameObject::Create("Ragdoll");
    root->SetActive(false);
    auto chain = Chain(root->transform(), names);
    if (bodies)
        for (Transform* t : chain) {
            t->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.05f);
            // Without gravity, a body's speed changes through the push and the cap and is not
            // blurred by falling.
            t->gameObject()->AddComponent<Rigidbody>()->SetUseGravity(false);
        }
    if (bones) *bones = chain;
    auto* r = root->AddComponent<Ragdoll>();
    r->original = original;
    return r;
}

TEST(RagdollTest, PairsByNameFromTheLastMatchAndKeepsTheFirstReversePairing) {
    Engine engine;
    GameObject* body = GameObject::Create("Body");
    auto orig = Chain(body->transform(), {"A", "B", "C"});

    std::vector<Transform*> bones;
    // The body's order is A, B, C and the ragdoll's is A, C, B. A pairs first, C is found further
    // on and moves the search start to C, so B, which comes earlier in the body, is no longer
    // reached.
    Ragdoll* swapped = MakeRagdoll(body->transform(), {"A", "C", "B"}, &bones);
    // A marker position: a bone without a partner must keep it, as there is no pose to copy.
    bones[2]->SetLocalPosition({9, 9, 9});
    swapped->ShowRagdoll();
    EXPECT_EQ(swapped->Partner(bones[0]), orig[0]);
    EXPECT_EQ(swapped->Partner(bones[1]), orig[2]);
    EXPECT_EQ(swapped->Partner(bones[2]), nullptr);  // B lies before the search start
    EXPECT_EQ(bones[2]->localPosition(), Vector3(9, 9, 9));

    std::vector<Transform*> twins;
    // The search starts at the last match itself, not after it, so the second A finds the same
    // original again. Both twins point to orig[0], but the way back leads to the first twin.
    Ragdoll* doubled = MakeRagdoll(body->transform(), {"A", "A"}, &twins);
    doubled->ShowRagdoll();
    EXPECT_EQ(doubled->Partner(twins[0]), orig[0]);
    EXPECT_EQ(doubled->Partner(twins[1]), orig[0]);
    EXPECT_EQ(doubled->RagdollBone(orig[0]), twins[0]);
    EXPECT_EQ(doubled->RagdollBone(orig[1]), nullptr);
}

TEST(RagdollTest, ShownItCopiesThePoseFrozenAndTakesTheMaterial) {
    Engine engine;
    GameObject* body = GameObject::Create("Body");
    auto orig = Chain(body->transform(), {"Root_M", "Spine1_M", "Head_M"});
    // The pose is moved away from what Chain gives both skeletons; otherwise they would agree even
    // if nothing were copied.
    orig[1]->SetLocalRotation(Euler(0, 0, 35));
    orig[2]->SetLocalPosition({0.1f, 0.25f, 0});
    std::vector<Transform*> bones;
    Ragdoll* r = MakeRagdoll(body->transform(), {"Root_M", "Spine1_M", "Head_M"}, &bones, true);
    // Set before ShowRagdoll, after which `bodyRigid` must be the rigidbody of this bone.
    r->body = bones[1];
    r->ShowRagdoll();
    EXPECT_TRUE(r->gameObject()->activeSelf());
    for (size_t i = 0; i < bones.size(); ++i) {
        EXPECT_LT(Distance(bones[i]->localPosition(), orig[i]->localPosition()), 1e-6f);
        EXPECT_TRUE(Approximately(bones[i]->localRotation(), orig[i]->localRotation()));
    }
    ASSERT_EQ(r->rigids.size(), 3u);
    for (auto& rb : r->rigids) {
        EXPECT_TRUE(rb->isKinematic());
        EXPECT_EQ(rb->velocity(), Vector3(0.f));
    }
    EXPECT_EQ(r->bodyRigid.get(), bones[1]->gameObject()->GetComponent<Rigidbody>());
}

TEST(RagdollTest, ALockedFlightIsCappedAt3FromTheFirstPhysicsStepAfterTheNextFrame) {
    // The free run is the control: with the same push it must keep its speed of 10, which shows
    // that the drop to 3 comes from the lock.
    for (bool lockFly : {true, false}) {
        SCOPED_TRACE(lockFly ? "lockFly" : "free");
        Engine engine;
        GameObject* body = GameObject::Create("Body");
        Chain(body->transform(), {"A", "B"});
        Ragdoll* r = MakeRagdoll(body->transform(), {"A", "B"}, nullptr, true);
        r->ShowRagdoll();
        // ShowRagdoll leaves the bodies kinematic with no velocity, so Activate has to come before
        // the push for the bodies to move.
        r->Activate(lockFly);
        r->PushRagdoll({10, 0, 0});
        for (auto& rb : r->rigids)
            EXPECT_NEAR(Magnitude(rb->velocity()), 10, 1e-4f);
        // The cap is not yet in force during this frame, so both variants still move at 10.
        engine.Step(kDt);  // the frame after Activate
        for (auto& rb : r->rigids)
            EXPECT_NEAR(Magnitude(rb->velocity()), 10, 1e-2f);
        for (int i = 0; i < 30; ++i) {
            engine.Step(kDt);
            for (auto& rb : r->rigids) {
                // The first pass is left unchecked for a locked flight, because the cap begins
                // with a physics step and that need not line up with a frame. From the second pass
                // on, the speed must be at most 3.
                if (lockFly && i > 0) {
                    EXPECT_LE(Magnitude(rb->velocity()), 3 + 1e-4f);
                } else if (!lockFly) {
                    EXPECT_NEAR(Magnitude(rb->velocity()), 10, 1e-2f);
                }
            }
        }
        // Hidden, the cap stops: pushed again once shown, the speed stays.
        r->gameObject()->SetActive(false);
        r->ShowRagdoll();
        r->Activate(false);
        // 8 lies above the cap of 3, so a cap left over from the locked flight would show within
        // the five frames.
        r->PushRagdoll({0, 0, 8});
        engine.Run(5, kDt);
        for (auto& rb : r->rigids)
            EXPECT_NEAR(Magnitude(rb->velocity()), 8, 1e-2f);
    }
}

TEST(RagdollTest, PushGivesEveryBodyTheVelocity) {
    Engine engine;
    GameObject* body = GameObject::Create("Body");
    Chain(body->transform(), {"A", "B", "C"});
    Ragdoll* r = MakeRagdoll(body->transform(), {"A", "B", "C"}, nullptr, true);
    r->ShowRagdoll();
    r->Activate(false);
    r->PushRagdoll({5, 5, 0});
    // Compared exactly and before any step, so the push must set the velocity itself. The speed is
    // about 7.07, above the cap, which does not apply after Activate(false).
    for (auto& rb : r->rigids)
        EXPECT_EQ(rb->velocity(), Vector3(5, 5, 0));
}

}  // namespace
