#pragma once
// A Hermite curve through keys with in and out tangents, clamped outside its keys.
// A curve built without keys is the straight line (0,0)-(1,1).

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve();                                     // linear (0,0)-(1,1)
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time; empty gives the line
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;
    int AddKey(Keyframe key);  // returns its index; a key at an existing time replaces nothing: -1
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    float StartTime() const;  // time of the first key
    float EndTime() const;    // time of the last key

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
