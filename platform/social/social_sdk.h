#pragma once
// The simulated social network SDK: initialised asynchronously with an app id (its completion
// callback arrives in a later frame, timed by the engine's real clock), then the
// data-processing options and the advertiser-tracking flag. Each call can be scripted to fail,
// and the initialisation to stay silent; a failure comes back as a value, never as a C++
// exception. One SDK per engine. The app id is held and compared, never logged or shown.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace platform::social {

// The outcome of a call: ok, or the error the SDK raised.
struct SocialResult {
    bool ok = true;
    std::string error;

    static SocialResult Ok() { return {}; }
    static SocialResult Fail(std::string why) { return {false, std::move(why)}; }
};

class SocialSdk : public engine::EngineService {
public:
    static constexpr const char* kInit = "Init";
    static constexpr const char* kSetDataProcessingOptions = "SetDataProcessingOptions";
    static constexpr const char* kSetAdvertiserTrackingEnabled = "SetAdvertiserTrackingEnabled";

    explicit SocialSdk(engine::Engine& engine);
    ~SocialSdk() override;

    // The current engine's SDK; null without an engine.
    static SocialSdk* Current();

    bool IsInitialized() const { return initialized_; }
    // Starts the initialisation with the default options; `onInitComplete` runs in a later
    // frame, once the SDK is initialised. Every call gets its own completion.
    SocialResult Init(const std::string& appId, std::function<void()> onInitComplete);
    SocialResult SetDataProcessingOptions(const std::vector<std::string>& options);
    SocialResult SetAdvertiserTrackingEnabled(bool enabled);

    // Knobs.
    float initDelay = 0.2f;  // real seconds until the initialisation completes
    bool answerInit = true;  // false: the initialisation never completes
    // Makes the next `times` calls of `operation` (kInit...) fail; < 0 means until cleared.
    void ScriptFailure(const std::string& operation, std::string error = "scripted failure",
                       int times = -1);
    void ClearScriptedFailures() { failures_.clear(); }

    // Test view.
    int initCalls() const { return initCalls_; }
    bool AppIdIs(const std::string& id) const { return initCalls_ > 0 && appId_ == id; }
    // The options last set; none until a call succeeded.
    const std::optional<std::vector<std::string>>& dataProcessingOptions() const {
        return dataProcessingOptions_;
    }
    int dataProcessingCalls() const { return dataProcessingCalls_; }
    // The flag last set; none until a call succeeded.
    std::optional<bool> advertiserTracking() const { return advertiserTracking_; }
    // Every call in order, by name only (never the app id), failed ones included.
    const std::vector<std::string>& calls() const { return calls_; }

private:
    bool TakeFailure(const std::string& operation, std::string& error);

    struct Failure {
        std::string operation;
        std::string error;
        int times;
    };
    engine::Engine& engine_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
    int initCalls_ = 0;
    std::string appId_;
    std::optional<std::vector<std::string>> dataProcessingOptions_;
    int dataProcessingCalls_ = 0;
    std::optional<bool> advertiserTracking_;
    std::vector<std::string> calls_;
    std::vector<Failure> failures_;
};

}  // namespace platform::social
