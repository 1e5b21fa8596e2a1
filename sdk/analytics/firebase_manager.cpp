/*
 * Stores what the analytics plugin sends back in static members, so AnalyticsBridge can read the
 * app instance id without an instance of this class.
 */
#include "sdk/analytics/firebase_manager.h"

#include "sdk/analytics/analytics_bridge.h"

namespace qxsdk {

void FirebaseManager::Awake() {
    RegisterMessage("AppInstanceIdReceived",
                    [this](const std::string& t) { AppInstanceIdReceived(t); });
    RegisterMessage("FirebaseInstallationAuthTokenReceived",
                    [this](const std::string& t) { FirebaseInstallationAuthTokenReceived(t); });
}

void FirebaseManager::AppInstanceIdReceived(const std::string& id) {
    appInstanceId_ = id;
}

void FirebaseManager::FirebaseInstallationAuthTokenReceived(const std::string& token) {
    // Stored before the event is raised, so a listener that reads FirebaseInstallationAuthToken
    // sees the new token.
    authToken_ = token;
    FirebaseAuthTokenReceived.Invoke(token);
}

void FirebaseManager::RequestFirebaseAuthToken() {
    AnalyticsBridge::RequestInstallationAuthToken();
}

void FirebaseManager::ResetForTests() {
    appInstanceId_.reset();
    authToken_.reset();
    FirebaseAuthTokenReceived.Clear();
}

}  // namespace qxsdk
