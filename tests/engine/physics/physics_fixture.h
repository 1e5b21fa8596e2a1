/*
 * Drives the engine in fixed steps and builds simple colliders for the physics tests, keeping what
 * the callbacks report. The test fixture owns the engine and sets its fixed step before each test,
 * so a fixture that overrides SetUp has to call this one first. Objects come from the builder
 * helpers, Step then advances the simulation, and a Recorder added to an object gathers what
 * happened to it during those steps for the test to check afterwards.
 */
#pragma once
// A small scene kit for the physics tests: an engine stepping 100 Hz, boxes, spheres and a
// listener that records every callback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physics_test {

using namespace engine;

// Each callback but the joint one fills a typed list and the shared log, so a test can check
// either the details or the order of events across kinds. The collider pointers are not owned
// here.
class Recorder : public Behaviour, public CollisionListener {
public:
    void OnCollisionEnter(const Collision& c) override {
        enters.push_back(c);
        log.push_back("enter " + c.gameObject->name());
    }
    void OnCollisionExit(const Collision& c) override {
        exits.push_back(c);
        log.push_back("exit " + c.gameObject->name());
    }
    void OnTriggerEnter(Collider* other) override {
        triggerEnters.push_back(other);
        log.push_back("trigger enter " + other->name());
    }
    void OnTriggerExit(Collider* other) override {
        triggerExits.push_back(other);
        log.push_back("trigger exit " + other->name());
    }
    // The force is printed as a decimal number after the word, so tests compare the prefix only.
    void OnJointBreak(float force) override { log.push_back("break " + std::to_string(force)); }

    std::vector<Collision> enters, exits;
    std::vector<Collider*> triggerEnters, triggerExits;
    std::vector<std::string> log;
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.01f;

    // Matches the frame time that Step passes to Run; if the two differed, a frame would no longer
    // hold exactly one fixed step.
    void SetUp() override { engine_.time().fixedDeltaTime = kDt; }

    // One fixed step per frame.
    void Step(int steps = 1) { engine_.Run(steps, kDt); }

    // With the default centre and size the top face lies at y = 0: -0.5 plus half of the height 1.
    GameObject* Ground(Vector3 center = {0, -0.5f, 0}, Vector3 size = {20, 1, 20},
                       const char* name = "Ground") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    GameObject* Ball(Vector3 at, float radius = 0.5f, const char* name = "Ball") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        go->AddComponent<Rigidbody>();
        return go;
    }
    // Without a body the box is a bare collider, and ray hits on it report a null rigidbody.
    GameObject* Box(Vector3 at, Vector3 size, bool body, const char* name = "Box") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        if (body) go->AddComponent<Rigidbody>();
        return go;
    }

    Engine engine_;
};

}  // namespace physics_test
