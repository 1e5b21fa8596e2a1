/*
 * Keeps one shared cache of wait objects and hands them out by reference: timed waits are built
 * when a duration is first asked for, untimed ones are single members.
 */
#include "library/shell/time_extensions.h"

namespace tarnwick {

TimeExtensions::Cache::Cache() {
    timeInterval.reserve(100);
    realTimeInterval.reserve(100);
}

TimeExtensions::Cache& TimeExtensions::cache() {
    static Cache c;  // filled once, kept for the whole run
    return c;
}

const engine::WaitForSeconds& TimeExtensions::WaitForSeconds(float seconds) {
    auto& map = cache().timeInterval;
    auto it = map.find(seconds);
    // The wait is built only on a miss.
    if (it == map.end()) it = map.emplace(seconds, engine::WaitForSeconds(seconds)).first;
    // The reference stays valid as the map grows: rehashing an unordered_map does not move its
    // elements, and no entry is erased here.
    return it->second;
}

const engine::WaitForSecondsRealtime& TimeExtensions::WaitForSecondsRealtime(float seconds) {
    auto& map = cache().realTimeInterval;
    auto it = map.find(seconds);
    if (it == map.end()) it = map.emplace(seconds, engine::WaitForSecondsRealtime(seconds)).first;
    return it->second;
}

const engine::WaitForEndOfFrame& TimeExtensions::WaitForEndOfFrame() {
    return cache().endOfFrameInterval;
}

const engine::WaitForFixedUpdate& TimeExtensions::WaitForFixedUpdate() {
    return cache().fixedUpdateInterval;
}

}  // namespace tarnwick
