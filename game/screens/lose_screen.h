#pragma once
// The result screen of a lost or drawn stage: "LOSE!" or "DRAW" and a next button.

#include "engine/core/core.h"
#include "library/screens/base_screen.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LoseScreen : public tarnwick::BaseScreen {
public:
    static constexpr const char* kLoseTitle = "LOSE!";
    static constexpr const char* kDrawTitle = "DRAW";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> nextButton;
    engine::Event<> onNext;

    void Awake() override;
    void Init() override {}
    void Show() override { gameObject()->SetActive(true); }
    void OnClickBackButton() override {}

    void ShowLoseScreen(bool draw);
};

}  // namespace game
