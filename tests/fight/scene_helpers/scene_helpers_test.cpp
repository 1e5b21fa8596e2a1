// The scenes' test and set-up helpers: random points on a mesh, the ball thrower, the key that
// makes an object breakable and the camera's depth texture.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitive_mesh.h"
#include "engine/ui/text.h"
#include "fight/effects/fix_mobile_depth.h"
#include "fight/scene_helpers/add_rigid_component.h"
#include "fight/scene_helpers/random_mesh_point.h"
#include "fight/scene_helpers/throw_ball.h"
#include "platform/fracture/mesh_fracture.h"

namespace {

using namespace engine;
using fight::RandomMeshPoint;

// Used for frames and, in the throwing tests, for fixed steps too, so one Step there runs one
// physics step.
constexpr float kDt = 0.02f;

std::shared_ptr<Mesh> TriangleMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    auto mesh = std::make_shared<Mesh>("Triangles");
    mesh->SetVertices(std::move(vertices));
    // The vertices go in first because the triangles index into them. EXPECT is used since ASSERT
    // can't stand in a function that returns a value.
    EXPECT_TRUE(mesh->SetTriangles(std::move(triangles)));
    return mesh;
}

// Counts the entries whose whole message equals the text; one that merely contains it doesn't
// count.
int Lines(const LogCapture& log, std::string_view text) {
    int n = 0;
    for (const LogEntry& e : log.Entries())
        n += e.message == text;
    return n;
}

// ---- Random mesh points ----

TEST(RandomMeshPointTest, PointsOnOneTriangleStayInsideItAndSpreadEvenly) {
    Engine engine;
    // A fixed seed gives the same points on each run, so the tolerances on the shares below can't
    // fail by chance now and then.
    Random::InitState(7);
    const Vector3 a(0.5f, -1, 0.2f), b(2.5f, 0, 0.2f), c(0, 1.5f, 1.2f);
    auto mesh = TriangleMesh({a, b, c}, {0, 1, 2});
    // Each point as a + s (b - a) + t (c - a); the four triangles cut at the edge midpoints.
    const Vector3 e1 = b - a, e2 = c - a;
    // Taking the dot product of w = s e1 + t e2 with e1 and with e2 gives two equations in s and
    // t, solved below by Cramer's rule. Here d11 is 5, d12 is 1.5 and d22 is 7.5, so det is 35.25;
    // it would be 0 for a triangle without area.
    const float d11 = Dot(e1, e1), d12 = Dot(e1, e2), d22 = Dot(e2, e2);
    const float det = d11 * d22 - d12 * d12;
    int quarter[4] = {0, 0, 0, 0};
    constexpr int kSamples = 10000;
    for (int i = 0; i < kSamples; ++i) {
        const std::optional<Vector3> p = RandomMeshPoint::GetRandomPoint(*mesh);
        ASSERT_TRUE(p);
        const Vector3 w = *p - a;
        const float s = (d22 * Dot(w, e1) - d12 * Dot(w, e2)) / det;
        const float t = (d11 * Dot(w, e2) - d12 * Dot(w, e1)) / det;
        // On the triangle's plane and inside it.
        ASSERT_LT(Distance(a + e1 * s + e2 * t, *p), 1e-4f);
        ASSERT_GE(s, -1e-6f);
        ASSERT_GE(t, -1e-6f);
        ASSERT_LE(s + t, 1 + 1e-6f);
        // s above 0.5 is the corner at b, t above 0.5 the one at c, a sum below 0.5 the one at a,
        // and the rest is the middle. For example s 0.6, t 0.1 counts in 1 and s 0.3, t 0.3 in 3.
        // The four have equal area, so even spreading gives each a quarter.
        ++quarter[s > 0.5f ? 1 : t > 0.5f ? 2 : s + t < 0.5f ? 0 : 3];
    }
    for (int q : quarter)
        EXPECT_NEAR(static_cast<float>(q) / kSamples, 0.25f, 0.02f);
}

