#include "sdk/services/crash_reporting_service.h"

#include "engine/app/application.h"
#include "platform/android/android_contract.h"
#include "sdk/android/android_native_utils.h"
#include "sdk/facade/sdk_log.h"

namespace qxsdk {

namespace contract = platform::android::contract;
using platform::android::JavaArgs;

namespace {

void Call(const std::string& method, const JavaArgs& args) {
    if (auto* bridge = AndroidNativeUtils::Bridge()) {
        AndroidNativeUtils::Failed(
            bridge->CallStatic(CrashReportingService::kPluginClass, method, args),
            "Crash reporting " + method);
    }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> CrashReportingService::ModuleVersions() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const char* name : contract::kModuleNames)
        out.emplace_back(name, contract::kModuleVersion);
    out.emplace_back("Bundle Version", engine::Application::version());
    out.emplace_back("Product Name", engine::Application::productName());
    out.emplace_back("Application Identifier", engine::Application::identifier());
    return out;
}

void CrashReportingService::Initialize() {
    SdkLog::Info("{0}::Initialize", {kClassName});
    if (IsInitialized) {
        SdkLog::Info("Cannot initialize service of type '{0}'. It's already initialized.",
                     {kClassName});
        return;
    }
    WillInitialize.Invoke();
    IsInitialized = true;
    InitializationSucceeded.Invoke();
    SetCustomKey("QXSDK Version", std::string(kSdkVersion));
    for (const auto& [name, version] : ModuleVersions())
        SetCustomKey(name, version);
}

void CrashReportingService::Deinitialize() {
    SdkLog::Info("{0}::Deinitialize", {kClassName});
    if (!IsInitialized) {
        SdkLog::Info("Cannot deinitialize service of type '{0}'. It is not initialized.",
                     {kClassName});
    } else {
        WillDeinitialize.Invoke();
        IsInitialized = false;
    }
    Deinitialized.Invoke();
}

void CrashReportingService::SetCustomKey(const std::string& key, const std::string& value) {
    Call("setCustomKey", {key, value});
}
void CrashReportingService::SetCustomKey(const std::string& key, int32_t value) {
    Call("setCustomKey", {key, value});
}
void CrashReportingService::SetCustomKey(const std::string& key, float value) {
    Call("setCustomKey", {key, value});
}
void CrashReportingService::SetCustomKey(const std::string& key, bool value) {
    Call("setCustomKey", {key, value});
}
void CrashReportingService::LogMessage(const std::string& message) {
    Call("logMessage", {message});
}
void CrashReportingService::SetUserId(const std::string& id) {
    Call("setUserId", {id});
}

void CrashReportingService::LogException(const std::string& type, const std::string& message) {
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge) return;
    const auto exception = bridge->New(contract::kExceptionClass, {type + ": " + message});
    if (AndroidNativeUtils::Failed(exception, "Crash reporting exception")) return;
    Call("logException", {exception.value});
}

void CrashReportingService::SetCrashCollectionEnabled(bool enabled) {
    Call("setCrashlyticsCollectionEnabled", {enabled});
}

void CrashReportingService::CrashTest() {
    Call("crashTest", {});
}

}  // namespace qxsdk
