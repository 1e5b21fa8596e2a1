/*
 * Holds one value in a variant whose alternative index doubles as the Type enumerator. Readers
 * probe for the alternative they want and fall back to the caller's default or to a shared static
 * empty value, which is what makes chained lookups work on missing data. Set and Append edit in
 * place, first replacing a value of another kind with an empty container.
 */
#include "platform/plist/plist_value.h"

#include <unordered_map>

namespace platform {
namespace {

// One shared object, so a reference to it stays valid however long a caller keeps it.
const PlistValue& NullValue() {
    static const PlistValue null;
    return null;
}

}  // namespace

// The index given here and in the factories below must equal the position of the matching Type
// enumerator, from 0 for null to 8 for a dictionary, because type() is a plain cast of the variant
// index.
PlistValue PlistValue::Bool(bool v) {
    return PlistValue(std::in_place_index<1>, v);
}
PlistValue PlistValue::Integer(int64_t v) {
    return PlistValue(std::in_place_index<2>, v);
}
PlistValue PlistValue::Real(double v) {
    return PlistValue(std::in_place_index<3>, v);
}
PlistValue PlistValue::String(std::string v) {
    return PlistValue(std::in_place_index<4>, std::move(v));
}
PlistValue PlistValue::Data(Bytes v) {
    return PlistValue(std::in_place_index<5>, std::move(v));
}
PlistValue PlistValue::Date(double unixSeconds) {
    return PlistValue(std::in_place_index<6>, DateValue{unixSeconds});
}
PlistValue PlistValue::MakeArray(Array items) {
    return PlistValue(std::in_place_index<7>, std::move(items));
}

// The entries a=1, b=2, a=3 become a=3, b=2: the repeated key keeps its first position and takes
// the last value.
PlistValue PlistValue::MakeDictionary(Dictionary entries) {
    // One pass with an index keeps building large dictionaries linear.
    Dictionary unique;
    unique.reserve(entries.size());
    std::unordered_map<std::string, std::size_t> at;
    for (auto& [key, value] : entries) {
        // The size before insertion is the index the new entry will get. The map copies the key,
        // which leaves the original free to be moved into `unique`.
        const auto [it, added] = at.try_emplace(key, unique.size());
        if (added) {
            unique.emplace_back(std::move(key), std::move(value));
        } else {
            unique[it->second].second = std::move(value);
        }
    }
    return PlistValue(std::in_place_index<8>, std::move(unique));
}

bool PlistValue::AsBool(bool def) const {
    const bool* v = std::get_if<bool>(&value_);
    return v ? *v : def;
}

// Unlike AsReal, this does not convert: a real gives the default, even 3.0.
int64_t PlistValue::AsInteger(int64_t def) const {
    const int64_t* v = std::get_if<int64_t>(&value_);
    return v ? *v : def;
}

// Integers beyond 2^53 in magnitude may lose their lowest digits in the conversion.
double PlistValue::AsReal(double def) const {
    if (const double* v = std::get_if<double>(&value_)) return *v;
    if (const int64_t* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
    return def;
}

const std::string& PlistValue::AsString() const {
    static const std::string empty;
    const std::string* v = std::get_if<std::string>(&value_);
    return v ? *v : empty;
}

const PlistValue::Bytes& PlistValue::AsData() const {
    static const Bytes empty;
    const Bytes* v = std::get_if<Bytes>(&value_);
    return v ? *v : empty;
}

double PlistValue::AsDate(double def) const {
    const DateValue* v = std::get_if<DateValue>(&value_);
    return v ? v->unixSeconds : def;
}

const PlistValue::Array& PlistValue::AsArray() const {
    static const Array empty;
    const Array* v = std::get_if<Array>(&value_);
    return v ? *v : empty;
}

const PlistValue::Dictionary& PlistValue::AsDictionary() const {
    static const Dictionary empty;
    const Dictionary* v = std::get_if<Dictionary>(&value_);
    return v ? *v : empty;
}

std::size_t PlistValue::size() const {
    if (const Array* a = std::get_if<Array>(&value_)) return a->size();
    if (const Dictionary* d = std::get_if<Dictionary>(&value_)) return d->size();
    return 0;
}

// The pointer goes into the dictionary's own vector, so adding a key with Set may invalidate it.
const PlistValue* PlistValue::Find(std::string_view key) const {
    const Dictionary* d = std::get_if<Dictionary>(&value_);
    if (d == nullptr) return nullptr;
    for (const auto& entry : *d) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

// A missing key and a stored null look the same here; Find tells them apart.
const PlistValue& PlistValue::operator[](std::string_view key) const {
    const PlistValue* v = Find(key);
    return v ? *v : NullValue();
}

const PlistValue& PlistValue::operator[](std::size_t index) const {
    const Array* a = std::get_if<Array>(&value_);
    return a && index < a->size() ? (*a)[index] : NullValue();
}

const PlistValue& PlistValue::operator[](int index) const {
    // The cast selects the size_t overload; a plain int would call this function again without
    // end.
    return index < 0 ? NullValue() : (*this)[static_cast<std::size_t>(index)];
}

// The type is checked first because AsString turns a wrong type into an empty string, which would
// hide `def`. A stored empty string is returned as it is.
std::string PlistValue::GetString(std::string_view key, std::string_view def) const {
    const PlistValue* v = Find(key);
    return v && v->type() == Type::String ? v->AsString() : std::string(def);
}

// A missing key reads as the shared null, which is no integer, so AsInteger supplies `def`. The
// two getters below work the same way.
int64_t PlistValue::GetInteger(std::string_view key, int64_t def) const {
    return (*this)[key].AsInteger(def);
}

double PlistValue::GetReal(std::string_view key, double def) const {
    return (*this)[key].AsReal(def);
}

bool PlistValue::GetBool(std::string_view key, bool def) const {
    return (*this)[key].AsBool(def);
}

// Whatever a non-dictionary held is discarded. The returned reference allows nested building, but
// holds only until another key is added, which may move the entries.
PlistValue& PlistValue::Set(std::string key, PlistValue value) {
    if (!IsDictionary()) value_.emplace<Dictionary>();
    auto& d = std::get<Dictionary>(value_);
    for (auto& entry : d) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return entry.second;
        }
    }
    d.emplace_back(std::move(key), std::move(value));
    return d.back().second;
}

// Appending to Integer(5) leaves an array with just the new item. The returned reference may be
// invalidated by the next Append.
PlistValue& PlistValue::Append(PlistValue value) {
    if (!IsArray()) value_.emplace<Array>();
    auto& a = std::get<Array>(value_);
    a.push_back(std::move(value));
    return a.back();
}

// The kinds must match, so Integer(1) differs from Real(1.0). Dictionaries compare entry by entry
// in order, so the same keys in another order are unequal.
bool PlistValue::operator==(const PlistValue& other) const {
    return value_ == other.value_;
}

}  // namespace platform
