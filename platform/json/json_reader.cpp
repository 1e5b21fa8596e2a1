/*
 * Reads JSON text into an nlohmann document and takes typed fields out of it, answering bad input
 * with a logged warning and an empty or default result. LoadJsonFile checks the size, reads the
 * file and hands the text to ParseJson, where the parser feeds events to BoundedDomBuilder, which
 * grows the tree and can stop the parse. The Get functions look their field up through Member,
 * which separates an absent field from a present one, and then check its type. Calls share no
 * state except the two constant fallbacks in GetArray and GetObject.
 */
#include "platform/json/json_reader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace platform {
namespace {

using nlohmann::json;

// nlohmann's messages start with "[json.exception.parse_error.101] "; the log needs the rest.
std::string WithoutExceptionTag(std::string_view message) {
    // Text without the tag, such as the message of std::bad_alloc, comes back whole.
    if (!message.empty() && message.front() == '[') {
        const std::size_t end = message.find("] ");
        if (end != std::string_view::npos) message.remove_prefix(end + 2);
    }
    return std::string(message);
}

// Builds the document like nlohmann's own DOM parser, but stops at the first container that
// would nest deeper than kMaxJsonDepth, so a hostile file cannot grow a tree that later
// recursion (dump, copy, compare) would overflow the stack on.
class BoundedDomBuilder final : public nlohmann::json_sax<json> {
public:
    explicit BoundedDomBuilder(json& root) : root_(root) {}

    // Put returns the address of the stored value, which is not null, so scalars let the parser go
    // on. Only Open and parse_error can return false, which ends the parse.
    bool null() override { return Put(nullptr) != nullptr; }
    bool boolean(bool val) override { return Put(val) != nullptr; }
    bool number_integer(number_integer_t val) override { return Put(val) != nullptr; }
    bool number_unsigned(number_unsigned_t val) override { return Put(val) != nullptr; }
    bool number_float(number_float_t val, const string_t&) override { return Put(val) != nullptr; }
    bool string(string_t& val) override { return Put(std::move(val)) != nullptr; }
    bool binary(binary_t& val) override { return Put(json::binary(std::move(val))) != nullptr; }

    bool start_object(std::size_t) override { return Open(json::value_t::object); }
    bool key(string_t& val) override {
        // The key waits here until its value arrives. A nested object may overwrite it without
        // harm: in {"a":{"b":1}} the inner object is stored under "a" before "b" is read.
        key_ = std::move(val);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::value_t::array); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // Numbers too large for a double, such as 1e999, also arrive here, as an out-of-range
        // error.
        error_ = WithoutExceptionTag(ex.what());
        return false;
    }

    const std::string& error() const { return error_; }
    bool tooDeep() const { return tooDeep_; }

private:
    // Stores the value where the parser stands: as the root when no container is open, at the end
    // of the innermost open array, or under key_ in the innermost open object. Open needs the
    // returned address to make a new container the current one.
    json* Put(json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.get_ref<json::array_t&>().push_back(std::move(value));
            return &parent.get_ref<json::array_t&>().back();
        }
        // A repeated key finds its old slot, and the assignment replaces what it held:
        // {"a":[1],"a":[2]} ends with [2], since the second array starts out empty.
        json& slot = parent.get_ref<json::object_t&>()[key_];
        slot = std::move(value);
        return &slot;
    }

    bool Open(json::value_t type) {
        // With 255 containers open one more is accepted, making 256; with 256 open the next is
        // refused before anything is added to the tree.
        if (static_cast<int>(stack_.size()) >= kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        // Pointers into the tree stay valid: only the innermost open container ever grows.
        stack_.push_back(Put(json(type)));
        return true;
    }

    bool Close() {
        // The container was attached to its parent when it opened and was filled in place, so
        // closing it only makes the parent current again.
        stack_.pop_back();
        return true;
    }

    json& root_;
    // The open containers, outermost first. The pointers own nothing; they lead into the tree
    // under root_.
    std::vector<json*> stack_;
    std::string key_;
    std::string error_;
    // Tells a stop by Open from a syntax error; after such a stop error_ is still empty.
    bool tooDeep_ = false;
};

