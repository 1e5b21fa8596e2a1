#pragma once
// The reel tile of the weapon row: a column of weapon pictures that spins like a slot machine
// and stops on its result, the picture at element 1.

#include <optional>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/ui/rect_transform.h"
#include "game/shop/weapon_panel.h"

namespace game {

class RandomWeaponPanel : public WeaponPanel {
public:
    bool useRandom = true;
    engine::Ref<engine::GameObject> randomMark;
    std::vector<engine::Ref<engine::Image>> images;
    engine::Ref<engine::RectTransform> imagesParent;
    // The column shows images[1] when it sits here.
    float maxParentPosY = 0;
    std::optional<engine::AnimationCurve> moveImagesCurve;
    float moveImagesTime = 2;

    void Setup(int preset) override;
    // Shows the presets on the reel; the result is element 1. A list shorter than 2 has no
    // result: it is refused with a warning and the tile keeps what it showed.
    bool SetupReel(const std::vector<int>& presets);
    void Spin();
    void SnapToEnd();
    int ReelLength() const { return static_cast<int>(images.size()); }
    void OnClick() override;

private:
    engine::Routine SpinRoutine();
    void PlaceColumn(float y);
    engine::Coroutine spinRoutine_;
};

}  // namespace game
