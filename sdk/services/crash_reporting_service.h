#pragma once
// The crash reporting core service over the crash plugin's static methods. Its calls work
// whether or not the service is initialised; with the plugin missing each call is logged and
// does nothing. Initialize sets the SDK version and the module versions as custom keys.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sdk/services/core_service_events.h"

namespace qxsdk {

class CrashReportingService : public CoreServiceEvents {
public:
    static constexpr const char* kClassName = "Vantrel.Crashes.CrashReportingService";
    static constexpr const char* kPluginClass = "com.velcaro.sdk.firebase.FCrashlytics";
    static constexpr const char* kSdkVersion = "1.29.1 - ZADAZ";

    void Initialize();
    void Deinitialize();

    // The 22 framework modules and the build's facts, in order.
    static std::vector<std::pair<std::string, std::string>> ModuleVersions();

    void SetCustomKey(const std::string& key, const std::string& value);
    void SetCustomKey(const std::string& key, int32_t value);
    void SetCustomKey(const std::string& key, float value);
    void SetCustomKey(const std::string& key, bool value);
    void LogMessage(const std::string& message);
    void SetUserId(const std::string& id);
    // The exception's type and message; an empty message is passed as it is.
    void LogException(const std::string& type, const std::string& message);
    void SetCrashCollectionEnabled(bool enabled);
    void CrashTest();
};

}  // namespace qxsdk
