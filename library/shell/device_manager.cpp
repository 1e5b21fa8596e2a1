/*
 * Measures the screen once when the live component wakes and keeps the results in statics, while
 * unit conversions, orientation and reachability ask the engine again on each call. Awake claims
 * the singleton slot, Init then stores the sizes and saves the country name, and a coroutine keeps
 * the resolution-changed flag up for a frame. The aspect tests split the stored ratio into
 * adjoining ranges, so they all answer false until Init has run. The saved settings go straight to
 * PlayerPrefs, with no copy kept here.
 */
#include "library/shell/device_manager.h"

#include <cmath>
#include <set>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/ui/canvas_scaler.h"
#include "library/ui/common_ui.h"
#include "platform/device/device_services.h"
#include "platform/device/region_info.h"

namespace tarnwick {

using engine::Application;
using engine::PlayerPrefs;
using engine::Screen;

namespace {

// These keys name data already saved on players' devices. Changing one makes the old value
// unreachable, and its getter falls back to the default.
constexpr const char* kUseVibrateKey = "UseVibrate";
constexpr const char* kNameKey = "Name";
constexpr const char* kCountryNameKey = "CountryName";

// Integer parsing as the platform's TryParse does it: surrounding blanks, an optional sign, then
// decimal digits only.
bool TryParseInt(std::string_view text, int& value) {
    value = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Text that held only blanks or a lone sign ends here as no number.
    if (text.empty()) return false;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // Checked after each digit, so v cannot overflow however long the text is. The bound is
        // one above the largest int because -2147483648 is valid; a positive 2147483648 passes
        // here and is refused once the sign has been applied.
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

void DeviceManager::Awake() {
    // A duplicate stops here, so it neither measures again nor raises the flag a second time.
    if (!RegisterInstance(this)) return;
    Init();
    StartCoroutine(ResolutionChangedRoutine());
}

void DeviceManager::OnDestroy() {
    ClearInstance(this);
}

void DeviceManager::OnApplicationPause(bool paused) {
    Pause = paused;
}

void DeviceManager::OnApplicationFocus(bool focused) {
    Focus = focused;
}

void DeviceManager::Init() {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // A 1920 x 1080 landscape screen gives 1920 / 1080 = 1.78, which StandardScreen accepts. A
    // missing size stores 0, which none of the four aspect tests accepts.
    if (width > 0 && height > 0) {
        screenRatio_ = Landscape() ? width / height : height / width;
    } else {
        screenRatio_ = 0;
    }
    screenWidth_ = width;
    screenHeight_ = height;
    const float dpi = Screen::dpi();
    // Pythagoras in pixels, then divided by the density: 1920 x 1080 at 440 dpi is about 2203 /
    // 440, or 5 inches.
    diagonalInches_ =
        dpi > 0 ? std::sqrt(screenHeight_ * screenHeight_ + screenWidth_ * screenWidth_) / dpi
                : 0.f;

    screenSleepForbidden_ = true;
    Application::SetTargetFrameRate(60);

    // A locale without a known country keeps the name saved earlier.
    std::string country = GetCountryName();
    if (!country.empty()) SetCountryName(country);
}

engine::Routine DeviceManager::ResolutionChangedRoutine() {
    resolutionChanged_ = true;
    co_await engine::NextFrame();
    resolutionChanged_ = false;
}

// The four ranges are closed below and open above, so a positive ratio falls in exactly one class:
// 4:3 (1.33) here, 16:10 (1.6) in the next, 16:9 (1.78) in the third and 2:1 in the last. Moving a
// limit means changing it in both neighbours.
bool DeviceManager::IpadScreen() {
    return screenRatio_ > 0 && screenRatio_ < 1.45f;
}

bool DeviceManager::GalaxyTabScreen() {
    return screenRatio_ >= 1.45f && screenRatio_ < 1.7f;
}

bool DeviceManager::StandardScreen() {
    return screenRatio_ >= 1.7f && screenRatio_ < 1.9f;
}

bool DeviceManager::GalaxyScreen() {
    return screenRatio_ >= 1.9f;
}

bool DeviceManager::Landscape() {
    // Every orientation other than these two counts as upright, which makes Init divide height by
    // width.
    auto o = Screen::orientation();
    return o == engine::ScreenOrientation::LandscapeLeft ||
           o == engine::ScreenOrientation::LandscapeRight;
}

bool DeviceManager::InternetEnabled() {
    return Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void DeviceManager::SetInternetEnabled(bool enabled) {
    platform::Device::SetWifiEnabled(enabled);
}

void DeviceManager::Vibrate(int millisec) {
    // The player's saved setting decides here, so callers need not test it first.
    if (UseVibrate()) platform::Device::Vibrate(millisec);
}

float DeviceManager::ConvertDpToPx(float dp) {
    // One dp is one pixel at 160 dpi, so 10 dp at 320 dpi is 20 px. An unreported density of 0
    // gives 0.
    return Screen::dpi() * dp / 160.f;
}

float DeviceManager::ConvertPxToDp(float px) {
    const float dpi = Screen::dpi();
    return dpi > 0 ? px * 160.f / dpi : 0.f;
}

float DeviceManager::ConvertCanvasToScreenX(float canvasLength) {
    const float width = CommonUI::RectSize().x;
    // With a canvas 1280 wide on a screen 1920 wide, a length of 100 becomes 1920 / 1280 * 100 =
    // 150 pixels.
    return width > 0 ? static_cast<float>(Screen::width()) / width * canvasLength : 0.f;
}

float DeviceManager::ConvertCanvasToScreenY(float canvasLength) {
    const float height = CommonUI::RectSize().y;
    return height > 0 ? static_cast<float>(Screen::height()) / height * canvasLength : 0.f;
}

float DeviceManager::ScaleCanvasLengthReferenceToDevice(float referenceLength) {
    engine::CanvasScaler* scaler = CommonUI::CanvasScaler();
    const float reference = scaler ? scaler->referenceResolution().y : 0.f;
    // With a reference height of 720 and an actual canvas height of 800, a length of 90 becomes
    // 800 / 720 * 90 = 100.
    return reference > 0 ? CommonUI::RectSize().y / reference * referenceLength : 0.f;
}

float DeviceManager::ConvertScreenToCanvas(float screenLength) {
    const float width = CommonUI::RectSize().x;
    const float screenWidth = static_cast<float>(Screen::width());
    // The inverse of ConvertCanvasToScreenX: 150 / (1920 / 1280) = 100. Only the width ratio is
    // used, so a vertical length converts correctly only while both axes share one scale.
    return width > 0 && screenWidth > 0 ? screenLength / (screenWidth / width) : 0.f;
}

bool DeviceManager::GetAndroidVersionNum(int& version) {
    version = 0;
    const std::string& os = engine::SystemInfo::operatingSystem();
    size_t dash = os.find('-');
    // At least two characters must follow the dash. Text with "API-33" yields 33, and "API-9 "
    // yields 9 because the parser trims the blank.
    if (dash == std::string::npos || os.size() - dash - 1 < 2) return false;
    return TryParseInt(std::string_view(os).substr(dash + 1, 2), version);
}

bool DeviceManager::IsPackageInstalled(const std::string& packageName) {
    return platform::Device::IsPackageInstalled(packageName);
}

std::string DeviceManager::GetCountryName() {
    std::string code = platform::Device::LocaleCountryCode();
    auto region = platform::Regions::FromTwoLetter(code);
    if (!region) {
        // A locale without a territory (C, POSIX, none set) is a plain setting, not a fault.
        const std::string line =
            "DeviceManager: the default locale names no known country (\"" + code + "\")";
        if (code.empty()) {
            engine::Debug::Log(line);
        } else {
            engine::Debug::LogWarning(line);
        }
        return {};
    }
    return std::string(region->englishName);
}

std::vector<std::string> DeviceManager::GetCountryList() {
    std::vector<std::string> names;
    std::set<std::string_view> seen;
    for (const platform::RegionInfo& r : platform::Regions::All()) {
        // insert reports true only for a name not met before, so the first occurrence is kept and
        // the platform's order survives; the set itself is never used for output.
        if (seen.insert(r.englishName).second) names.emplace_back(r.englishName);
    }
    return names;
}

bool DeviceManager::UseVibrate() {
    // Vibration is on until the player saves a choice; a stored number other than 1 reads as off.
    return PlayerPrefs::GetInt(kUseVibrateKey, 1) == 1;
}

void DeviceManager::SetUseVibrate(bool value) {
    PlayerPrefs::SetInt(kUseVibrateKey, value ? 1 : 0);
}

std::string DeviceManager::Name() {
    return PlayerPrefs::GetString(kNameKey, "Player");
}

void DeviceManager::SetName(const std::string& value) {
    PlayerPrefs::SetString(kNameKey, value);
}

std::string DeviceManager::CountryName() {
    return PlayerPrefs::GetString(kCountryNameKey, "");
}

void DeviceManager::SetCountryName(const std::string& value) {
    PlayerPrefs::SetString(kCountryNameKey, value);
}

}  // namespace tarnwick
