#pragma once
// Puts the SDK's services in place behind the seams of SdkServices: remote configuration,
// the analytics bridge, the ad analytics and revenue trackers, attribution, crash collection
// and the store, and the components of the SDK's named children. Without it the facade runs
// on the recording defaults. StartFramework also creates the framework's core services of the
// SDK (push messaging, crash reporting) before the framework reports its initialisation.

namespace qxsdk {

class SdkServiceInstaller {
public:
    static void Install();
    // Install, then the framework with its consent, cross-promotion, push and crash services.
    static void StartFramework();
    // Forgets the static state of every service (tests build a fresh SDK).
    static void ResetForTests();
};

}  // namespace qxsdk
