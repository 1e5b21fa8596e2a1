#pragma once
// A keyframe clip: local rotations (and optionally local positions) of named bones over time,
// looping or holding its last frame. Keys are sampled linearly (rotations by slerp) and clamped
// outside their range.
//
// Clips come from text files of our own (assets/animation/*.clip), one clip after another:
//   clip <name> <length seconds> <loop|hold>
//   track <bone name>
//   r <time> <w> <x> <y> <z>      a rotation key
//   p <time> <x> <y> <z>          a position key
//   end
// Lines starting with '#' are comments.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct RotationKey {
    float time = 0;
    Quaternion value{1, 0, 0, 0};
};

struct PositionKey {
    float time = 0;
    Vector3 value{0, 0, 0};
};

struct BoneTrack {
    std::string bone;
    std::vector<RotationKey> rotations;  // by time
    std::vector<PositionKey> positions;  // by time; empty leaves the position alone
};

class AnimationClip {
public:
    std::string name;
    float length = 1.f;
    bool loop = true;
    std::vector<BoneTrack> tracks;

    // The clip's own time for `time` seconds since it started: wrapped or held.
    float LocalTime(float time) const;
    static Quaternion SampleRotation(const BoneTrack& track, float time);
    static Vector3 SamplePosition(const BoneTrack& track, float time);
    const BoneTrack* Track(std::string_view bone) const;

    // Parses clip text; a malformed clip is skipped with a warning naming `source` and its line.
    static std::vector<AnimationClip> Parse(std::string_view text, std::string_view source);
    // Reads a clip file; a missing or unreadable file gives no clips and a warning.
    static std::vector<AnimationClip> Load(const std::string& path);
    // The text of clips as Parse reads it.
    static std::string Write(const std::vector<AnimationClip>& clips);
};

}  // namespace engine
