/*
 * Reads, writes and samples keyframe clips kept as line-based text. Load passes a file's contents
 * to Parse, which splits lines with Words, gathers one clip at a time and returns the clips that
 * reached their end without an error. Parse sorts each track's keys by time, and the two Sample
 * functions depend on that order for their binary search. A caller maps running time into the clip
 * with LocalTime, finds a bone's track and samples it. Write emits the same line format that Parse
 * reads.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

// With a length of 2, time 5 gives 1 in a looping clip and 2 in a holding one. A looping clip at
// exactly its length is back at 0.
float AnimationClip::LocalTime(float time) const {
    // Written as a negated test so that a NaN length is caught along with zero and negative ones.
    if (!(length > 0) || !std::isfinite(time)) return 0;
    if (time <= 0) return 0;
    if (loop) return std::fmod(time, length);
    return std::min(time, length);
}

// Keys must be sorted by time. Times outside the keys hold the first or last value, and a track
// without rotations gives the identity.
Quaternion AnimationClip::SampleRotation(const BoneTrack& track, float time) {
    const auto& k = track.rotations;
    if (k.empty()) return Quaternion(1, 0, 0, 0);
    if (time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;
    // Finds the first key later than time. The two returns above leave time strictly between the
    // first and last key, so this key has a predecessor. Where two keys share a time, the later
    // one in the list becomes a, which makes the value jump there instead of blending.
    auto it = std::upper_bound(k.begin(), k.end(), time,
                               [](float t, const RotationKey& key) { return t < key.time; });
    const RotationKey& b = *it;
    const RotationKey& a = *(it - 1);
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.f;
    // glm::slerp takes the shorter arc, so neighbouring keys with opposite signs for nearly the
    // same rotation don't spin the long way round.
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
    // Keys at 1 and 3 sampled at 1.5 give t = 0.25, a quarter of the way from a to b.
    const float t = span > 0 ? (time - a.time) / span : 1.f;
    return a.value + (b.value - a.value) * t;
}

// The first track with the name wins. The pointer refers into tracks and stays valid only until
// that vector changes.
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

// Reads one line of clip text the way a stream would (whitespace-separated words, numbers
// in the classic locale) without the stream's cost: the clip files run to thousands of keys.
class Words {
public:
    explicit Words(std::string_view line) : line_(line) {}

    // The word is a view into the line, not a copy. It is empty, and the result false, once only
    // space is left.
    bool Word(std::string_view& word) {
        SkipSpace();
        const size_t start = at_;
        while (at_ < line_.size() && !Space(line_[at_]))
            ++at_;
        word = line_.substr(start, at_ - start);
        return !word.empty();
    }

    // The longest prefix a stream takes as a float: sign, digits, one point, an exponent.
    bool Number(float& value) {
        SkipSpace();
        const size_t start = at_;
        auto digit = [&] { return at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9'; };
        auto sign = [&] {
            if (at_ < line_.size() && (line_[at_] == '+' || line_[at_] == '-')) ++at_;
        };
        sign();
        bool mantissa = false;
        // Leaves the loop at a second point or any other character, so "1.2.3" yields 1.2 and
        // leaves ".3" for the next read. Words such as "nan" or "inf" yield nothing and fail.
        for (bool point = false;; ++at_) {
            if (digit()) {
                mantissa = true;
            } else if (!point && at_ < line_.size() && line_[at_] == '.') {
                point = true;
            } else {
                break;
            }
        }
        if (mantissa && at_ < line_.size() && (line_[at_] == 'e' || line_[at_] == 'E')) {
            ++at_;
            sign();
            while (digit())
                ++at_;
        }
        std::string_view number = line_.substr(start, at_ - start);
        // std::from_chars takes a minus sign but no plus.
        if (!number.empty() && number[0] == '+') number.remove_prefix(1);
        value = 0;
        const char* end = number.data() + number.size();
        const auto [stop, error] = std::from_chars(number.data(), end, value);
        // The whole scanned prefix has to convert. For "1e" the conversion stops before the e, so
        // the number is refused.
        if (stop != end || number.empty()) {
            value = 0;
            return false;
        }
        if (error == std::errc::result_out_of_range) {
            // A stream keeps an underflow's nearest value and refuses an overflow.
            const std::string copy(number);
            // std::from_chars leaves value untouched when out of range, so strtof decides, and it
            // needs the terminated copy. 1e-60 becomes 0 and is accepted; 1e60 becomes infinite
            // and is refused.
            value = std::strtof(copy.c_str(), nullptr);
            return !std::isinf(value);
        }
        return error == std::errc();
    }

private:
    static bool Space(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    void SkipSpace() {
        while (at_ < line_.size() && Space(line_[at_]))
            ++at_;
    }

    std::string_view line_;
    size_t at_ = 0;
};

}  // namespace

// A bad line costs only its own clip: the rest of that clip is still read but dropped at its end,
// and parsing goes on with the next one.
std::vector<AnimationClip> AnimationClip::Parse(std::string_view text, std::string_view source) {
    std::vector<AnimationClip> clips;
    AnimationClip current;
    bool inClip = false;
    bool broken = false;
    int clipLine = 0;
    auto fail = [&](int line, const std::string& why) {
        // Only the first problem of a clip is logged, since later ones often follow from it.
        if (!broken)
            Debug::LogWarning("animation: " + std::string(source) + ":" + std::to_string(line) +
                              ": " + why + "; clip skipped");
        broken = true;
    };
    auto finish = [&]() {
        if (inClip && !broken) {
            for (BoneTrack& t : current.tracks) {
                // A stable sort keeps keys with equal times in file order, which decides the side
                // of a jump each one stands on.
                std::stable_sort(t.rotations.begin(), t.rotations.end(),
                                 [](const auto& a, const auto& b) { return a.time < b.time; });
                std::stable_sort(t.positions.begin(), t.positions.end(),
                                 [](const auto& a, const auto& b) { return a.time < b.time; });
            }
            clips.push_back(std::move(current));
        }
        // Runs for dropped clips too, so no tracks or broken flag leak into the next clip.
        current = AnimationClip();
        inClip = false;
        broken = false;
    };

    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        Words words{text.substr(start, stop - start)};
        start = stop + 1;
        ++number;
        std::string_view word;
        if (!words.Word(word) || word[0] == '#') continue;
        if (word == "clip") {
            // A new clip line also closes an unfinished clip. That one is dropped and reported at
            // its own opening line, and finish then clears the flag for the new clip.
            if (inClip) fail(clipLine, "clip without end");
            finish();
            // Set before the line is checked, so that the lines under a bad header count as part
            // of the broken clip and aren't each reported as outside one.
            inClip = true;
            clipLine = number;
            std::string_view name, mode;
            const bool read = words.Word(name) && words.Number(current.length);
            if (read) current.name = name;
            if (!read || !words.Word(mode) || !(current.length > 0) ||
                !std::isfinite(current.length) || (mode != "loop" && mode != "hold")) {
                fail(number, "bad clip line");
                continue;
            }
            current.loop = mode == "loop";
        } else if (!inClip) {
            Debug::LogWarning("animation: " + std::string(source) + ":" + std::to_string(number) +
                              ": '" + std::string(word) + "' outside a clip; ignored");
        } else if (word == "track") {
            std::string_view bone;
            if (!words.Word(bone)) {
                fail(number, "track without a bone");
                continue;
            }
            // Keys carry no bone name; they belong to the latest track line.
            current.tracks.push_back(BoneTrack{std::string(bone), {}, {}});
        } else if (word == "r" || word == "p") {
            if (current.tracks.empty()) {
                fail(number, "key before any track");
                continue;
            }
            float time = 0, a = 0, b = 0, c = 0, d = 0;
            if (word == "r") {
                // The components come in the order w, x, y, z. A squared length under 1e-8, a
                // length under 0.0001, has no usable direction to normalize; 2 0 0 0 is fine and
                // is stored as 1 0 0 0.
                if (!(words.Number(time) && words.Number(a) && words.Number(b) && words.Number(c) &&
                      words.Number(d)) ||
                    !Finite({time, a, b, c, d}) || a * a + b * b + c * c + d * d < 1e-8f) {
                    fail(number, "bad rotation key");
                    continue;
                }
                current.tracks.back().rotations.push_back(
                    {time, glm::normalize(Quaternion(a, b, c, d))});
            } else {
                if (!(words.Number(time) && words.Number(a) && words.Number(b) &&
                      words.Number(c)) ||
                    !Finite({time, a, b, c})) {
                    fail(number, "bad position key");
                    continue;
                }
                current.tracks.back().positions.push_back({time, Vector3(a, b, c)});
            }
        } else if (word == "end") {
            finish();
        } else {
            fail(number, "unknown line '" + std::string(word) + "'");
        }
    }
    // The text ran out inside a clip, which is dropped like any other without an end line.
    if (inClip) {
        fail(clipLine, "clip without end");
        finish();
    }
    return clips;
}

std::vector<AnimationClip> AnimationClip::Load(const std::string& path) {
    // Binary mode keeps line endings as they are; Words treats a carriage return as space.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogWarning("animation: cannot read " + path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Parse copies names into its clips, so they don't depend on this temporary string.
    return Parse(text.str(), path);
}

// Names are written bare and split at whitespace when read back, so a clip or bone name has to be
// a single word.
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
