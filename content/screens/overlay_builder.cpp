#include "content/screens/overlay_builder.h"

#include <memory>

#include "content/scene/library_root.h"
#include "content/screens/rate_app_builder.h"
#include "content/screens/ui_parts.h"
#include "engine/app/resources.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "library/screens/rate_app_screen.h"
#include "library/ui/common_ui.h"

namespace content {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

namespace {

const Color kOkColor{0.22f, 0.62f, 0.32f, 1};
const Color kNoColor{0.72f, 0.26f, 0.24f, 1};
const Color kLogoBackground{0.094f, 0.11f, 0.15f, 1};

// A message box: a dim backdrop that takes every touch, a panel with a title, a message, OK
// and (with `withNo`) No. The object starts hidden.
tarnwick::CautionScreen* MakeCautionScreen(const char* name, engine::Transform* parent, bool withNo,
                                           const char* message = nullptr) {
    RectTransform* screenRect = FullScreen(name, parent);
    GameObject* go = screenRect->gameObject();
    go->SetActive(false);
    AddImage(screenRect, kDialogBackdrop);
    RectTransform* panel =
        MakeRect("Panel", screenRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    AddImage(panel, kDialogPanel);

    auto* screen = go->AddComponent<tarnwick::CautionScreen>();
    screen->head =
        AddText(MakeRect("Head", panel, {0, 1}, {1, 1}, {0, -60}, {-40, 80}), "", 40, kDialogInk);
    screen->body = AddText(MakeRect("Body", panel, {0, 0.5f}, {1, 0.5f}, {0, 20}, {-60, 140}), "",
                           30, kDialogInk);
    if (message) {
        AddText(MakeRect("Message", panel, {0, 0.5f}, {1, 0.5f}, {0, 40}, {-60, 200}), message, 32,
                kDialogInk);
    }
    // OK alone in the middle; beside No on the right.
    screen->okButton = MakeButton("OkButton", panel, {withNo ? 130.f : 0.f, 80}, kOkColor, "OK");
    if (withNo) screen->noButton = MakeButton("NoButton", panel, {-130, 80}, kNoColor, "No");
    return screen;
}

tarnwick::LogoScreen* MakeLogoScreen(engine::Transform* parent) {
    RectTransform* rect = FullScreen(kLogoScreenName, parent);
    rect->gameObject()->SetActive(false);  // the overlay shows it at its creation
    AddImage(rect, kLogoBackground);
    RectTransform* picture =
        MakeRect("Logo", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {320, 320});
    Image* image = AddImage(picture, Color{1, 1, 1, 1});
    image->SetSprite(LoadSprite(kLogoSprite, "the logo shows its background only"));
    image->SetPreserveAspect(true);
    return rect->gameObject()->AddComponent<tarnwick::LogoScreen>();
}

}  // namespace

tarnwick::CommonUI* BuildOverlay(GameObject& parent) {
    // Inactive: it wakes once its fields are set.
    GameObject* go =
        MakeScreenCanvas(kOverlayName, parent.transform(), kOverlaySortingOrder, false);

    auto* ui = go->AddComponent<tarnwick::CommonUI>();
    // The helper rect sits at the lower-left corner, so its anchored position counts canvas
    // units from there; the game's handles anchor the same way.
    ui->canvasPosReference =
        MakeRect("CanvasPosReference", go->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0});

    // Later children are drawn on top: the logo lies above the boxes, the blind above all.
    ui->cautionScreen = MakeCautionScreen(kCautionScreenName, go->transform(), false);
    ui->internetCautionScreen =
        MakeCautionScreen(kInternetCautionScreenName, go->transform(), false, kNoConnectionMessage);
    ui->exitScreen = MakeCautionScreen(kExitScreenName, go->transform(), true);
    ui->rateAppScreen = BuildRateAppScreen(go->transform());
    ui->logoScreen = MakeLogoScreen(go->transform());

    RectTransform* blind = FullScreen(kBlindName, go->transform());
    AddImage(blind, Color{0, 0, 0, 0});  // invisible; it only takes the touches
    ui->blind = blind->gameObject();

    // The boxes wake (their buttons get wired) before anyone opens one.
    ui->preloadObjects = {ui->cautionScreen->gameObject(), ui->internetCautionScreen->gameObject(),
                          ui->exitScreen->gameObject(), ui->rateAppScreen->gameObject()};
    go->SetActive(true);
    return ui;
}

}  // namespace content
