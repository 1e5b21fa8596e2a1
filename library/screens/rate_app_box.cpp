/*
 * Turns taps on stars into a rating and reports the outcome through events. The star objects
 * themselves hold the rating: a tap lights them, and submit counts them again. Submitting leaves
 * the box open for the SubmitAction handler to hide, while the other two ways out close it and
 * fire CloseAction.
 */
#include "library/screens/rate_app_box.h"

#include "library/data/access_manager.h"

namespace tarnwick {

void RateAppBox::Awake() {
    for (size_t i = 0; i < rateStarButtons.size(); ++i) {
        if (!rateStarButtons[i]) continue;
        // Ratings start at 1: the third button has i = 2 and star = 3, which lights stars 0 to 2.
        const int star = static_cast<int>(i) + 1;
        engine::Ref<RateAppBox> self(this);
        rateStarButtons[i]->onClick += [self, star] {
            if (self) self->OnClickStar(star);
        };
    }
    engine::Ref<RateAppBox> self(this);
    if (notNowButton) {
        notNowButton->onClick += [self] {
            if (self) self->OnClickNotNowButton();
        };
    }
    if (submitButton) {
        submitButton->onClick += [self] {
            if (self) self->OnClickSubmitButton();
        };
    }
}

void RateAppBox::Start() {
    // A star chosen before the first frame has already enabled submit, and this must not undo it.
    if (!chosen_) SetSubmitEnabled(false);
}

void RateAppBox::Show(Action notNowAction) {
    notNowAction_ = std::move(notNowAction);
    gameObject()->SetActive(true);
    // Zero lights no star, so the rating and submit state of an earlier showing are cleared.
    OnClickStar(0);
}

void RateAppBox::OnClickStar(int n) {
    chosen_ = n != 0;
    SetSubmitEnabled(n != 0);
    for (size_t i = 0; i < rateStars.size(); ++i) {
        if (rateStars[i]) rateStars[i]->Rate(static_cast<int>(i) < n);
    }
}

int RateAppBox::LitStarCount() const {
    int count = 0;
    for (const auto& star : rateStars) {
        // A missing star ends the count like a dim one: lit, lit, null, lit gives 2.
        if (!star || !star->rate()) break;
        ++count;
    }
    return count;
}

void RateAppBox::OnClickSubmitButton() {
    const int count = LitStarCount();
    // No rating chosen: nothing is recorded.
    if (count == 0) return;
    AccessManager::RateApp(true);
    SubmitAction.Invoke(count);
}

void RateAppBox::OnClickNotNowButton() {
    if (notNowAction_) {
        // The copy keeps the running action alive if it calls Show, which assigns notNowAction_.
        Action action = notNowAction_;
        action();
    }
    Close();
}

void RateAppBox::OnClickBackButton() {
    Close();
}

void RateAppBox::SetSubmitEnabled(bool enabled) {
    if (submitButton) submitButton->SetInteractable(enabled);
    if (submitText) {
        // Only alpha changes, so the label keeps its own colour.
        engine::Color color = submitText->color();
        color.a = enabled ? 1.f : kDisabledTextAlpha;
        submitText->SetColor(color);
    }
}

void RateAppBox::Close() {
    // Hidden first, so CloseAction handlers already find the box inactive.
    gameObject()->SetActive(false);
    CloseAction.Invoke();
}

}  // namespace tarnwick
