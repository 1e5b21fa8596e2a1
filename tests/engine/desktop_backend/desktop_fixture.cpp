/*
 * Fills the engine's current scene with fixed test content and returns handles to the objects a
 * test may want to move or inspect. BuildScene writes the screen size, sky, ambient light and fog
 * into static engine settings, then creates the camera, light, ground and box, and last the
 * optional overlay. SetFog also works alone, so a test can switch the fog of a scene already
 * built.
 */
#include "tests/engine/desktop_backend/desktop_fixture.h"

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_util.h"

namespace fixture {

using namespace engine;

// Each mode writes just the parameters it sets here, so values left by another mode stay stored.
// Both exponential modes share one density, which is why each sets it again.
void SetFog(FogMode mode) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(mode);
    RenderSettings::SetFogColor(kFogColor);
    switch (mode) {
        case FogMode::Linear:
            // The box's centre is about 7.2 units from the camera (7 along z, 1.5 down), well
            // before the start at 15.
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

namespace {

// Fills in the canvas, bar and text handles of the scene it is given; they keep their defaults
// when BuildScene skips this call.
void BuildCanvas(Scene& scene) {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    scene.canvas = canvas;

    auto white = std::make_shared<Texture2D>(4, 4, "White");
    // One entry for each of the 4 x 4 texels; a change of the texture's size must change this
    // count too. Plain white lets the image's colour alone decide what the bar looks like.
    std::vector<Color32> pixels(16, Color32{255, 255, 255, 255});
    white->SetPixels32(pixels);
    white->Apply();
    GameObject* bar = test::MakeElement("Bar", canvas->transform(), kBarRect);
    auto* image = bar->AddComponent<Image>();
    image->SetSprite(Sprite::Create(white));
    image->SetColor(kBarColor);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillOrigin(0);
    // The bar spans x 20 to 260, so a fill of 0.5 from the left ends at x 140.
    image->SetFillAmount(kBarFill);
    scene.bar = bar;

    GameObject* label = test::MakeElement("Title", canvas->transform(), kTextRect);
    auto* text = label->AddComponent<Text>();
    text->SetFont(Font::Default());
    text->SetFontSize(kTextSize);
    text->SetColor(kTextColor);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetText(kText);
    auto* shadow = label->AddComponent<Shadow>();
    shadow->SetEffectColor({0, 0, 0, 0.5f});
    scene.text = label;
}

}  // namespace

Scene BuildScene(FogMode fog, bool withCanvas) {
    // The title's rect is worked out from kHeight (its bottom edge is 360 - 20 - 48 = 292), so the
    // screen must have this size for it to sit 20 pixels below the top.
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
    // A unit box doubled and centred at y 1 spans y 0 to 2, so it rests on the ground.
    box->transform()->SetLocalScale({2, 2, 2});
    box->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Box());
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(boxMaterial);
    scene.box = box;
    if (withCanvas) BuildCanvas(scene);
    return scene;
}

}  // namespace fixture
