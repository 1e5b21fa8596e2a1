#pragma once
// Values that cross the Android bridge: the typed arguments of a call (text, bool, the four
// number kinds, an object handle, a class object, null) and the answer of a call, which is a
// value or a failure (class or member missing, or the call threw). Objects are reference
// counted handles: an object is released as soon as the last handle goes, also when a call
// that held it fails.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::android {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;

struct JavaNull {
    bool operator==(const JavaNull&) const = default;
};
// A class object passed as an argument (Array.newInstance(java.lang.String, 0)).
struct JavaClass {
    std::string name;
    bool operator==(const JavaClass&) const = default;
};

// std::monostate is the answer of a void method.
using JavaValue = std::variant<std::monostate, JavaNull, std::string, bool, int32_t, int64_t, float,
                               double, JavaRef, JavaClass>;
using JavaArgs = std::vector<JavaValue>;

// The Java type name of a value as a signature shows it: "String", "boolean", "int", "long",
// "float", "double", "Class", "null", "void", or the class name of an object.
std::string JavaKind(const JavaValue& value);
// "name(String,int)".
std::string JavaSignature(const std::string& method, const JavaArgs& args);

class JavaObject {
public:
    explicit JavaObject(std::string className);
    ~JavaObject();
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    const std::string& className() const { return className_; }

    // Instance fields, read by name.
    std::map<std::string, JavaValue> fields;
    // Arrays and lists: their elements; bundles: their entries in insertion order.
    std::vector<JavaValue> elements;
    std::vector<std::pair<std::string, JavaValue>> entries;
    // What the stand-in behind the class keeps for this object.
    std::shared_ptr<void> state;

    // Objects alive now, over every bridge: tests check that calls release what they made.
    static int live();

private:
    std::string className_;
};

JavaRef MakeObject(std::string className);

enum class JavaError { None, ClassNotFound, MethodNotFound, FieldNotFound, Threw };

struct JavaResult {
    JavaValue value;
    JavaError error = JavaError::None;
    std::string message;

    // Out of line: inlined variant moves trip the sanitizer build's uninitialised-use warning.
    static JavaResult Ok();
    static JavaResult Ok(JavaValue v);
    static JavaResult Fail(JavaError e, std::string why);
    static JavaResult Threw(std::string why) { return Fail(JavaError::Threw, std::move(why)); }

    bool ok() const { return error == JavaError::None; }
    // The answer as an object; null when it failed, is null or is no object.
    JavaRef object() const;
    std::optional<std::string> text() const;
    std::optional<bool> boolean() const;
    std::optional<int32_t> int32() const;
    std::optional<float> float32() const;
    bool isNull() const { return ok() && std::holds_alternative<JavaNull>(value); }
};

}  // namespace platform::android
