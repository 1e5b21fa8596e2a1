#pragma once
// A stand-in fighter for the posing code: the posable side of a fighter with nothing else, and a
// small body with the layout the pose recorder reads ("Model"/"Targets" and a body part).

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "fight/fighter/posable_actor.h"
#include "platform/ik/ik_chain_solver.h"

namespace fixture {

class TestActor : public fight::PosableActor {};

struct PosedFighter {
    TestActor* actor = nullptr;
    engine::Transform* model = nullptr;
    engine::Transform* targets = nullptr;
    engine::Transform* body = nullptr;
    std::vector<engine::Transform*> target;  // the children of "Targets"
    platform::IkChainSolver* footChain[2] = {nullptr, nullptr};
};

// A fighter at `position` and yaw `yaw` with `targetCount` targets at distinct places and a body
// part under "Model"; the feet carry chain solvers of their own.
inline PosedFighter MakePosedFighter(const std::string& name, int targetCount = 8,
                                     engine::Vector3 position = {0, 0, 0}, float yaw = 90) {
    using namespace engine;
    PosedFighter f;
    GameObject* root = GameObject::Create(name);
    root->transform()->SetPosition(position);
    root->transform()->SetLocalEulerAngles({0, yaw, 0});
    f.actor = root->AddComponent<TestActor>();
    f.model = GameObject::Create("Model", root->transform())->transform();
    Transform* model = GameObject::Create("model", f.model)->transform();
    f.body = GameObject::Create("Root_M", model)->transform();
    f.body->SetLocalPosition({0, 1, 0});
    f.targets = GameObject::Create("Targets", f.model)->transform();
    for (int i = 0; i < targetCount; ++i) {
        Transform* t = GameObject::Create("T" + std::to_string(i), f.targets)->transform();
        t->SetLocalPosition(
            {0.1f * static_cast<float>(i), 1.f + 0.05f * static_cast<float>(i), 0.2f});
        f.target.push_back(t);
    }
    f.actor->bodyControl.Part = f.body;
    for (int s = 0; s < 2; ++s) {
        Transform* hip = GameObject::Create(s ? "Hip_R" : "Hip_L", f.body)->transform();
        Transform* knee = GameObject::Create("Knee", hip)->transform();
        knee->SetLocalPosition({0, -0.4f, 0});
        Transform* ankle = GameObject::Create(s ? "Ankle_R" : "Ankle_L", knee)->transform();
        ankle->SetLocalPosition({0, -0.4f, 0});
        f.footChain[s] = ankle->gameObject()->AddComponent<platform::IkChainSolver>();
        f.footChain[s]->SetEnabled(false);
        (s ? f.actor->footRightControl : f.actor->footLeftControl).Part = ankle;
    }
    for (fight::ActorControlSet* c : f.actor->controls())
        c->Init(f.actor);
    return f;
}

}  // namespace fixture
