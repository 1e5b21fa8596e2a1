/*
 * Sets up orthographic cameras that draw chosen layers into square textures of their own, and puts
 * such a texture on a raw image. The enemy previews and the skin view share one setup step for
 * mask, background and target. The second preview reuses the first one's camera, then replaces its
 * projection. A camera must be built before its picture can be shown, because the target texture
 * is made with it.
 */
#include "content/screens/preview_builder.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <memory>

#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "fight/fighter/actor.h"

namespace content {

using engine::GameObject;
using engine::Transform;

namespace {

void DrawInto(engine::Camera& camera, int side, int cullingMask, engine::Color background) {
    camera.SetOrthographic(true);
    camera.SetCullingMask(cullingMask);
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(background);
    camera.SetTargetTexture(
        std::make_shared<engine::RenderTexture>(side, side, camera.name() + "Texture"));
}

}  // namespace

int PreviewBuilder::EnemyPreviewLayers() {
    // The shift binds tighter than the OR, so bit 15 joins the bits of the three named layers.
    return engine::LayerMask::GetMask({"Default", "Actor", "Weapon"}) | 1 << kPreviewMarkLayer;
}

int PreviewBuilder::FightLayers() {
    return ~(1 << kPreviewMarkLayer);
}

int PreviewBuilder::FighterLayers() {
    return engine::LayerMask::GetMask({"Actor", "Weapon"});
}

engine::Camera* PreviewBuilder::EnemyPreviewCamera(const std::string& name, Transform* parent,
                                                   int cullingMask) {
    GameObject* go = GameObject::Create(name, parent);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(1);
    DrawInto(*camera, kEnemyPreviewSide, cullingMask, kEnemyPreviewBackground);
    return camera;
}

engine::Camera* PreviewBuilder::SecondPreviewCamera(const std::string& name, Transform* parent,
                                                    int cullingMask) {
    GameObject* mount = GameObject::Create(name + "Mount", parent);
    mount->transform()->SetLocalPosition({0, -kSecondPreviewLift, 0});
    engine::Camera* camera = EnemyPreviewCamera(name, mount->transform(), cullingMask);
    // The square view of an orthographic size of 1, shifted up.
    constexpr float kLift = kSecondPreviewLift;
    // With a lift of 1.2 the view runs from 0.2 to 2.2 above the camera. At a local height of 1 on
    // the mount at -1.2, the camera is at -0.2 and sees 0 to 2 relative to the parent, the same
    // span as an unshifted camera at height 1.
    camera->SetProjectionMatrix(glm::orthoRH_NO(-1.f, 1.f, kLift - 1.f, kLift + 1.f,
                                                camera->nearClipPlane(), camera->farClipPlane()));
    return camera;
}

SkinView PreviewBuilder::BuildSkinView(Transform* parent) {
    SkinView view;
    GameObject* root = GameObject::Create("SkinView", parent);
    root->transform()->SetPosition(kSkinViewPosition);
    // Facing the camera from the start: the win pose turns the fighter that way too.
    view.fighter = FighterBuilder::Build("SkinViewActor", root->transform(), {0, 0, 0}, 180);
    GameObject* go = GameObject::Create("SkinViewCamera", root->transform());
    // At height 1.05 with a half-height of 1.25, the view covers -0.2 to 2.3 around the fighter's
    // origin.
    go->transform()->SetLocalPosition({0, kSkinViewHeight, -5});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kSkinViewSize);
    camera->SetFarClipPlane(20);
    // A clear background: the popup's picture frame shows around the fighter.
    DrawInto(*camera, kSkinViewSide, FighterLayers(), {0, 0, 0, 0});
    view.camera = camera;
    return view;
}

void PreviewBuilder::Show(engine::RawImage* image, const engine::Camera* camera) {
    if (!image || !camera || !camera->targetTexture()) return;
    image->SetTexture(camera->targetTexture());
    // White restores full alpha: the skin result popup's raw image starts transparent and would
    // stay invisible with its texture set.
    image->SetColor(engine::Color::white());
}

}  // namespace content
