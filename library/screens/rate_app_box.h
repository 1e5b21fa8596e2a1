#pragma once
// The star rating box: five stars, "not now" and submit. Submit is enabled once a star is
// chosen; it records that the player rated and hands the number of stars on.

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "library/screens/rate_star.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

class RateAppBox : public engine::Behaviour {
public:
    static constexpr float kDisabledTextAlpha = 0.33f;

    engine::Ref<engine::Button> notNowButton;
    engine::Ref<engine::Button> submitButton;
    engine::Ref<engine::Text> submitText;
    std::vector<engine::Ref<RateStar>> rateStars;              // left to right
    std::vector<engine::Ref<engine::Button>> rateStarButtons;  // one per star, same order

    engine::Event<int> SubmitAction;
    engine::Event<> CloseAction;

    void Awake() override;
    void Start() override;

    void Show(Action notNowAction);
    // Lights stars 0..n-1; submit enabled exactly when n != 0.
    void OnClickStar(int n);
    void OnClickSubmitButton();
    void OnClickNotNowButton();
    // Closes without the not-now action.
    void OnClickBackButton();

    // The lit stars counted from the first up to the first dim one.
    int LitStarCount() const;

private:
    void SetSubmitEnabled(bool enabled);
    void Close();

    Action notNowAction_;
    bool chosen_ = false;
};

}  // namespace tarnwick
