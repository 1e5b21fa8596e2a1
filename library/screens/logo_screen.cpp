#include "library/screens/logo_screen.h"

namespace tarnwick {

void LogoScreen::Awake() {
    RegisterInstance(this);
}

void LogoScreen::Start() {
    // A duplicate is inactive and never starts; the instance runs once per creation.
    StartCoroutine(ShowRoutine());
}

void LogoScreen::OnDestroy() {
    ClearInstance(this);
}

bool LogoScreen::Active() {
    LogoScreen* logo = Instance();
    return logo && logo->gameObject()->activeInHierarchy();
}

engine::Routine LogoScreen::ShowRoutine() {
    co_await engine::WaitForSecondsRealtime(showTime);
    // Hiding the object stops this routine after the current step; the rest of the step runs.
    gameObject()->SetActive(false);
    DeactivateAction.Invoke();
}

}  // namespace tarnwick
