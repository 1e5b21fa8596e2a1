#pragma once
// The start-up logo. It is shown when the overlay is created and hides itself `showTime` seconds
// of real time after its first frame (a paused time scale does not hold it), then fires
// DeactivateAction.

#include "engine/core/core.h"
#include "library/shell/singleton.h"

namespace tarnwick {

class LogoScreen : public engine::Behaviour, public Singleton<LogoScreen> {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Seconds of real time.
    float showTime = 2.f;
    // Invoked once the logo has gone; the application shell appends its handler at creation.
    engine::Event<> DeactivateAction;

    // Whether the logo's object is active in the hierarchy (false without a logo).
    static bool Active();

private:
    engine::Routine ShowRoutine();
};

}  // namespace tarnwick
