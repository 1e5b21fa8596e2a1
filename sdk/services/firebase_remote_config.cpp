#include "sdk/services/firebase_remote_config.h"

#include "platform/json/json_reader.h"
#include "sdk/android/android_native_utils.h"
#include "sdk/facade/sdk_log.h"

namespace qxsdk {

using platform::android::JavaRef;
using platform::android::JavaResult;

namespace {

std::string TextForm(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return platform::DumpJson(v);
}

bool NoInstance(const char* what) {
    if (FirebaseRemoteConfig::Current()) return false;
    SdkLog::Warning(std::string("FirebaseRemoteConfig::") + what +
                    ": no remote configuration object");
    return true;
}

}  // namespace

void FirebaseRemoteConfig::Awake() {
    instance_ = this;
    RegisterMessage("OnInitializeSucceeded", [](const std::string&) {
        FirebaseRemoteConfigInitializedSuccessfulEvent.Invoke();
    });
    RegisterMessage("ConfigInitialized", [](const std::string&) {
        FirebaseRemoteConfigInitializedSuccessfulEvent.Invoke();
    });
    RegisterMessage("OnInitializeFailed", [this](const std::string&) { MarkFetchFailed(); });
    RegisterMessage("OnFetchFailed", [this](const std::string&) { MarkFetchFailed(); });
    RegisterMessage("ConfigLoadFailed", [this](const std::string&) { MarkFetchFailed(); });
    RegisterMessage("OnFetchSucceeded", [this](const std::string&) { ReadFetchedConfigs(); });
    RegisterMessage("OnForceFetchSucceeded",
                    [this](const std::string&) { ReadForceFetchedConfigs(); });
    RegisterMessage("ConfigJsonReceiver", [this](const std::string& t) { ConfigJsonReceiver(t); });
}

void FirebaseRemoteConfig::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void FirebaseRemoteConfig::Initialize() {
    initialized_ = true;
    if (NoInstance("Initialize")) return;
    instance_->StartPlugin(kMinimumFetchInterval);
}

void FirebaseRemoteConfig::TestMode() {
    if (NoInstance("TestMode")) return;
    instance_->StartPlugin(0);
}

void FirebaseRemoteConfig::FetchFirebaseRemoteConfig() {
    if (NoInstance("FetchFirebaseRemoteConfig")) return;
    instance_->RequestFetch();
}

std::string FirebaseRemoteConfig::GetValueForKey(const std::string& key) {
    FirebaseRemoteConfig* self = instance_.get();
    if (!self) return {};
    auto it = self->table_.find(key);
    return it == self->table_.end() ? std::string() : it->second;
}

void FirebaseRemoteConfig::StartPlugin(int interval) {
    if (AndroidNativeUtils::IsHmsOnly()) return;
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge || !bridge->HasClass(kPluginClass)) {
        SdkLog::Error("Firebase Remote Config failed to load {0} class", {kPluginClass});
        MarkFetchFailed();
        return;
    }
    const JavaResult instance = bridge->CallStatic(kPluginClass, "getInstance");
    if (AndroidNativeUtils::Failed(instance, "Remote config getInstance") || !instance.object()) {
        MarkFetchFailed();
        return;
    }
    plugin_ = instance.object();
    if (AndroidNativeUtils::Failed(bridge->Call(plugin_, "initialize", {int32_t{interval}}),
                                   "Remote config initialize")) {
        MarkFetchFailed();
    }
}

void FirebaseRemoteConfig::RequestFetch() {
    if (AndroidNativeUtils::IsHmsOnly() || !plugin_) return;
    if (auto* bridge = AndroidNativeUtils::Bridge()) {
        if (AndroidNativeUtils::Failed(bridge->Call(plugin_, "fetch"), "Remote config fetch")) {
            MarkFetchFailed();
        }
    }
}

std::optional<FirebaseRemoteConfig::Table> FirebaseRemoteConfig::ParseConfigJson(
    std::string_view json) {
    const std::optional<nlohmann::json> doc = platform::ParseJson(json, "remote configuration");
    if (!doc || !doc->is_object()) return std::nullopt;
    Table table;
    for (auto it = doc->begin(); it != doc->end(); ++it)
        table[it.key()] = TextForm(it.value());
    return table;
}

void FirebaseRemoteConfig::ConfigJsonReceiver(const std::string& json) {
    if (json.empty()) {
        MarkFetched();
        return;
    }
    std::optional<Table> parsed = ParseConfigJson(json);
    if (!parsed) {
        SdkLog::Warning(
            "Remote configuration answer is not a JSON object; keeping the last values");
        MarkFetchFailed();
        return;
    }
    table_ = std::move(*parsed);
    MarkFetched();
}

void FirebaseRemoteConfig::ReadConfigs(bool force) {
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge || !plugin_) {
        MarkFetchFailed();
        return;
    }
    auto fail = [this](const std::string& why) {
        SdkLog::Warning("Remote configuration list unreadable (" + why +
                        "); keeping the last values");
        MarkFetchFailed();
    };
    const JavaResult list = bridge->Call(plugin_, "getRemoteConfigs");
    if (!list.object()) return fail(list.ok() ? "no list" : list.message);
    const JavaResult size = bridge->Call(list.object(), "size");
    if (!size.int32() || *size.int32() < 0) return fail("bad size");
    Table table;
    for (int32_t i = 0; i < *size.int32(); ++i) {
        const JavaResult element = bridge->Call(list.object(), "get", {i});
        if (!element.object()) return fail(element.ok() ? "null element" : element.message);
        const JavaResult key = bridge->Get(element.object(), "key");
        if (!key.text()) continue;  // an entry without a key says nothing
        const JavaResult value = bridge->Get(element.object(), "value");
        if (!table.emplace(*key.text(), value.text().value_or("")).second) {
            return fail("duplicate key");
        }
    }
    table_ = std::move(table);
    force ? MarkForceFetched() : MarkFetched();
}

void FirebaseRemoteConfig::MarkFetched() {
    ready_ = true;
    fetched_ = true;
    FirebaseRemoteConfigFetchedSuccessfulEvent.Invoke();
}

void FirebaseRemoteConfig::MarkForceFetched() {
    ready_ = true;
    fetched_ = true;
    FirebaseRemoteConfigForceFetchedSuccessfulEvent.Invoke();
}

void FirebaseRemoteConfig::MarkFetchFailed() {
    fetched_ = true;
    FirebaseRemoteConfigFetchedFailEvent.Invoke();
}

void FirebaseRemoteConfig::ResetForTests() {
    instance_ = nullptr;
    ready_ = fetched_ = initialized_ = false;
    for (engine::Event<>* e :
         {&FirebaseRemoteConfigInitializedSuccessfulEvent,
          &FirebaseRemoteConfigInitializedFailEvent, &FirebaseRemoteConfigFetchedSuccessfulEvent,
          &FirebaseRemoteConfigFetchedFailEvent,
          &FirebaseRemoteConfigForceFetchedSuccessfulEvent}) {
        e->Clear();
    }
}

}  // namespace qxsdk
