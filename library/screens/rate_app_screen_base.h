#pragma once
// What the overlay needs of the rate-app flow, which lives with the publishing data: open it with
// the action for "not now", and give it the back key while it is open.

#include "engine/core/core.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

class RateAppScreenBase : public engine::Behaviour {
public:
    virtual void Show(Action notNowAction) = 0;
    virtual void OnClickBackButton() = 0;

protected:
    RateAppScreenBase() = default;
};

}  // namespace tarnwick
