/*
 * Implements the objects and results that cross the bridge: objects count themselves while alive,
 * and results carry either a value or an error with its reason. The typed readers check for
 * failure first and then for the exact alternative, so a caller can chain them without testing
 * ok() itself.
 */
#include "platform/android/java_value.h"

#include <atomic>

namespace platform::android {

namespace {
// One count for the whole process; atomic, because the last handle may be dropped on another
// thread.
std::atomic<int> liveObjects{0};
}

JavaObject::JavaObject(std::string className) : className_(std::move(className)) {
    ++liveObjects;
}

JavaObject::~JavaObject() {
    --liveObjects;
}

int JavaObject::live() {
    return liveObjects.load();
}

JavaRef MakeObject(std::string className) {
    return std::make_shared<JavaObject>(std::move(className));
}

std::string JavaKind(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "void"; }
        std::string operator()(JavaNull) const { return "null"; }
        std::string operator()(const std::string&) const { return "String"; }
        std::string operator()(bool) const { return "boolean"; }
        std::string operator()(int32_t) const { return "int"; }
        std::string operator()(int64_t) const { return "long"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(double) const { return "double"; }
        // A handle can be empty, and then it reads as "null", just like JavaNull.
        std::string operator()(const JavaRef& r) const { return r ? r->className() : "null"; }
        std::string operator()(const JavaClass&) const { return "Class"; }
    };
    return std::visit(Visitor{}, value);
}

// The comma goes before each argument except the first: "put" with a text and a bool gives
// "put(String,boolean)", and no arguments give "put()".
std::string JavaSignature(const std::string& method, const JavaArgs& args) {
    std::string s = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ",";
        s += JavaKind(args[i]);
    }
    return s + ")";
}

JavaResult JavaResult::Ok() {
    // The default value is std::monostate, the void answer, so isNull() is false for it.
    return JavaResult{};
}

JavaResult JavaResult::Ok(JavaValue v) {
    JavaResult r;
    r.value = std::move(v);
    return r;
}

// The value stays void, as a failure has none.
JavaResult JavaResult::Fail(JavaError e, std::string why) {
    JavaResult r;
    r.error = e;
    r.message = std::move(why);
    return r;
}

JavaRef JavaResult::object() const {
    if (!ok()) return nullptr;
    if (const JavaRef* r = std::get_if<JavaRef>(&value)) return *r;
    return nullptr;
}

std::optional<std::string> JavaResult::text() const {
    if (!ok()) return std::nullopt;
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    return std::nullopt;
}

std::optional<bool> JavaResult::boolean() const {
    if (!ok()) return std::nullopt;
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    return std::nullopt;
}

std::optional<int32_t> JavaResult::int32() const {
    if (!ok()) return std::nullopt;
    if (const int32_t* i = std::get_if<int32_t>(&value)) return *i;
    return std::nullopt;
}

// Numbers are not converted: an int 5 or a double 5.0 gives nothing here.
std::optional<float> JavaResult::float32() const {
    if (!ok()) return std::nullopt;
    if (const float* f = std::get_if<float>(&value)) return *f;
    return std::nullopt;
}

}  // namespace platform::android
