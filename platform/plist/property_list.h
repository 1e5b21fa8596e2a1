#pragma once
// Property lists in Apple's XML and binary ("bplist00") formats, read and written through
// libplist into our own PlistValue tree.
//
// Reading never throws and never crashes on hostile bytes: anything that is not a well-formed
// plist within the limits below gives no value and one logged warning naming `what` (the file
// or source). The limits guard libplist's recursive code: binary plists are checked for
// objects that contain themselves, for shared objects that would expand to too many nodes,
// and for nesting depth before libplist sees them; XML trees are measured after parsing.
//
// Mapping of libplist's types: integers are 64-bit signed (libplist 2.2 cannot tell values
// above INT64_MAX apart, they wrap), UIDs of keyed archives read as integers, dates are Unix
// seconds (XML keeps whole seconds, binary keeps microseconds; libplist holds them as 32-bit
// seconds around 2001, so years 1933-2069). Strings and keys are valid UTF-8 after reading
// and in what is written: a byte that starts no valid sequence becomes U+FFFD. Null has no plist
// form: writing a tree holding a null, a string or key with a NUL byte, or a date out of range
// fails with a warning.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/plist/plist_value.h"

namespace platform {

enum class PlistFormat { Xml, Binary };

class PropertyList {
public:
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxDepth = 256;               // containers inside containers
    static constexpr std::size_t kMaxNodes = 1u << 20;  // values in the whole tree

    // The format of `bytes` by its first bytes, none when it looks like neither.
    static std::optional<PlistFormat> DetectFormat(std::span<const uint8_t> bytes);

    static std::optional<PlistValue> Parse(std::span<const uint8_t> bytes, std::string_view what);
    static std::optional<PlistValue> Parse(std::string_view bytes, std::string_view what);
    static std::optional<PlistValue> Load(const std::filesystem::path& path);

    // The encoded document, or empty bytes with a warning when `value` cannot be written.
    static std::vector<uint8_t> Write(const PlistValue& value, PlistFormat format);
    // Writes to `path` (replacing it); false with a warning on failure.
    static bool Save(const PlistValue& value, const std::filesystem::path& path,
                     PlistFormat format);
};

}  // namespace platform
