/*
 * Reduces pointer, selection and interactable flags to one visual state and tints a target graphic
 * to match. The event handlers only set or clear a flag and then ask for a new evaluation, which
 * does nothing while the component is inactive. An evaluation starts a color fade when the state
 * changed, or at once when the caller asks for an instant one. Enabling registers the object with
 * the UI system and disabling removes it and resets the flags.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

Selectable::~Selectable() {
    // Still set only when no OnDisable followed the last registration; removing here keeps the UI
    // system from holding on to a destroyed object.
    if (registered_) {
        if (UISystem* ui = UISystem::Find(gameObject()->engine())) ui->Remove(this);
    }
}

void Selectable::Awake() {
    // A graphic that was assigned earlier is kept.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (UISystem* ui = UISystem::Of(gameObject()->engine())) {
        ui->Add(this);
        registered_ = true;
    }
    // OnDisable clears the flag, but the event system may still have this object selected, so the
    // flag is read back from there.
    if (EventSystem* es = EventSystem::Find(gameObject()->engine());
        es && es->currentSelectedGameObject() == gameObject())
        hasSelection_ = true;
    // Instant, so the color is applied even when state_ already equals the computed state.
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::OnDisable() {
    if (UISystem* ui = UISystem::Find(gameObject()->engine())) ui->Remove(this);
    registered_ = false;
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    state_ = SelectionState::Normal;
    // Called directly because EvaluateAndTransitionToSelectionState returns early on an inactive
    // component, which would leave the last tint in place.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    if (!v) {
        // Deselecting comes after interactable_ is cleared, so an evaluation made from OnDeselect
        // already yields Disabled and does not flash another state.
        if (EventSystem* es = EventSystem::Find(gameObject()->engine());
            es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    // The state is unchanged but its color may not be; without the instant flag the new block
    // would show only at the next state change.
    EvaluateAndTransitionToSelectionState(true);
}

Graphic* Selectable::targetGraphic() const {
    return targetGraphic_.get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    EvaluateAndTransitionToSelectionState(true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupsAllowInteraction(transform());
}

Selectable::SelectionState Selectable::ComputeState() const {
    // The order of the tests is the priority. A selected object under the pointer shows Selected,
    // not Highlighted, and a held press stays Pressed when the pointer leaves, since OnPointerExit
    // clears only pointerInside_.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
    if (!IsActive()) return;
    SelectionState next = ComputeState();
    bool changed = next != state_;
    state_ = next;
    if (changed || instant) DoStateTransition(next, instant);
}

void Selectable::UpdateState() {
    if (!IsActive()) return;
    // Catches changes that reach no handler here, such as a canvas group that stops allowing
    // interaction. An unchanged state starts no new fade.
    if (ComputeState() != state_) EvaluateAndTransitionToSelectionState();
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // With other transitions the graphic's color is left alone.
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    Color c;
    switch (state) {
        case SelectionState::Normal:
            c = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors_.disabledColor;
            break;
    }
    // The multiplier scales alpha too: at 0.5 an opaque color becomes half transparent.
    Color tinted{c.r * colors_.colorMultiplier, c.g * colors_.colorMultiplier,
                 c.b * colors_.colorMultiplier, c.a * colors_.colorMultiplier};
    g->CrossFadeColor(tinted, instant ? 0.f : colors_.fadeDuration, true, true);
}

void Selectable::Select() {
    EventSystem* es = EventSystem::Of(gameObject()->engine());
    if (es) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Selecting comes before pointerDown_ is set, so an evaluation made from OnSelect gives
    // Selected first and the one below then gives Pressed.
    if (IsInteractable() && selectOnPress_) {
        if (EventSystem* es = eventData.eventSystem())
            es->SetSelectedGameObject(gameObject(), &eventData);
    }
    // Recorded even when not interactable: ComputeState shows Disabled for now, and Pressed if
    // interaction is allowed while the button is still held.
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Matches OnPointerDown, so releasing another button does not end a left press.
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    // If the pointer is still inside, the next state is Highlighted and not Normal.
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

}  // namespace engine
