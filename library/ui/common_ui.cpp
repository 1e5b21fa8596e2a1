/*
 * Runs one overlay that static calls reach through Instance(): a blind, several popups, and
 * conversions between world, screen and canvas positions. Awake registers the overlay and caches
 * its canvas parts, and Start hides the preloaded objects again. Operations that need the overlay
 * do nothing or return zeros when it is absent, and those that go through Require also log an
 * error. The conversions share one helper, canvasPosReference: each call moves it and reads it
 * back in other coordinates, so its place means nothing between calls.
 */
#include "library/ui/common_ui.h"

#include "engine/app/application.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "library/shell/device_manager.h"

namespace tarnwick {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

void CommonUI::Awake() {
    if (!RegisterInstance(this)) return;
    canvas_ = GetComponent<engine::Canvas>();
    canvasScaler_ = GetComponent<engine::CanvasScaler>();
    // Null when the object has a plain transform; Size and RectSize then return zeros.
    rectTrans_ = dynamic_cast<RectTransform*>(transform());
    if (logoScreen) logoScreen->gameObject()->SetActive(true);
    for (auto& object : preloadObjects) {
        if (object) object->SetActive(true);
    }
    if (blind) blind->SetActive(false);
}

void CommonUI::Start() {
    // Their creation handlers have run; they wait hidden until someone needs them.
    for (auto& object : preloadObjects) {
        if (object) object->SetActive(false);
    }
}

void CommonUI::OnDestroy() {
    ClearInstance(this);
}

// Names the failed operation in the log but still returns null, so each caller has to check the
// result.
CommonUI* CommonUI::Require(const char* operation) {
    CommonUI* ui = Instance();
    if (!ui) engine::Debug::LogError(std::string("CommonUI.") + operation + ": no overlay exists");
    return ui;
}

engine::CanvasScaler* CommonUI::CanvasScaler() {
    CommonUI* ui = Instance();
    return ui ? ui->canvasScaler_.get() : nullptr;
}

// Scales the reference width by the screen's proportions: a reference width of 1080 on a 1440 x
// 2960 screen gives 1080 x 2960 / 1440 = 2220.
float CommonUI::CanvasHeight() {
    engine::CanvasScaler* scaler = CanvasScaler();
    const float width = static_cast<float>(engine::Screen::width());
    // A zero width is caught here, before the division.
    if (!scaler || !(width > 0)) return 0;
    return scaler->referenceResolution().x * static_cast<float>(engine::Screen::height()) / width;
}

Vector2 CommonUI::RectSize() {
    CommonUI* ui = Instance();
    if (!ui || !ui->rectTrans_) return {0, 0};
    engine::Rect r = ui->rectTrans_->rect();
    return {r.width, r.height};
}

Vector2 CommonUI::Size() {
    CommonUI* ui = Instance();
    return ui && ui->rectTrans_ ? ui->rectTrans_->sizeDelta() : Vector2{0, 0};
}

void CommonUI::ShowBlind() {
    if (CommonUI* ui = Require("ShowBlind"); ui && ui->blind) ui->blind->SetActive(true);
}

void CommonUI::HideBlind() {
    if (CommonUI* ui = Require("HideBlind"); ui && ui->blind) ui->blind->SetActive(false);
}

void CommonUI::ShowCautionScreen(const std::string& head, const std::string& body) {
    CommonUI* ui = Require("ShowCautionScreen");
    if (ui && ui->cautionScreen) ui->cautionScreen->Show(head, body, {}, {}, false);
}

void CommonUI::ShowAdCautionScreen() {
    // While there is no connection, nothing is shown.
    if (!DeviceManager::InternetEnabled()) return;
    ShowCautionScreen(adCautionHead, adCautionBody);
}

void CommonUI::ShowInternetCautionScreen() {
    CommonUI* ui = Require("ShowInternetCautionScreen");
    if (ui && ui->internetCautionScreen) {
        ui->internetCautionScreen->Show(std::nullopt, std::nullopt, {}, {}, false);
    }
}

void CommonUI::ShowForceUpdateScreen() {
    CommonUI* ui = Require("ShowForceUpdateScreen");
    if (ui && ui->cautionScreen) {
        ui->cautionScreen->Show(forceUpdateHead, forceUpdateBody, &OnClickForceUpdateOkButton, {},
                                false);
    }
}

void CommonUI::OnClickForceUpdateOkButton() {
    OpenProductPage();
    // The prompt is shown again right after the page is opened, so an OK click does not get the
    // player past it.
    ShowForceUpdateScreen();
}

void CommonUI::OpenProductPage() {
    if (openProductPage) {
        // Calling a copy keeps the running function alive even if it replaces or clears
        // openProductPage.
        Action open = openProductPage;
        open();
        return;
    }
    // The market scheme opens this package's page in the Android store app.
    engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
}

void CommonUI::ShowRateAppScreen(Action notNowAction) {
    CommonUI* ui = Require("ShowRateAppScreen");
    if (!ui) return;
    if (!ui->rateAppScreen) {
        engine::Debug::LogWarning("CommonUI.ShowRateAppScreen: the overlay has no rate-app screen");
        return;
    }
    ui->rateAppScreen->Show(std::move(notNowAction));
}

void CommonUI::ShowExitScreen() {
    CommonUI* ui = Require("ShowExitScreen");
    if (!ui || !ui->exitScreen) return;
    // Works on a copy so that exitHead keeps its placeholder for the next call. With the product
    // name "Demo", "Quit {0}?" becomes "Quit Demo?".
    std::string headText = exitHead;
    headText.replace(headText.find("{0}"), 3, engine::Application::productName());
    ui->exitScreen->Show(headText, exitBody, &OnClickExitOkButton, {}, true);
}

void CommonUI::OnClickExitOkButton() {
    engine::Application::Quit();
}

// Handles one popup per press, in the order tested here. True means the press was used up; false
// leaves it to the caller.
bool CommonUI::OnClickBackButton() {
    if (internetCautionScreen && internetCautionScreen->isOpen()) {
        internetCautionScreen->OnClickOkButton();
        return true;
    }
    if (cautionScreen && cautionScreen->isOpen()) {
        cautionScreen->OnClickOkButton();
        return true;
    }
    if (rateAppScreen && rateAppScreen->gameObject()->activeInHierarchy()) {
        rateAppScreen->OnClickBackButton();
        return true;
    }
    return false;
}

Vector2 CommonUI::WorldToCanvasPos(Vector3 worldPos) {
    CommonUI* ui = Require("WorldToCanvasPos");
    if (!ui || !ui->canvasPosReference) return {0, 0};
    // Looked up only while no camera is held, so later calls reuse the one found.
    if (!mainCamera_) mainCamera_ = engine::Camera::main();
    if (!mainCamera_) return {0, 0};
    ui->canvasPosReference->SetPosition(mainCamera_->WorldToScreenPoint(worldPos));
    // The reference now sits on the point, and its anchored position expresses that same spot in
    // canvas units.
    return ui->canvasPosReference->anchoredPosition();
}

// The reverse use of the reference: placed by canvas position, read back as a world position.
Vector3 CommonUI::CanvasToWorldPos(Vector2 canvasPos) {
    CommonUI* ui = Require("CanvasToWorldPos");
    if (!ui || !ui->canvasPosReference) return {0, 0, 0};
    ui->canvasPosReference->SetAnchoredPosition(canvasPos);
    return ui->canvasPosReference->position();
}

Vector3 CommonUI::GetScreenPosByCanvasPos(Vector2 canvasPos) {
    return CanvasToWorldPos(canvasPos);
}

// Measures a rect's position against its own root canvas by moving the reference there for the
// length of the call.
Vector2 CommonUI::GetStandardCanvasPos(RectTransform* rect) {
    CommonUI* ui = Require("GetStandardCanvasPos");
    if (!ui || !ui->canvasPosReference || !rect) return {0, 0};
    engine::Canvas* canvas = rect->GetComponentInParent<engine::Canvas>(true);
    RectTransform* reference = ui->canvasPosReference.get();
    engine::Transform* home = reference->parent();
    if (canvas) {
        // With nested canvases the outermost one is used, so rects in different sub-canvases of
        // one root get comparable answers.
        if (engine::Canvas* root = canvas->rootCanvas()) canvas = root;
        reference->SetParent(canvas->transform(), true);
    }
    // Must follow the reparenting, because the anchored position read next is relative to the
    // current parent.
    reference->SetPosition(rect->position());
    Vector2 answer = reference->anchoredPosition();
    // The reference goes back under the overlay, where the other conversions expect it; its former
    // parent is used only when the overlay has no rect. The answer has to be read before this.
    reference->SetParent(ui->rectTrans_ ? ui->rectTrans_.get() : home, true);
    return answer;
}

Vector2 CommonUI::GetCanvasPosByScreenPos(Vector2 screenPos) {
    CommonUI* ui = Require("GetCanvasPosByScreenPos");
    if (!ui || !ui->canvasPosReference) return {0, 0};
    RectTransform* reference = ui->canvasPosReference.get();
    engine::Camera* camera = ui->canvas_ ? ui->canvas_->worldCamera() : nullptr;
    // A camera is found only through canvas_, so canvas_ cannot be null inside this branch.
    if (ui->useCameraSpace && camera) {
        // The plane distance as depth puts the point on the canvas plane, in front of the camera.
        reference->SetPosition(
            camera->ScreenToWorldPoint({screenPos.x, screenPos.y, ui->canvas_->planeDistance()}));
    } else {
        // Without camera space the pixel coordinates serve directly as the position.
        reference->SetPosition({screenPos.x, screenPos.y, 0});
    }
    return reference->anchoredPosition();
}

}  // namespace tarnwick
