#pragma once
// JSON documents at the edge: text from files, the bridge and the network becomes an
// nlohmann::json or nothing, never an exception. Bad input is logged as one warning naming
// where it came from (`what`), and the caller gets an empty result.
//
// Field accessors read an object's member with a default: a missing member or a null one gives
// the default silently (optional fields are normal); a member of the wrong type, or a number
// that does not fit the asked type, gives the default with a warning naming the key.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Containers nested deeper than this are refused: nlohmann's dump, copy and comparison recurse.
inline constexpr int kMaxJsonDepth = 256;
// Larger documents are refused before parsing; nothing the game reads comes close.
inline constexpr std::size_t kMaxJsonBytes = 16u * 1024u * 1024u;

// The document in `text` (strict JSON, UTF-8; a leading BOM is skipped; duplicate keys keep the
// last value), or none with a warning for syntax errors, invalid UTF-8, nesting deeper than
// kMaxJsonDepth, or text longer than kMaxJsonBytes.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what);
// The document in the file at `path`; none with a warning when it cannot be read or parsed.
std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& path);

// Compact text when `indent` is negative, else pretty-printed. Invalid UTF-8 inside strings is
// written as U+FFFD instead of failing; an empty string (with a warning) if dumping fails anyway.
std::string DumpJson(const nlohmann::json& j, int indent = -1);

std::string GetString(const nlohmann::json& j, std::string_view key, std::string_view def = {});
// Integers; a real with no fractional part (3.0) counts as one.
int GetInt(const nlohmann::json& j, std::string_view key, int def = 0);
int64_t GetInt64(const nlohmann::json& j, std::string_view key, int64_t def = 0);
// Any finite number that fits.
float GetFloat(const nlohmann::json& j, std::string_view key, float def = 0.0f);
double GetDouble(const nlohmann::json& j, std::string_view key, double def = 0.0);
bool GetBool(const nlohmann::json& j, std::string_view key, bool def = false);
// The member when it is an array (object), else a shared empty array (object): a caller can
// iterate the result or read fields from it without checking first.
const nlohmann::json& GetArray(const nlohmann::json& j, std::string_view key);
const nlohmann::json& GetObject(const nlohmann::json& j, std::string_view key);

}  // namespace platform
