/*
 * Evaluates a curve by finding the two keys around a time and blending their values and tangents
 * with cubic Hermite weights. The constructors drop keys without a finite time and sort the rest,
 * and AddKey inserts in place, so the binary searches can rely on time order. The static factories
 * differ in the tangents they give their two keys.
 */
#include "engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

std::vector<Keyframe> UnitLine() {
    return {{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
}

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve() : keys_(UnitLine()) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Keys come from data: a key without a finite time cannot be placed, and would break sorting.
    const auto bad = std::remove_if(keys_.begin(), keys_.end(),
                                    [](const Keyframe& k) { return !std::isfinite(k.time); });
    if (bad != keys_.end()) {
        Debug::LogWarning("AnimationCurve: dropped " + std::to_string(keys_.end() - bad) +
                          " key(s) without a finite time");
        keys_.erase(bad, keys_.end());
    }
    if (keys_.empty()) keys_ = UnitLine();
    // Stable, so keys sharing a time keep their given order: the segment before that time ends at
    // the first of them, and the one after starts at the last.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // Equal times would divide by zero below; a single key gives its value at any time.
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0.f, 0.f}});
    // From (0, 10) to (4, 2) the slope is (2 - 10) / 4 = -2. Both tangents facing the segment get
    // it, which makes the cubic a straight line.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0.f, slope}, {timeEnd, valueEnd, slope, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0.f, 0.f}});
    // Flat tangents ease both ends: from 0 to 10, a quarter of the way in time gives 1.5625, not
    // 2.5.
    return AnimationCurve({{timeStart, valueStart, 0.f, 0.f}, {timeEnd, valueEnd, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, value, 0.f, 0.f}});
    return AnimationCurve({{timeStart, value, 0.f, 0.f}, {timeEnd, value, 0.f, 0.f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // Written so that a NaN time lands on the first value.
    if (!(time > first.time)) return first.value;
    if (time >= last.time) return last.value;

    // The segment [k0, k1) holding `time`; keys sharing a time make no segment of their own.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // Both neighbours exist, because time lies strictly between the first and last key here, and
    // dt is above zero because k0.time <= time < k1.time.
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float dt = k1.time - k0.time;
    // Tangents are slopes per unit of time; scaling by dt fits them to t, which runs from 0 to 1.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    // An infinite tangent is a step: hold the left value up to the next key.
    if (std::isinf(m0) || std::isinf(m1)) return k0.value;

    const float t = (time - k0.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.f * t3 - 3.f * t2 + 1.f;
    const float h10 = t3 - 2.f * t2 + t;
    const float h01 = -2.f * t3 + 3.f * t2;
    const float h11 = t3 - t2;
    // At t = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125, so values 0 and 10 with m0 = m1 = 10
    // give 5.
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time)) return -1;
    // Finds the first key not earlier than the new one, which is either a duplicate or the
    // insertion point. With keys at 0 and 1, adding 0.5 returns 1 and moves the later key to index
    // 2.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();  // before the insert, which may reallocate
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::StartTime() const {
    return keys_.empty() ? 0.f : keys_.front().time;
}

float AnimationCurve::EndTime() const {
    return keys_.empty() ? 0.f : keys_.back().time;
}

}  // namespace engine
