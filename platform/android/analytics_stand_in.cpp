#include "platform/android/analytics_stand_in.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "engine/app/application.h"
#include "engine/app/files.h"
#include "engine/core/log.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_contract.h"
#include "platform/android/java_args.h"
#include "platform/json/json_reader.h"

namespace platform::android {

namespace {

std::string Quoted(const std::string& text) {
    return DumpJson(nlohmann::json(text));
}

template <class T>
std::string Number(T value) {
    if (!std::isfinite(value)) return "null";  // JSON has no NaN or infinity
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string ValueText(const JavaValue& v) {
    if (const std::string* s = std::get_if<std::string>(&v)) return Quoted(*s);
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const int32_t* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (const int64_t* l = std::get_if<int64_t>(&v)) return std::to_string(*l);
    if (const float* f = std::get_if<float>(&v)) return Number(*f);
    if (const double* d = std::get_if<double>(&v)) return Number(*d);
    return "null";
}

}  // namespace

std::string AnalyticsStandIn::EventLine(const std::string& name, const JavaRef* bundle) {
    std::string line = "{\"event\":" + Quoted(name);
    if (bundle && *bundle) {
        line += ",\"params\":{";
        bool first = true;
        for (const auto& [key, value] : (*bundle)->entries) {
            if (!first) line += ",";
            first = false;
            line += Quoted(key) + ":" + ValueText(value);
        }
        line += "}";
    }
    return line + "}";
}

AnalyticsStandIn::AnalyticsStandIn(AndroidBridge& bridge) : bridge_(bridge) {
    JavaClassDef def;
    def.statics["logEvent"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string* name = TextArg(args, 0);
        if (!name) return JavaResult::Threw("logEvent needs a name");
        const JavaRef bundle = ObjectArg(args, 1);
        Append(EventLine(*name, args.size() > 1 ? &bundle : nullptr));
        return JavaResult::Ok();
    };
    def.statics["setUserProperty"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string* n = TextArg(args, 0);
        const std::string* v = TextArg(args, 1);
        if (!n || !v) return JavaResult::Threw("setUserProperty needs two texts");
        Append("{\"user_property\":" + Quoted(*n) + ",\"value\":" + Quoted(*v) + "}");
        return JavaResult::Ok();
    };
    def.statics["setConsent"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::optional<bool> b = BoolArg(args, 0);
        if (!b) return JavaResult::Threw("setConsent needs a bool");
        Append(std::string("{\"consent\":") + (*b ? "true" : "false") + "}");
        return JavaResult::Ok();
    };
    def.statics["getAppInstanceId"] = [this](const JavaRef&, const JavaArgs&) {
        if (answerRequests) {
            bridge_.engine().SendMessage("FirebaseManager", "AppInstanceIdReceived", appInstanceId);
        }
        return JavaResult::Ok();
    };
    def.statics["getFirebaseInstallationAuthToken"] = [this](const JavaRef&, const JavaArgs&) {
        if (answerRequests) {
            bridge_.engine().SendMessage("FirebaseManager", "FirebaseInstallationAuthTokenReceived",
                                         authToken_);
        }
        return JavaResult::Ok();
    };
    bridge.RegisterClass(contract::kAnalyticsClass, std::move(def));
}

std::filesystem::path AnalyticsStandIn::file() const {
    return std::filesystem::path(engine::Application::persistentDataPath()) / kFileName;
}

void AnalyticsStandIn::Append(const std::string& line) {
    lines_.push_back(line);
    const std::filesystem::path path = file();
    if (path.parent_path().empty() || !engine::files::CreateFolders(path.parent_path())) return;
    RotateBefore(path, line.size() + 1);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    if (!out) engine::Debug::LogWarning("Analytics: cannot append to " + path.string());
}

void AnalyticsStandIn::RotateBefore(const std::filesystem::path& path, size_t lineBytes) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size + lineBytes <= rotateBytes) return;
    // One rename both moves the full file aside and drops the older one.
    std::filesystem::rename(path, path.parent_path() / kOlderFileName, ec);
    if (ec && !rotateWarned_) {
        rotateWarned_ = true;
        engine::Debug::LogWarning("Analytics: cannot move " + path.string() + " aside (" +
                                  ec.message() + "); it goes on growing");
    }
}

}  // namespace platform::android