TEST(RandomMeshPointTest, TrianglesArePickedByTheirArea) {
    Engine engine;
    Random::InitState(11);
    // A unit triangle and, on its own vertices, one three times as large.
    auto mesh = TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {10, 0, 0}, {13, 0, 0}, {10, 1, 0}},
                             {0, 1, 2, 3, 4, 5});
    const std::vector<float> areas = RandomMeshPoint::GetTriangleAreas(*mesh);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_FLOAT_EQ(areas[0], 0.5f);
    EXPECT_FLOAT_EQ(areas[1], 1.5f);
    // The small triangle ends at x 1 and the large one starts at x 10, so x alone tells which was
    // picked. The expected share is 1.5 / (0.5 + 1.5) = 0.75.
    int large = 0;
    for (int i = 0; i < 4000; ++i)
        large += RandomMeshPoint::GetRandomPoint(*mesh)->x >= 10;
    EXPECT_NEAR(large / 4000.f, 0.75f, 0.02f);
}

struct PointScene {
    // Must stay the first member: the initialisers below run in declaration order and create their
    // objects in this engine.
    Engine engine;
    GameObject* holder = GameObject::Create("Rock");
    MeshFilter* filter = holder->AddComponent<MeshFilter>();
    RandomMeshPoint* picker = GameObject::Create("Picker")->AddComponent<RandomMeshPoint>();
    PointScene() { picker->lookupFilter = filter; }
};

TEST(RandomMeshPointTest, TheSwitchTakesOnePointMovedByTheObjectsPositionOnly) {
    PointScene scene;
    const Vector3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    scene.filter->SetSharedMesh(TriangleMesh({a, b, c}, {0, 1, 2}));
    scene.holder->transform()->SetPosition({5, 2, -1});
    // A point turned by 90 degrees about z would get a negative coordinate, and one scaled by 3
    // could leave the unit triangle, so the checks below notice either.
    scene.holder->transform()->SetLocalEulerAngles({0, 0, 90});
    scene.holder->transform()->SetLocalScale({3, 3, 3});
    LogCapture log;
    scene.picker->bangGetPoint = true;
    // Three frames but one point: the switch is cleared by the frame that serves it.
    scene.engine.Run(3, kDt);
    ASSERT_EQ(scene.picker->debugPoints.size(), 1u);
    EXPECT_FALSE(scene.picker->bangGetPoint);
    // In the mesh's own frame, only shifted: not turned, not scaled.
    const Vector3 local = scene.picker->debugPoints[0] - Vector3(5, 2, -1);
    EXPECT_NEAR(local.z, 0, 1e-5f);
    EXPECT_GE(local.x, -1e-6f);
    EXPECT_GE(local.y, -1e-6f);
    EXPECT_LE(local.x + local.y, 1 + 1e-5f);
    EXPECT_EQ(log.Count(LogType::Log), 1);

    scene.picker->bangGetPoint = true;
    scene.engine.Step(kDt);
    EXPECT_EQ(scene.picker->debugPoints.size(), 2u);
}

TEST(RandomMeshPointTest, AMeshWithoutTrianglesGivesNoPointAndClearsTheSwitchOnce) {
    PointScene scene;
    auto empty = std::make_shared<Mesh>("Empty");
    // Vertices alone aren't enough; without triangles there is no area to pick from.
    empty->SetVertices({{0, 0, 0}, {1, 0, 0}});
    scene.filter->SetSharedMesh(empty);
    LogCapture log;
    EXPECT_FALSE(RandomMeshPoint::GetRandomPoint(*empty));
    EXPECT_EQ(Lines(log, RandomMeshPoint::kNoTriangleLog), 1);
    // Drops the line from the direct call, so the next count covers the switch alone.
    log.Clear();
    scene.picker->bangGetPoint = true;
    // Were the switch left on after a failure, each of the five frames would log the line again.
    scene.engine.Run(5, kDt);
    EXPECT_EQ(Lines(log, RandomMeshPoint::kNoTriangleLog), 1);
    EXPECT_TRUE(scene.picker->debugPoints.empty());
    EXPECT_FALSE(scene.picker->bangGetPoint);

    // Nothing to look in at all: one warning, the switch cleared as well.
    scene.picker->lookupFilter = nullptr;
    scene.picker->bangGetPoint = true;
    scene.engine.Run(5, kDt);
    // The log wasn't cleared since the mesh without triangles, so a count of one also shows that
    // the line for that mesh is not logged as a warning.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_FALSE(scene.picker->bangGetPoint);
}