// The member `key` of `j`, or null when `j` is no object or has no such member (or it is null).
const json* Member(const json& j, std::string_view key) {
    if (!j.is_object()) {
        // A null document counts as an absent one and gives no warning.
        if (!j.is_null()) {
            engine::Debug::LogWarning("JSON field '" + std::string(key) + "' read from a " +
                                      j.type_name() + " instead of an object; using the default");
        }
        return nullptr;
    }
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    // Points into j, so it is valid only while j lives and is not changed.
    return &*it;
}

void WarnType(std::string_view key, const json& value, std::string_view expected) {
    engine::Debug::LogWarning("JSON field '" + std::string(key) + "' is a " + value.type_name() +
                              ", expected " + std::string(expected) + "; using the default");
}

// Unlike WarnType this prints the value itself: GetInt on 3000000000 logs "= 3000000000 does not
// fit a 32-bit integer".
void WarnRange(std::string_view key, const json& value, std::string_view expected) {
    engine::Debug::LogWarning("JSON field '" + std::string(key) + "' = " + DumpJson(value) +
                              " does not fit " + std::string(expected) + "; using the default");
}

// Reads an integral member into T, accepting reals without a fractional part.
template <typename T>
T GetIntegral(const json& j, std::string_view key, T def, std::string_view typeName) {
    const json* value = Member(j, key);
    if (value == nullptr) return def;
    // is_number_integer is also true for unsigned values, so this test must come first: read as
    // signed, 18446744073709551615 would become -1 and pass the range check.
    if (value->is_number_unsigned()) {
        const auto v = value->get<json::number_unsigned_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            WarnRange(key, *value, typeName);
            return def;
        }
        return static_cast<T>(v);
    }
    if (value->is_number_integer()) {
        const auto v = value->get<json::number_integer_t>();
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
            WarnRange(key, *value, typeName);
            return def;
        }
        return static_cast<T>(v);
    }
    if (value->is_number_float()) {
        const double v = value->get<double>();
        // min() and -min() = max() + 1 are powers of two, exact as doubles; max() itself is not
        // (for 64 bits it rounds up to 2^63), so the upper bound is -min(), exclusive. NaN fails
        // both comparisons.
        const double lower = static_cast<double>(std::numeric_limits<T>::min());
        // This bound works only for a signed T; for an unsigned one lower would be 0 and no value
        // could pass.
        const double upper = -lower;
        // The range is tested before the cast because casting a real outside T's range is
        // undefined. For int, 3.0 and 1e3 give 3 and 1000, while 3.5 and 2147483648.0 give the
        // default with a warning.
        if (v >= lower && v < upper && std::trunc(v) == v) return static_cast<T>(v);
        WarnRange(key, *value, typeName);
        return def;
    }
    WarnType(key, *value, typeName);
    return def;
}

// A number member as a double; none (with a warning) for other types or non-finite values.
std::optional<double> GetNumber(const json& j, std::string_view key, std::string_view typeName) {
    const json* value = Member(j, key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_number()) {
        WarnType(key, *value, typeName);
        return std::nullopt;
    }
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    return value->get<double>();
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what) {
    const std::string source(what);
    if (text.size() > kMaxJsonBytes) {
        engine::Debug::LogWarning("JSON " + source + " is " + std::to_string(text.size()) +
                                  " bytes, more than the limit of " +
                                  std::to_string(kMaxJsonBytes) + "; ignored");
        return std::nullopt;
    }
    json root;
    BoundedDomBuilder builder(root);
    try {
        // The parser wants one value and nothing after it, so "{} x" fails too. On failure the
        // partly built root is dropped.
        if (json::sax_parse(text.data(), text.data() + text.size(), &builder)) return root;
    } catch (const std::exception& e) {
        // Only allocation can fail inside; the parser reports errors through the builder.
        engine::Debug::LogWarning("JSON " + source +
                                  " could not be read: " + WithoutExceptionTag(e.what()));
        return std::nullopt;
    }
    if (builder.tooDeep()) {
        engine::Debug::LogWarning("JSON " + source + " nests deeper than " +
                                  std::to_string(kMaxJsonDepth) + " levels; ignored");
    } else {
        engine::Debug::LogWarning("JSON " + source + " is not valid: " + builder.error());
    }
    return std::nullopt;
}

