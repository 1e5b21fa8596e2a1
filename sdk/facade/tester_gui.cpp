/*
 * Runs a test overlay that opens when a pointer stroke visits screen corners in a set order. Start
 * parses the required sequence and computes the corner limits; Update then feeds pointer positions
 * to OnPointer, which collects corner tokens and toggles the overlay on a match. The first opening
 * through ShowTesterGUI also subscribes log lines to the SDK events, and OnGUI draws the buttons
 * while the overlay is visible. One instance survives scene changes, and OnDestroy removes its
 * subscriptions.
 */
#include "sdk/facade/tester_gui.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "platform/android/android_contract.h"
#include "platform/mediation/ad_network.h"
#include "sdk/analytics/analytics_bridge.h"
#include "sdk/android/android_native_utils.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/facade/sdk_log.h"
#include "sdk/services/firebase_remote_config.h"

namespace qxsdk {

namespace contract = platform::android::contract;
using engine::Vector2;

namespace {

// The spellings must equal those ParseSequence returns, because Matches compares them as strings.
// OnPointer never asks for None, whose token is empty.
const char* Token(TesterGUI::Corner c) {
    switch (c) {
        case TesterGUI::Corner::TopLeft:
            return "TL";
        case TesterGUI::Corner::BottomLeft:
            return "BL";
        case TesterGUI::Corner::TopRight:
            return "TR";
        case TesterGUI::Corner::BottomRight:
            return "BR";
        case TesterGUI::Corner::None:
            break;
    }
    return "";
}

// The search resumes behind the inserted text, so a replacement is not scanned again. The searched
// text must not be empty, since an empty one matches at every position.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

// The function-local static is built on first use, so the setting can be written through this
// reference at any time, even during static initialization. It has to be in place before Start,
// which reads it once.
std::optional<std::string>& TesterGUI::SequenceSetting() {
    static std::optional<std::string> setting;
    return setting;
}

// Accepts any letter case, U and D as other names for T and B, and a missing last semicolon. For
// example, "ul;dr" becomes "UL;DR;", then "TL;BR;", and yields TL and BR.
std::optional<std::vector<std::string>> TesterGUI::ParseSequence(std::string_view text,
                                                                 std::string* error) {
    std::string s(text);
    if (s.empty() || s.back() != ';') s += ';';
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    ReplaceAll(s, "UL", "TL");
    ReplaceAll(s, "DL", "BL");
    ReplaceAll(s, "DR", "BR");
    ReplaceAll(s, "UR", "TR");
    // "(TL;|TR;|BL;|BR;)+" checked token by token: the first match is the longest run of
    // tokens from wherever one first appears.
    auto tokenAt = [&](size_t i) {
        // The length test comes first, so neither the index nor the two-character view can run
        // past the end of the text.
        if (i + 3 > s.size() || s[i + 2] != ';') return false;
        const std::string_view t(s.data() + i, 2);
        return t == "TL" || t == "TR" || t == "BL" || t == "BR";
    };
    size_t first = std::string::npos;
    for (size_t i = 0; i + 3 <= s.size(); ++i) {
        if (tokenAt(i)) {
            first = i;
            break;
        }
    }
    // Text without a single token ends here, so input such as "abc" gets the "empty" message as
    // well.
    if (first == std::string::npos) {
        if (error) *error = "Sequence is empty! You must enter a sequence!";
        return std::nullopt;
    }
    size_t end = first;
    std::vector<std::string> tokens;
    while (tokenAt(end)) {
        tokens.emplace_back(s.substr(end, 2));
        end += 3;
    }
    // The run of tokens has to cover the whole text. "TL;X;" stops at 3 of 5 characters and is
    // refused, and so is "X;TL;", whose first token starts at 2.
    if (first != 0 || end != s.size()) {
        if (error)
            *error = "Sequence is invalid. Not possible to unlock screen with this sequence.";
        return std::nullopt;
    }
    return tokens;
}

void TesterGUI::Awake() {
    // A second overlay, for example from a scene loaded again, destroys its own game object and
    // leaves the first in place.
    if (instance_ && instance_.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    lastOrientation_ = engine::Screen::orientation();
    engine::DontDestroyOnLoad(gameObject());
}

void TesterGUI::OnDestroy() {
    for (auto& [event, token] : tokens_)
        event->Remove(token);
    tokens_.clear();
    FirebaseRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent.Remove(fetchToken_);
    // A rejected duplicate gets here too, and it must not clear the reference to the surviving
    // overlay.
    if (instance_.get() == this) instance_ = nullptr;
}

void TesterGUI::Start() {
    std::string error;
    const std::optional<std::string>& setting = SequenceSetting();
    if (auto tokens = ParseSequence(setting.value_or(""), &error)) {
        requiredSequence_ = std::move(*tokens);
    } else {
        // Only the error text is logged, never the setting. The required sequence stays empty, and
        // Matches never accepts an empty one.
        SdkLog::Error(error);
    }
    ComputeCorners();
    SetGuiDepth(0);
}

// Stores the inner limit point of each corner area, with y growing upwards. With CornerSize 0.2 on
// a 1000 by 500 screen, the top left area is x up to 200 and y from 400, the bottom right x from
// 800 and y up to 100. Must run again whenever the screen size changes.
void TesterGUI::ComputeCorners() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float c = CornerSize;
    topLeft_ = {c * w, (1 - c) * h};
    bottomLeft_ = {c * w, c * h};
    topRight_ = {(1 - c) * w, (1 - c) * h};
    bottomRight_ = {(1 - c) * w, c * h};
}

// Limits are inclusive. If CornerSize is above 0.5 the areas overlap, and the first test that fits
// wins.
TesterGUI::Corner TesterGUI::GetCorner(Vector2 p) const {
    if (p.x <= topLeft_.x && p.y >= topLeft_.y) return Corner::TopLeft;
    if (p.x <= bottomLeft_.x && p.y <= bottomLeft_.y) return Corner::BottomLeft;
    if (p.x >= topRight_.x && p.y >= topRight_.y) return Corner::TopRight;
    if (p.x >= bottomRight_.x && p.y <= bottomRight_.y) return Corner::BottomRight;
    return Corner::None;
}

void TesterGUI::ResetSequence() {
    enteredSequence_.clear();
    lastCorner_ = Corner::None;
}

// Compares only the newest tokens, so wrong corners at the start of a stroke do no harm. With TL,
// BR required and BL, TL, BR entered, the offset is 1 and the sequence matches.
bool TesterGUI::Matches() const {
    // The size test also keeps the unsigned subtraction below from wrapping.
    if (requiredSequence_.empty() || enteredSequence_.size() < requiredSequence_.size()) {
        return false;
    }
    const size_t offset = enteredSequence_.size() - requiredSequence_.size();
    for (size_t i = 0; i < requiredSequence_.size(); ++i) {
        if (enteredSequence_[offset + i] != requiredSequence_[i]) return false;
    }
    return true;
}

void TesterGUI::OnPointer(Vector2 p) {
    const Corner corner = GetCorner(p);
    // A pointer resting in one corner counts once. Leaving the corner sets None, so coming back to
    // it adds its token again.
    if (corner == lastCorner_) return;
    if (corner != Corner::None) enteredSequence_.emplace_back(Token(corner));
    lastCorner_ = corner;
    if (!Matches()) return;
    // The entered tokens are dropped before toggling, so they cannot count towards the next match.
    ResetSequence();
    Toggle();
}

void TesterGUI::Toggle() {
    if (Hidden) {
        ShowTesterGUI();
    } else {
        Hide();
    }
}

void TesterGUI::ShowTesterGUI() {
    Hidden = false;
    Initialize();
}

void TesterGUI::RecalculateScreenSize() {
    if (TesterGUI* t = instance_.get()) t->StartCoroutine(t->WaitOrientationChange());
}

engine::Routine TesterGUI::WaitOrientationChange() {
    // The corners are computed only after two frame ends, from the width and height reported then.
    // Until that point the old limits stay in use.
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    ComputeCorners();
}

void TesterGUI::Update() {
    // Phones have no keyboard shortcut.
    if (!engine::Application::isMobilePlatform() && engine::Input::GetKeyDown(engine::KeyCode::A)) {
        Toggle();
    }
    // This stops the corner input only. The key above still flips Hidden, though OnGUI draws
    // nothing while EnableGUI is false.
    if (!EnableGUI) return;
    if (engine::Screen::orientation() != lastOrientation_) {
        lastOrientation_ = engine::Screen::orientation();
        StartCoroutine(WaitOrientationChange());
    }
    if (engine::Application::isMobilePlatform()) {
        if (engine::Input::touchCount() > 0) {
            const engine::Touch t = engine::Input::GetTouch(0);
            // A new touch starts a new sequence, so the corners must be visited in one stroke.
            // Only the first touch is read, and its position counts once it moves.
            if (t.phase == engine::TouchPhase::Began) ResetSequence();
            if (t.phase == engine::TouchPhase::Moved) OnPointer(t.position);
        }
    } else {
        if (engine::Input::GetMouseButtonDown(0)) ResetSequence();
        if (engine::Input::GetMouseButton(0)) {
            const engine::Vector3 m = engine::Input::mousePosition();
            OnPointer({m.x, m.y});
        }
    }
}

void TesterGUI::OnDisable() {
    // An overlay that is disabled while open comes back closed when it is enabled again.
    Hidden = true;
}

void TesterGUI::Initialize() {
    // ShowTesterGUI calls this at every opening; without the flag each event would log its line
    // once more per opening.
    if (initialized_) return;
    initialized_ = true;
    auto log = [this](engine::Event<>& event, std::string line) {
        // The line is captured by value because the handler runs long after this call has
        // returned.
        tokens_.emplace_back(&event, event.Add([line] { engine::Debug::Log(line); }));
    };
    log(QXSDK::VideoSuccessEvent, "TestQXSDK :: VideoSuccessEvent");
    log(QXSDK::VideoFailEvent, "TestQXSDK :: VideoFailEvent");
    log(QXSDK::VideoCancelEvent, "TestQXSDK :: VideoCancelEvent");
    log(QXSDK::VideoDisplayEvent, "TestQXSDK :: VideoDisplayEvent");
    log(QXSDK::VideoClickEvent, "TestQXSDK :: VideoClickEvent");
    log(QXSDK::InterstitialCloseEvent, "TestQXSDK :: InterstitialCloseEvent");
    log(QXSDK::InterstitialDisplayEvent, "TestQXSDK :: InterstitialDisplayEvent");
    log(QXSDK::InterstitialClickEvent, "TestQXSDK :: InterstitialClickEvent");
    log(QXSDK::InterstitialFailEvent, "TestQXSDK :: InterstitialFailEvent");
    log(QXSDK::BannerDisplayEvent, "TestQXSDK :: BannerDisplayEvent");
    log(QXSDK::LoginInGCSuccessfullEvent, "TestQXSDK :: LoginInGCSuccessfullEvent event");
    log(QXSDK::LoginInGCFailEvent, "TestQXSDK :: LoginInGCFailEvent event");
    log(QXSDK::LoggedOutGC, "TestQXSDK :: LoggedOutGC event");
    // Subscribed before FirebaseRemoteConfig::Initialize below, so a fetch that completes during
    // that call is logged too.
    fetchToken_ = FirebaseRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent.Add([] {
        engine::Debug::Log("TestQXSDK :: Firebase Remote Config SuccessfulEvent");
        const std::string value = FirebaseRemoteConfig::GetValueForKey("testValue");
        if (!value.empty()) {
            engine::Debug::Log("TestQXSDK :: Firebase Remote Config SuccessfulEvent testValue: " +
                               value);
        }
    });
    FirebaseRemoteConfig::Initialize();
}

void TesterGUI::OnGUI() {
    if (!EnableGUI || Hidden) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Divides the screen into cells one fifth of the width and one tenth of the height, so columns
    // 0 to 4 fill a row. On a 1000 by 500 screen, row 1 and column 3 start at x 600, y 50 and
    // measure 200 by 50.
    auto rect = [&](int row, int column) {
        return engine::Rect{0.2f * w * static_cast<float>(column),
                            0.1f * h * static_cast<float>(row), 0.2f * w, 0.1f * h};
    };
    using engine::GUI;
    // The ad buttons call QXSDK directly and not QXSDKManager, so pacing, review mode and rewarded
    // callbacks play no part in them.
    if (GUI::Button(rect(0, 0), "Show Video")) QXSDK::ShowRewarded("DefaultRewardedVideo");
    if (GUI::Button(rect(0, 1), "Show Interstitial"))
        QXSDK::ShowInterstitial("DefaultRewardedVideo");
    if (GUI::Button(rect(0, 2), "Show Banner")) QXSDK::ShowBanner();
    if (GUI::Button(rect(0, 3), "Hide Banner")) QXSDK::HideBanner();
    if (GUI::Button(rect(0, 4), "Exit Tester Mode")) Hide();
    if (GUI::Button(rect(1, 0), "Firebase Log Event")) {
        // Sends a float, a string and a 32-bit integer, so one press exercises three parameter
        // types.
        AnalyticsBridge::LogEvent(
            "testEvent", {{"keyA", 1.0f}, {"keyB", std::string("val2")}, {"keyC", int32_t{15}}});
    }
    if (GUI::Button(rect(1, 1), "Firebase Fetch RemoteConfig")) {
        FirebaseRemoteConfig::FetchFirebaseRemoteConfig();
    }
    if (GUI::Button(rect(1, 2), "Firebase Set Custom")) {
        QXSDK::CrashlyticsSetCustomKey("TestKey", std::string("StringValue"));
    }
    if (GUI::Button(rect(1, 3), "Firebase Crashlytics SetUser Id")) {
        QXSDK::CrashlyticsSetUserId("testid");
    }
    if (GUI::Button(rect(1, 4), "CRASH TEST")) ThrowTestCrash();
    if (GUI::Button(rect(2, 0), "Applovin ShowMediationDebugger")) {
        if (auto* network = platform::mediation::AdNetwork::Current())
            network->ShowMediationDebugger();
    }
}

// Throws nothing in C++. It builds a Java exception and hands it, with the main thread, to that
// thread's uncaught exception handler, as if the exception had escaped there. Each step needs the
// result of the one before, so the first failure or null object ends the attempt.
void TesterGUI::ThrowTestCrash() {
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge) return;
    const auto text =
        bridge->New(contract::kStringClass, {std::string("This is a test crash, ignore.")});
    if (AndroidNativeUtils::Failed(text, "Test crash message")) return;
    const auto exception = bridge->New(contract::kExceptionClass, {text.value});
    if (AndroidNativeUtils::Failed(exception, "Test crash exception")) return;
    const auto looper = bridge->CallStatic(contract::kLooperClass, "getMainLooper");
    if (AndroidNativeUtils::Failed(looper, "getMainLooper") || !looper.object()) return;
    const auto thread = bridge->Call(looper.object(), "getThread");
    if (AndroidNativeUtils::Failed(thread, "getThread") || !thread.object()) return;
    const auto handler = bridge->Call(thread.object(), "getUncaughtExceptionHandler");
    if (AndroidNativeUtils::Failed(handler, "getUncaughtExceptionHandler") || !handler.object()) {
        return;
    }
    AndroidNativeUtils::Failed(
        bridge->Call(handler.object(), "uncaughtException", {thread.value, exception.value}),
        "uncaughtException");
}

void TesterGUI::ResetForTests() {
    instance_ = nullptr;
    SequenceSetting().reset();
}

}  // namespace qxsdk
