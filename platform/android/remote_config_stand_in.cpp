/*
 * Plays the Java side of a remote configuration plugin: calls come in through handlers registered
 * with the bridge, and outcomes go back as engine messages to one named object. The constructor
 * reads the packaged defaults and registers three classes: the plugin, the list it returns and the
 * list's values. A fetch looks for a file in the data folder first; without one it only reports
 * success, and the caller then reads the defaults through the list. The public outcome and delay
 * fields are read at each call, so changing them affects the next one.
 */
#include "platform/android/remote_config_stand_in.h"

#include "engine/app/application.h"
#include "engine/app/files.h"
#include "engine/app/resources.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_contract.h"
#include "platform/android/java_args.h"
#include "platform/json/json_reader.h"
#include "platform/outside/callback_scheduler.h"

namespace platform::android {

namespace {
constexpr const char* kListClass = "java.util.ArrayList";
constexpr const char* kValueClass = "com.velcaro.sdk.firebaseremoteconfig.RemoteConfigValue";
}  // namespace

RemoteConfigStandIn::RemoteConfigStandIn(AndroidBridge& bridge) : bridge_(bridge) {
    // The desktop's answer: the packaged values, when they are there (every value as text).
    if (const auto text = engine::Resources::LoadText(kDefaultsAsset)) {
        // A missing asset, or text that isn't a JSON object, leaves the defaults empty instead of
        // failing.
        if (const auto doc = ParseJson(*text, kDefaultsAsset); doc && doc->is_object()) {
            for (auto it = doc->begin(); it != doc->end(); ++it) {
                // Strings are taken without their quotes and other values as JSON text, so the
                // number 5 becomes "5" and true becomes "true".
                defaults.emplace_back(it.key(),
                                      it->is_string() ? it->get<std::string>() : DumpJson(*it));
            }
        }
    }
    JavaClassDef def;
    def.statics["getInstance"] = [](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(MakeObject(contract::kRemoteConfigClass));
    };
    def.methods["initialize"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::optional<int32_t> interval = IntArg(args, 0);
        // Thrown before anything is recorded, so initializeArguments holds only calls that had an
        // int.
        if (!interval) return JavaResult::Threw("initialize needs an int");
        initializeArguments.push_back(*interval);
        // Silent matches neither test: the argument is recorded and no message follows.
        if (initOutcome == Outcome::Succeed) Answer(0, "OnInitializeSucceeded");
        if (initOutcome == Outcome::Fail) Answer(0, "OnInitializeFailed");
        return JavaResult::Ok();
    };
    def.methods["fetch"] = [this](const JavaRef&, const JavaArgs&) {
        ++fetchCalls;
        if (fetchOutcome == Outcome::Fail) {
            Answer(fetchDelay, "OnFetchFailed");
        } else if (fetchOutcome == Outcome::Succeed) {
            // Looked up at each fetch, so a file added or removed between two fetches changes the
            // next answer.
            const std::filesystem::path path = file();
            std::error_code ec;
            // The error_code form doesn't throw; a path that can't be examined counts as no file.
            if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
                Answer(fetchDelay, "ConfigJsonReceiver",
                       engine::files::ReadText(path).value_or(""));
            } else {
                Answer(fetchDelay, "OnFetchSucceeded");
            }
        }
        return JavaResult::Ok();
    };
    def.methods["getRemoteConfigs"] = [this](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(MakeList());
    };
    bridge.RegisterClass(contract::kRemoteConfigClass, std::move(def));

    JavaClassDef list;
    // Both list handlers work on self alone and capture nothing, so one registration serves every
    // list made here.
    list.methods["size"] = [](const JavaRef& self, const JavaArgs&) {
        return JavaResult::Ok(static_cast<int32_t>(self->elements.size()));
    };
    list.methods["get"] = [](const JavaRef& self, const JavaArgs& args) {
        const std::optional<int32_t> i = IntArg(args, 0);
        // With 3 elements, indexes 0 to 2 are answered; -1, 3 or a missing argument throws.
        if (!i || *i < 0 || static_cast<size_t>(*i) >= self->elements.size()) {
            return JavaResult::Threw("IndexOutOfBoundsException");
        }
        return JavaResult::Ok(self->elements[static_cast<size_t>(*i)]);
    };
    bridge.RegisterClass(kListClass, std::move(list));
    bridge.RegisterClass(kValueClass, {});
}

std::filesystem::path RemoteConfigStandIn::file() const {
    // An empty folder gives an empty path, which fetch treats as no file. Joining it anyway would
    // look for the file in the working directory.
    const std::string& folder = engine::Application::persistentDataPath();
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder) / kFileName;
}

// Builds a fresh list from the defaults as they stand, so an earlier list doesn't follow later
// edits.
JavaRef RemoteConfigStandIn::MakeList() const {
    JavaRef list = MakeObject(kListClass);
    for (const auto& [key, value] : defaults) {
        JavaRef element = MakeObject(kValueClass);
        element->fields["key"] = key;
        element->fields["value"] = value;
        list->elements.emplace_back(std::move(element));
    }
    return list;
}

void RemoteConfigStandIn::Answer(float delay, std::string method, std::string text) {
    // The callback holds the engine pointer rather than this, so a waiting message needs the
    // engine alive but not this object.
    engine::Engine* engine = &bridge_.engine();
    auto send = [engine, method = std::move(method), text = std::move(text)] {
        engine->SendMessage(kObjectName, method, text);
    };
    if (CallbackScheduler* s = CallbackScheduler::Current()) {
        s->After(delay, std::move(send));
    } else {
        // Without a scheduler the delay is ignored and the message is sent within the call itself.
        send();
    }
}

}  // namespace platform::android
