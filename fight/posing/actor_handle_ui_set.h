#pragma once
// The nine on-screen handles of one fighter, bound to its limb controls and linked: dragging the
// body carries every other handle along, dragging the head keeps the arm handles on their
// points and pulls them back within reach at the release, and a hand carries its hand end.

#include <array>
#include <functional>
#include <vector>

#include "engine/core/core.h"

namespace fight {

class ActorControlSet;
class ActorHandleUI;
class Actor;

class ActorHandleUISet : public engine::Behaviour {
public:
    static constexpr float kNeckTapDelay = 0.1f;

    engine::Ref<ActorHandleUI> bodyHandle;
    engine::Ref<ActorHandleUI> headHandle;
    engine::Ref<ActorHandleUI> neckHandle;
    engine::Ref<ActorHandleUI> handLeftHandle;
    engine::Ref<ActorHandleUI> handRightHandle;
    engine::Ref<ActorHandleUI> handEndLeftHandle;
    engine::Ref<ActorHandleUI> handEndRightHandle;
    engine::Ref<ActorHandleUI> footLeftHandle;
    engine::Ref<ActorHandleUI> footRightHandle;
    engine::Ref<Actor> fighter;
    std::vector<engine::Ref<ActorHandleUI>> handles;

    void Awake() override;

    void Setup(Actor* actor);
    void Show();
    void SetVisible(bool on);
    void Refresh();
    void SetDragLengthListener(std::function<void(float)> listener);
    void BindHandle(ActorControlSet* control, ActorHandleUI* handle);

private:
    // Removers of the links the last Setup made.
    std::vector<std::function<void()>> links_;
};

}  // namespace fight