std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& path) {
    const std::string source = path.string();
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        engine::Debug::LogWarning("JSON " + source + " cannot be read: " + ec.message());
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxJsonBytes) {
        engine::Debug::LogWarning("JSON " + source + " is " + std::to_string(size) +
                                  " bytes, more than the limit of " +
                                  std::to_string(kMaxJsonBytes) + "; ignored");
        return std::nullopt;
    }
    // Binary mode keeps the byte count equal to file_size, since the read below asks for exactly
    // that many. A file that shrank meanwhile fails the read; an empty one passes it and is
    // refused by the parser.
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        engine::Debug::LogWarning("JSON " + source + " cannot be read");
        return std::nullopt;
    }
    return ParseJson(text, source);
}

std::string DumpJson(const nlohmann::json& j, int indent) {
    try {
        return j.dump(indent, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("JSON could not be written: " + WithoutExceptionTag(e.what()));
        return {};
    }
}

std::string GetString(const nlohmann::json& j, std::string_view key, std::string_view def) {
    const json* value = Member(j, key);
    if (value == nullptr) return std::string(def);
    if (!value->is_string()) {
        WarnType(key, *value, "a string");
        return std::string(def);
    }
    // An empty string in the document is a value like any other and does not give the default.
    return value->get_ref<const json::string_t&>();
}

int GetInt(const nlohmann::json& j, std::string_view key, int def) {
    return GetIntegral<int>(j, key, def, "a 32-bit integer");
}

int64_t GetInt64(const nlohmann::json& j, std::string_view key, int64_t def) {
    return GetIntegral<int64_t>(j, key, def, "a 64-bit integer");
}

float GetFloat(const nlohmann::json& j, std::string_view key, float def) {
    const auto v = GetNumber(j, key, "a number");
    if (!v) return def;
    // Converting a double beyond float's range is undefined, so it is refused here.
    if (!std::isfinite(*v) || std::fabs(*v) > std::numeric_limits<float>::max()) {
        // Member cannot be null here, because GetNumber has just found a number under this key.
        WarnRange(key, *Member(j, key), "a float");
        return def;
    }
    return static_cast<float>(*v);
}

double GetDouble(const nlohmann::json& j, std::string_view key, double def) {
    const auto v = GetNumber(j, key, "a number");
    return v ? *v : def;
}

bool GetBool(const nlohmann::json& j, std::string_view key, bool def) {
    const json* value = Member(j, key);
    if (value == nullptr) return def;
    // Nothing is converted: 1 or "true" gives the default with a warning.
    if (!value->is_boolean()) {
        WarnType(key, *value, "a boolean");
        return def;
    }
    return value->get<bool>();
}

// The result refers into j or to the static fallback, so a caller must not keep it longer than j
// or change j while using it.
const nlohmann::json& GetArray(const nlohmann::json& j, std::string_view key) {
    static const json empty = json::array();
    const json* value = Member(j, key);
    if (value == nullptr) return empty;
    if (!value->is_array()) {
        WarnType(key, *value, "an array");
        return empty;
    }
    return *value;
}

// Allows chained reads: GetInt(GetObject(j, "a"), "b", 5) gives 5 without a warning when "a" is
// absent. The result has the same lifetime rule as in GetArray.
const nlohmann::json& GetObject(const nlohmann::json& j, std::string_view key) {
    static const json empty = json::object();
    const json* value = Member(j, key);
    if (value == nullptr) return empty;
    if (!value->is_object()) {
        WarnType(key, *value, "an object");
        return empty;
    }
    return *value;
}

}  // namespace platform
