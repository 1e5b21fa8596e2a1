#pragma once
// The small settings panel of the menu strip: sound effects, music and vibration switches (each
// with a panel that marks it on) and links to the terms of service and the privacy policy. The
// switches act on the sound manager and the device settings, which keep them across runs.

#include <string>

#include "engine/core/core.h"

namespace engine {
class Button;
}

namespace game {

class SettingsPopup : public engine::Behaviour {
public:
    static constexpr float kSoundOnVolume = 0.5f;
    static constexpr float kMusicOnVolume = 0.2f;

    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::GameObject> soundOnPanel;
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::GameObject> musicOnPanel;
    engine::Ref<engine::Button> vibrationButton;
    engine::Ref<engine::GameObject> vibrationOnPanel;
    engine::Ref<engine::Button> termsOfServiceButton;
    engine::Ref<engine::Button> privacyPolicyButton;
    engine::Ref<engine::Button> backButton;
    std::string termsOfServicePage;
    std::string privacyPolicyPage;

    void Awake() override;
    void Start() override { RefreshSettings(); }

    void RefreshSettings();
    void OnClickSound();
    void OnClickMusic();
    void OnClickVibration();
};

}  // namespace game
