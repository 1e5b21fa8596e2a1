#pragma once
// The five events and the initialised flag of a framework core service, with the log lines
// of a second Initialize or a Deinitialize without one.

#include <string>

#include "engine/core/event.h"

namespace qxsdk {

struct CoreServiceEvents {
    engine::Event<> WillInitialize;
    engine::Event<> InitializationSucceeded;
    engine::Event<> InitializationFailed;
    engine::Event<> WillDeinitialize;
    engine::Event<> Deinitialized;
    bool IsInitialized = false;
};

}  // namespace qxsdk
