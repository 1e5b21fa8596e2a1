/*
 * Looks up the two-byte UTF-8 forms of U+00C0..U+00FF in a table of plain ASCII letters and copies
 * the rest byte by byte.
 */
#include "library/data/diacritic_fold.h"

namespace tarnwick {

std::string FoldDiacritics(std::string_view text) {
    // Base letters of U+00C0..U+00FF; '\0' keeps the character (Æ, Ð, ×, Þ, ß, æ, ð, ÷, þ).
    static constexpr char kBase[64 + 1] =
        "AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY\0\0aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if ((lead == 0xC3) && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0xBF) {
                // U+00C0 is C3 80, so the second byte minus 0x80 is the index: "é" is C3 A9, index
                // 41, "e".
                const char base = kBase[next - 0x80];
                if (base != '\0') {
                    out.push_back(base);
                    ++i;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace tarnwick
