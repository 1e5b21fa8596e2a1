/*
 * Stores consent per single type in the player preferences and runs prompts as tasks that finish
 * later. AskForConsentAsync puts a prompt into open_; the script, after some frames, or
 * AnswerOpenPrompt takes it out again and hands it to Answer, which saves the statuses and
 * completes the task.
 */
#include "platform/vantrel/consent_service.h"

#include "engine/app/player_prefs.h"
#include "platform/outside/callback_scheduler.h"
#include "platform/vantrel/log.h"

namespace Vantrel::Privacy {

namespace {

// Combined flags are split along this list, whose order is also the order of events and results.
constexpr ConsentType kSingleTypes[] = {ConsentType::PrivacyPolicy, ConsentType::Analytics,
                                        ConsentType::Profiling, ConsentType::AdvertisingIdentifier,
                                        ConsentType::Over16YearsOld};

bool Has(ConsentType types, ConsentType one) {
    return (static_cast<int32_t>(types) & static_cast<int32_t>(one)) != 0;
}

std::string Key(ConsentType type) {
    // The key holds the enum's number, so renumbering ConsentType would detach stored choices.
    return std::string(ConsentService::kKeyPrefix) + std::to_string(static_cast<int32_t>(type));
}

// Counts frames down through the scheduler, then runs `fn`.
void AfterFrames(int frames, std::function<void()> fn) {
    platform::CallbackScheduler* scheduler = platform::CallbackScheduler::Current();
    if (!scheduler) return;
    // A count of 3 takes three NextFrame hops; 0 or less still waits for one.
    if (frames <= 1) {
        scheduler->NextFrame(std::move(fn));
        return;
    }
    scheduler->NextFrame(
        [frames, fn = std::move(fn)]() mutable { AfterFrames(frames - 1, std::move(fn)); });
}

}  // namespace

void ConsentTask::OnComplete(std::function<void(const ConsentTask&)> fn) {
    if (!fn) return;
    if (done_) {
        fn(*this);
    } else {
        waiters_.push_back(std::move(fn));
    }
}

void ConsentTask::Complete(ConsentViewResult result) {
    // The first outcome stands; later calls change nothing.
    if (done_) return;
    result_ = std::move(result);
    Finish();
}

void ConsentTask::Fail(std::string error) {
    if (done_) return;
    error_ = error.empty() ? "failed" : std::move(error);
    Finish();
}

void ConsentTask::Finish() {
    done_ = true;
    // Moved out before the calls, so a waiter may call OnComplete again: done_ is set, and the new
    // callback runs at once without touching this loop.
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto& w : waiters)
        w(*this);
}

ConsentStatus ConsentService::GetConsentStatus(ConsentType type) const {
    const int value = engine::PlayerPrefs::GetInt(Key(type), 0);
    if (value == static_cast<int>(ConsentStatus::Granted)) return ConsentStatus::Granted;
    if (value == static_cast<int>(ConsentStatus::Denied)) return ConsentStatus::Denied;
    // A stored number that matches neither status reads as Unknown.
    return ConsentStatus::Unknown;
}

void ConsentService::SetConsentStatus(ConsentType types, ConsentStatus status) {
    for (ConsentType one : kSingleTypes) {
        if (!Has(types, one)) continue;
        engine::PlayerPrefs::SetInt(Key(one), static_cast<int>(status));
        ConsentStatusChanged.Invoke(one, status);
    }
}

std::shared_ptr<ConsentTask> ConsentService::AskForConsentAsync(ConsentType types) {
    auto task = std::make_shared<ConsentTask>();
    prompts_.push_back(types);
    Log::InfoFormat("Consent prompt opened for {0}", static_cast<int32_t>(types));
    open_.push_back({types, task});
    if (script_ && script_->answer) {
        // Copied, so replacing the script later does not affect this prompt.
        auto answer = script_->answer;
        std::weak_ptr<bool> alive = alive_;
        AfterFrames(script_->frames, [this, alive, task, answer] {
            if (alive.expired()) return;
            for (auto it = open_.begin(); it != open_.end(); ++it) {
                // Searched by task, since AnswerOpenPrompt may have taken the prompt meanwhile;
                // then nothing happens.
                if (it->task == task) {
                    Open open = *it;
                    open_.erase(it);
                    Answer(std::move(open), answer);
                    return;
                }
            }
        });
    }
    return task;
}

bool ConsentService::AnswerOpenPrompt(const std::function<ConsentStatus(ConsentType)>& answer) {
    if (open_.empty() || !answer) return false;
    Open open = open_.front();
    // Oldest first, and removed before answering, so the callback may open new prompts.
    open_.erase(open_.begin());
    Answer(std::move(open), answer);
    return true;
}

void ConsentService::Answer(Open open, const std::function<ConsentStatus(ConsentType)>& answer) {
    ConsentViewResult result;
    result.shown = true;
    for (ConsentType one : kSingleTypes) {
        if (!Has(open.types, one)) continue;
        const ConsentStatus status = answer(one);
        SetConsentStatus(one, status);
        result.statuses.emplace_back(one, status);
    }
    // Comes last, so waiters find the statuses already stored.
    open.task->Complete(std::move(result));
}

}  // namespace Vantrel::Privacy
