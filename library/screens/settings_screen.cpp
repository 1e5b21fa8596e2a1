/*
 * Drives the settings page: its buttons act through listeners wired in Awake, while Update watches
 * for presses on the backdrop. Both the back button and a backdrop press end in OnClickBackButton,
 * which hides the page.
 */
#include "library/screens/settings_screen.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "library/data/publish_manager.h"
#include "library/sound/sound_manager.h"

namespace tarnwick {

namespace {

// The screen position of a press that began this frame, if any.
std::optional<engine::Vector2> NewPrimaryPress() {
    // The mouse is asked first and a touch only when no click began; of several touches, just the
    // first is looked at.
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::Vector3 p = engine::Input::mousePosition();
        return engine::Vector2{p.x, p.y};
    }
    if (engine::Input::touchCount() > 0) {
        engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) return touch.position;
    }
    return std::nullopt;
}

}  // namespace

void SettingsScreen::Awake() {
    engine::Ref<SettingsScreen> self(this);
    if (BackButton) {
        BackButton->onClick += [self] {
            if (self) self->OnClickBackButton();
        };
    }
    if (SoundButton) {
        SoundButton->onClick += [self] {
            if (self) self->OnClickSoundButton();
        };
    }
    // These listeners call static functions and capture nothing, so they need no check that the
    // screen still exists.
    if (FacebookButton) FacebookButton->onClick += [] { PublishManager::OpenFacebookPage(); };
    if (InstagramButton) InstagramButton->onClick += [] { PublishManager::OpenInstagramPage(); };
    if (TwitterButton) TwitterButton->onClick += [] { PublishManager::OpenTwitterPage(); };
}

void SettingsScreen::Update() {
    auto press = NewPrimaryPress();
    if (!press) return;
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    // The hits are stored in the member and stay readable through touchResults until the next
    // press replaces them.
    touchResults_ = events->RaycastAll(*press);
    // Only the first hit counts, so a press on something listed ahead of the backdrop keeps the
    // page open. The empty and null tests must precede the name lookup.
    if (!touchResults_.empty() && touchResults_.front().gameObject &&
        touchResults_.front().gameObject->name() == kBlindName) {
        OnClickBackButton();
    }
}

void SettingsScreen::Show() {
    gameObject()->SetActive(true);
}

void SettingsScreen::OnClickBackButton() {
    gameObject()->SetActive(false);
}

void SettingsScreen::OnClickSoundButton() {
    // Without an argument MuteLoop reads the state, with one it sets it. The icon shows the state
    // after the tap, so muted loops give SoundOn.
    if (SoundManager::MuteLoop()) {
        if (SoundImage) SoundImage->SetSprite(SoundOn);
        SoundManager::MuteLoop(false);
        SoundManager::PlayButtonSound();
    } else {
        if (SoundImage) SoundImage->SetSprite(SoundOff);
        SoundManager::MuteLoop(true);
    }
}

}  // namespace tarnwick
