#pragma once
// The theme progress bar of the play screen: the picture of the current theme, the next theme
// (or the boss marker after an odd theme), and four dots for the stages of the theme, finished,
// current (bouncing) and coming, each with the icon of its stage kind.

#include <memory>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/core.h"
#include "fight/level/stage_records.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

using fight::StageIconSet;
using fight::StageIconType;

class NewProgressBar : public engine::Behaviour {
public:
    static constexpr int kDots = 4;
    static constexpr float kRestHeight = -13.5f;
    static constexpr float kBounceHeight = 0;
    static constexpr float kBounceHalfPeriod = 0.5f;

    std::vector<StageIconSet> setList;
    std::vector<std::shared_ptr<engine::Sprite>> themeSprites;
    std::vector<std::shared_ptr<engine::Sprite>> subIconSprites;
    engine::Color clearColor{1, 1, 1, 1};
    engine::Color curColor{1, 1, 1, 1};
    engine::Color nextColor{1, 1, 1, 1};
    engine::Ref<engine::Image> curStage;
    engine::Ref<engine::Image> nextStage;
    engine::Ref<engine::GameObject> boss;
    // Each dot's first child holds its icon.
    std::vector<engine::Ref<engine::Image>> dots;
    engine::AnimationCurve animCurve;

    // `order` is the running number of the coming normal stage ("NormalStageOrder").
    void SetupProgressBar(int order);
    void ShowProgressBar();

    int currentDot() const { return current_; }

private:
    engine::Routine Bounce();

    int current_ = 0;
    engine::Ref<engine::RectTransform> currentRect_;
};

}  // namespace game
