/*
 * Checks two stage props inside a running engine: a sphere whose material value swings with game
 * time, and a trigger area that hands a jump speed to whoever enters it. The sphere's tests
 * compare the material it animates with the shared one it was given. The area's test flies a body
 * into the trigger and reads the values back through a small listener that plays the fighter's
 * part.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "fight/props/dissolve_sphere.h"
#include "fight/props/jump_area.h"

namespace {

using namespace engine;

TEST(DissolveSphereTest, DissolveAmountSwingsWithGameTimeOnItsOwnMaterial) {
    Engine engine;
    GameObject* sphere = GameObject::Create("Sphere");
    auto shared = std::make_shared<Material>("Dissolve");
    auto* renderer = sphere->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    auto* dissolve = sphere->AddComponent<fight::DissolveSphere>();
    // Tells game time from real time: 100 frames of 0.02 s are 2 s, halved to 1 s, so the amount
    // is 0.5 + 0.5 sin(1), about 0.92.
    engine.time().timeScale = 0.5f;
    engine.Run(100, 0.02f);  // 1 s of game time
    ASSERT_TRUE(dissolve->dissolveMaterial);
    EXPECT_NE(dissolve->dissolveMaterial, shared);
    EXPECT_NEAR(dissolve->dissolveMaterial->GetFloat("_DissolveAmount"),
                0.5f + 0.5f * std::sin(1.f), 1e-4f);
    // Writing to the shared material would change every other object that uses it.
    EXPECT_FALSE(shared->HasProperty("_DissolveAmount"));
}

TEST(DissolveSphereTest, WithoutARendererItDoesNothing) {
    Engine engine;
    auto* dissolve = GameObject::Create("Bare")->AddComponent<fight::DissolveSphere>();
    engine.Run(3, 0.02f);
    EXPECT_EQ(dissolve->dissolveMaterial, nullptr);
}

// What the fighter does with a jump area: it finds it on the trigger it entered.
class JumpReader : public Behaviour, public CollisionListener {
public:
    void OnTriggerEnter(Collider* other) override {
        if (auto* area = other->GetComponent<fight::JumpArea>()) {
            speed = area->speed();
            minX = other->bounds().min().x;
        }
    }
    // Zero unless the trigger was entered, so a missed contact fails both checks.
    float speed = 0, minX = 0;
};

TEST(JumpAreaTest, AFighterEnteringTheTriggerReadsItsSpeedAndEdge) {
    Engine engine;
    engine.time().fixedDeltaTime = 0.01f;
    GameObject* area = GameObject::Create("JumpArea");
    area->transform()->SetPosition({5, 0.5f, 0});
    auto* box = area->AddComponent<BoxCollider>();
    box->SetSize({2, 1, 1});
    box->SetIsTrigger(true);
    auto* jump = area->AddComponent<fight::JumpArea>();
    EXPECT_EQ(jump->speed(), 8.5f);
    GameObject* fighter = GameObject::Create("Fighter");
    fighter->transform()->SetPosition({0, 0.5f, 0});
    fighter->AddComponent<SphereCollider>()->SetRadius(0.4f);
    auto* rb = fighter->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({10, 0, 0});
    auto* reader = fighter->AddComponent<JumpReader>();
    // The box spans x 4 to 6. The sphere's front edge covers the 3.6 to it in 0.36 s, within the
    // 0.6 s run.
    engine.Run(60, 0.01f);
    EXPECT_EQ(reader->speed, 8.5f);
    EXPECT_NEAR(reader->minX, 4.f, 1e-5f);
}

}  // namespace
