#pragma once
// Composite formatting as the publisher framework writes its lines: "{0}" placeholders (with
// an optional ",width" or ":format" part, which is ignored) and the "{{" / "}}" escapes.
// Arguments are turned into text when they are made: bool "True"/"False", numbers in the
// invariant shortest form. A format that does not fit its arguments is never an exception:
// the caller gets false and writes the format text unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vantrel {

// One formatting argument, kept as its text form.
class FormatArg {
public:
    FormatArg() = default;
    FormatArg(std::string text) : text_(std::move(text)) {}
    FormatArg(std::string_view text) : text_(text) {}
    FormatArg(const char* text) : text_(text ? text : "") {}
    FormatArg(bool value) : text_(value ? "True" : "False") {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        FormatArg(T value)
        : text_(std::to_string(value)) {}
    FormatArg(float value);
    FormatArg(double value);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Invariant shortest round-trip text of a number ("0.1", "1", "NaN", "Infinity").
std::string NumberText(double value);
std::string NumberText(float value);

// Writes `format` with its placeholders replaced into `out`; false (and `out` untouched) when
// a placeholder names a missing argument or a brace is unbalanced.
bool TryFormatComposite(std::string_view format, const std::vector<FormatArg>& args,
                        std::string& out);
// The formatted text, or the format unchanged when it does not fit.
std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace Vantrel
