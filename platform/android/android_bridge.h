#pragma once
// The bridge to Android classes, as this platform has it: classes are registered by name with
// C++ stand-ins for their static methods, instance methods, static fields and constructors,
// and called by class and method name with typed arguments. Failures come back as values
// (class or method missing, the call threw), never as C++ exceptions. Answers that the real
// plugins give later arrive as SendMessage(objectName, method, text) in a later frame.
//
// One bridge per engine. It records every call with its arguments in memory (never in the
// engine log: the arguments hold tokens and keys), and calls can be scripted to fail. The
// bridge registers the stand-ins of the plugins the SDK uses when it is created.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "platform/android/java_value.h"

namespace platform::android {

class AndroidStandIns;

// `self` is null for static methods and constructors.
using JavaMethod = std::function<JavaResult(const JavaRef& self, const JavaArgs& args)>;

struct JavaClassDef {
    std::map<std::string, JavaMethod> statics;
    std::map<std::string, JavaMethod> methods;
    std::map<std::string, JavaValue> staticFields;
    JavaMethod constructor;  // none: `new` builds a plain object of the class
};

class AndroidBridge : public engine::EngineService {
public:
    explicit AndroidBridge(engine::Engine& engine);
    ~AndroidBridge() override;

    // The current engine's bridge, created with the stand-ins on first use; null without an
    // engine.
    static AndroidBridge* Current();

    void RegisterClass(const std::string& name, JavaClassDef def);
    void RemoveClass(const std::string& name);
    bool HasClass(const std::string& name) const { return classes_.count(name) > 0; }
    JavaClassDef* FindClass(const std::string& name);

    JavaResult CallStatic(const std::string& className, const std::string& method,
                          const JavaArgs& args = {});
    JavaResult Call(const JavaRef& object, const std::string& method, const JavaArgs& args = {});
    JavaResult GetStatic(const std::string& className, const std::string& field);
    JavaResult Get(const JavaRef& object, const std::string& field);
    JavaResult New(const std::string& className, const JavaArgs& args = {});

    // Makes calls of `method` on `className` (static or instance; "<init>" for `new`) fail
    // with `error`; `times` < 0 means until cleared.
    void ScriptFailure(const std::string& className, const std::string& method,
                       JavaError error = JavaError::Threw, int times = -1);
    void ClearScriptedFailures() { failures_.clear(); }

    struct CallRecord {
        std::string className;
        std::string method;     // "<init>" for `new`, "." + name for field reads
        std::string signature;  // method(String,int)
        JavaArgs args;
        bool ok = true;
    };
    const std::vector<CallRecord>& calls() const { return calls_; }
    // Records of this class (and method, when given) in call order.
    std::vector<CallRecord> CallsOf(const std::string& className,
                                    const std::string& method = {}) const;
    int CountCalls(const std::string& className, const std::string& method = {}) const;
    void ClearCalls() { calls_.clear(); }

    AndroidStandIns& standIns() { return *standIns_; }
    engine::Engine& engine() { return engine_; }

private:
    JavaResult Invoke(const std::string& className, const std::string& method, const JavaMethod* fn,
                      const JavaRef& self, const JavaArgs& args, JavaError missing);
    bool TakeScriptedFailure(const std::string& className, const std::string& method,
                             JavaError& error);

    struct Failure {
        std::string className, method;
        JavaError error;
        int times;
    };
    engine::Engine& engine_;
    std::map<std::string, JavaClassDef> classes_;
    std::vector<CallRecord> calls_;
    std::vector<Failure> failures_;
    std::unique_ptr<AndroidStandIns> standIns_;
};

}  // namespace platform::android
