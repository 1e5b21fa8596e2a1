#pragma once
// Base of the controls the player presses: interactable or not (itself, and through the canvas
// groups above), a selection state (normal, highlighted, pressed, selected, disabled), and a
// colour-tint transition that fades the target graphic's canvas-renderer colour to the colour
// of the state.

#include "engine/core/object.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    // The graphic the transition tints; at wake, the graphic on the same object when unset.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // Whether presses on this control count when it is pressed: selected at the press.
    bool selectOnPress() const { return selectOnPress_; }
    void SetSelectOnPress(bool v) { selectOnPress_ = v; }

    // Its own flag and every canvas group above allow interaction.
    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // Makes this the event system's selected object.
    virtual void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // Looks at the state again (a canvas group may have changed); the UI phase calls it.
    void UpdateState();

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState(bool instant = false);

private:
    SelectionState ComputeState() const;

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool selectOnPress_ = true;
    SelectionState state_ = SelectionState::Normal;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool registered_ = false;
};

}  // namespace engine
