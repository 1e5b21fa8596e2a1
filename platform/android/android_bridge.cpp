#include "platform/android/android_bridge.h"

#include <algorithm>
#include <exception>

#include "platform/android/android_stand_ins.h"

namespace platform::android {

AndroidBridge::AndroidBridge(engine::Engine& engine) : engine_(engine) {
    standIns_ = std::make_unique<AndroidStandIns>(*this);
}

AndroidBridge::~AndroidBridge() = default;

AndroidBridge* AndroidBridge::Current() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->GetOrAddService<AndroidBridge>(*e) : nullptr;
}

void AndroidBridge::RegisterClass(const std::string& name, JavaClassDef def) {
    classes_[name] = std::move(def);
}

void AndroidBridge::RemoveClass(const std::string& name) {
    classes_.erase(name);
}

JavaClassDef* AndroidBridge::FindClass(const std::string& name) {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

void AndroidBridge::ScriptFailure(const std::string& className, const std::string& method,
                                  JavaError error, int times) {
    failures_.push_back({className, method, error, times});
}

bool AndroidBridge::TakeScriptedFailure(const std::string& className, const std::string& method,
                                        JavaError& error) {
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (it->className != className || it->method != method) continue;
        error = it->error;
        if (it->times > 0 && --it->times == 0) failures_.erase(it);
        return true;
    }
    return false;
}

JavaResult AndroidBridge::Invoke(const std::string& className, const std::string& method,
                                 const JavaMethod* fn, const JavaRef& self, const JavaArgs& args,
                                 JavaError missing) {
    CallRecord record{className, method, JavaSignature(method, args), args, true};
    JavaResult result;
    JavaError scripted = JavaError::None;
    if (TakeScriptedFailure(className, method, scripted)) {
        result = JavaResult::Fail(scripted, "scripted failure");
    } else if (!fn || !*fn) {
        result = JavaResult::Fail(missing, "no " + method + " on " + className);
    } else {
        try {
            result = (*fn)(self, args);
        } catch (const std::exception& e) {
            result = JavaResult::Threw(e.what());
        } catch (...) {
            result = JavaResult::Threw("unknown exception");
        }
    }
    record.ok = result.ok();
    calls_.push_back(std::move(record));
    return result;
}

JavaResult AndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                     const JavaArgs& args) {
    JavaClassDef* def = FindClass(className);
    if (!def) {
        return Invoke(className, method, nullptr, nullptr, args, JavaError::ClassNotFound);
    }
    auto it = def->statics.find(method);
    return Invoke(className, method, it == def->statics.end() ? nullptr : &it->second, nullptr,
                  args, JavaError::MethodNotFound);
}

JavaResult AndroidBridge::Call(const JavaRef& object, const std::string& method,
                               const JavaArgs& args) {
    if (!object) {
        return Invoke("null", method, nullptr, nullptr, args, JavaError::Threw);
    }
    JavaClassDef* def = FindClass(object->className());
    const JavaMethod* fn = nullptr;
    if (def) {
        auto it = def->methods.find(method);
        if (it != def->methods.end()) fn = &it->second;
    }
    return Invoke(object->className(), method, fn, object, args,
                  def ? JavaError::MethodNotFound : JavaError::ClassNotFound);
}

JavaResult AndroidBridge::GetStatic(const std::string& className, const std::string& field) {
    JavaClassDef* def = FindClass(className);
    const std::string name = "." + field;
    JavaError scripted = JavaError::None;
    JavaResult result;
    if (TakeScriptedFailure(className, name, scripted)) {
        result = JavaResult::Fail(scripted, "scripted failure");
    } else if (!def) {
        result = JavaResult::Fail(JavaError::ClassNotFound, "no class " + className);
    } else if (auto it = def->staticFields.find(field); it != def->staticFields.end()) {
        result = JavaResult::Ok(it->second);
    } else {
        result = JavaResult::Fail(JavaError::FieldNotFound, "no field " + field);
    }
    calls_.push_back({className, name, name, {}, result.ok()});
    return result;
}

JavaResult AndroidBridge::Get(const JavaRef& object, const std::string& field) {
    if (!object) return JavaResult::Threw("field read on null");
    auto it = object->fields.find(field);
    if (it == object->fields.end()) {
        return JavaResult::Fail(JavaError::FieldNotFound, "no field " + field);
    }
    return JavaResult::Ok(it->second);
}

JavaResult AndroidBridge::New(const std::string& className, const JavaArgs& args) {
    JavaClassDef* def = FindClass(className);
    if (!def) return Invoke(className, "<init>", nullptr, nullptr, args, JavaError::ClassNotFound);
    if (!def->constructor) {
        const JavaMethod plain = [className](const JavaRef&, const JavaArgs&) {
            return JavaResult::Ok(MakeObject(className));
        };
        return Invoke(className, "<init>", &plain, nullptr, args, JavaError::MethodNotFound);
    }
    return Invoke(className, "<init>", &def->constructor, nullptr, args, JavaError::MethodNotFound);
}

std::vector<AndroidBridge::CallRecord> AndroidBridge::CallsOf(const std::string& className,
                                                              const std::string& method) const {
    std::vector<CallRecord> out;
    for (const CallRecord& c : calls_) {
        if (c.className == className && (method.empty() || c.method == method)) out.push_back(c);
    }
    return out;
}

int AndroidBridge::CountCalls(const std::string& className, const std::string& method) const {
    return static_cast<int>(CallsOf(className, method).size());
}

}  // namespace platform::android
