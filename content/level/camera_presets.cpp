/*
 * Reads named camera framings from text into the records the rig takes. Load fetches the asset and
 * passes it to Parse, which keeps the good lines in file order and drops the bad ones with a
 * warning. An asset that cannot be read gives an empty list, as does one without a good line.
 */
#include "content/level/camera_presets.h"

#include <cmath>
#include <sstream>

#include "engine/app/resources.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"

namespace content {

std::vector<tarnwick::ChasingCameraUnitValueInfo> CameraPresets::Parse(std::string_view text) {
    std::vector<tarnwick::ChasingCameraUnitValueInfo> out;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and '#' lines are passed over, so a warning gives the line's true
        // place in the text.
        ++lineNumber;
        std::istringstream in(line);
        std::string name;
        if (!(in >> name) || name.front() == '#') continue;
        std::vector<float> v;
        std::string token;
        bool ok = true;
        while (in >> token) {
            const std::optional<float> f = engine::ParseNumber<float>(token);
            ok = ok && f && !std::isnan(*f);
            // A bad word still adds a 0: the size stays the number of words after the name, and ok
            // alone remembers the failure.
            v.push_back(f.value_or(0.f));
        }
        if (!ok || (v.size() != 5 && v.size() != 8)) {
            engine::Debug::LogWarning("camera presets line " + std::to_string(lineNumber) + ": \"" +
                                      name + "\" needs 5 or 8 numbers; skipped");
            continue;
        }
        tarnwick::ChasingCameraUnitValueInfo info;
        info.Name = name;
        info.Height = v[0];
        info.Length = v[1];
        info.Angles = {v[2], v[3], v[4]};
        // With five numbers Offset keeps its default: "Dash 2 5 10 0 0" gives height 2, length 5
        // and angles (10, 0, 0).
        if (v.size() == 8) info.Offset = {v[5], v[6], v[7]};
        out.push_back(info);
    }
    return out;
}

std::vector<tarnwick::ChasingCameraUnitValueInfo> CameraPresets::Load(std::string_view assetPath) {
    std::optional<std::string> text = engine::Resources::LoadText(assetPath);
    if (!text) {
        engine::Debug::LogWarning("Cannot read the camera presets \"" + std::string(assetPath) +
                                  "\"; the rig keeps its own framing");
        return {};
    }
    return Parse(*text);
}

}  // namespace content
