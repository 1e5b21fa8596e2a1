#include "sdk/services/push_messaging_service.h"

#include "platform/android/android_contract.h"
#include "platform/json/json_reader.h"
#include "sdk/android/android_native_utils.h"
#include "sdk/android/native_proxy_utility.h"
#include "sdk/facade/sdk_log.h"

namespace qxsdk {

namespace contract = platform::android::contract;
using platform::android::JavaNull;
using platform::android::JavaRef;
using platform::android::JavaResult;

void AndroidFirebaseMessagingComponent::Awake() {
    RegisterMessage("OnTokenFetchSucceeded", [this](const std::string& t) {
        SdkLog::Info("AndroidFirebaseMessagingComponent::OnTokenFetchSucceeded");
        if (Service) Service->OnTokenFetchSucceeded(t);
    });
    RegisterMessage("OnTokenFetchFailed", [this](const std::string& t) {
        SdkLog::Info("AndroidFirebaseMessagingComponent::OnTokenFetchFailed");
        if (Service) Service->OnTokenFetchFailed(t);
    });
    RegisterMessage("OnMessageReceived", [this](const std::string& json) {
        SdkLog::Info("Message JSON:\n{0}", {json});
        if (Service) Service->OnMessageReceived(json);
    });
}

void AndroidFirebaseMessagingComponent::OnDestroy() {
    Service = nullptr;
}

PushMessagingService::~PushMessagingService() {
    if (auto* proxy = NativeProxyUtility::GetNativeProxy<AndroidFirebaseMessagingComponent>(
            proxyObjectName_)) {
        proxy->Service = nullptr;
    }
}

void PushMessagingService::Initialize() {
    SdkLog::Info("{0}::Initialize", {kClassName});
    if (IsInitialized) {
        SdkLog::Info("Cannot initialize service of type '{0}'. It's already initialized.",
                     {kClassName});
        return;
    }
    WillInitialize.Invoke();
    if (!AndroidNativeUtils::IsHmsOnly()) {
        auto* bridge = AndroidNativeUtils::Bridge();
        const JavaResult field =
            bridge ? bridge->GetStatic(pluginClass, contract::kPushProxyField)
                   : JavaResult::Fail(platform::android::JavaError::ClassNotFound, "no bridge");
        if (!field.text() || field.text()->empty()) {
            SdkLog::Warning("Push messaging plugin is not available (" + field.message +
                            "); push messages are off");
        } else {
            proxyObjectName_ = *field.text();
            auto* proxy =
                NativeProxyUtility::GetOrAddNativeProxy<AndroidFirebaseMessagingComponent>(
                    proxyObjectName_);
            if (proxy) proxy->Service = this;
            AndroidNativeUtils::Failed(bridge->CallStatic(pluginClass, "fetchToken"),
                                       "Push fetchToken");
        }
    }
    IsInitialized = true;
    InitializationSucceeded.Invoke();
}

void PushMessagingService::Deinitialize() {
    SdkLog::Info("{0}::Deinitialize", {kClassName});
    if (!IsInitialized) {
        SdkLog::Info("Cannot deinitialize service of type '{0}'. It is not initialized.",
                     {kClassName});
    } else {
        WillDeinitialize.Invoke();
        if (!proxyObjectName_.empty()) {
            NativeProxyUtility::RemoveNativeProxy<AndroidFirebaseMessagingComponent>(
                proxyObjectName_);
        }
        IsInitialized = false;
    }
    Deinitialized.Invoke();
}

std::map<std::string, std::string> PushMessagingService::GetData() {
    SdkLog::Info("{0}::GetData", {kClassName});
    return messageData_;
}

void PushMessagingService::ClearNotifications() {
    SdkLog::Info("{0}::ClearNotifications", {kClassName});
    if (auto* bridge = AndroidNativeUtils::Bridge()) {
        AndroidNativeUtils::Failed(bridge->CallStatic(pluginClass, "clearNotifications"),
                                   "Push clearNotifications");
    }
}

void PushMessagingService::OnTokenFetchSucceeded(const std::string& token) {
    if (!IsInitialized) {
        IsInitialized = true;
        InitializationSucceeded.Invoke();
    }
    token_ = token;
    TokenReceived.Invoke(token);
}

void PushMessagingService::OnTokenFetchFailed(const std::string& /*text*/) {
    if (!IsInitialized) InitializationFailed.Invoke();
}

std::optional<std::map<std::string, std::string>> PushMessagingService::ParseMessageData(
    std::string_view json, bool* isObject) {
    const auto doc = platform::ParseJson(json, "push message");
    if (isObject) *isObject = doc && doc->is_object();
    if (!doc || !doc->is_object()) return std::nullopt;
    const auto it = doc->find("data");
    if (it == doc->end() || !it->is_object()) return std::nullopt;
    std::map<std::string, std::string> data;
    for (auto m = it->begin(); m != it->end(); ++m) {
        data[m.key()] = m->is_string() ? m->get<std::string>() : platform::DumpJson(*m);
    }
    return data;
}

void PushMessagingService::OnMessageReceived(const std::string& json) {
    messageData_.clear();
    bool isObject = false;
    const auto data = ParseMessageData(json, &isObject);
    if (!isObject) SdkLog::Warning("Push message is not a JSON object; ignored");
    // A message without a "data" object carries nothing for the game; an empty one still
    // announces a message.
    if (!data) return;
    messageData_ = *data;
    for (const auto& [k, v] : messageData_)
        SdkLog::Info("Notification data {0} = {1}", {k, v});
    MessageReceived.Invoke();
}

void PushMessagingService::ProcessIntentExtras() {
    SdkLog::Info("{0}::ProcessIntentExtras", {kClassName});
    // Only the message that launched the app counts: without one there is no data.
    messageData_.clear();
    auto* bridge = AndroidNativeUtils::Bridge();
    JavaRef activity = bridge ? AndroidNativeUtils::CurrentActivity() : nullptr;
    const JavaResult extras =
        activity ? bridge->Call(activity, "getIntentExtras") : JavaResult::Ok(JavaNull{});
    if (!extras.object()) {
        SdkLog::Info("Intent extras null");
        return;
    }
    const JavaRef bundle = extras.object();
    const JavaResult size = bridge->Call(bundle, "size");
    if (const std::optional<int32_t> n = size.int32()) {
        SdkLog::Info("Intent extras size: {0}", {*n});
        if (*n == 0) return;
    } else {
        // An unreadable size leaves the key set to decide.
        SdkLog::Warning("Intent extras size could not be read; reading the keys");
    }
    const JavaResult keySet = bridge->Call(bundle, "keySet");
    const JavaResult keys =
        keySet.object() ? bridge->Call(keySet.object(), "toArray") : JavaResult::Ok();
    if (!keys.object()) return;
    const int32_t count = static_cast<int32_t>(keys.object()->elements.size());
    std::map<std::string, std::string> data;
    std::string messageId;
    for (int32_t i = 0; i < count; ++i) {
        const JavaResult key = bridge->CallStatic(contract::kArrayClass, "get", {keys.value, i});
        if (!key.text()) continue;
        // A value that cannot be read as text reads as empty text; the walk goes on.
        std::string text;
        const JavaResult value = bridge->Call(bundle, "get", {*key.text()});
        if (value.object()) {
            text = bridge->Call(value.object(), "toString").text().value_or("");
        } else if (value.text()) {
            text = *value.text();
        }
        SdkLog::Info("Intent extras {0} = {1}", {*key.text(), text});
        if (*key.text() == messageIdKey) messageId = text;
        if (key.text()->rfind("velcaro.", 0) == 0) data[*key.text()] = text;
    }
    if (messageId.empty()) return;
    SdkLog::Info("Intent extras contain message, storing data");
    messageData_ = data;
    if (seenMessageIds_.insert(messageId).second) {
        SdkLog::Info("Intent extras contain new message, sending event");
        MessageReceived.Invoke();
    }
}

}  // namespace qxsdk
