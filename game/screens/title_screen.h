#pragma once
// A title screen with one start button. Built with the game's screens; nothing opens it.

#include "engine/core/core.h"
#include "library/screens/base_screen.h"

namespace engine {
class Button;
}

namespace game {

class TitleScreen : public tarnwick::BaseScreen {
public:
    engine::Ref<engine::Button> startButton;
    engine::Event<> onStart;

    void Awake() override;
    void Init() override {}
    void Show() override { gameObject()->SetActive(true); }
    void OnClickBackButton() override {}
};

}  // namespace game
