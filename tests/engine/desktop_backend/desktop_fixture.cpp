#include "tests/engine/desktop_backend/desktop_fixture.h"

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"

namespace fixture {

using namespace engine;

void SetFog(FogMode mode) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(mode);
    RenderSettings::SetFogColor(kFogColor);
    switch (mode) {
        case FogMode::Linear:
            RenderSettings::SetFogStartDistance(15.f);
            RenderSettings::SetFogEndDistance(60.f);
            break;
        case FogMode::Exponential:
            RenderSettings::SetFogDensity(0.02f);
            break;
        case FogMode::ExponentialSquared:
            RenderSettings::SetFogDensity(0.03f);
            break;
    }
}

Scene BuildScene(FogMode fog) {
    Screen::SetResolution(kWidth, kHeight);
    Scene scene;

    auto sky = std::make_shared<Material>("Skybox/Gradient", "Sky");
    sky->SetColor("_SkyColor", kSkyTop);
    sky->SetColor("_GroundColor", kSkyBottom);
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetAmbientLight(kAmbient);
    RenderSettings::SetAmbientIntensity(1.f);
    SetFog(fog);

    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform()->SetPosition(kCameraPosition);
    camera->transform()->LookAt(kCameraTarget);
    scene.camera = camera->AddComponent<Camera>();
    scene.camera->SetFieldOfView(60.f);
    scene.camera->SetFarClipPlane(1000.f);

    GameObject* light = GameObject::Create("Sun");
    light->transform()->SetRotation(Euler(kLightPitch, 0, 0));
    Light* l = light->AddComponent<Light>();
    l->intensity = kLightIntensity;
    scene.light = light;

    auto groundMaterial = std::make_shared<Material>("Standard", "Ground");
    groundMaterial->SetColor(kGroundColor);
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Plane(2000.f, 2000.f, 1));
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(groundMaterial);
    scene.ground = ground;

    auto boxMaterial = std::make_shared<Material>("Standard", "Box");
    boxMaterial->SetColor(kBoxColor);
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition(kBoxPosition);
    box->transform()->SetLocalScale({2, 2, 2});
    box->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Box());
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(boxMaterial);
    scene.box = box;
    return scene;
}

}  // namespace fixture
