/*
 * On the frame the space key goes down, adds a mesh-fracture component to the target and sets its
 * three types before initialising it; without a target it does nothing.
 */
#include "fight/scene_helpers/add_rigid_component.h"

#include "engine/input/input.h"
#include "platform/fracture/mesh_fracture.h"

namespace fight {

void AddRigidComponent::Update() {
    if (!engine::Input::GetKeyDown("space")) return;
    engine::GameObject* target = targetObject.get();
    if (!target) return;
    auto* rigid = target->AddComponent<platform::MeshFracture>();
    rigid->simulationType = platform::MeshFracture::SimulationType::Dynamic;
    rigid->objectType = platform::MeshFracture::ObjectType::Mesh;
    rigid->demolitionType = platform::MeshFracture::DemolitionType::Runtime;
    rigid->Initialize();
}

}  // namespace fight
