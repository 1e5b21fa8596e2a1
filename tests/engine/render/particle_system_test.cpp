// Particle systems: playing when shown, emission by rate and bursts, stopping, determinism.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"

namespace engine {
namespace {

// Every test gets its own engine, and the helpers keep emission countable: one particle per
// default frame.
class ParticleSystemTest : public ::testing::Test {
protected:
    // The engine member is already constructed when gtest calls SetUp. The fixed step of 1 s is as
    // long as ten default frames.
    void SetUp() override { Time::SetFixedDeltaTime(1.f); }
    // A system with nothing random about its count: 10 per second, long-lived.
    ParticleSystem* Make(GameObject* go) {
        auto* ps = go->AddComponent<ParticleSystem>();
        // Longer than any run here, so unless a test shortens it, the particle count equals the
        // number emitted. The emission rate is left at the component's default.
        ps->main.startLifetime = 100.f;
        return ps;
    }
    // At 10 per second a 0.1 s frame emits one particle, which is why many expected counts equal
    // the number of frames.
    void Frames(int n, float dt = 0.1f) { engine.Run(n, dt); }
    Engine engine;
};

TEST_F(ParticleSystemTest, PlaysWhenItsObjectIsShownAndClearsWhenHidden) {
    GameObject* go = GameObject::Create("fx");
    // Hidden before the component is added, so the system is configured before showing the object
    // starts it. Several tests below use this order.
    go->SetActive(false);
    ParticleSystem* ps = Make(go);
    EXPECT_FALSE(ps->isPlaying());
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 0);

    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    Frames(10);  // 1 s at 10 per second
    EXPECT_EQ(ps->particleCount(), 10);

    go->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    // Hiding clears the ten particles at once, without a frame in between.
    EXPECT_EQ(ps->particleCount(), 0);
    go->SetActive(true);  // shown again: plays from the start
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.f);
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeItWaitsForPlay) {
    GameObject* go = GameObject::Create("fx");
    go->SetActive(false);
    ParticleSystem* ps = Make(go);
    // Must be set while the object is still hidden, because showing it is what would start the
    // system.
    ps->main.playOnAwake = false;
    go->SetActive(true);
    Frames(3);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 5);
}

// Emission ends after 1 s and a particle lives 0.45 s, so the last one is dead by 1.45 s. Ten
// frames reach the end of emission, and five more reach 1.5 s, past the last death.
TEST_F(ParticleSystemTest, AOneShotSystemStopsEmittingThenStopsWhenItsParticlesDie) {
    GameObject* go = GameObject::Create("burst");
    go->SetActive(false);
    ParticleSystem* ps = Make(go);
    ps->main.loop = false;
    ps->main.duration = 1.f;
    ps->main.startLifetime = 0.45f;
    ps->main.stopAction = ParticleSystemStopAction::Destroy;
    // A Ref tests false once its object is destroyed, so the end can be checked without touching
    // the raw pointers.
    Ref<GameObject> ref(go);
    go->SetActive(true);

    Frames(10);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // particles still alive
    EXPECT_GT(ps->particleCount(), 0);
    Frames(5);
    EXPECT_FALSE(ref);  // the stop action destroyed the object once the last particle died
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesEveryCycle) {
    GameObject* go = GameObject::Create("fx");
    go->SetActive(false);
    ParticleSystem* ps = Make(go);
    // With no steady emission, each change in the count comes from a burst.
    ps->emission.rateOverTime = 0.f;
    ps->main.duration = 1.f;
    // The first burst gives 5 particles at the start of the cycle. The second gives 3 at 0.5 s and
    // 3 more 0.2 s later. The cycle repeats after 1 s.
    ps->emission.bursts = {ParticleBurst{0.f, 5, 5, 1, 0.01f, 1.f},
                           ParticleBurst{0.5f, 3, 3, 2, 0.2f, 1.f}};
    go->SetActive(true);

    // Each row runs on from the previous one, and the count is the running total.
    struct Expect {
        int frames;
        int count;
    };
    // 0.1 s frames: the first frame covers [0, 0.1), the sixth [0.5, 0.6), the eighth [0.7, 0.8).
    const Expect steps[] = {{1, 5}, {4, 5}, {1, 8}, {1, 8}, {1, 11}, {2, 11}, {1, 16}};
    // Traced: 5 after frame 1, still 5 after frame 5, 8 after frame 6, 8 after frame 7, 11 after
    // frame 8, 11 after frame 10, and 16 after frame 11, when the next cycle fires the first burst
    // again.
    for (const auto& s : steps) {
        Frames(s.frames);
        EXPECT_EQ(ps->particleCount(), s.count) << "at " << ps->time();
    }
}

TEST_F(ParticleSystemTest, StopKeepsOrClearsTheParticles) {
    ParticleSystem* ps = Make(GameObject::Create("fx"));
    // The object is already active, but no frame has run yet, so this applies from the first
    // particle on.
    ps->main.startLifetime = 0.5f;
    Frames(3);
    ASSERT_EQ(ps->particleCount(), 3);

    ps->Stop();  // stop emitting: live particles finish their lives
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Frames(2);
    // Five frames in, none of the three has outlived its 0.5 s; the next five frames see them all
    // die.
    EXPECT_EQ(ps->particleCount(), 3);
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 0);
    // The system goes from stopping to stopped by itself when the last particle dies.
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Frames(2);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    // Clearing takes effect at once; no frame is run before the check.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

