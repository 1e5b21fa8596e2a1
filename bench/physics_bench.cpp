// Physics layer against raw Bullet on the same scene: four (and sixteen) ragdolls of eleven
// capsules joined by character joints falling onto a tower of forty blocks; and the fracture of a
// weapon-sized mesh.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "platform/fracture/mesh_fracture.h"

namespace {

using namespace engine;

// Step length in seconds, shared by the engine's fixed step, the raw world and the damping formula
// in RawScene::Add, so both sides integrate the same motion.
constexpr float kDt = 0.02f;
// Timed steps per round: 150 of 0.02 s are 3 s of simulated fall.
constexpr int kSteps = 150;

// One capsule of the ragdoll, in the figure's own space with its feet near y = 0. Both scenes are
// built from this one table, so a change here moves both.
struct Bone {
    // Index into Skeleton(), or -1 for the root, which gets no joint. A parent must come before
    // its children, since both builders look it up among the bodies made so far.
    int parent;
    Vector3 center;
    int direction;  // capsule axis
    // The height counts both round ends, so it must stay above twice the radius. The tightest bone
    // has 0.25 - 2 * 0.11 = 0.03 left between them.
    float radius, height;
    Vector3 anchor;  // joint with the parent, world
};

const std::vector<Bone>& Skeleton() {
    static const std::vector<Bone> bones = {
        {-1, {0, 1.0f, 0}, 0, 0.12f, 0.35f, {}},
        {0, {0, 1.35f, 0}, 1, 0.13f, 0.45f, {0, 1.1f, 0}},
        {1, {0, 1.75f, 0}, 1, 0.11f, 0.25f, {0, 1.6f, 0}},
        {1, {-0.35f, 1.5f, 0}, 0, 0.06f, 0.35f, {-0.18f, 1.5f, 0}},
        {3, {-0.7f, 1.5f, 0}, 0, 0.05f, 0.35f, {-0.52f, 1.5f, 0}},
        {1, {0.35f, 1.5f, 0}, 0, 0.06f, 0.35f, {0.18f, 1.5f, 0}},
        {5, {0.7f, 1.5f, 0}, 0, 0.05f, 0.35f, {0.52f, 1.5f, 0}},
        {0, {-0.1f, 0.7f, 0}, 1, 0.08f, 0.45f, {-0.1f, 0.92f, 0}},
        {7, {-0.1f, 0.27f, 0}, 1, 0.07f, 0.45f, {-0.1f, 0.49f, 0}},
        {0, {0.1f, 0.7f, 0}, 1, 0.08f, 0.45f, {0.1f, 0.92f, 0}},
        {9, {0.1f, 0.27f, 0}, 1, 0.07f, 0.45f, {0.1f, 0.49f, 0}},
    };
    return bones;
}

// Rows of four, one behind the other (the ragdolls are flat in z).
Vector3 RagdollOrigin(int i) {
    // Ragdoll 5 is column 1, row 1 and starts from (-0.2, 5.5, 0.5). Each column starts 1.5 higher
    // than the one before, so the four of a row land one after another.
    const int column = i % 4, row = i / 4;
    return {-0.6f + 0.4f * static_cast<float>(column), 4.f + 1.5f * static_cast<float>(column),
            0.1f * static_cast<float>(column % 2) + 0.4f * static_cast<float>(row)};
}
Vector3 BlockCenter(int i) {
    // Four blocks a level, two by two: block 7 is level 1, slot 3, centred at (0.26, 0.75, 0.26).
    // The 0.52 pitch leaves 0.02 between neighbours 0.5 wide, while levels touch; forty blocks
    // make ten levels, 5 high.
    int level = i / 4, slot = i % 4;
    return {-0.26f + 0.52f * static_cast<float>(slot % 2), 0.25f + 0.5f * static_cast<float>(level),
            -0.26f + 0.52f * static_cast<float>(slot / 2)};
}

// ---- our layer ------------------------------------------------------------------------------

void BuildScene(int ragdolls) {
    // No engine is passed in: the caller must have made one before this runs. The ground gets a
    // collider without a Rigidbody, the counterpart of the raw scene's mass of 0, and its top lies
    // at y = 0.
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    for (int i = 0; i < 40; ++i) {
        GameObject* b = GameObject::Create("Block");
        b->transform()->SetPosition(BlockCenter(i));
        b->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        b->AddComponent<Rigidbody>();
    }
    for (int r = 0; r < ragdolls; ++r) {
        // Indexed like Skeleton(), and new for each ragdoll so that a parent index can't reach
        // into another figure.
        std::vector<Rigidbody*> bodies;
        for (const Bone& bone : Skeleton()) {
            GameObject* go = GameObject::Create("Bone");
            go->transform()->SetPosition(RagdollOrigin(r) + bone.center);
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetDirection(bone.direction);
            capsule->SetRadius(bone.radius);
            capsule->SetHeight(bone.height);
            auto* rb = go->AddComponent<Rigidbody>();
            if (bone.parent >= 0) {
                auto* joint = go->AddComponent<CharacterJoint>();
                joint->SetAxis(bone.direction == 0 ? Vec3::right : Vec3::up);
                // Bones start unrotated, so subtracting the centre turns the world anchor into a
                // local one. Bone 1 gets 1.1 - 1.35 = -0.25 in y.
                joint->SetAnchor(bone.anchor - bone.center);
                joint->SetConnectedBody(bodies[static_cast<size_t>(bone.parent)]);
            }
            bodies.push_back(rb);
        }
    }
}

// ---- raw Bullet -----------------------------------------------------------------------------

struct RawScene {
    // Declaration order matters: the world takes pointers to the four objects above it, so they
    // are built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // The world and the bodies keep plain pointers, and these vectors own what they point to.
    // Bodies stand after shapes and so are destroyed before the shapes they use.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, float mass, Vector3 at) {
        btVector3 inertia(0, 0, 0);
        // Bullet treats a mass of 0 as static, and the inertia then stays zero.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        // Without a motion state the body takes its start position from m_startWorldTransform, set
        // below.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_friction = 0.6f;
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        auto body = std::make_unique<btRigidBody>(info);
        // Bullet scales the velocity by (1 - damping)^dt each step. Solving for a division by 1 +
        // 0.02 * 0.05 = 1.001 per step gives about 0.049 here.
        float angular = 1.f - std::pow(1.f + kDt * 0.05f, -1.f / kDt);
        body->setDamping(0, angular);
        body->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(body.get());
        // Moving the pointer leaves the shape where it is, so the address the body already holds
        // stays valid.
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    explicit RawScene(int ragdolls) {
        world.setGravity(btVector3(0, -10, 0));
        // Bullet boxes take half extents: 20, 0.5, 20 is the layer's 40 x 1 x 40 ground.
        Add(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20)), 0, {0, -0.5f, 0});
        for (int i = 0; i < 40; ++i)
            Add(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f)), 1, BlockCenter(i));
        for (int r = 0; r < ragdolls; ++r) {
            std::vector<btRigidBody*> ragdoll;
            for (const Bone& bone : Skeleton()) {
                // Bullet's capsule takes the length between the centres of its round ends. The
                // root bone gives 0.35 - 2 * 0.12 = 0.11.
                float segment = bone.height - 2 * bone.radius;
                std::unique_ptr<btCollisionShape> shape;
                if (bone.direction == 0) {
                    shape = std::make_unique<btCapsuleShapeX>(bone.radius, segment);
                } else {
                    shape = std::make_unique<btCapsuleShape>(bone.radius, segment);
                }
                btRigidBody* body = Add(std::move(shape), 1, RagdollOrigin(r) + bone.center);
                if (bone.parent >= 0) {
                    const Bone& parent = Skeleton()[static_cast<size_t>(bone.parent)];
                    // A cone-twist joint twists about its frame's x axis, so x is turned onto the
                    // bone's axis: no turn for the sideways bones, x onto y for the upright ones.
                    Quaternion frame =
                        FromToRotation(Vec3::right, bone.direction == 0 ? Vec3::right : Vec3::up);
                    btQuaternion q(frame.x, frame.y, frame.z, frame.w);
                    // The same world anchor seen from each body: for bone 1, y is -0.25 from its
                    // own centre and 0.1 from its parent's.
                    Vector3 a = bone.anchor - bone.center;
                    Vector3 b = bone.anchor - parent.center;
                    btTransform fa(q, btVector3(a.x, a.y, a.z));
                    // Turning the parent's frame 25 degrees about the twist axis shifts the 45
                    // degree limit off centre: from the start pose, 20 degrees are left one way
                    // and 70 the other.
                    btTransform fb(q * btQuaternion(btVector3(1, 0, 0), 25.f * Mathf::Deg2Rad),
                                   btVector3(b.x, b.y, b.z));
                    auto joint = std::make_unique<btConeTwistConstraint>(
                        *body, *ragdoll[static_cast<size_t>(bone.parent)], fa, fb);
                    float swing = 40.f * Mathf::Deg2Rad;
                    joint->setLimit(swing, swing, 45.f * Mathf::Deg2Rad, 1.f, 0.3f, 1.f);
                    // The flag turns off collisions between the two linked bodies, whose capsules
                    // may overlap at the joint.
                    world.addConstraint(joint.get(), true);
                    joints.push_back(std::move(joint));
                }
                ragdoll.push_back(body);
            }
        }
    }
    ~RawScene() {
        // Joints and bodies are destroyed before the world, which would be left with dangling
        // pointers to them. Joints go first, while both their bodies are still in place.
        for (auto& j : joints)
            world.removeConstraint(j.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
};

// The call through std::function is paid once per timed block of 150 steps, not once per step.
double SecondsOf(const std::function<void()>& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both in one run: the ratio is what matters, on whatever machine runs it.
void BM_RagdollsOnTower_LayerVsRawBullet(benchmark::State& state) {
    const int ragdolls = static_cast<int>(state.range(0));
    double ours = 0, raw = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        {
            Engine engine;
            // The frame time passed to Step equals the fixed step, to pair one Step with one raw
            // step. The layer's figure still holds everything else Step does.
            engine.time().fixedDeltaTime = kDt;
            BuildScene(ragdolls);
            engine.Step(kDt);  // the first refresh builds every shape
            ours += SecondsOf([&] {
                for (int i = 0; i < kSteps; ++i)
                    engine.Step(kDt);
            });
        }
        {
            RawScene scene(ragdolls);
            // Matches the layer's untimed first step. With 0 substeps Bullet advances by exactly
            // the time given, without splitting or interpolating it.
            scene.world.stepSimulation(kDt, 0, kDt);
            raw += SecondsOf([&] {
                for (int i = 0; i < kSteps; ++i)
                    scene.world.stepSimulation(kDt, 0, kDt);
            });
        }
        ++rounds;
    }
    // Ten rounds of 150 steps make 1500.
    double steps = static_cast<double>(rounds * kSteps);
    state.counters["layer_us_per_step"] = ours / steps * 1e6;
    state.counters["raw_us_per_step"] = raw / steps * 1e6;
    // Above 1 the layer is slower: 0.3 s against 0.2 s gives 1.5. The benchmark's own time column
    // also includes building and tearing down both scenes, so read the counters instead.
    state.counters["ratio"] = ours / raw;
}
BENCHMARK(BM_RagdollsOnTower_LayerVsRawBullet)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// ---- fracture -------------------------------------------------------------------------------

void BM_FractureWeaponMesh(benchmark::State& state) {
    // Must exist before the blade is created.
    Engine engine;
    GameObject* blade = GameObject::Create("Blade");
    auto* fracture = blade->AddComponent<platform::MeshFracture>();
    fracture->SetSourceBounds(MinMaxBounds({-0.05f, 0, -0.015f}, {0.05f, 1, 0.015f}));
    fracture->SetAmount(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Using the result keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(fracture->FractureNow().size());
        state.PauseTiming();
        engine.Step(0);  // the replaced set goes at the end of the frame
        state.ResumeTiming();
    }
    // Counted from the last set made, so it shows how many pieces came out, not how many were
    // asked for.
    state.counters["pieces"] = static_cast<double>(fracture->fragments().size());
}
BENCHMARK(BM_FractureWeaponMesh)->Arg(8)->Arg(12)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
