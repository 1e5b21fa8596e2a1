/*
 * Reads call arguments by position and exact type; a missing index and a different type both give
 * the empty answer, with no conversion.
 */
#pragma once
// Reading the typed arguments a stand-in receives.

#include <optional>
#include <string>

#include "platform/android/java_value.h"

namespace platform::android {

// The pointer leads into args and is valid while args is alive and unchanged.
inline const std::string* TextArg(const JavaArgs& args, size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}
inline std::optional<bool> BoolArg(const JavaArgs& args, size_t i) {
    if (i < args.size())
        if (const bool* b = std::get_if<bool>(&args[i])) return *b;
    return std::nullopt;
}
inline std::optional<int32_t> IntArg(const JavaArgs& args, size_t i) {
    if (i < args.size())
        if (const int32_t* v = std::get_if<int32_t>(&args[i])) return *v;
    return std::nullopt;
}
// Copies the handle, which keeps the object alive.
inline JavaRef ObjectArg(const JavaArgs& args, size_t i) {
    if (i < args.size())
        if (const JavaRef* r = std::get_if<JavaRef>(&args[i])) return *r;
    return nullptr;
}

}  // namespace platform::android
