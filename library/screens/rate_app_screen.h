#pragma once
// The rate-app flow: the star box, then for a rating of 4 or 5 the game's store page, for 3 or
// fewer a question whether the player wants to tell the studio by e-mail what they disliked.

#include <string>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "library/screens/rate_app_box.h"
#include "library/screens/rate_app_screen_base.h"

namespace tarnwick {

class RateAppScreen : public RateAppScreenBase {
public:
    engine::Ref<RateAppBox> rateAppBox;
    engine::Ref<engine::GameObject> sendEmailBox;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    std::string mailAddress = "support@tarnwick.example";
    std::string mailSubject;
    std::string mailBody;

    void Awake() override;

    void Show(Action notNowAction) override;
    void OnClickBackButton() override;

    void OnClickSubmitButton(int starNum);
    void OnClickYesButton();
    void OnClickNoButton();

    // The feedback link for the current device: subject and body escaped for a mailto link.
    std::string MailLink();

private:
    void Close();
};

}  // namespace tarnwick