// ---- The ball thrower ----

struct ThrowScene {
    // Sets up a camera that carries the thrower, a text for the power and a ball prefab, then runs
    // one frame so that the thrower has started before a test sends input.
    ThrowScene() {
        engine.time().fixedDeltaTime = kDt;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 1, -8});
        camera = cam->AddComponent<Camera>();
        thrower = cam->AddComponent<fight::ThrowBall>();
        thrower->text = GameObject::Create("Power")->AddComponent<Text>();
        thrower->ball = Prefab("Ball", [](GameObject& go) {
            go.AddComponent<SphereCollider>();
            auto* body = go.AddComponent<Rigidbody>();
            // Without gravity the throw is the one thing that gives the ball speed, so its
            // velocity can be compared exactly.
            body->SetUseGravity(false);
            body->SetMass(2);
        });
        engine.Step(kDt);
    }
    std::vector<Rigidbody*> Balls() const {
        std::vector<Rigidbody*> out;
        // Instances are told by the "(Clone)" added to the prefab's name. A ball without a
        // Rigidbody is not found here.
        for (Rigidbody* b : engine.FindObjectsOfType<Rigidbody>())
            if (b->gameObject()->name() == "Ball(Clone)") out.push_back(b);
        return out;
    }
    Engine engine;
    // Needs the engine above to exist already, so the order of these two members matters.
    ScriptedInput input{&engine};
    Camera* camera = nullptr;
    fight::ThrowBall* thrower = nullptr;
};

TEST(ThrowBallTest, TheWheelScalesThePowerByOnePercentAStepAndTheTextShowsIt) {
    ThrowScene scene;
    EXPECT_EQ(scene.thrower->text->text(), "Throw Power: 10");
    for (int i = 0; i < 10; ++i)
        scene.input.Scroll(1);
    scene.engine.Run(11, kDt);
    // The steps compound: 10 x 1.01^10 is 11.04622, where adding 0.1 ten times would give just 11.
    EXPECT_NEAR(scene.thrower->forceMultiplier, 10 * std::pow(1.01, 10), 1e-4);
    EXPECT_EQ(scene.thrower->text->text(), "Throw Power: 11.04622");
    const float up = scene.thrower->forceMultiplier;
    scene.input.Scroll(-1);
    scene.engine.Run(2, kDt);
    // A step down multiplies by 0.99 and doesn't divide by 1.01, so one up and one down end
    // slightly below the start.
    EXPECT_FLOAT_EQ(scene.thrower->forceMultiplier, up * 0.99f);
}

TEST(ThrowBallTest, FireThrowsOneBallFromTheRayOriginWithOnePushOfForce) {
    ThrowScene scene;
    const Vector2 pointer(300, 200);
    // Taken before the click, as the value that the throw must reproduce.
    const Ray ray = scene.camera->ScreenPointToRay({pointer.x, pointer.y, 0});
    scene.input.PointerDown(pointer).PointerUp(pointer);
    scene.engine.Step(kDt);
    std::vector<Rigidbody*> balls = scene.Balls();
    ASSERT_EQ(balls.size(), 1u);
    // Checked before the next fixed step, while the new ball hasn't moved from where it was made.
    EXPECT_LT(Distance(balls[0]->transform()->position(), ray.origin), 1e-4f);
    EXPECT_TRUE(Approximately(balls[0]->transform()->rotation(), QuatIdentity()));
    scene.engine.Step(kDt);  // one fixed step: a force, not an impulse
    // Force x time / mass = 10 x 0.02 / 2, a speed of 0.1. As an impulse the same push would give
    // 5.
    const Vector3 expected = ray.direction * (10 * kDt / 2);
    EXPECT_LT(Distance(balls[0]->velocity(), expected), 1e-4f);
    // A push repeated on each step would bring the speed to 0.4 by now.
    scene.engine.Run(3, kDt);  // pushed once only
    EXPECT_LT(Distance(balls[0]->velocity(), expected), 1e-4f);
    EXPECT_EQ(scene.Balls().size(), 1u);
}

