/*
 * Connects the panel's buttons to settings that live elsewhere. Each switch flips the value in the
 * sound manager or device manager, reads it back and sets its marker panel from the result, so the
 * popup holds no copy that could drift. RefreshSettings brings the three markers in line with the
 * stored values without changing them.
 */
#include "game/popups/settings_popup.h"

#include "engine/app/application.h"
#include "engine/ui/button.h"
#include "library/shell/device_manager.h"
#include "library/sound/sound_manager.h"

namespace game {

using tarnwick::SoundManager;

namespace {

// A panel that is not assigned is skipped; its switch still works.
void SetShown(const engine::Ref<engine::GameObject>& panel, bool on) {
    if (panel) panel->SetActive(on);
}

void OpenPage(const std::string& page) {
    if (page.empty()) {
        engine::Debug::LogWarning("SettingsPopup: no page address is set");
        return;
    }
    engine::Application::OpenURL(page);
}

}  // namespace

void SettingsPopup::Awake() {
    if (soundButton) soundButton->onClick.Add([this] { OnClickSound(); });
    if (musicButton) musicButton->onClick.Add([this] { OnClickMusic(); });
    if (vibrationButton) vibrationButton->onClick.Add([this] { OnClickVibration(); });
    // The page is read when the button is pressed, so an address assigned after Awake is still
    // used.
    if (termsOfServiceButton)
        termsOfServiceButton->onClick.Add([this] { OpenPage(termsOfServicePage); });
    if (privacyPolicyButton)
        privacyPolicyButton->onClick.Add([this] { OpenPage(privacyPolicyPage); });
    if (backButton) backButton->onClick.Add([this] { gameObject()->SetActive(false); });
}

void SettingsPopup::RefreshSettings() {
    // The sound manager stores mute flags while the panels mark "on", hence the negation;
    // vibration is stored as "on" already.
    SetShown(soundOnPanel, !SoundManager::MuteOneShot());
    SetShown(musicOnPanel, !SoundManager::MuteLoop());
    SetShown(vibrationOnPanel, tarnwick::DeviceManager::UseVibrate());
}

void SettingsPopup::OnClickSound() {
    SoundManager::MuteOneShot(!SoundManager::MuteOneShot());
    // Read back after the flip, so the panel shows what the manager now holds.
    const bool on = !SoundManager::MuteOneShot();
    SetShown(soundOnPanel, on);
    if (on) {
        // Switching on sets both volumes to the fixed 0.5, whatever they were before; switching
        // off changes only the mute flag.
        SoundManager::VolumeOneShot(kSoundOnVolume);
        SoundManager::PreVolumeOneShot(kSoundOnVolume);
    }
}

void SettingsPopup::OnClickMusic() {
    SoundManager::MuteLoop(!SoundManager::MuteLoop());
    const bool on = !SoundManager::MuteLoop();
    SetShown(musicOnPanel, on);
    if (on) {
        // As for sound effects, but music returns at the lower volume of 0.2.
        SoundManager::VolumeLoop(kMusicOnVolume);
        SoundManager::PreVolumeLoop(kMusicOnVolume);
    }
}

void SettingsPopup::OnClickVibration() {
    tarnwick::DeviceManager::SetUseVibrate(!tarnwick::DeviceManager::UseVibrate());
    SetShown(vibrationOnPanel, tarnwick::DeviceManager::UseVibrate());
}

}  // namespace game
