#pragma once
// What the library and the game need to know about the device: the screen's aspect class and
// physical size, unit conversions, network reachability, the country, the Android API level,
// installed applications, pause and focus; plus three saved player settings. Measured once at
// creation; a later rotation does not update the values.

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "library/shell/singleton.h"

namespace tarnwick {

class DeviceManager : public engine::Behaviour, public Singleton<DeviceManager> {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // A per-object flag that nothing reads.
    bool landscapeTest = false;

    // True from creation until the next frame; layouts by aspect class read it in their first
    // frame.
    static bool ResolutionChanged() { return resolutionChanged_; }
    static float ScreenWidth() { return screenWidth_; }
    static float ScreenHeight() { return screenHeight_; }
    // Long side over short side, as the game is oriented.
    static float ScreenRatio() { return screenRatio_; }
    // 0 when the platform reports no density.
    static float DiagonalInches() { return diagonalInches_; }
    // Set at creation: the screen must not sleep while the game runs (recorded, never applied
    // to the machine).
    static bool ScreenSleepForbidden() { return screenSleepForbidden_; }

    // The last pause and focus states the engine reported.
    static inline bool Pause = false;
    static inline bool Focus = true;

    static bool IpadScreen();
    static bool GalaxyTabScreen();
    static bool StandardScreen();
    static bool GalaxyScreen();

    static bool Landscape();
    static bool InternetEnabled();
    // Asks the platform to switch Wi-Fi; failures are ignored.
    static void SetInternetEnabled(bool enabled);
    static void Vibrate(int millisec = 300);

    static float ConvertDpToPx(float dp);
    // 0 when the platform reports no density.
    static float ConvertPxToDp(float px);
    // Between the overlay canvas (CommonUI) and screen pixels; 0 when the overlay or its size is
    // missing.
    static float ConvertCanvasToScreenX(float canvasLength);
    static float ConvertCanvasToScreenY(float canvasLength);
    static float ScaleCanvasLengthReferenceToDevice(float referenceLength);
    static float ConvertScreenToCanvas(float screenLength);

    // The API level: the two characters after the first "-" of the operating-system text, read
    // as a decimal number. False (and `version` 0) when there are none or they are no number.
    static bool GetAndroidVersionNum(int& version);
    static bool IsPackageInstalled(const std::string& packageName);
    // The English name of the default locale's country; empty when the locale names no known
    // region.
    static std::string GetCountryName();
    // The English names of every region the platform knows, each once, in its order.
    static std::vector<std::string> GetCountryList();

    static bool UseVibrate();
    static void SetUseVibrate(bool value);
    static std::string Name();
    static void SetName(const std::string& value);
    static std::string CountryName();
    static void SetCountryName(const std::string& value);

private:
    void Init();
    engine::Routine ResolutionChangedRoutine();

    static inline bool resolutionChanged_ = false;
    static inline float screenWidth_ = 0;
    static inline float screenHeight_ = 0;
    static inline float screenRatio_ = 0;
    static inline float diagonalInches_ = 0;
    static inline bool screenSleepForbidden_ = false;
};

}  // namespace tarnwick
