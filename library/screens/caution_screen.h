#pragma once
// A message box: a title, a message, OK and (optionally) No. The buttons close the box first,
// then run their callback. The overlay routes the back key to its boxes itself, so the screen
// operations of the base do nothing here.

#include <optional>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "library/screens/base_screen.h"

namespace tarnwick {

class CautionScreen : public BaseScreen {
public:
    void Awake() override;

    engine::Ref<engine::Text> head;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> noButton;  // may be absent

    // Horizontal places of the buttons in canvas units (the templates' layout serves as it is;
    // showing the box does not apply them).
    static constexpr float okButtonAlonePosX = -80;
    static constexpr float okButtonBesideNoPosX = -40;
    static constexpr float noButtonPosX = -340;
    // Sets a rect's horizontal anchored position, keeping its vertical one.
    static void SetPosX(engine::RectTransform* rect, float x);

    // A text that is none hides its object; an empty text keeps the object and shows nothing.
    // The callbacks replace the stored ones, empty ones included.
    void Show(std::optional<std::string> headText, std::optional<std::string> bodyText = "",
              Action okButtonCallback = {}, Action noButtonCallback = {}, bool setNoButton = false);
    // Texts and the No button stay as they were.
    void Show(Action okButtonCallback);
    void Show(Action okButtonCallback, Action noButtonCallback);

    void OnClickOkButton();
    void OnClickNoButton();

    void Init() override {}
    void Show() override {}
    void OnClickBackButton() override {}

    bool isOpen() const { return gameObject()->activeInHierarchy(); }

private:
    Action okButtonCallback_;
    Action noButtonCallback_;
};

}  // namespace tarnwick
