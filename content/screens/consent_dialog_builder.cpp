/*
 * Puts a modal consent box on its own canvas and keeps its visibility in step with the framework's
 * consent service by polling. The builder makes the canvas inactive, fills the component's fields
 * and then activates it; from there Update calls Sync, and a button press goes through Answer to
 * the service and back to Sync. The component sits on the canvas object and hides only the child
 * below it, so its own updates go on while the box is hidden.
 */
#include "content/screens/consent_dialog_builder.h"

#include "content/scene/library_root.h"
#include "content/screens/ui_kit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "library/screens/logo_screen.h"
#include "platform/outside/test_ad_overlay.h"
#include "platform/vantrel/core.h"

namespace content {

using engine::RectTransform;
using engine::Vector2;
using Vantrel::Privacy::ConsentService;
using Vantrel::Privacy::ConsentStatus;
using Vantrel::Privacy::ConsentType;
using namespace content::ui;

static_assert(kConsentSortingOrder > kOverlaySortingOrder &&
                  kConsentSortingOrder < platform::TestAdOverlay::kSortingOrder,
              "the dialog lies above the game and below the test ads");

namespace {

constexpr const char* kTitle = "Before you play";
constexpr const char* kBody =
    "Stick Fighter keeps your progress and settings on this computer, and with your consent "
    "it also records how you play (stages, results, ads watched) for its statistics.\n\n"
    "The ads are test ads from a simulated ad network.\n\n"
    "Nothing leaves this machine. You can play either way.";

// Gets the concrete service, because the prompt state and the answering are used through that
// class. The cast gives null when the registered object is of another class, so callers must test
// the result; without a service the dialog stays hidden.
ConsentService* Service() {
    return dynamic_cast<ConsentService*>(
        Vantrel::Core::GetService<Vantrel::Privacy::IConsentService>());
}

}  // namespace

void ConsentDialog::Awake() {
    if (acceptButton) acceptButton->onClick.Add([this] { Answer(ConsentStatus::Granted); });
    if (declineButton) declineButton->onClick.Add([this] { Answer(ConsentStatus::Denied); });
    Sync();
}

void ConsentDialog::Update() {
    Sync();
}

void ConsentDialog::Answer(ConsentStatus status) {
    if (ConsentService* service = Service())
        service->AnswerOpenPrompt([status](ConsentType) { return status; });
    // Closes the box within the press itself instead of leaving it up until the next Update.
    Sync();
}

void ConsentDialog::Sync() {
    ConsentService* service = Service();
    // The studio's logo plays out first (it takes the touches meanwhile); the box follows it.
    const bool asked = service && service->promptOpen() && !tarnwick::LogoScreen::Active();
    // Switches the object only when the wanted state differs from the present one, as this runs
    // every frame.
    if (dialog && dialog->activeSelf() != asked) dialog->SetActive(asked);
}

ConsentDialog* BuildConsentDialog() {
    // Inactive: it wakes once its fields are set.
    engine::GameObject* go =
        MakeScreenCanvas(kConsentCanvasName, nullptr, kConsentSortingOrder, false);

    // The backdrop takes every touch while the box shows, so nothing below can be pressed.
    RectTransform* root = Stretch(kConsentDialogName, go->transform());
    AddImage(root, kBackdrop);
    RectTransform* card = MakeRectAt("Card", root, kCentre, {0, 20}, {640, 820});
    AddImage(card, kPanel, UiSprite("panel"), true);
    AddText(MakeRectAt("Title", card, kTop, {0, -76}, {580, 80}), kTitle, 48, kPanelHeader);
    AddText(MakeRectAt("Text", card, kCentre, {0, 40}, {560, 460}), kBody, 31, kInk);

    auto* dialog = go->AddComponent<ConsentDialog>();
    // Sync switches the backdrop, with the card as its child. Hiding the card alone would leave
    // the backdrop taking every touch.
    dialog->dialog = root->gameObject();
    dialog->declineButton = MakeButton(kConsentDeclineButtonName, card, kBottom, {-145, 100},
                                       {260, 104}, kGrey, "Decline", 40);
    dialog->acceptButton = MakeButton(kConsentAcceptButtonName, card, kBottom, {145, 100},
                                      {260, 104}, kGreen, "Accept", 40);
    go->SetActive(true);
    return dialog;
}

}  // namespace content
