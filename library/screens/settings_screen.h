#pragma once
// The library's ready-made settings page: music on/off and the studio's three social pages.
// A tap on the backdrop named "Blind" behind the panel closes it, like the back key.

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/sprite.h"
#include "library/screens/base_screen.h"

namespace tarnwick {

class SettingsScreen : public BaseScreen {
public:
    static constexpr const char* kBlindName = "Blind";

    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> SoundButton;
    engine::Ref<engine::Image> SoundImage;
    std::shared_ptr<engine::Sprite> SoundOn;
    std::shared_ptr<engine::Sprite> SoundOff;
    engine::Ref<engine::Button> FacebookButton;
    engine::Ref<engine::Button> InstagramButton;
    engine::Ref<engine::Button> TwitterButton;
    // For the game's own use; the screen never invokes it.
    Action ResetAction;

    void Awake() override;
    void Update() override;

    void Init() override {}
    void Show() override;
    void OnClickBackButton() override;
    // Loops muted: unmute them with the button sound; else mute them. One-shots stay as they are.
    void OnClickSoundButton();

    const std::vector<engine::RaycastResult>& touchResults() const { return touchResults_; }

private:
    std::vector<engine::RaycastResult> touchResults_;
};

}  // namespace tarnwick
