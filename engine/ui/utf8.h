#pragma once
// UTF-8 to code points and back, for texts and text fields. Bytes that are not valid UTF-8
// decode to U+FFFD each.

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace engine
