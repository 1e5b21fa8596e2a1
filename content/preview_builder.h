#pragma once
// The fight seen in small pictures on the screens: the play screen's enemy previews and the
// won-skin popup's fighter. Each is a camera that draws a few layers into a texture of its own,
// and a raw image on the screen that shows the texture.
//
// The skin view is a fighter of its own, far from the fight, where no other camera reaches;
// its camera sees the fighters' layers there and nothing else.

#include <string>

#include "content/fighter_builder.h"
#include "engine/core/core.h"

namespace engine {
class Camera;
class RawImage;
}  // namespace engine

namespace content {

struct SkinView {
    Fighter fighter;
    engine::Ref<engine::Camera> camera;
};

class PreviewBuilder {
public:
    static constexpr int kEnemyPreviewSide = 512;
    static constexpr int kSkinViewSide = 512;
    // Beyond the far plane of the fight's cameras from anywhere they go.
    static constexpr engine::Vector3 kSkinViewPosition{-1000, 0, 0};
    // The skin view frames the dancing fighter whole, arms up included.
    static constexpr float kSkinViewSize = 1.25f;
    static constexpr float kSkinViewHeight = 1.05f;
    // Behind the enemy previews' fighters: the sky's light blue, darker than the sky around
    // the frame, so the dark red enemy reads against it.
    static constexpr engine::Color kEnemyPreviewBackground{0.62f, 0.76f, 0.9f, 1};

    // An orthographic camera under `parent` that draws the layers of `cullingMask` into a
    // square texture of its own, named after it.
    static engine::Camera* EnemyPreviewCamera(const std::string& name, engine::Transform* parent,
                                              int cullingMask);
    // What the first preview shows: the fighters and what they hold ("Actor", "Weapon") and,
    // where a bonus stage frames its run, the gems on their ropes ("Default"); never the stage.
    static int EnemyPreviewLayers();
    // The fighters and what they hold.
    static int FighterLayers();

    // The skin view under `parent`: the fighter "SkinViewActor" facing its camera, which draws
    // it over a clear background into a texture of its own.
    static SkinView BuildSkinView(engine::Transform* parent);

    // Shows what `camera` draws on `image` (nothing while either is missing).
    static void Show(engine::RawImage* image, const engine::Camera* camera);
};

}  // namespace content
