#pragma once
// The fight seen in small pictures on the screens: the play screen's enemy previews and the
// won-skin popup's fighter. Each is a camera that draws a few layers into a texture of its own,
// and a raw image on the screen that shows the texture.
//
// The skin view is a fighter of its own, far from the fight, where no other camera reaches;
// its camera sees the fighters' layers there and nothing else.

#include <string>

#include "content/fighter/fighter_builder.h"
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

    // How far above its place the second preview's camera looks, and how far below the world's
    // origin its mount sits. The game sets that camera in two ways, both at a height of 1: in
    // the world before a stage's bar (whose foot is 1.8 over the run), and on its mount before a
    // line of enemies. Looking up it frames the bar whole; on the lowered mount it frames an
    // enemy from its feet to its head, as the first preview does.
    static constexpr float kSecondPreviewLift = 1.2f;

    // An orthographic camera under `parent` that draws the layers of `cullingMask` into a
    // square texture of its own, named after it.
    static engine::Camera* EnemyPreviewCamera(const std::string& name, engine::Transform* parent,
                                              int cullingMask);
    // The second preview's camera ("AdditionalEnemyCamera" for the fighters' layers) on its own
    // mount under `parent`, looking kSecondPreviewLift above its place.
    static engine::Camera* SecondPreviewCamera(const std::string& name, engine::Transform* parent,
                                               int cullingMask);
    // A layer that only the first preview draws; the fight's own cameras skip it. A bonus
    // stage's gem carries a mark there, larger than the gem itself: the preview frames that run
    // nine units wide, where the gem alone would be a dot.
    static constexpr int kPreviewMarkLayer = 15;
    static constexpr float kGemMarkRadius = 0.75f;

    // What the first preview shows: the fighters and what they hold ("Actor", "Weapon") and,
    // where a bonus stage frames its run, the gems on their ropes ("Default") and their marks;
    // never the stage.
    static int EnemyPreviewLayers();
    // What the fight's own cameras draw: every layer but the previews' marks.
    static int FightLayers();
    // The fighters and what they hold.
    static int FighterLayers();

    // The skin view under `parent`: the fighter "SkinViewActor" facing its camera, which draws
    // it over a clear background into a texture of its own.
    static SkinView BuildSkinView(engine::Transform* parent);

    // Shows what `camera` draws on `image` (nothing while either is missing).
    static void Show(engine::RawImage* image, const engine::Camera* camera);
};

}  // namespace content
