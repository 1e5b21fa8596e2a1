#pragma once
// A plain studio for pictures of one fighter: a side view through an orthographic main camera
// at (0, 0.9, -5) that frames a standing figure, a background of one colour, ambient light and
// a sun from the front left.

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace fixture {

inline engine::Camera* BuildFighterStudio(engine::Color background) {
    using namespace engine;
    RenderSettings::SetAmbientLight({0.5f, 0.5f, 0.5f, 1});
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0.9f, -5});
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.1f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(background);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Euler(40, 30, 0));
    sun->AddComponent<Light>()->intensity = 0.6f;
    return camera;
}

}  // namespace fixture
