#include "engine/core/random.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constexpr double kTwoPi = 6.283185307179586476925;

}  // namespace

RandomSource::RandomSource(uint64_t seed) {
    Seed(seed);
}

void RandomSource::Seed(uint64_t seed) {
    // splitmix64 spreads any seed (0 included) over the whole state.
    state_[0] = SplitMix64(seed);
    state_[1] = SplitMix64(seed);
    if (state_[0] == 0 && state_[1] == 0) state_[0] = 1;  // the one state xoroshiro never leaves
}

uint32_t RandomSource::NextU32() {
    // xoroshiro128+; its low bits are weak, so hand out the high half.
    const uint64_t s0 = state_[0];
    uint64_t s1 = state_[1];
    const uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    state_[1] = Rotl(s1, 37);
    return static_cast<uint32_t>(result >> 32);
}

float RandomSource::Value() {
    // 24 bits, evenly spaced, both ends included.
    constexpr uint32_t kMax = (1u << 24) - 1;
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(kMax);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) -
                                                static_cast<int64_t>(minInclusive));
    // Multiply-shift with rejection of the short interval: no modulo bias.
    uint64_t m = static_cast<uint64_t>(NextU32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 32));
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    const double a = minInclusive, b = maxInclusive;
    const double r = a + (b - a) * Value();
    // Rounding must not step outside the bounds, whichever way round they are given.
    return static_cast<float>(std::clamp(r, std::min(a, b), std::max(a, b)));
}

Vector2 RandomSource::InsideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

Vector3 RandomSource::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (SqrMagnitude(p) <= 1.f) return p;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    // A uniform point in the ball, away from the centre, projected outwards.
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float sqr = SqrMagnitude(p);
        if (sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Quaternion RandomSource::RotationUniform() {
    // Shoemake's method: uniform over the rotations.
    const double u1 = Value(), u2 = Value(), u3 = Value();
    const double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
    const Quaternion q(static_cast<float>(b * std::cos(kTwoPi * u3)),
                       static_cast<float>(a * std::sin(kTwoPi * u2)),
                       static_cast<float>(a * std::cos(kTwoPi * u2)),
                       static_cast<float>(b * std::sin(kTwoPi * u3)));
    return Normalized(q);
}

RandomSource& Random::Source() {
    if (Engine* e = Engine::Current()) return e->random();
    // Before any engine exists (tools, static set-up), a process-wide source.
    static RandomSource fallback;
    return fallback;
}

void Random::InitState(uint64_t seed) {
    Source().Seed(seed);
}
float Random::value() {
    return Source().Value();
}
int Random::Range(int minInclusive, int maxExclusive) {
    return Source().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Source().Range(minInclusive, maxInclusive);
}
Vector2 Random::insideUnitCircle() {
    return Source().InsideUnitCircle();
}
Vector3 Random::insideUnitSphere() {
    return Source().InsideUnitSphere();
}
Vector3 Random::onUnitSphere() {
    return Source().OnUnitSphere();
}
Quaternion Random::rotationUniform() {
    return Source().RotationUniform();
}

}  // namespace engine
