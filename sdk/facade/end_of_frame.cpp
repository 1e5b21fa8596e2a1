/*
 * Coroutines that wait first and then run the given action; an empty action is skipped after the
 * wait.
 */
#include "sdk/facade/end_of_frame.h"

namespace qxsdk {

engine::Routine AtEndOfFrame(std::function<void()> action) {
    co_await engine::WaitForEndOfFrame();
    if (action) action();
}

engine::Routine AfterRealSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (action) action();
}

}  // namespace qxsdk
