#pragma once
// The push messaging plugin
// "com.velcaro.plugins.firebase.messaging.VCFirebaseMessagingService". It names its callback
// object in a static text field and answers by messages to it: the token after a fetch, and
// the messages tests (or the desktop) deliver. It also holds the launch intent's extras that
// the current activity answers. The token is held, never logged.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/android/java_value.h"

namespace platform::android {

class AndroidBridge;

class PushStandIn {
public:
    explicit PushStandIn(AndroidBridge& bridge);

    // fetchToken answers this token on the next frame; none answers a failure; silent answers
    // nothing.
    void SetToken(std::optional<std::string> token) { token_ = std::move(token); }
    bool silent = false;
    int fetchTokenCalls = 0;
    int clearNotificationsCalls = 0;

    // A message arrives (JSON text) on the next frame.
    void DeliverMessage(const std::string& json);

    // The launch intent's extras: none means the activity has no extras bundle. Values are
    // text objects.
    std::optional<std::vector<std::pair<std::string, std::string>>> extras;
    // The extras bundle's size answer, when it should differ from the number of keys.
    std::optional<int32_t> extrasSizeOverride;

    // The bundle the activity answers, built from `extras`.
    JavaRef ExtrasBundle() const;

private:
    AndroidBridge& bridge_;
    std::optional<std::string> token_ = std::string("sim-push-token");
};

}  // namespace platform::android
