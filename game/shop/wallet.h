#pragma once
// The gold counter, shown in a corner whenever gold changes or can be spent. Screens find it as
// the scene object named "Wallet" and let it show the stored gold, at once or counting with a
// tick sound.

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"
#include "library/animation/ui_move_animation.h"
#include "library/animation/ui_number_animation.h"

namespace game {

class Wallet : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "Wallet";

    // The target of coin flights.
    engine::Ref<engine::RectTransform> goldImage;
    engine::Ref<tarnwick::UINumberAnimation> goldTextAnim;
    engine::Ref<tarnwick::UIMoveAnimation> moveAnimation;
    engine::Coroutine tickRoutine;

    // The scene's wallet, or null (with a warning) when there is none.
    static Wallet* Find();

    // Shows the stored gold.
    void Refresh(bool animate, float time = 0.2f);
    void SetDisplayedGold(int value, bool animate, float time);
    engine::RectTransform* GetGoldImage() const { return goldImage.get(); }

private:
    engine::Routine TickRoutine(float time);
};

}  // namespace game
