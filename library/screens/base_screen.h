#pragma once
// A full-screen page: a scene object with a component derived from BaseScreen. A container
// (BaseUI) makes the screens from templates, prepares each once and hides it; code then drives a
// screen through these four operations. A screen is open while its object is active.

#include "engine/core/core.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

class BaseScreen : public engine::Behaviour {
public:
    // For a screen's own back handling; the framework never invokes it.
    Action BackButtonAction;

    // One-time preparation, called once by the container after all screens exist.
    virtual void Init() = 0;
    // Opens the screen: activates its object and fills it.
    virtual void Show() = 0;
    // The base only deactivates the screen's object.
    virtual void Hide();
    // The back key while this screen is the topmost open one.
    virtual void OnClickBackButton() = 0;
};

}  // namespace tarnwick
