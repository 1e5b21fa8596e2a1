/*
 * Builds a small crate and checks when it comes apart, how much of it does, and what then happens
 * to bodies, colliders, sound and particles. The fixture makes the engine, the crate with its
 * pieces and the prop. A test sets the prop's options first, then runs Frame so that the prop
 * starts up with them, and breaks it after that. Apart from one test with a real ball, hits are
 * Collision values handed straight to OnCollisionEnter, which fixes speed, mass and contact point
 * exactly. Freed and HeldTogether read the outcome from the bodies and colliders, not from the
 * prop's own flags.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "fight/props/destruction.h"

namespace {

using namespace engine;
using fight::Destruction;

// A crate of three pieces in a row along x: the whole box spans x -1.5..1.5; piece i spans
// x -1.5 + i .. -0.5 + i. Pieces are on layer 8, which partial breaks search.
class DestructionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.time().fixedDeltaTime = 0.01f;
        // Without gravity nothing drifts, so a crate or piece that moves was pushed by the test
        // itself.
        Physics::SetGravity(Vector3(0.f));
        crate_ = GameObject::Create("Crate");
        crate_->AddComponent<BoxCollider>()->SetSize({3, 1, 1});
        crate_->AddComponent<Rigidbody>();
        for (int i = 0; i < 3; ++i) {
            GameObject* piece =
                GameObject::Create("Piece" + std::to_string(i), crate_->transform());
            piece->SetLayer(8);
            piece->transform()->SetLocalPosition({-1.f + static_cast<float>(i), 0, 0});
            piece->AddComponent<BoxCollider>();
            piece->AddComponent<Rigidbody>();
            pieces_.push_back(piece->GetComponent<Rigidbody>());
        }
        // Added after the pieces, so the children and their bodies are already in place when the
        // prop starts up.
        prop_ = crate_->AddComponent<Destruction>();
    }
    void Frame(int n = 1) { engine_.Run(n, 0.01f); }

    // A hit on the left face of the crate by a body of `mass` at `speed`.
    Collision Hit(float speed, float mass) {
        // One body serves every call of a test. The mass is set on that shared body, so a later
        // Hit with another mass would also change the Collision values made before it.
        if (!hitter_) {
            GameObject* go = GameObject::Create("Hitter");
            // Far from the crate and without a collider, it can't touch anything; it is there to
            // lend its mass to the Collision.
            go->transform()->SetPosition({-10, 0, 0});
            hitter_ = go->AddComponent<Rigidbody>();
        }
        hitter_->SetMass(mass);
        Collision c;
        c.rigidbody = hitter_;
        c.relativeVelocity = {-speed, 0, 0};
        // The contact point lies on the left face, at the outer edge of piece 0, so a growing
        // break radius reaches the pieces in order 0, 1, 2.
        c.contacts.push_back({{-1.5f, 0, 0}, {-1, 0, 0}, 0, nullptr, nullptr});
        return c;
    }
    // A piece counts as freed when its body is dynamic and its collider is on; if just one of the
    // two has changed, the entry is false.
    std::vector<bool> Freed() const {
        std::vector<bool> out;
        for (Rigidbody* p : pieces_)
            out.push_back(!p->isKinematic() && p->GetComponent<Collider>()->enabled());
        return out;
    }
    bool HeldTogether() const {
        return !crate_->GetComponent<Rigidbody>()->isKinematic() &&
               crate_->GetComponent<Collider>()->enabled();
    }

    // Declared first and so destroyed last. The raw pointers below refer to objects that live in
    // this engine and don't own them.
    Engine engine_;
    GameObject* crate_;
    std::vector<Rigidbody*> pieces_;
    Rigidbody* hitter_ = nullptr;
    Destruction* prop_;
};

TEST_F(DestructionTest, StartsHeldTogether) {
    Frame();
    EXPECT_TRUE(prop_->together);
    EXPECT_EQ(prop_->pieces.size(), 4u);  // its own body too
    EXPECT_TRUE(HeldTogether());
    for (Rigidbody* p : pieces_) {
        // While the crate is whole, its own box does the colliding. The pieces lie inside that
        // box, so active colliders on them would overlap it.
        EXPECT_TRUE(p->isKinematic());
        EXPECT_FALSE(p->GetComponent<Collider>()->enabled());
    }
}

struct ImpactCase {
    // Becomes part of the generated test name, so it must be unique and hold just letters, digits
    // or underscores.
    const char* name;
    float speed;
    float mass;
    bool useMomentum;
    bool whole;
    // Speed times 0.3 in these cases: 0.5 gives 0.15, which from x -1.5 reaches x -1.35 and so
    // piece 0 alone; 5 gives 1.5, which reaches x 0 and so pieces 0 and 1, while piece 2 starts at
    // 0.5.
    float radius;  // of a partial break, 0 for none
    std::vector<bool> freed;
};
class ImpactTest : public DestructionTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactTest, ImpactBreaksWholeOrInPart) {
    const ImpactCase& c = GetParam();
    prop_->useMomentum = c.useMomentum;
    Frame();
    prop_->OnCollisionEnter(Hit(c.speed, c.mass));
    // A whole break or no break leaves the radius at 0, so this also tells a partial break from a
    // whole one.
    EXPECT_NEAR(prop_->partialRadius, c.radius, 1e-5f);
    EXPECT_EQ(Freed(), c.freed);
    // A partial break keeps the crate's own body and collider working for the pieces that still
    // hold.
    EXPECT_EQ(HeldTogether(), !c.whole);
    if (c.radius > 0) {
        EXPECT_TRUE(Approximately(prop_->lastImpactPoint, Vector3(-1.5f, 0, 0)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImpactTest,
    ::testing::Values(
        ImpactCase{"SoftHitBreaksAPart", 0.5f, 1, false, false, 0.15f, {true, false, false}},
        ImpactCase{"HardHitBreaksItWhole", 1.2f, 1, false, true, 0, {true, true, true}},
        ImpactCase{"TooSoftDoesNothing", 0.2f, 1, false, false, 0, {false, false, false}},
        // Momentum 0.5 only breaks a part; the radius still follows the speed (5 / 1 x 0.3).
        ImpactCase{"LightBodyWithMomentum", 5.f, 0.1f, true, false, 1.5f, {true, true, false}},
        ImpactCase{"HeavyBodyWithMomentum", 0.5f, 10.f, true, true, 0, {true, true, true}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DestructionTest, CollisionsCanBeSwitchedOff) {
    prop_->breakOnCollision = false;
    Frame();
    // Speed 5 is far above the 1.2 that breaks the crate whole in the cases above, so just the
    // switch can hold it together.
    prop_->OnCollisionEnter(Hit(5, 1));
    EXPECT_TRUE(HeldTogether());
}

TEST_F(DestructionTest, PartialBreakSkipsCollidersWithoutABody) {
    GameObject* rock = GameObject::Create("Rock");
    rock->SetLayer(8);
    rock->transform()->SetPosition({-1.6f, 0, 0});
    // The rock spans x -1.7 to -1.5 on the searched layer, and the break of radius 0.15 reaches
    // back to x -1.65. The search therefore finds a collider that has no Rigidbody to free.
    rock->AddComponent<SphereCollider>()->SetRadius(0.1f);
    Frame();
    prop_->OnCollisionEnter(Hit(0.5f, 1));
    EXPECT_EQ(Freed(), (std::vector<bool>{true, false, false}));
}

TEST_F(DestructionTest, StartBrokenLiesInPiecesFromTheFirstFrame) {
    prop_->startBroken = true;
    Frame();
    EXPECT_FALSE(prop_->together);
    EXPECT_EQ(Freed(), (std::vector<bool>{true, true, true}));
    // The whole crate's body and box must be out of play, or they would collide with the loose
    // pieces.
    EXPECT_TRUE(crate_->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(crate_->GetComponent<Collider>()->enabled());
}

TEST_F(DestructionTest, ARealHardHitBreaksIt) {
    Frame();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({-3, 0, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // The ball's surface starts at x -2.7, 1.2 from the crate's face, so at speed 3 it arrives
    // after about 0.4 s, well within the 100 frames of 0.01 s.
    ball->AddComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    Frame(100);
    EXPECT_EQ(Freed(), (std::vector<bool>{true, true, true}));
    // Switched on after the break. In 0.5 s a free body falls about 1.25, clearly past the 0.5
    // checked below, while a piece still held would stay up.
    Physics::SetGravity({0, -10, 0});
    Frame(50);
    for (Rigidbody* p : pieces_)
        EXPECT_LT(p->transform()->position().y, -0.5f);  // the pieces fall on their own
}

TEST_F(DestructionTest, LosingItsSupportBreaksIt) {
    prop_->breakOnNoSupports = true;
    GameObject* floor = GameObject::Create("Floor");
    // The floor's top is at y -0.8: within the ray's length of 1, yet 0.3 below the crate's
    // underside. The crate doesn't rest on it, so the ray alone finds the support.
    floor->transform()->SetPosition({0, -0.9f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 0.2f, 10});
    Frame(3);
    EXPECT_TRUE(HeldTogether());  // the ray from its centre down 1 meets the floor
    floor->SetActive(false);
    Frame();
    EXPECT_FALSE(HeldTogether());
}

TEST_F(DestructionTest, ExplosiveBreakPushesEveryPieceAway) {
    Frame();
    prop_->BreakWithExplosiveForce(500, 5);
    // A fixed step has to run before the push can be read as velocity.
    Frame();
    // The outer pieces start at x -1 and 1, so opposite signs show that the push comes from
    // between them.
    EXPECT_LT(pieces_[0]->velocity().x, -0.1f);
    EXPECT_GT(pieces_[2]->velocity().x, 0.1f);
}

TEST_F(DestructionTest, SoundAndParticlesOnBreak) {
    prop_->soundOnBreak = true;
    prop_->particlesOnBreak = true;
    for (int i = 0; i < 3; ++i)
        prop_->clips.push_back(AudioClip::Create("clip" + std::to_string(i), 8000, 1, 8000));
    Frame();
    // The test adds neither an audio source nor particles, so both must come from the prop's
    // start-up in the frame above.
    ASSERT_TRUE(prop_->audioSource);
    ASSERT_TRUE(prop_->particles);
    // The last clip is never picked.
    EXPECT_NE(prop_->audioSource->clip(), prop_->clips[2]);
    EXPECT_NE(prop_->audioSource->clip(), nullptr);
    EXPECT_FALSE(prop_->particles->isPlaying());
    prop_->Break();
    EXPECT_TRUE(prop_->audioSource->isPlaying());
    EXPECT_TRUE(prop_->particles->isPlaying());
}

// However many hits or lost supports follow, in the breaking frame or later, the sound and the
// particles start once: the sound plays on from where it was and the short burst stays over.
struct BreakOnceCase {
    const char* name;
    bool startBroken;
    bool breakOnNoSupports;
    // A plain function pointer, so the lambdas given here can't capture; they get the prop and the
    // hit as arguments.
    void (*more)(Destruction& prop, Collision hit);  // what follows the first break
};
class BreakOnceTest : public DestructionTest,
                      public ::testing::WithParamInterface<BreakOnceCase> {};

TEST_P(BreakOnceTest, SoundAndParticlesStartOnce) {
    const BreakOnceCase& c = GetParam();
    prop_->startBroken = c.startBroken;
    prop_->breakOnNoSupports = c.breakOnNoSupports;
    prop_->soundOnBreak = true;
    prop_->particlesOnBreak = true;
    for (int i = 0; i < 2; ++i)
        prop_->clips.push_back(AudioClip::Create("clip" + std::to_string(i), 8000, 1, 8000));
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.9f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 0.2f, 10});
    Frame();
    ASSERT_TRUE(prop_->audioSource);
    ASSERT_TRUE(prop_->particles);
    // The particles exist from the first frame on, so they can't be set up sooner. A burst of 0.05
    // s ends well within the 20 frames (0.2 s) that follow, while the clip of 8000 samples at 8000
    // Hz lasts 1 s and is still playing.
    prop_->particles->main.loop = false;
    prop_->particles->main.duration = 0.05f;
    if (!c.startBroken) {
        prop_->OnCollisionEnter(Hit(5, 1));
        // Runs in the same frame as the first break, so a guard that takes effect a frame later
        // would fail here.
        c.more(*prop_, Hit(5, 1));
    }
    Frame(20);
    ASSERT_TRUE(prop_->audioSource->isPlaying());
    EXPECT_FALSE(prop_->particles->isEmitting());  // the short burst is over
    const float heard = prop_->audioSource->time();
    EXPECT_GT(heard, 0.1f);

    // Takes the support away from a prop that is already broken; this matters in the cases with
    // breakOnNoSupports set.
    floor->SetActive(false);
    c.more(*prop_, Hit(5, 1));
    Frame(5);
    // A restart would put the time back to about 0.05 s after these five frames, below the roughly
    // 0.2 s heard before.
    EXPECT_GT(prop_->audioSource->time(), heard);  // not started over
    EXPECT_FALSE(prop_->particles->isEmitting());
    EXPECT_FALSE(HeldTogether());
}

INSTANTIATE_TEST_SUITE_P(Cases, BreakOnceTest,
                         ::testing::Values(BreakOnceCase{"SeveralHits", false, false,
                                                         [](Destruction& p, Collision hit) {
                                                             p.OnCollisionEnter(hit);
                                                             p.OnCollisionEnter(hit);
                                                         }},
                                           BreakOnceCase{"HitsThenLostSupport", false, true,
                                                         [](Destruction& p, Collision hit) {
                                                             p.OnCollisionEnter(hit);
                                                         }},
                                           BreakOnceCase{"BreakCalledAgain", false, false,
                                                         [](Destruction& p, Collision) {
                                                             p.Break();
                                                             p.BreakWithExplosiveForce(10, 5);
                                                         }},
                                           BreakOnceCase{"StartedBroken", true, true,
                                                         [](Destruction& p, Collision hit) {
                                                             p.OnCollisionEnter(hit);
                                                         }}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
