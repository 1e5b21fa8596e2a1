#pragma once
// The library's overlay: a canvas above every game screen with the start-up logo, the message
// boxes (general, no connection, quit), the rate-app flow and a touch blocker. Its static
// operations open the boxes with fixed texts, route the back key to whichever box is open and
// convert positions between the world, the screen and the overlay canvas.

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "library/screens/caution_screen.h"
#include "library/screens/logo_screen.h"
#include "library/screens/rate_app_screen_base.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/shell/singleton.h"

namespace tarnwick {

class CommonUI : public engine::Behaviour, public Singleton<CommonUI> {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static constexpr const char* adCautionHead = "Is there no advertising?";
    static constexpr const char* adCautionBody = "Sorry, Ad inventory is missing";
    static constexpr const char* forceUpdateHead = "New version available";
    static constexpr const char* forceUpdateBody = "Please, update app to new version";
    static constexpr const char* exitHead = "Quit {0}?";
    static constexpr const char* exitBody = "Would you like to quit the game?";

    // Set on the object before it wakes.
    engine::Ref<engine::RectTransform> canvasPosReference;
    engine::Ref<engine::GameObject> blind;
    engine::Ref<LogoScreen> logoScreen;
    std::vector<engine::Ref<engine::GameObject>> preloadObjects;
    engine::Ref<CautionScreen> cautionScreen;
    engine::Ref<CautionScreen> internetCautionScreen;
    engine::Ref<CautionScreen> exitScreen;
    engine::Ref<RateAppScreenBase> rateAppScreen;
    bool useCameraSpace = false;

    static engine::CanvasScaler* CanvasScaler();
    // The overlay's height in reference units when its width matches the reference.
    static float CanvasHeight();
    static engine::Vector2 RectSize();
    static engine::Vector2 Size();

    static void ShowBlind();
    static void HideBlind();
    static void ShowCautionScreen(const std::string& head, const std::string& body);
    // Only with a network connection; offline nothing is shown.
    static void ShowAdCautionScreen();
    static void ShowInternetCautionScreen();
    static void ShowForceUpdateScreen();
    // Opens the store page and shows the box again, so it cannot be dismissed.
    static void OnClickForceUpdateOkButton();
    static void ShowRateAppScreen(Action notNowAction = {});
    static void ShowExitScreen();
    static void OnClickExitOkButton();

    // Opens the game's page in the store. The publishing data replaces it with its own page;
    // until then it opens the store's page for the application's identifier.
    static inline Action openProductPage;

    // The back key: the no-connection box, then the general box, then the rate-app flow; true
    // when one of them took it. The quit box never takes it.
    bool OnClickBackButton();

    // Position helpers; all of them move canvasPosReference and read it back.
    static engine::Vector2 WorldToCanvasPos(engine::Vector3 worldPos);
    static engine::Vector3 CanvasToWorldPos(engine::Vector2 canvasPos);
    static engine::Vector2 GetStandardCanvasPos(engine::RectTransform* rect);
    static engine::Vector2 GetCanvasPosByScreenPos(engine::Vector2 screenPos);
    static engine::Vector3 GetScreenPosByCanvasPos(engine::Vector2 canvasPos);

    engine::Canvas* canvas() const { return canvas_.get(); }
    engine::RectTransform* rectTransform() const { return rectTrans_.get(); }

private:
    static CommonUI* Require(const char* operation);
    static void OpenProductPage();

    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::CanvasScaler> canvasScaler_;
    engine::Ref<engine::RectTransform> rectTrans_;
    // Looked up on first use and kept; a lost camera is looked up again.
    static inline engine::Ref<engine::Camera> mainCamera_;
};

}  // namespace tarnwick
