/*
 * Pairs the nine handles with a fighter's limb controls and wires which handles react to which.
 * `Awake` fixes the order of the list, and `Setup` relies on it to match controls by index, so
 * `Awake` has to come first. `Setup` can run again for another fighter: it rebinds, drops the old
 * links and builds new ones. `Show` then taps the head and neck, which needs the bindings and
 * links in place.
 */
#include "fight/posing/actor_handle_ui_set.h"

#include "fight/fighter/actor.h"
#include "fight/posing/actor_handle_ui.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace fight {

using engine::Ref;

void ActorHandleUISet::Awake() {
    // This order must match that of `Actor::controls()`, because `Setup` pairs the two lists by
    // index alone. A missing handle stays in as null to keep the later ones in their places.
    handles = {bodyHandle,         headHandle,      neckHandle,
               handLeftHandle,     handRightHandle, handEndLeftHandle,
               handEndRightHandle, footLeftHandle,  footRightHandle};
}

void ActorHandleUISet::BindHandle(ActorControlSet* control, ActorHandleUI* handle) {
    if (!handle || !control) return;
    // A control not in use hides its handle but is still bound.
    handle->gameObject()->SetActive(control->Use);
    handle->Bind(control);
}

void ActorHandleUISet::Setup(Actor* actor) {
    fighter = actor;
    if (!actor || !actor->useIk) {
        SetVisible(false);
        return;
    }
    const auto controls = actor->controls();
    for (size_t i = 0; i < controls.size() && i < handles.size(); ++i)
        BindHandle(controls[i], handles[i].get());

    for (ActorHandleUI* h : {bodyHandle.get(), headHandle.get()}) {
        if (!h) continue;
        // This drops all subscribers of these two handles, not just the links, so other listeners
        // on them have to be added after `Setup`.
        h->onMove.Clear();
        h->onDown.Clear();
        h->onUp.Clear();
        h->onDrag.Clear();
    }
    // The links of an earlier Setup go first, so that a handle never reacts twice.
    for (const auto& unlink : links_)
        unlink();
    links_.clear();
    auto link = [this](const Ref<ActorHandleUI>& parent,
                       std::initializer_list<const Ref<ActorHandleUI>*> children, bool follow) {
        if (!parent) return;
        for (const Ref<ActorHandleUI>* child : children) {
            auto removers = parent->Link(child->get(), follow);
            links_.insert(links_.end(), removers.begin(), removers.end());
        }
    };
    // `MoveWithParent` fires no events, so links don't cascade. The body therefore lists the hand
    // ends itself, and they move once with it rather than a second time through the hands.
    link(bodyHandle,
         {&headHandle, &neckHandle, &handLeftHandle, &handRightHandle, &handEndLeftHandle,
          &handEndRightHandle, &footLeftHandle, &footRightHandle},
         false);
    link(headHandle,
         {&neckHandle, &handLeftHandle, &handRightHandle, &handEndLeftHandle, &handEndRightHandle},
         true);
    link(handLeftHandle, {&handEndLeftHandle}, false);
    link(handRightHandle, {&handEndRightHandle}, false);
}

void ActorHandleUISet::Show() {
    gameObject()->SetActive(true);
    // One tap each, before the player touches anything: the head's clamps it and pulls the arm
    // handles within reach; the neck's follows.
    if (headHandle) {
        headHandle->Press();
        headHandle->Release();
    }
    Ref<ActorHandleUI> neck = neckHandle;
    // The callback runs later, when the handle may be gone, so it tests its own reference again.
    tarnwick::MonoBehaviourExtensions::DelayExecute(this, kNeckTapDelay, [neck] {
        if (!neck) return;
        neck->Press();
        neck->Release();
    });
}

void ActorHandleUISet::SetVisible(bool on) {
    for (const auto& h : handles)
        if (h) h->gameObject()->SetActive(on);
}

void ActorHandleUISet::Refresh() {
    if (!fighter || !fighter->useIk) return;
    for (const auto& h : handles)
        if (h) h->FollowHandle();
}

// A handle has one slot for this, so a new listener replaces the last; an empty function stops the
// reports.
void ActorHandleUISet::SetDragLengthListener(std::function<void(float)> listener) {
    for (const auto& h : handles)
        if (h) h->onDragLength = listener;
}

}  // namespace fight
