/*
 * Runs a message box whose buttons are wired once, in Awake, to handlers that look up the stored
 * callbacks at click time. The Show overloads only swap those callbacks and activate the object,
 * so reopening the box never stacks listeners.
 */
#include "library/screens/caution_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tarnwick {

namespace {

void ShowText(const engine::Ref<engine::Text>& text, const std::optional<std::string>& value) {
    if (!text) return;
    text->gameObject()->SetActive(value.has_value());
    // When there is no value the old string stays in the hidden text object.
    if (value) text->SetText(*value);
}

}  // namespace

void CautionScreen::Awake() {
    // The listeners hold a Ref and test it, so a click after the box is gone does nothing.
    engine::Ref<CautionScreen> self(this);
    if (okButton)
        okButton->onClick.Add([self] {
            if (self) self->OnClickOkButton();
        });
    if (noButton)
        noButton->onClick.Add([self] {
            if (self) self->OnClickNoButton();
        });
}

void CautionScreen::SetPosX(engine::RectTransform* rect, float x) {
    if (!rect) return;
    engine::Vector2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition({x, p.y});
}

void CautionScreen::Show(std::optional<std::string> headText, std::optional<std::string> bodyText,
                         Action okButtonCallback, Action noButtonCallback, bool setNoButton) {
    ShowText(head, headText);
    ShowText(body, bodyText);
    if (noButton) noButton->gameObject()->SetActive(setNoButton);
    okButtonCallback_ = std::move(okButtonCallback);
    noButtonCallback_ = std::move(noButtonCallback);
    gameObject()->SetActive(true);
}

void CautionScreen::Show(Action okButtonCallback) {
    // The No callback of an earlier call stays stored and still runs if No is clicked.
    okButtonCallback_ = std::move(okButtonCallback);
    gameObject()->SetActive(true);
}

void CautionScreen::Show(Action okButtonCallback, Action noButtonCallback) {
    okButtonCallback_ = std::move(okButtonCallback);
    noButtonCallback_ = std::move(noButtonCallback);
    gameObject()->SetActive(true);
}

void CautionScreen::OnClickOkButton() {
    // Closing comes before the callback: if the callback shows this box again, closing afterwards
    // would hide the new message.
    gameObject()->SetActive(false);
    // A copy: the callback may open this box again with other callbacks.
    Action callback = okButtonCallback_;
    if (callback) callback();
}

void CautionScreen::OnClickNoButton() {
    gameObject()->SetActive(false);
    // Copied for the same reason as in the OK handler; the stored callback remains after the
    // click.
    Action callback = noButtonCallback_;
    if (callback) callback();
}

}  // namespace tarnwick
