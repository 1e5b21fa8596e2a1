/*
 * Cuts one picture of flags into named sprites by a tab-separated layout text and shares the
 * resulting atlas among its users. Picture and layout are needed together: if either fails, the
 * atlas stays empty and a warning is logged, while a bad layout line costs only its own flag.
 */
#include "content/screens/flag_atlas.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/picture_file.h"
#include "engine/app/resources.h"
#include "engine/core/log.h"
#include "engine/render/texture2d.h"

namespace content {

namespace {

// The pieces are views into the text, so the text must outlive them. Empty pieces are kept: a
// final line break yields one last empty line.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Accepts whole numbers only. For "12.5" the parse stops at the point, so the result is false
// although value already holds 12.
bool ReadFloat(std::string_view text, float& value) {
    int number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    value = static_cast<float>(number);
    return ec == std::errc() && end == text.data() + text.size();
}

std::shared_ptr<engine::SpriteAtlas> Load() {
    auto atlas = std::make_shared<engine::SpriteAtlas>("Flags");
    auto bytes = engine::Resources::LoadBytes("sprites/flags.png");
    auto layout = engine::Resources::LoadText("sprites/flags.txt");
    auto texture =
        bytes && layout
            ? LoadPicture(std::move(*bytes), "Flags",
                          "Content: the flag atlas could not be decoded; no flags are shown")
            : nullptr;
    if (!texture) {
        engine::Debug::LogWarning("Content: the flag atlas could not be read; no flags are shown");
        return atlas;
    }
    for (std::string_view line : Split(*layout, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto columns = Split(line, '\t');
        engine::Rect rect;
        if (columns.size() != 5 || columns[0].empty() || !ReadFloat(columns[1], rect.x) ||
            !ReadFloat(columns[2], rect.y) || !ReadFloat(columns[3], rect.width) ||
            !ReadFloat(columns[4], rect.height)) {
            // Empty lines, such as the one after the last break, are skipped without a warning.
            if (!line.empty())
                engine::Debug::LogWarning("Content: a flag layout line is unreadable");
            continue;
        }
        atlas->Add(engine::Sprite::Create(texture, rect, {0.5f, 0.5f}, 100.f, {0, 0, 0, 0},
                                          std::string(columns[0])));
    }
    return atlas;
}

}  // namespace

std::shared_ptr<engine::SpriteAtlas> FlagAtlas() {
    // A weak pointer keeps no atlas alive: once the last user lets go, the next call loads the
    // files again.
    static std::weak_ptr<engine::SpriteAtlas> shared;
    if (auto atlas = shared.lock()) return atlas;
    auto atlas = Load();
    shared = atlas;
    return atlas;
}

}  // namespace content
