#pragma once
// The crash reporting plugin "com.velcaro.sdk.firebase.FCrashlytics" and the main thread's
// uncaught-exception handler: both record what they get (keys, messages, exceptions,
// crashes). The handler records the crash instead of ending the process.

#include <optional>
#include <string>
#include <vector>

#include "platform/android/java_value.h"

namespace platform::android {

class AndroidBridge;

class CrashStandIn {
public:
    explicit CrashStandIn(AndroidBridge& bridge);

    struct Key {
        std::string name;
        JavaValue value;
    };
    std::vector<Key> keys;
    std::vector<std::string> messages;
    std::vector<std::string> exceptions;  // "class: message"
    std::vector<std::string> crashes;     // uncaught exceptions and crash tests
    std::optional<bool> collectionEnabled;
    int userIdCalls = 0;
    bool userIdMatches(const std::string& id) const { return userId_ == id; }

private:
    std::string userId_;  // held, never logged
};

}  // namespace platform::android
