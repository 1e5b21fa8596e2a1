#pragma once
// Small routines the SDK runs on its components: an action at the end of the current frame,
// or after some seconds of real time.

#include <functional>

#include "engine/core/routine.h"

namespace qxsdk {

engine::Routine AtEndOfFrame(std::function<void()> action);
engine::Routine AfterRealSeconds(float seconds, std::function<void()> action);

}  // namespace qxsdk
