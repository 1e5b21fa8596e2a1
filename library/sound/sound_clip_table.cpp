/*
 * Turns the text of a clip table into rows whose position is the clip index, reading each line
 * field by field and logging a warning for each field it cannot use. Load fetches the asset and
 * passes it to Parse; SoundManager later indexes its own lists by the same row order.
 */
#include "library/sound/sound_clip_table.h"

#include <sstream>
#include <string>

#include "engine/app/resources.h"
#include "engine/core/log.h"

namespace tarnwick {

namespace {

// Matches the exact upper-case spelling. On failure `type` is left alone, so the row keeps its
// UNKNOWN default.
bool ParseType(const std::string& token, engine::AudioType& type) {
    static constexpr std::pair<const char*, engine::AudioType> kTypes[] = {
        {"UNKNOWN", engine::AudioType::UNKNOWN},
        {"WAV", engine::AudioType::WAV},
        {"OGGVORBIS", engine::AudioType::OGGVORBIS},
        {"MPEG", engine::AudioType::MPEG},
        {"AIFF", engine::AudioType::AIFF}};
    for (const auto& [name, value] : kTypes) {
        if (token == name) {
            type = value;
            return true;
        }
    }
    return false;
}

}  // namespace

SoundClipTable SoundClipTable::Parse(std::string_view text) {
    SoundClipTable table;
    // The braces matter: with parentheses this line would declare a function instead of a stream.
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so a warning gives the line as an editor shows it,
        // not the clip index.
        ++lineNumber;
        std::istringstream fields(line);
        std::string name;
        if (!(fields >> name) || name.front() == '#') continue;
        const std::string where = "sound clip table line " + std::to_string(lineNumber);

        AudioClipInfo row;
        row.Name = name;
        std::string path;
        if (fields >> path) {
            if (engine::Resources::IsSafeRelativePath(path)) {
                row.Path = path;
            } else {
                engine::Debug::LogWarning(where + ": path \"" + path +
                                          "\" leaves the assets folder; the row has no file");
            }
        }
        std::string token;
        if (fields >> token && !ParseType(token, row.Type)) {
            engine::Debug::LogWarning(where + ": unknown encoding \"" + token + "\"");
        }
        while (fields >> token) {
            if (token == "button") {
                // The row is not stored yet, so the size is its own index: with two rows stored,
                // this one is 2. If several rows carry the mark, the last one wins.
                table.buttonClipIndex = static_cast<int>(table.rows.size());
            } else {
                engine::Debug::LogWarning(where + ": unknown mark \"" + token + "\"");
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

SoundClipTable SoundClipTable::Load(std::string_view assetPath) {
    std::optional<std::string> text = engine::Resources::LoadText(assetPath);
    if (!text) {
        engine::Debug::LogWarning("Cannot read the sound clip table \"" + std::string(assetPath) +
                                  "\"; no sounds");
        // Zero rows and a button index of -1, which makes SoundManager::LoadClipTable return at
        // once.
        return {};
    }
    return Parse(*text);
}

}  // namespace tarnwick
