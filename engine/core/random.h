#pragma once
// A seedable random source. `Random` (static) draws from the current engine's generator,
// so a test that seeds it gets the same sequence every run; `RandomSource` is a standalone one.

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0x5eed);
    void Seed(uint64_t seed);
    uint32_t NextU32();
    float Value();                                  // [0, 1]
    int Range(int minInclusive, int maxExclusive);  // min when max <= min
    float Range(float minInclusive, float maxInclusive);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion RotationUniform();

private:
    uint64_t state_[2];
};

class Random {
public:
    static void InitState(uint64_t seed);
    static float value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotationUniform();
    static RandomSource& Source();  // the current engine's, or a process fallback before one exists
};

}  // namespace engine
