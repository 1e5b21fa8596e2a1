#pragma once
// A button: a click with the left button (or a tap) while it is active and interactable
// raises onClick.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // What a click does: raises onClick when active and interactable.
    void Press();
};

}  // namespace engine
