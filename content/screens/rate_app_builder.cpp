/*
 * Builds the rating dialog as a hidden tree: a backdrop, then the star box, then the e-mail box on
 * top of it in the same place. The controls are handed over as pointers on the box and screen
 * components, which run the dialog from there. The root is switched off before anything is added
 * and is not switched on here, so the caller gets a fully wired screen that still has to be shown.
 */
#include "content/screens/rate_app_builder.h"

#include <string>

#include "content/screens/ui_parts.h"
#include "library/screens/rate_app_screen.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

const Color kSubmitColor{0.22f, 0.62f, 0.32f, 1};
const Color kNoColor{0.72f, 0.26f, 0.24f, 1};
const Color kStarDim{0.8f, 0.8f, 0.82f, 1};
const Color kStarLit{1, 0.76f, 0.1f, 1};
const Color kStarOutline{0.55f, 0.55f, 0.58f, 1};

constexpr int kStars = 5;
constexpr float kStarSize = 96;
constexpr float kStarSpacing = 108;

tarnwick::RateAppBox* MakeBox(RectTransform* screen) {
    RectTransform* panel =
        MakeRect(kRateAppBoxName, screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 520});
    AddImage(panel, kDialogPanel);
    AddText(MakeRect("Title", panel, {0, 1}, {1, 1}, {0, -70}, {-40, 80}), kRateAppTitle, 44,
            kDialogInk);
    AddText(MakeRect("Message", panel, {0, 1}, {1, 1}, {0, -140}, {-40, 60}), kRateAppMessage, 30,
            kDialogInk);

    auto* box = panel->gameObject()->AddComponent<tarnwick::RateAppBox>();
    auto starSprite = LoadSprite("sprites/ui/star.png", "the stars show as squares");
    auto borderSprite = LoadSprite("sprites/ui/star_border.png", "the stars have no outline");
    for (int i = 0; i < kStars; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        // Centres the row on the panel: with five stars, i = 0 gives -2 * 108 = -216, i = 2 gives
        // 0 and i = 4 gives 216. Stars 96 wide leave gaps of 12, and the outer edges at 264 stay
        // inside the panel's half width of 320.
        const float x = (static_cast<float>(i) - (kStars - 1) / 2.f) * kStarSpacing;
        RectTransform* starRect = MakeRect(name.c_str(), panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 10},
                                           {kStarSize, kStarSize});
        engine::Image* image = AddImage(starRect, kStarDim);
        image->SetSprite(starSprite);
        RectTransform* borderRect = FullScreen("Border", starRect);
        AddImage(borderRect, kStarOutline)->SetSprite(borderSprite);
        auto* star = starRect->gameObject()->AddComponent<tarnwick::RateStar>();
        star->normalColor = kStarDim;
        star->rateColor = kStarLit;
        star->border = borderRect->gameObject();
        auto* button = starRect->gameObject()->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        // Both lists grow in the same pass, so an index means the same star in either, counted
        // from the left.
        box->rateStars.push_back(star);
        box->rateStarButtons.push_back(button);
    }
    box->notNowButton = MakeButton("NotNowButton", panel, {-140, 80}, kNotNowColor, "Not now");
    box->submitButton = MakeButton("SubmitButton", panel, {140, 80}, kSubmitColor, "Submit");
    // Relies on MakeButton naming its caption child "Text"; the result of Find is used without a
    // check, so renaming that child breaks this line.
    box->submitText =
        box->submitButton->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    return box;
}

}  // namespace

tarnwick::RateAppScreen* BuildRateAppScreen(engine::Transform* parent) {
    RectTransform* screenRect = FullScreen(kRateAppScreenName, parent);
    screenRect->gameObject()->SetActive(false);
    AddImage(screenRect, kDialogBackdrop);
    tarnwick::RateAppBox* box = MakeBox(screenRect);

    RectTransform* mail =
        MakeRect(kSendEmailBoxName, screenRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 440});
    AddImage(mail, kDialogPanel);
    AddText(MakeRect("Message", mail, {0, 0.5f}, {1, 0.5f}, {0, 60}, {-60, 220}), kSendEmailMessage,
            34, kDialogInk);
    // Hidden separately from the screen, so that showing the screen brings up the star box alone.
    mail->gameObject()->SetActive(false);

    auto* screen = screenRect->gameObject()->AddComponent<tarnwick::RateAppScreen>();
    screen->rateAppBox = box;
    screen->sendEmailBox = mail->gameObject();
    screen->yesButton = MakeButton("YesButton", mail, {140, 80}, kSubmitColor, "Yes");
    screen->noButton = MakeButton("NoButton", mail, {-140, 80}, kNoColor, "No");
    screen->mailAddress = kSupportMailAddress;
    return screen;
}

}  // namespace content
