/*
 * Expands a composite format in one pass from left to right, building the text in a local string.
 * Arguments arrive already rendered, and numbers go through ShortestText both in FormatArg and in
 * NumberText, so the two agree.
 */
#include "platform/vantrel/composite_format.h"

#include <charconv>
#include <cmath>

namespace Vantrel {

namespace {

template <class T>
std::string ShortestText(T value) {
    // to_chars would write "nan" and "inf", so these values are spelled out here.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

FormatArg::FormatArg(float value) : text_(ShortestText(value)) {}
FormatArg::FormatArg(double value) : text_(ShortestText(value)) {}

std::string NumberText(double value) {
    return ShortestText(value);
}
std::string NumberText(float value) {
    return ShortestText(value);
}

bool TryFormatComposite(std::string_view format, const std::vector<FormatArg>& args,
                        std::string& out) {
    std::string text;
    text.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                text += '}';
                ++i;
                continue;
            }
            return false;
        }
        if (c != '{') {
            text += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            text += '{';
            ++i;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) return false;
        std::string_view inside = format.substr(i + 1, close - i - 1);
        // Cuts off width and format: "{1,-5:N2}" leaves "1".
        const size_t extra = inside.find_first_of(",:");
        std::string_view digits = inside.substr(0, extra);
        // Blanks after the index are accepted, as in "{0 ,5}", but "{ 0}" fails because from_chars
        // skips none.
        while (!digits.empty() && digits.back() == ' ')
            digits.remove_suffix(1);
        size_t index = 0;
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The number has to fill the whole text, so "0x" is refused, as is an index too large for
        // size_t.
        if (digits.empty() || parsed.ec != std::errc() ||
            parsed.ptr != digits.data() + digits.size() || index >= args.size()) {
            return false;
        }
        text += args[index].text();
        i = close;
    }
    // Assigned only on success, which leaves out untouched on each early return.
    out = std::move(text);
    return true;
}

std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    if (TryFormatComposite(format, args, out)) return out;
    return std::string(format);
}

}  // namespace Vantrel
