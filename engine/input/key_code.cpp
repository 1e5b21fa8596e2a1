/*
 * Translates a key's text name to a KeyCode regardless of letter case. Single letters, digits and
 * function keys are computed by offset from the first code of their run; other names go through a
 * table, and a name that matches nothing gives KeyCode::None.
 */
#include "engine/input/key_code.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

KeyCode KeyCodeFromName(std::string_view name) {
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (n.size() == 1) {
        char c = n[0];
        // Relies on KeyCode numbering A to Z without gaps: "c" is A + 2. Punctuation such as "-"
        // fails both tests and goes on to the table.
        if (c >= 'a' && c <= 'z')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9')
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    // The digit check keeps std::stoi from throwing on names such as "fn".
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f' &&
        std::isdigit(static_cast<unsigned char>(n[1]))) {
        int k = std::stoi(n.substr(1));
        // "f12" gives F1 + 11, while "f0" and "f13" fall through to the table and end as None.
        if (k >= 1 && k <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + k - 1);
    }
    struct Named {
        const char* name;
        KeyCode key;
    };
    // Names must be lower case here, since the lookup compares them with the lowered input.
    static const Named kNames[] = {
        {"space", KeyCode::Space},
        {"escape", KeyCode::Escape},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},
        {"delete", KeyCode::Delete},
        {"insert", KeyCode::Insert},
        {"home", KeyCode::Home},
        {"end", KeyCode::End},
        {"page up", KeyCode::PageUp},
        {"page down", KeyCode::PageDown},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"left shift", KeyCode::LeftShift},
        {"right shift", KeyCode::RightShift},
        {"left ctrl", KeyCode::LeftControl},
        {"right ctrl", KeyCode::RightControl},
        {"left alt", KeyCode::LeftAlt},
        {"right alt", KeyCode::RightAlt},
        {"mouse 0", KeyCode::Mouse0},
        {"mouse 1", KeyCode::Mouse1},
        {"mouse 2", KeyCode::Mouse2},
        {"-", KeyCode::Minus},
        {"=", KeyCode::Equals},
        {",", KeyCode::Comma},
        {".", KeyCode::Period},
        {"/", KeyCode::Slash},
    };
    for (const Named& k : kNames) {
        if (n == k.name) return k.key;
    }
    return KeyCode::None;
}

}  // namespace engine
