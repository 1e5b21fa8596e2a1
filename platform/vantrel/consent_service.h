#pragma once
// The framework's consent service: the user's answers per consent type, kept in the key-value
// store, a prompt that asks for one or more types, and an event for every stored answer.
// A prompt is answered by a script (a test, or a headless run, says what the user answers and
// after how many frames) or through AnswerOpenPrompt (the window's dialog); until then it stays
// open.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace Vantrel::Privacy {

enum class ConsentType : int32_t {
    None = 0,
    PrivacyPolicy = 1,
    Analytics = 2,
    Profiling = 4,
    AdvertisingIdentifier = 8,
    Over16YearsOld = 16,
    All = 31,
};
constexpr ConsentType operator|(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

enum class ConsentStatus : int32_t { Unknown = 0, Granted = 1, Denied = 2 };

// What a prompt ended with: whether it was shown, and the status stored for each asked type.
struct ConsentViewResult {
    bool shown = false;
    std::vector<std::pair<ConsentType, ConsentStatus>> statuses;
};

// A prompt's completion: done once the user answered, or failed.
class ConsentTask {
public:
    bool done() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const ConsentViewResult& result() const { return result_; }
    // Runs at once when already done, else when it completes.
    void OnComplete(std::function<void(const ConsentTask&)> fn);

    void Complete(ConsentViewResult result);
    void Fail(std::string error);

private:
    void Finish();
    bool done_ = false;
    std::string error_;
    ConsentViewResult result_;
    std::vector<std::function<void(const ConsentTask&)>> waiters_;
};

class IConsentService {
public:
    virtual ~IConsentService() = default;
    virtual ConsentStatus GetConsentStatus(ConsentType type) const = 0;
    virtual std::shared_ptr<ConsentTask> AskForConsentAsync(ConsentType types) = 0;
    engine::Event<ConsentType, ConsentStatus> ConsentStatusChanged;
};

class ConsentService : public IConsentService {
public:
    static constexpr const char* kKeyPrefix = "Vantrel.Privacy.Consent_";

    ConsentStatus GetConsentStatus(ConsentType type) const override;
    std::shared_ptr<ConsentTask> AskForConsentAsync(ConsentType types) override;

    // Stores an answer for each single type in `types` (privacy first) and raises
    // ConsentStatusChanged for each.
    void SetConsentStatus(ConsentType types, ConsentStatus status);

    // The scripted user: every prompt is answered `frames` frames after it opens, granting or
    // denying each asked type as `answer` says. Without one prompts stay open.
    struct Script {
        int frames = 1;
        std::function<ConsentStatus(ConsentType)> answer;
    };
    void SetScript(std::optional<Script> script) { script_ = std::move(script); }
    // Prompts opened so far, with the types asked.
    const std::vector<ConsentType>& prompts() const { return prompts_; }
    // Answers the oldest open prompt now (a click on the desktop dialog, or a test).
    bool AnswerOpenPrompt(const std::function<ConsentStatus(ConsentType)>& answer);
    // Whether a prompt waits for its answer (the dialog shows while one does).
    bool promptOpen() const { return !open_.empty(); }

private:
    struct Open {
        ConsentType types;
        std::shared_ptr<ConsentTask> task;
    };
    void Answer(Open open, const std::function<ConsentStatus(ConsentType)>& answer);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // scheduled answers check it
    std::optional<Script> script_;
    std::vector<ConsentType> prompts_;
    std::vector<Open> open_;
};

}  // namespace Vantrel::Privacy
