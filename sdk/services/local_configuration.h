#pragma once
// The SDK's local configuration: a property list (XML or binary) of text keys. Every value is
// read through its text form: a string as it is, an integer in decimal, a real in the
// invariant shortest form, a bool "True"/"False"; dates, data, arrays and dictionaries read as
// empty text. The file holds account keys and ad unit ids: no value of it is ever logged.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace qxsdk {

class LocalConfiguration {
public:
    static constexpr const char* kAssetPath = "Android/AndroidConfiguration";

    // The map, or none (with a warning that names no value) when the bytes are no property
    // list with a dictionary at its root.
    static std::optional<std::map<std::string, std::string>> Parse(std::span<const uint8_t> bytes);
    // The packaged asset; none when it is missing or does not parse.
    static std::optional<std::map<std::string, std::string>> LoadPackaged();
};

}  // namespace qxsdk
