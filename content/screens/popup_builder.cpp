/*
 * Builds two modal popups, one offering a reward and one with a spinning wheel, and returns each
 * one hidden. A builder switches its root off, lays out a backdrop and a card, then adds the popup
 * component and fills its fields. Only after that is the root switched on and straight off again,
 * so the components wake fully wired. Code that adds a field must set it before that switch.
 */
#include "content/screens/popup_builder.h"

#include "content/screens/ui_kit.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace content::ui;

// The reward image gets no picture here; it is reached through the popup's rewardImage. Without
// withFreeButton, freeButton is left unassigned, so code using it must allow for that.
game::RewardPopup* BuildRewardPopup(engine::Transform* parent, const std::string& name,
                                    const std::string& caption, bool withFreeButton) {
    RectTransform* root = Stretch(name, parent);
    GameObject* go = root->gameObject();
    go->SetActive(false);
    AddImage(root, kBackdrop);
    RectTransform* card = MakeRectAt("Card", root, kCentre, {0, 30}, {580, 760});
    AddImage(card, kPanel, UiSprite("panel"), true);
    AddText(MakeRectAt("Caption", card, kTop, {0, -70}, {540, 80}), caption, 48, kPanelHeader);
    RectTransform* picture = MakeRectAt("Picture", card, kCentre, {0, 50}, {360, 340});
    AddImage(picture, kTile, UiSprite("tile"), true);
    engine::Image* reward = AddImage(Stretch("Reward", picture, 24), kWhite);
    reward->SetPreserveAspect(true);

    // The built-in caption stays empty because the text below is placed separately, 380 - 100 =
    // 280 wide and shifted right by 36, to clear the ad icon.
    engine::Button* claim =
        MakeButton("ClaimButton", card, kBottom, {0, 170}, {380, 110}, kGreen, "");
    MakeIcon("Icon", claim->transform(), {0, 0.5f}, {62, 0}, {70, 56}, "ad");
    AddText(MakeRect("Text", claim->transform(), {0, 0}, {1, 1}, {36, 0}, {-100, 0}), "CLAIM", 42,
            kWhite);
    // A grey copy of the button's face, made after the icon and text so that it covers them when
    // shown. It starts hidden and is handed to the ad button as its offline panel.
    RectTransform* offline = Stretch("OfflinePanel", claim->transform());
    AddImage(offline, kGrey, UiSprite("button"), true);
    MakeIcon("Icon", offline, {0, 0.5f}, {62, 0}, {70, 56}, "ad")->SetColor({1, 1, 1, 0.5f});
    AddText(MakeRect("Text", offline, {0, 0}, {1, 1}, {36, 0}, {-100, 0}), "CLAIM", 42,
            Color{0.85f, 0.85f, 0.87f, 1});
    offline->gameObject()->SetActive(false);
    auto* claimAd = claim->gameObject()->AddComponent<game::AdButton>();
    claimAd->adOfflinePanel = offline->gameObject();
    // The scale animation sits on the claim button itself, so the icon, text and offline panel
    // scale with it.
    auto* attention = claim->gameObject()->AddComponent<tarnwick::UIScaleAnimation>();
    attention->deltaScale = {0.08f, 0.08f, 0};
    attention->animTime = 0.4f;

    RectTransform* noThanks = MakeRectAt("NoThanksButton", card, kBottom, {0, 60}, {300, 70});
    engine::Text* label = AddText(noThanks, "No thanks", 34, kGrey);
    auto* noThanksButton = noThanks->gameObject()->AddComponent<engine::Button>();
    // The label doubles as the button's graphic, so this choice has no background picture.
    noThanksButton->SetTargetGraphic(label);

    auto* popup = go->AddComponent<game::RewardPopup>();
    popup->claimButton = claimAd;
    popup->noThanksButton = noThanksButton;
    popup->rewardImage = reward;
    popup->claimAnimation = attention;
    // Same place, size and colour as the claim button, so one can stand in for the other. It
    // starts hidden, and being a later child it would be drawn over the claim button if both were
    // visible.
    if (withFreeButton) {
        popup->freeButton =
            MakeButton("FreeButton", card, kBottom, {0, 170}, {380, 110}, kGreen, "CLAIM", 42);
        popup->freeButton->gameObject()->SetActive(false);
    }
    // Waking now, not at the first opening, means the components have started before anyone uses
    // the popup.
    go->SetActive(true);
    go->SetActive(false);
    return popup;
}

game::RoulettePopup* BuildRoulettePopup(engine::Transform* parent) {
    RectTransform* root = Stretch("RoulettePopup", parent);
    GameObject* go = root->gameObject();
    go->SetActive(false);
    AddImage(root, kBackdrop);
    RectTransform* card = MakeRectAt("Card", root, kCentre, {0, 20}, {620, 860});
    AddImage(card, kPanel, UiSprite("panel"), true);
    AddText(MakeRectAt("Title", card, kTop, {0, -66}, {560, 80}), "LUCKY WHEEL", 48, kPanelHeader);
    RectTransform* wheel = MakeRectAt("Wheel", card, kCentre, {0, 40}, {500, 500});
    AddImage(wheel, kWhite, UiSprite("wheel"));
    // The needle turns about its hinge above the wheel and rests at z = 180, so its picture,
    // which points down, is held upside down: at rest it hangs down onto the rim.
    RectTransform* needle = MakeRectAt("Needle", card, kCentre, {0, 320}, {0, 0});
    // Worked through in card units: the wheel's centre is at y 40 and its radius 250, so its top
    // is at 290 and the hinge 30 above it at 320. The half turn flips the picture's offset of 45
    // to -45, centring it at 275; at 90 high it spans 230 to 320 and overlaps the rim by 60.
    needle->SetLocalEulerAngles({0, 0, 180});
    RectTransform* needlePicture = MakeRectAt("Picture", needle, kCentre, {0, 45}, {60, 90});
    needlePicture->SetLocalEulerAngles({0, 0, 180});
    AddImage(needlePicture, kWhite, UiSprite("needle"));
    auto* popup = go->AddComponent<game::RoulettePopup>();
    popup->wheel = wheel;
    popup->needle = needle;
    // The popup gets its own copy of the start angles; the wheel picture's sections must match
    // them.
    popup->sectionStartAngles.assign(std::begin(kRouletteSectionStarts),
                                     std::end(kRouletteSectionStarts));
    // Runs from 0 to 1, slow at both ends, so the wheel gathers speed and then settles.
    popup->wheelRotateCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // A quick kick out and back, so the needle ticks as the sections pass under it.
    popup->needleRotateCurve = engine::AnimationCurve({{0, 0}, {0.3f, 1}, {1, 0}});
    popup->needleRotateTime = 0.25f;
    popup->spinButton =
        MakeButton("SpinButton", card, kBottom, {0, 100}, {320, 110}, kGreen, "SPIN", 46);
    popup->closeButton =
        MakeButton("CloseButton", card, {1, 1}, {-20, -20}, {84, 84}, kRed, "X", 44);
    // Same wake-then-hide step as in the reward popup; it must stay after the last field is set.
    go->SetActive(true);
    go->SetActive(false);
    return popup;
}

}  // namespace content