TEST(ThrowBallTest, WithoutABallOrABodyToPushNothingIsThrown) {
    ThrowScene scene;
    scene.thrower->ball = Prefab();
    scene.input.Tap({100, 100});
    scene.engine.Run(3, kDt);
    EXPECT_TRUE(scene.Balls().empty());

    scene.thrower->ball = Prefab("Ball", [](GameObject&) {});
    LogCapture log;
    // The wait keeps the taps apart as two throws, and the warning still comes once for both.
    scene.input.Tap({100, 100}).Wait(1).Tap({120, 100});
    scene.engine.Run(6, kDt);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

// ---- Breakable on a key ----

TEST(AddRigidComponentTest, SpaceMakesTheTargetABreakableDynamicBodyEachTime) {
    Engine engine;
    ScriptedInput input(&engine);
    GameObject* crate = GameObject::Create("Crate");
    crate->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Box());
    auto* adder = GameObject::Create("Adder")->AddComponent<fight::AddRigidComponent>();
    engine.Step(kDt);
    adder->targetObject = crate;
    // The wait lets the key go up between the presses, so they count as two.
    input.PressKey(KeyCode::Space).Wait(1).PressKey(KeyCode::Space);
    engine.Run(5, kDt);
    const auto added = crate->GetComponents<platform::MeshFracture>();
    ASSERT_EQ(added.size(), 2u);  // presses stack
    for (platform::MeshFracture* f : added) {
        EXPECT_EQ(f->simulationType, platform::MeshFracture::SimulationType::Dynamic);
        EXPECT_EQ(f->objectType, platform::MeshFracture::ObjectType::Mesh);
        EXPECT_EQ(f->demolitionType, platform::MeshFracture::DemolitionType::Runtime);
    }
    EXPECT_TRUE(crate->GetComponent<Rigidbody>());

    // With no target the key must do nothing; the count of 2 on the crate below shows that nothing
    // more was added.
    adder->targetObject = nullptr;
    input.PressKey(KeyCode::Space);
    engine.Run(3, kDt);
    EXPECT_EQ(crate->GetComponents<platform::MeshFracture>().size(), 2u);
}

// ---- Depth texture ----

TEST(FixMobileDepthTest, TheCameraAlsoRendersDepthKeepingItsOtherTextures) {
    Engine engine;
    GameObject* go = GameObject::Create("Camera");
    // Inactive while it is put together, so the depth component first acts on SetActive(true),
    // when the camera already has its other mode.
    go->SetActive(false);
    auto* camera = go->AddComponent<Camera>();
    camera->SetDepthTextureMode(DepthTextureMode::MotionVectors);
    go->AddComponent<fight::FixMobileDepth>();
    go->SetActive(true);
    EXPECT_TRUE(HasFlag(camera->depthTextureMode(), DepthTextureMode::Depth));
    // Fails if the mode is overwritten and not combined with the flags already set.
    EXPECT_TRUE(HasFlag(camera->depthTextureMode(), DepthTextureMode::MotionVectors));

    LogCapture log;
    // This object is active, so the component looks for its camera as it is added, and no frame is
    // needed before the warning.
    GameObject::Create("NoCamera")->AddComponent<fight::FixMobileDepth>();
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

}  // namespace
