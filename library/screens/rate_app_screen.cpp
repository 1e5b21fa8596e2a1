/*
 * Leads the player from the star box to either the store page or the e-mail question. The star box
 * reports back through its events: CloseAction closes the whole screen, and SubmitAction picks the
 * next step by the number of stars. The screen and its two boxes have separate active flags, which
 * Show resets and the back key reads.
 */
#include "library/screens/rate_app_screen.h"

#include "engine/app/application.h"
#include "library/data/publish_manager.h"
#include "library/data/url_escape.h"

namespace tarnwick {

void RateAppScreen::Awake() {
    engine::Ref<RateAppScreen> self(this);
    if (rateAppBox) {
        rateAppBox->CloseAction += [self] {
            if (self) self->Close();
        };
        rateAppBox->SubmitAction += [self](int stars) {
            if (self) self->OnClickSubmitButton(stars);
        };
    }
    if (yesButton) {
        yesButton->onClick += [self] {
            if (self) self->OnClickYesButton();
        };
    }
    if (noButton) {
        noButton->onClick += [self] {
            if (self) self->OnClickNoButton();
        };
    }
}

void RateAppScreen::Show(Action notNowAction) {
    gameObject()->SetActive(true);
    if (rateAppBox) rateAppBox->Show(std::move(notNowAction));
    // The last showing may have ended on the question, whose own flag stays set when only the
    // screen is closed.
    if (sendEmailBox) sendEmailBox->SetActive(false);
}

void RateAppScreen::OnClickSubmitButton(int starNum) {
    if (starNum == 0) return;
    // Hidden directly rather than through the box's own closing, whose CloseAction would close
    // this screen before the question appears.
    if (rateAppBox) rateAppBox->gameObject()->SetActive(false);
    // Three stars lead to the question, four to the store page.
    if (starNum <= 3) {
        if (sendEmailBox) sendEmailBox->SetActive(true);
    } else {
        PublishManager::OpenProductPage();
        Close();
    }
}

std::string RateAppScreen::MailLink() {
    // The subject is escaped too: the product name has a space, and a "&", "#" or "?" in it
    // would cut the link.
    mailSubject = engine::Application::productName() + " Issue";
    mailBody = "Device Model : " + engine::SystemInfo::deviceModel() +
               "\n\nDevice OS : " + engine::SystemInfo::operatingSystem() +
               "\n\n______\n\nTell us what you didn't like : \n\n";
    return "mailto:" + mailAddress + "?subject=" + EscapeUrlPart(mailSubject) +
           "&body=" + EscapeUrlPart(mailBody);
}

void RateAppScreen::OnClickYesButton() {
    engine::Application::OpenURL(MailLink());
    Close();
}

void RateAppScreen::OnClickNoButton() {
    Close();
}

void RateAppScreen::OnClickBackButton() {
    if (rateAppBox && rateAppBox->gameObject()->activeSelf()) {
        // The box fires CloseAction, which in turn closes this screen.
        rateAppBox->OnClickBackButton();
    } else if (sendEmailBox && sendEmailBox->activeSelf()) {
        OnClickNoButton();
    }
}

void RateAppScreen::Close() {
    gameObject()->SetActive(false);
}

}  // namespace tarnwick
