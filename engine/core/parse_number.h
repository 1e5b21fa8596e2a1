#pragma once
// Numbers read from text the game does not control (tables, settings, remote values): the
// whole text must be the number, in the C locale, with nothing before or after it. Callers
// that refuse NaN, infinities, signs or ranges check the value they get.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine {

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

}  // namespace engine
