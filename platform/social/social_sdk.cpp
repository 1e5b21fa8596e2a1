/*
 * Plays the part of a social SDK from in-memory state. Each operation first records its name, then
 * asks TakeFailure for a scripted error, and changes its state only when there is none. Init
 * finishes in two steps: the app id is stored at once, while initialized_ turns true in a
 * scheduler callback.
 */
#include "platform/social/social_sdk.h"

#include "platform/outside/callback_scheduler.h"

namespace platform::social {

SocialSdk::SocialSdk(engine::Engine& engine) : engine_(engine) {}

SocialSdk::~SocialSdk() {
    *alive_ = false;
}

SocialSdk* SocialSdk::Current() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->GetOrAddService<SocialSdk>(*e) : nullptr;
}

void SocialSdk::ScriptFailure(const std::string& operation, std::string error, int times) {
    // A count of 0 would never reach the removal in TakeFailure and would fail every call.
    if (times == 0) return;
    failures_.push_back({operation, std::move(error), times});
}

bool SocialSdk::TakeFailure(const std::string& operation, std::string& error) {
    // The oldest entry for an operation wins. A count of 2 fails two calls and is then erased; a
    // negative one stays until cleared.
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (it->operation != operation) continue;
        error = it->error;
        if (it->times > 0 && --it->times == 0) failures_.erase(it);
        return true;
    }
    return false;
}

SocialResult SocialSdk::Init(const std::string& appId, std::function<void()> onInitComplete) {
    calls_.push_back(kInit);
    std::string error;
    if (TakeFailure(kInit, error)) return SocialResult::Fail(error);
    ++initCalls_;
    appId_ = appId;
    if (!answerInit) return SocialResult::Ok();
    std::weak_ptr<bool> alive = alive_;
    engine_.GetOrAddService<CallbackScheduler>(engine_).After(
        initDelay, [this, alive, done = std::move(onInitComplete)] {
            // The callback may outlive the SDK, so the flag is tested before this is touched.
            if (auto a = alive.lock(); !a || !*a) return;
            initialized_ = true;
            if (done) done();
        });
    return SocialResult::Ok();
}

SocialResult SocialSdk::SetDataProcessingOptions(const std::vector<std::string>& options) {
    calls_.push_back(kSetDataProcessingOptions);
    std::string error;
    if (TakeFailure(kSetDataProcessingOptions, error)) return SocialResult::Fail(error);
    ++dataProcessingCalls_;
    dataProcessingOptions_ = options;
    return SocialResult::Ok();
}

SocialResult SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    calls_.push_back(kSetAdvertiserTrackingEnabled);
    std::string error;
    if (TakeFailure(kSetAdvertiserTrackingEnabled, error)) return SocialResult::Fail(error);
    advertiserTracking_ = enabled;
    return SocialResult::Ok();
}

}  // namespace platform::social
