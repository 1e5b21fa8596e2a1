#pragma once
// Build settings of the publisher SDK that the game scene hands over before the SDK's objects
// start. The tester overlay's access code lives here, not in the SDK: a build can change it
// without touching the SDK, and it is never logged or shown.

namespace content {

class SdkSettings {
public:
    // The tester overlay's access code: corner tokens separated by ";".
    static const char* TesterSequence();
    // Hands the settings to the SDK.
    static void Apply();
};

}  // namespace content
