#pragma once
// A property list value of our own, so nothing above platform/ sees libplist: null (absent),
// bool, 64-bit integer, real, string (UTF-8 bytes), data (raw bytes), date, array, and
// dictionary. A dictionary keeps its keys in document order (the order they are written back
// in) and holds each key once; lookups are linear, fine for configuration-sized dictionaries.
//
// Readers never fail: asking a value for the wrong type, a missing key or an index past the
// end gives the default (or a shared null / empty value) silently, so a caller can chain
// `plist["Settings"]["Volume"].AsReal(1.0)` without checks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class PlistValue {
public:
    enum class Type { Null, Bool, Integer, Real, String, Data, Date, Array, Dictionary };
    using Bytes = std::vector<uint8_t>;
    using Array = std::vector<PlistValue>;
    using Entry = std::pair<std::string, PlistValue>;
    using Dictionary = std::vector<Entry>;

    PlistValue() = default;  // null
    static PlistValue Bool(bool v);
    static PlistValue Integer(int64_t v);
    static PlistValue Real(double v);
    static PlistValue String(std::string v);
    static PlistValue Data(Bytes v);
    // Seconds since the Unix epoch (UTC), fractions allowed.
    static PlistValue Date(double unixSeconds);
    static PlistValue MakeArray(Array items = {});
    // Later duplicates of a key replace the earlier value in its place.
    static PlistValue MakeDictionary(Dictionary entries = {});

    Type type() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return type() == Type::Null; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsDictionary() const { return type() == Type::Dictionary; }

    bool AsBool(bool def = false) const;
    int64_t AsInteger(int64_t def = 0) const;
    double AsReal(double def = 0.0) const;   // integers convert
    const std::string& AsString() const;     // empty unless a string
    const Bytes& AsData() const;             // empty unless data
    double AsDate(double def = 0.0) const;   // Unix seconds
    const Array& AsArray() const;            // empty unless an array
    const Dictionary& AsDictionary() const;  // empty unless a dictionary

    // Items of an array or entries of a dictionary; 0 for anything else.
    std::size_t size() const;
    // The value under `key` of a dictionary, or null when absent (or not a dictionary).
    const PlistValue* Find(std::string_view key) const;
    const PlistValue& operator[](std::string_view key) const;
    const PlistValue& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    const PlistValue& operator[](std::size_t index) const;
    // Keeps `value[0]` from reading as a null key; a negative index gives null.
    const PlistValue& operator[](int index) const;

    // Members of a dictionary with defaults.
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    int64_t GetInteger(std::string_view key, int64_t def = 0) const;
    double GetReal(std::string_view key, double def = 0.0) const;
    bool GetBool(std::string_view key, bool def = false) const;

    // Building: Set turns a non-dictionary into an empty dictionary first, Append a non-array
    // into an empty array. Set replaces the value of an existing key in its place.
    PlistValue& Set(std::string key, PlistValue value);
    PlistValue& Append(PlistValue value);

    // Deep equality; reals compare as doubles (a NaN equals nothing).
    bool operator==(const PlistValue& other) const;

private:
    struct DateValue {
        double unixSeconds = 0.0;
        bool operator==(const DateValue&) const = default;
    };
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, Bytes,
                                 DateValue, Array, Dictionary>;

    // Builds the alternative in place: moving a whole variant in trips GCC's
    // maybe-uninitialized warning under the sanitizers.
    template <std::size_t I, typename... Args>
    explicit PlistValue(std::in_place_index_t<I> at, Args&&... args)
        : value_(at, std::forward<Args>(args)...) {}

    Storage value_;
};

}  // namespace platform
