#pragma once
// Gives a button a pressed look: on pointer down it shrinks by `decreaseScale` (subtracted, not
// multiplied) over 0.1 s of real time while its drop shadows draw in; on pointer up it snaps
// back. The press can also play the button sound and a short vibration. It reacts only while
// this component is enabled, whatever the button's interactable state.

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"

namespace tarnwick {

class UIButtonAnimation : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> rectTrans;
    float decreaseScale = 0.05f;
    bool playReactionOnDown = true;
    bool playSound = true;
    bool playVibrate = true;
    bool decreaseShadow = true;
    engine::Vector2 clickedShadowDist{0, 0};
    engine::Ref<engine::Button> button;
    engine::Coroutine scaleRoutine;
    engine::Coroutine stayClickedRoutine;

    // Takes the scales and the shadows (of the element and its descendants) as they are now.
    void Awake() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void PlayReaction();
    // Holds the pressed look (colour and scale) every frame until ReleaseClicked.
    void StayClicked();
    void ReleaseClicked();

    engine::Vector3 initScale() const { return initScale_; }
    engine::Vector3 clickedScale() const { return clickedScale_; }

private:
    engine::Routine PressRoutine();
    engine::Routine StayClickedRoutine();
    void RestoreShadows();

    engine::Vector3 initScale_{1, 1, 1};
    engine::Vector3 clickedScale_{1, 1, 1};
    std::vector<engine::Ref<engine::Shadow>> shadows_;
    std::vector<engine::Vector2> initShadowDistances_;
};

}  // namespace tarnwick
