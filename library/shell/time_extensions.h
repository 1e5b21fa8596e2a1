#pragma once
// Shared wait objects, one per distinct duration, so that waiting allocates nothing after the
// first use of a duration. Each routine waiting on a shared wait measures its own interval.
// Main thread only.

#include <cstddef>
#include <functional>
#include <unordered_map>

#include "engine/core/routine.h"

namespace tarnwick {

// Durations are the same key only when exactly equal as floats (+0 and -0 included). NaN keys
// equal each other, so asking for a NaN wait repeatedly does not grow the cache.
struct FloatComparer {
    bool operator()(float x, float y) const { return x == y || (x != x && y != y); }
    size_t operator()(float x) const { return std::hash<float>{}(x); }
};

class TimeExtensions {
public:
    static const engine::WaitForSeconds& WaitForSeconds(float seconds);
    static const engine::WaitForSecondsRealtime& WaitForSecondsRealtime(float seconds);
    static const engine::WaitForEndOfFrame& WaitForEndOfFrame();
    static const engine::WaitForFixedUpdate& WaitForFixedUpdate();

private:
    struct Cache {
        Cache();
        std::unordered_map<float, engine::WaitForSeconds, FloatComparer, FloatComparer>
            timeInterval;
        std::unordered_map<float, engine::WaitForSecondsRealtime, FloatComparer, FloatComparer>
            realTimeInterval;
        engine::WaitForEndOfFrame endOfFrameInterval;
        engine::WaitForFixedUpdate fixedUpdateInterval;
    };
    static Cache& cache();
};

}  // namespace tarnwick
