#pragma once
// Transform animations for any scene object: the base of the move, spin/turn and scale
// members. Each member animates its object's local values over `AnimTime`, after an optional
// `DelayTime` (during which the object can be hidden by a zero scale), in game time or in real
// time. One routine runs at a time; a new start replaces it, and hiding the object stops it where
// it stands (no end value, no end action, Animating stays true).

#include <functional>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace tarnwick {

using Action = std::function<void()>;

class SimpleAnimation : public engine::Behaviour {
public:
    bool AnimateOnEnable = false;
    float AnimTime = 0;
    float DelayTime = 0;
    bool UseRealTime = false;
    bool HideUntilDelay = false;

    bool Animating() const { return animating_; }

    // Starts the member's animation when the object is active in the scene; otherwise nothing
    // happens and endAction is never called.
    void StartAnimation(bool reverse = false, Action endAction = {});
    virtual engine::Routine AnimateRoutine(bool reverse = false, Action endAction = {}) = 0;

    engine::Transform* trans() const { return trans_.get(); }
    const engine::Coroutine& animateRoutine() const { return animateRoutine_; }

    void Awake() override;
    void OnEnable() override;

protected:
    // Starts `routine` in the animation slot under the rules of StartAnimation.
    void StartInSlot(engine::Routine routine);
    // The time that passed this frame on the animation's clock.
    float FrameTime() const;
    // Marks the end of a routine that ran to completion.
    void Finish(const Action& endAction);

    engine::Ref<engine::Transform> trans_;
    engine::Coroutine animateRoutine_;
    bool animating_ = false;
};

}  // namespace tarnwick
