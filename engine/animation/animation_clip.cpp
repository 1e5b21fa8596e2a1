#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

float AnimationClip::LocalTime(float time) const {
    if (!(length > 0) || !std::isfinite(time)) return 0;
    if (time <= 0) return 0;
    if (loop) return std::fmod(time, length);
    return std::min(time, length);
}

Quaternion AnimationClip::SampleRotation(const BoneTrack& track, float time) {
    const auto& k = track.rotations;
    if (k.empty()) return Quaternion(1, 0, 0, 0);
    if (time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;
    auto it = std::upper_bound(k.begin(), k.end(), time,
                               [](float t, const RotationKey& key) { return t < key.time; });
    const RotationKey& b = *it;
    const RotationKey& a = *(it - 1);
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.f;
    return glm::normalize(glm::slerp(a.value, b.value, t));
}

Vector3 AnimationClip::SamplePosition(const BoneTrack& track, float time) {
    const auto& k = track.positions;
    if (k.empty()) return Vector3(0.f);
    if (time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;
    auto it = std::upper_bound(k.begin(), k.end(), time,
                               [](float t, const PositionKey& key) { return t < key.time; });
    const PositionKey& b = *it;
    const PositionKey& a = *(it - 1);
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.f;
    return a.value + (b.value - a.value) * t;
}

const BoneTrack* AnimationClip::Track(std::string_view bone) const {
    for (const BoneTrack& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

namespace {

bool Finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

std::vector<AnimationClip> AnimationClip::Parse(std::string_view text, std::string_view source) {
    std::vector<AnimationClip> clips;
    AnimationClip current;
    bool inClip = false;
    bool broken = false;
    int clipLine = 0;
    auto fail = [&](int line, const std::string& why) {
        if (!broken)
            Debug::LogWarning("animation: " + std::string(source) + ":" + std::to_string(line) +
                              ": " + why + "; clip skipped");
        broken = true;
    };
    auto finish = [&]() {
        if (inClip && !broken) {
            for (BoneTrack& t : current.tracks) {
                std::stable_sort(t.rotations.begin(), t.rotations.end(),
                                 [](const auto& a, const auto& b) { return a.time < b.time; });
                std::stable_sort(t.positions.begin(), t.positions.end(),
                                 [](const auto& a, const auto& b) { return a.time < b.time; });
            }
            clips.push_back(std::move(current));
        }
        current = AnimationClip();
        inClip = false;
        broken = false;
    };

    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        if (word == "clip") {
            if (inClip) fail(clipLine, "clip without end");
            finish();
            inClip = true;
            clipLine = number;
            std::string mode;
            if (!(words >> current.name >> current.length >> mode) || !(current.length > 0) ||
                !std::isfinite(current.length) || (mode != "loop" && mode != "hold")) {
                fail(number, "bad clip line");
                continue;
            }
            current.loop = mode == "loop";
        } else if (!inClip) {
            Debug::LogWarning("animation: " + std::string(source) + ":" + std::to_string(number) +
                              ": '" + word + "' outside a clip; ignored");
        } else if (word == "track") {
            BoneTrack t;
            if (!(words >> t.bone)) {
                fail(number, "track without a bone");
                continue;
            }
            current.tracks.push_back(std::move(t));
        } else if (word == "r" || word == "p") {
            if (current.tracks.empty()) {
                fail(number, "key before any track");
                continue;
            }
            float time = 0, a = 0, b = 0, c = 0, d = 0;
            if (word == "r") {
                if (!(words >> time >> a >> b >> c >> d) || !Finite({time, a, b, c, d}) ||
                    a * a + b * b + c * c + d * d < 1e-8f) {
                    fail(number, "bad rotation key");
                    continue;
                }
                current.tracks.back().rotations.push_back(
                    {time, glm::normalize(Quaternion(a, b, c, d))});
            } else {
                if (!(words >> time >> a >> b >> c) || !Finite({time, a, b, c})) {
                    fail(number, "bad position key");
                    continue;
                }
                current.tracks.back().positions.push_back({time, Vector3(a, b, c)});
            }
        } else if (word == "end") {
            finish();
        } else {
            fail(number, "unknown line '" + word + "'");
        }
    }
    if (inClip) {
        fail(clipLine, "clip without end");
        finish();
    }
    return clips;
}

std::vector<AnimationClip> AnimationClip::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogWarning("animation: cannot read " + path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

std::string AnimationClip::Write(const std::vector<AnimationClip>& clips) {
    std::ostringstream out;
    out << std::setprecision(7);
    for (const AnimationClip& c : clips) {
        out << "clip " << c.name << ' ' << c.length << ' ' << (c.loop ? "loop" : "hold") << '\n';
        for (const BoneTrack& t : c.tracks) {
            out << "track " << t.bone << '\n';
            for (const RotationKey& k : t.rotations)
                out << "r " << k.time << ' ' << k.value.w << ' ' << k.value.x << ' ' << k.value.y
                    << ' ' << k.value.z << '\n';
            for (const PositionKey& k : t.positions)
                out << "p " << k.time << ' ' << k.value.x << ' ' << k.value.y << ' ' << k.value.z
                    << '\n';
        }
        out << "end\n";
    }
    return out.str();
}

}  // namespace engine
