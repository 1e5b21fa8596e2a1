#pragma once
// Holds the analytics identifiers the plugin answers by message to "FirebaseManager": the app
// instance id and the installation auth token. The token is a credential: it is never logged,
// shown or written anywhere.

#include <optional>
#include <string>

#include "engine/core/core.h"

namespace qxsdk {

class FirebaseManager : public engine::Behaviour {
public:
    static inline engine::Event<std::string> FirebaseAuthTokenReceived;

    static const std::optional<std::string>& AppInstanceId() { return appInstanceId_; }
    static const std::optional<std::string>& FirebaseInstallationAuthToken() { return authToken_; }
    static void RequestFirebaseAuthToken();

    void Awake() override;
    void AppInstanceIdReceived(const std::string& id);
    void FirebaseInstallationAuthTokenReceived(const std::string& token);

    static void ResetForTests();

private:
    static inline std::optional<std::string> appInstanceId_;
    static inline std::optional<std::string> authToken_;
};

}  // namespace qxsdk
