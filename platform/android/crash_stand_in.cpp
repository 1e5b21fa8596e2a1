/*
 * Registers the crash plugin and the chain from the main looper to the uncaught-exception handler
 * with the bridge, as lambdas that write what they receive into this object's members. Exception
 * and string objects get constructors that keep their text in a field named "message"; Describe
 * reads it back when a throwable is logged or reaches the handler. The recording lambdas hold this
 * object's address, so it has to stay in place for as long as the bridge can call them.
 */
#include "platform/android/crash_stand_in.h"

#include "platform/android/android_bridge.h"
#include "platform/android/android_contract.h"
#include "platform/android/java_args.h"

namespace platform::android {

namespace {

// A java.lang.Error whose message is "boom" gives "java.lang.Error: boom"; with no message, or one
// that is not text, it gives the class name alone. A null throwable gives "null", so logging one
// still leaves an entry.
std::string Describe(const JavaRef& throwable) {
    if (!throwable) return "null";
    std::string text = throwable->className();
    auto it = throwable->fields.find("message");
    if (it != throwable->fields.end()) {
        if (const std::string* m = std::get_if<std::string>(&it->second)) text += ": " + *m;
    }
    return text;
}

}  // namespace

CrashStandIn::CrashStandIn(AndroidBridge& bridge) {
    JavaClassDef def;
    // The value is kept as the variant it came in, so int 3 and text "3" stay distinguishable.
    // Setting a name again appends another entry, and a rejected call records nothing.
    def.statics["setCustomKey"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string* name = TextArg(args, 0);
        if (!name || args.size() != 2) return JavaResult::Threw("setCustomKey(String, value)");
        keys.push_back({*name, args[1]});
        return JavaResult::Ok();
    };
    def.statics["logMessage"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string* m = TextArg(args, 0);
        messages.push_back(m ? *m : std::string());
        return JavaResult::Ok();
    };
    // A null or non-text id is held as empty text, and the call still counts.
    def.statics["setUserId"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string* id = TextArg(args, 0);
        userId_ = id ? *id : std::string();
        ++userIdCalls;
        return JavaResult::Ok();
    };
    def.statics["logException"] = [this](const JavaRef&, const JavaArgs& args) {
        exceptions.push_back(Describe(ObjectArg(args, 0)));
        return JavaResult::Ok();
    };
    def.statics["setCrashlyticsCollectionEnabled"] = [this](const JavaRef&, const JavaArgs& args) {
        // An argument that is no boolean leaves this empty, as before the first call.
        collectionEnabled = BoolArg(args, 0);
        return JavaResult::Ok();
    };
    def.statics["crashTest"] = [this](const JavaRef&, const JavaArgs&) {
        crashes.push_back("crashTest");
        return JavaResult::Ok();
    };
    bridge.RegisterClass(contract::kCrashClass, std::move(def));

    // Looper.getMainLooper().getThread().getUncaughtExceptionHandler().uncaughtException(...)
    JavaClassDef looper;
    // Each step of the chain answers a new object carrying the class name the next step is
    // registered under. The objects hold no state of their own; the last step records into this
    // object.
    looper.statics["getMainLooper"] = [](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(MakeObject(contract::kLooperClass));
    };
    looper.methods["getThread"] = [](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(MakeObject("java.lang.Thread"));
    };
    bridge.RegisterClass(contract::kLooperClass, std::move(looper));
    JavaClassDef thread;
    thread.methods["getUncaughtExceptionHandler"] = [](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(MakeObject("java.lang.Thread$UncaughtExceptionHandler"));
    };
    bridge.RegisterClass("java.lang.Thread", std::move(thread));
    JavaClassDef handler;
    handler.methods["uncaughtException"] = [this](const JavaRef&, const JavaArgs& args) {
        // Argument 0 is the thread; the throwable comes second.
        crashes.push_back(Describe(ObjectArg(args, 1)));
        return JavaResult::Ok();
    };
    bridge.RegisterClass("java.lang.Thread$UncaughtExceptionHandler", std::move(handler));

    // Builds a constructor for either class. The class name is captured as a pointer, so it must
    // point to text that outlives the registration, as a constant does.
    auto messageCtor = [](const char* cls) {
        return [cls](const JavaRef&, const JavaArgs& args) {
            JavaRef o = MakeObject(cls);
            if (const std::string* s = TextArg(args, 0)) {
                o->fields["message"] = *s;
            } else if (JavaRef text = ObjectArg(args, 0)) {
                // Built from another object, the new one takes over that object's message, so an
                // exception made from a string object is described with the string's text.
                auto it = text->fields.find("message");
                if (it != text->fields.end()) o->fields["message"] = it->second;
            }
            return JavaResult::Ok(o);
        };
    };
    JavaClassDef exception;
    exception.constructor = messageCtor(contract::kExceptionClass);
    bridge.RegisterClass(contract::kExceptionClass, std::move(exception));
    JavaClassDef string;
    string.constructor = messageCtor(contract::kStringClass);
    string.methods["toString"] = [](const JavaRef& self, const JavaArgs&) {
        auto it = self->fields.find("message");
        const std::string* s =
            it == self->fields.end() ? nullptr : std::get_if<std::string>(&it->second);
        return JavaResult::Ok(s ? *s : std::string());
    };
    bridge.RegisterClass(contract::kStringClass, std::move(string));
}

}  // namespace platform::android
