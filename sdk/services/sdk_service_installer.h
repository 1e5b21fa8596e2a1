#pragma once
// Puts the SDK's services in place behind the seams of SdkServices: remote configuration,
// the analytics bridge, the ad analytics and revenue trackers, attribution, crash collection
// and the store, and the components of the SDK's named children. Without it the facade runs
// on the recording defaults. StartFramework also creates the framework's core services of the
// SDK (push messaging, crash reporting) before the framework reports its initialisation, and
// on the first run it asks for the privacy-policy and analytics consent.

#include <optional>

#include "platform/vantrel/consent_service.h"

namespace qxsdk {

struct FrameworkOptions {
    // On the first run (privacy-policy or analytics consent still Unknown in the store) the
    // framework opens a prompt for both; later runs read the stored answers and ask nothing.
    bool askForConsent = true;
    // Who answers the framework's prompts: a scripted user (headless runs), or nobody, so the
    // prompt stays open until a dialog answers it through ConsentService::AnswerOpenPrompt.
    std::optional<Vantrel::Privacy::ConsentService::Script> consentScript;
};

class SdkServiceInstaller {
public:
    static void Install();
    // Install, then the framework with its consent, cross-promotion, push and crash services,
    // and the first run's consent prompt. Nothing happens while the framework is initialised.
    static void StartFramework(const FrameworkOptions& options = {});
    // Forgets the static state of every service (tests build a fresh SDK).
    static void ResetForTests();
};

}  // namespace qxsdk
