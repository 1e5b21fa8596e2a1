#pragma once
// Recorded poses as a text asset (assets/poses/poses.txt), written by the pose tool from the
// rig: one pose a line,
//
//   name  footRotation(0|1)  x y z  (nine times: the body part, then the eight targets)
//
// in the fighter's own frame, so one pose serves fighters facing either way. '#' starts a
// comment. A bad line is a warning and is skipped.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace fight {
class PoseEditor;
}

namespace content {

struct PoseData {
    std::vector<engine::Vector3> positions;
    bool footRotation = false;
};

struct PoseTable {
    static constexpr const char* kDefaultPath = "poses/poses.txt";
    static constexpr size_t kEntries = 9;

    std::map<std::string, PoseData> poses;

    // Null for an unknown name.
    const PoseData* Find(const std::string& name) const;
    // Fills a recorder; an unknown name leaves it empty, with a warning.
    bool Fill(const std::string& name, fight::PoseEditor& recorder) const;

    static PoseTable Parse(std::string_view text);
    static PoseTable Load(std::string_view assetPath = kDefaultPath);
    // The text of one line, as the tool writes it.
    static std::string Format(const std::string& name, const PoseData& pose);
};

}  // namespace content
