/*
 * Implements the recording defaults and the getters that choose between them and the installed
 * services. A getter creates its default on first use; a setter later swaps it out, and what the
 * default recorded goes with it. The remote configuration events are static and survive the swap,
 * while ReceivedConversionData belongs to one IAttribution object.
 */
#include "sdk/services/sdk_services.h"

#include <algorithm>
#include <cmath>

namespace qxsdk {

std::string RemoteValues::GetValueForKey(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

// Counts every call but raises the event on the first one only.
void RemoteValues::Initialize() {
    ++initializeCalls_;
    if (initialized_) return;
    initialized_ = true;
    FirebaseRemoteConfigInitializedSuccessfulEvent.Invoke();
}

// Replaces the whole table, so a key absent from the new values reads as empty. The values and the
// flag are set before the event, because handlers may read them at once.
void RemoteValues::Deliver(std::map<std::string, std::string> values) {
    values_ = std::move(values);
    fetched_ = true;
    FirebaseRemoteConfigFetchedSuccessfulEvent.Invoke();
}

// Fetched means that a fetch has ended, not that it succeeded; values from an earlier Deliver stay
// readable.
void RemoteValues::Fail() {
    fetched_ = true;
    FirebaseRemoteConfigFetchedFailEvent.Invoke();
}

int RecordedAdAnalytics::Count(const std::string& what) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
}

void RecordedAttribution::Initialize(const std::string& appId, const std::string& devKey,
                                     bool consentGiven) {
    ++initializeCalls;
    appId_ = appId;
    devKey_ = devKey;
    consent = consentGiven;
}

void RecordedAttribution::DeliverConversionData() {
    hasConversionData_ = true;
    ReceivedConversionData.Invoke();
}

void RecordedImpressions::TrackImpression(const std::map<std::string, std::string>&,
                                          const std::string& mediation,
                                          std::optional<double> revenue) {
    ++count;
    lastMediation = mediation;
    // Every impression counts, but only a finite, non-negative revenue is added: 0.5, none and -1
    // give a count of 3 and a total of 0.5.
    if (revenue && std::isfinite(*revenue) && *revenue >= 0) total += *revenue;
}

// The reference holds only until the service is replaced or reset, so fetch it anew for each use.
IRemoteConfig& SdkServices::RemoteConfig() {
    if (!remoteConfig_) remoteConfig_ = std::make_shared<RemoteValues>();
    return *remoteConfig_;
}
IAnalytics& SdkServices::Analytics() {
    if (!analytics_) analytics_ = std::make_shared<RecordedAnalytics>();
    return *analytics_;
}
IAdAnalytics& SdkServices::AdAnalytics() {
    if (!adAnalytics_) adAnalytics_ = std::make_shared<RecordedAdAnalytics>();
    return *adAnalytics_;
}
IAttribution& SdkServices::Attribution() {
    if (!attribution_) attribution_ = std::make_shared<RecordedAttribution>();
    return *attribution_;
}
IImpressionTracker& SdkServices::Impressions() {
    if (!impressions_) impressions_ = std::make_shared<RecordedImpressions>();
    return *impressions_;
}
IDeviceServices& SdkServices::Device() {
    if (!device_) device_ = std::make_shared<RecordedDeviceServices>();
    return *device_;
}

// The events are cleared separately because they outlive the services released below.
void SdkServices::ResetForTests() {
    IRemoteConfig::FirebaseRemoteConfigInitializedSuccessfulEvent.Clear();
    IRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent.Clear();
    IRemoteConfig::FirebaseRemoteConfigFetchedFailEvent.Clear();
    remoteConfig_.reset();
    analytics_.reset();
    adAnalytics_.reset();
    attribution_.reset();
    impressions_.reset();
    device_.reset();
    childSetup_ = nullptr;
}

}  // namespace qxsdk