// The first argument of Stop decides whether systems on child objects are included. Play without
// arguments includes them.
TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    GameObject* root = GameObject::Create("fx");
    ParticleSystem* parent = Make(root);
    // Parenting the transform under root is what makes this system a child of the other.
    ParticleSystem* child = Make(GameObject::Create("sparks", root->transform()));
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleSystemTest, GameTimeStopsItWhilePausedUnlessItUsesRealTime) {
    ParticleSystem* game = Make(GameObject::Create("game"));
    ParticleSystem* real = Make(GameObject::Create("real"));
    real->main.useUnscaledTime = true;
    Time::SetTimeScale(0.f);
    Frames(5);
    // At time scale 0 the game-time system sees no time pass, while the unscaled one still gets
    // its 0.1 s per frame.
    EXPECT_EQ(game->particleCount(), 0);
    EXPECT_EQ(real->particleCount(), 5);
    // Restored so that the checks below depend on Pause alone and not on stopped time.
    Time::SetTimeScale(1.f);

    game->Pause();
    Frames(3);
    EXPECT_TRUE(game->isPaused());
    // Paused and playing exclude each other, although Play later resumes the system.
    EXPECT_FALSE(game->isPlaying());
    EXPECT_EQ(game->particleCount(), 0);
    game->Play();  // resumes
    Frames(3);
    EXPECT_EQ(game->particleCount(), 3);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    ParticleSystem* ps = Make(GameObject::Create("fx"));
    ps->main.maxParticles = 4;
    // 100 per second is 10 per frame, so the first frame alone would pass the limit of 4.
    ps->emission.rateOverTime = 100.f;
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 4);
    // Emitting by hand obeys the same limit.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheirObjectWorldOnesStay) {
    GameObject* a = GameObject::Create("local");
    GameObject* b = GameObject::Create("world");
    for (GameObject* go : {a, b}) {
        auto* ps = Make(go);
        // No speed, no shape offset and no steady emission: the single particle starts at its
        // object's position and stays there.
        ps->main.startSpeed = 0.f;
        ps->shape.enabled = false;
        ps->emission.rateOverTime = 0.f;
        ps->Emit(1);
    }
    b->GetComponent<ParticleSystem>()->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // The particle emitted above was made in the initial simulation space, so it is dropped and a
    // new one emitted in world space.
    b->GetComponent<ParticleSystem>()->Clear();
    b->GetComponent<ParticleSystem>()->Emit(1);
    // Both objects move after emission. The local particle is carried along to x = 5, while the
    // world one stays at the origin.
    a->transform()->SetPosition({5, 0, 0});
    b->transform()->SetPosition({5, 0, 0});
    auto* pa = a->GetComponent<ParticleSystem>();
    auto* pb = b->GetComponent<ParticleSystem>();
    EXPECT_TRUE(Approximately(pa->WorldPosition(pa->particles()[0]), Vector3(5, 0, 0)));
    EXPECT_TRUE(Approximately(pb->WorldPosition(pb->particles()[0]), Vector3(0, 0, 0)));
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* ps = Make(GameObject::Create("fx"));
    ps->main.startSpeed = 0.f;
    ps->main.gravityModifier = 1.f;
    ps->emission.rateOverTime = 0.f;
    ps->shape.enabled = false;
    ps->Emit(1);
    Frames(10);
    // Ten frames of 0.1 s are 1 s of fall, so the expected speed of 10 implies a gravity of 10
    // units per second squared.
    EXPECT_NEAR(ps->particles()[0].velocity.y, -10.f, 1e-4f);
    // Updating velocity before position gives -5.5 and the other order gives -4.5, so the bound of
    // -4 admits either.
    EXPECT_LT(ps->particles()[0].position.y, -4.f);
}

// Builds a separate engine inside the fixture's one, seeds it before creating the system, and runs
// 1 s in 20 steps. The particles are returned by value, so they outlive the local engine.
std::vector<Particle> RunSeeded(uint64_t seed) {
    Engine e;
    e.random().Seed(seed);
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->main.startSpeed = MinMaxCurve(1.f, 4.f);
    ps->main.startSize = MinMaxCurve(0.1f, 0.5f);
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    e.Run(20, 0.05f);
    return ps->particles();
}

TEST_F(ParticleSystemTest, TheSameEngineSeedReplaysTheSameParticles) {
    auto a = RunSeeded(42), b = RunSeeded(42), c = RunSeeded(43);
    // Equal sizes must be settled first, because the loop indexes b with a's range.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    bool allSame = true, anyDifferent = false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, without tolerance: a replay must repeat the same arithmetic.
        allSame = allSame && a[i].position == b[i].position && a[i].size == b[i].size;
        // A different seed may give another number of particles, so c is checked for length before
        // it is indexed.
        anyDifferent = anyDifferent || (i < c.size() && a[i].position != c[i].position);
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDifferent);
}

TEST_F(ParticleSystemTest, CamerasSeeSystemsOnTheirLayers) {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    // Bit n of the mask stands for layer n, so this camera sees layer 3 alone; the second system
    // keeps its initial layer and is left out.
    cam->SetCullingMask(1 << 3);
    GameObject* seen = GameObject::Create("seen");
    seen->SetLayer(3);
    Make(seen);
    Make(GameObject::Create("unseen"));
    auto views = RenderRegistry::Current()->BuildViews();
    ASSERT_EQ(views.size(), 1u);
    ASSERT_EQ(views[0].particleSystems.size(), 1u);
    EXPECT_EQ(views[0].particleSystems[0]->gameObject(), seen);
}

}  // namespace
}  // namespace engine
