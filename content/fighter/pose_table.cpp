/*
 * Reads named poses from text, one per line, and hands them to a pose recorder. Load fetches the
 * text and passes it to Parse, which drops bad lines with a warning and keeps the rest; Fill then
 * copies a pose found by name. Format writes a line in the form Parse accepts, so the two must
 * change together.
 */
#include "content/fighter/pose_table.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/app/resources.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "fight/posing/pose_editor.h"

namespace content {

namespace {

// Rejects NaN as well as text that is no number; out is written only on success.
bool ReadFloat(const std::string& t, float& out) {
    const std::optional<float> value = engine::ParseNumber<float>(t);
    if (!value || std::isnan(*value)) return false;
    out = *value;
    return true;
}

}  // namespace

// The pointer leads into the table itself, so it must not be kept beyond the table's life.
const PoseData* PoseTable::Find(const std::string& name) const {
    auto it = poses.find(name);
    return it == poses.end() ? nullptr : &it->second;
}

// For an unknown name the recorder is left untouched, so it is empty only if it was before.
bool PoseTable::Fill(const std::string& name, fight::PoseEditor& recorder) const {
    const PoseData* pose = Find(name);
    if (!pose) {
        engine::Debug::LogWarning("pose table: no pose \"" + name + "\"; the recorder stays empty");
        return false;
    }
    recorder.positions = pose->positions;
    recorder.footRotation = pose->footRotation;
    return true;
}

PoseTable PoseTable::Parse(std::string_view text) {
    PoseTable table;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        // Counted before anything is skipped, so warnings give the true line in the file, blank
        // and comment lines included.
        ++lineNumber;
        std::istringstream in(line);
        std::string name;
        // A comment is recognised only at the start of a line. Text after the numbers counts as
        // extra tokens and gets the line skipped.
        if (!(in >> name) || name.front() == '#') continue;
        const std::string where = "pose table line " + std::to_string(lineNumber);
        std::vector<std::string> tokens;
        std::string token;
        while (in >> token)
            tokens.push_back(token);
        // The count is tested first, which guarantees that tokens[0] exists when the flag is read.
        if (tokens.size() != 1 + 3 * kEntries || (tokens[0] != "0" && tokens[0] != "1")) {
            engine::Debug::LogWarning(where + ": \"" + name + "\" needs a foot flag and " +
                                      std::to_string(3 * kEntries) + " numbers; skipped");
            continue;
        }
        PoseData pose;
        pose.footRotation = tokens[0] == "1";
        bool ok = true;
        for (size_t i = 0; i < kEntries && ok; ++i) {
            engine::Vector3 v;
            // Token 0 is the flag, so entry i starts at 1 + 3 * i: entry 2 reads tokens 7, 8 and
            // 9.
            ok = ReadFloat(tokens[1 + 3 * i], v.x) && ReadFloat(tokens[2 + 3 * i], v.y) &&
                 ReadFloat(tokens[3 + 3 * i], v.z);
            pose.positions.push_back(v);
        }
        if (!ok) {
            engine::Debug::LogWarning(where + ": \"" + name + "\" has a malformed number; skipped");
            continue;
        }
        // Only a line that parsed fully gets here, so a malformed repeat does not displace an
        // earlier good pose.
        if (table.poses.count(name))
            engine::Debug::LogWarning(where + ": \"" + name + "\" again; the later line holds");
        table.poses[name] = std::move(pose);
    }
    return table;
}

// An unreadable file gives an empty table, not an error; lookups in it then return null.
PoseTable PoseTable::Load(std::string_view assetPath) {
    std::optional<std::string> text = engine::Resources::LoadText(assetPath);
    if (!text) {
        engine::Debug::LogWarning("Cannot read the pose table \"" + std::string(assetPath) +
                                  "\"; no poses");
        return {};
    }
    return Parse(*text);
}

// For Parse to read the line back, the name must be a single word not starting with '#', and the
// pose must hold kEntries positions.
std::string PoseTable::Format(const std::string& name, const PoseData& pose) {
    std::string out = name + (pose.footRotation ? " 1" : " 0");
    // Large enough: a number takes at most 15 characters, as in -1.23456789e-38, so three with
    // their spaces and the terminator need 49.
    char buffer[64];
    // Solver noise below a micrometre is written as 0.
    auto clean = [](float f) { return std::fabs(f) < 5e-7f ? 0.f : f; };
    for (const engine::Vector3& v : pose.positions) {
        // Nine significant digits read back to the same float.
        std::snprintf(buffer, sizeof buffer, " %.9g %.9g %.9g", clean(v.x), clean(v.y), clean(v.z));
        out += buffer;
    }
    return out;
}

}  // namespace content
