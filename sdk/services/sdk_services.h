#pragma once
// Seams to the SDK services that the facade, the mechanisms, the provider and the bridge call
// but that live in their own components: remote configuration, the analytics plugin, the ad
// analytics tracker, attribution, the ad revenue tracker, crash collection, the store and the
// push messages. Each seam is the narrowest interface its callers need. The defaults answer as
// the service does before it has anything (no remote values, no conversion data, the Google
// store) and record what they were asked, so the SDK runs and can be tested on its own; the
// services replace them through SdkServices.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "sdk/ads/ad_type.h"
#include "sdk/analytics/event_params.h"

namespace qxsdk {

// Remote configuration: values by key after a fetch, and its events. The events belong to the
// seam, not to the service behind it: whoever subscribed before a service was put in place
// (the game scene wakes the bridge before it installs the services) hears the one that
// replaced the default.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    // The fetched value; empty text when there is none.
    virtual std::string GetValueForKey(const std::string& key) const = 0;
    virtual bool FirebaseConfigInitialized() const = 0;
    virtual bool FirebaseConfigFetched() const = 0;
    virtual void Initialize() = 0;
    virtual void FetchFirebaseRemoteConfig() = 0;

    static inline engine::Event<> FirebaseRemoteConfigInitializedSuccessfulEvent;
    static inline engine::Event<> FirebaseRemoteConfigFetchedSuccessfulEvent;
    static inline engine::Event<> FirebaseRemoteConfigFetchedFailEvent;
};

// A table that a test (or a later service) fills: Deliver is one successful fetch.
class RemoteValues : public IRemoteConfig {
public:
    std::string GetValueForKey(const std::string& key) const override;
    bool FirebaseConfigInitialized() const override { return initialized_; }
    bool FirebaseConfigFetched() const override { return fetched_; }
    void Initialize() override;
    void FetchFirebaseRemoteConfig() override { ++fetchRequests_; }

    void Deliver(std::map<std::string, std::string> values);
    void Fail();
    int fetchRequests() const { return fetchRequests_; }
    int initializeCalls() const { return initializeCalls_; }

private:
    std::map<std::string, std::string> values_;
    bool initialized_ = false;
    bool fetched_ = false;
    int fetchRequests_ = 0;
    int initializeCalls_ = 0;
};

// The analytics plugin.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const EventParams& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetAnalyticsConsent(bool consent) = 0;
    virtual void RequestAppInstanceId() = 0;
    virtual void RegisterForNotifications() = 0;
};

struct LoggedEvent {
    std::string name;
    EventParams params;
};

class RecordedAnalytics : public IAnalytics {
public:
    void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
    void LogEvent(const std::string& name, const EventParams& params) override {
        events.push_back({name, params});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.emplace_back(name, value);
    }
    void SetAnalyticsConsent(bool consent) override { this->consent = consent; }
    void RequestAppInstanceId() override { ++appInstanceIdRequests; }
    void RegisterForNotifications() override { ++notificationRegistrations; }

    std::vector<LoggedEvent> events;
    std::vector<std::pair<std::string, std::string>> properties;
    std::optional<bool> consent;
    int appInstanceIdRequests = 0;
    int notificationRegistrations = 0;
};

// The ad analytics tracker: fills, displays, failures, the tablet check.
class IAdAnalytics {
public:
    virtual ~IAdAnalytics() = default;
    virtual void TrackFill(AdType type) = 0;
    virtual void TrackDisplay(AdType type, const std::string& placement) = 0;
    virtual void TrackAdFail(AdType type, const std::string& placement) = 0;
    virtual void TrackNoTablet() = 0;
};

class RecordedAdAnalytics : public IAdAnalytics {
public:
    struct Call {
        std::string what;  // "fill", "display", "fail", "no_tablet"
        AdType type = AdType::interstitial;
        std::string placement;
    };
    void TrackFill(AdType type) override { calls.push_back({"fill", type, {}}); }
    void TrackDisplay(AdType type, const std::string& placement) override {
        calls.push_back({"display", type, placement});
    }
    void TrackAdFail(AdType type, const std::string& placement) override {
        calls.push_back({"fail", type, placement});
    }
    void TrackNoTablet() override { calls.push_back({"no_tablet", AdType::interstitial, {}}); }
    int Count(const std::string& what) const;
    std::vector<Call> calls;
};

// The attribution provider.
class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void Initialize(const std::string& appId, const std::string& devKey, bool consent) = 0;
    virtual bool HasConversionData() const = 0;
    virtual void SetAdditionalData(const std::string& key, const std::string& value) = 0;
    // The attribution SDK's own id of this install; empty before it has one.
    virtual std::string DeviceId() const = 0;
    engine::Event<> ReceivedConversionData;
};

class RecordedAttribution : public IAttribution {
public:
    void Initialize(const std::string& appId, const std::string& devKey, bool consent) override;
    bool HasConversionData() const override { return hasConversionData_; }
    void SetAdditionalData(const std::string& key, const std::string& value) override {
        additionalData[key] = value;
    }
    std::string DeviceId() const override { return deviceId; }
    // Conversion data arrives.
    void DeliverConversionData();

    int initializeCalls = 0;
    bool consent = false;
    bool appIdMatches(const std::string& id) const { return appId_ == id; }
    bool devKeyMatches(const std::string& key) const { return devKey_ == key; }
    std::map<std::string, std::string> additionalData;
    std::string deviceId;

private:
    std::string appId_, devKey_;  // held, never logged
    bool hasConversionData_ = false;
};

// The ad revenue tracker behind the provider.
class IImpressionTracker {
public:
    virtual ~IImpressionTracker() = default;
    virtual void TrackImpression(const std::map<std::string, std::string>& impression,
                                 const std::string& mediation, std::optional<double> revenue) = 0;
};

class RecordedImpressions : public IImpressionTracker {
public:
    void TrackImpression(const std::map<std::string, std::string>& impression,
                         const std::string& mediation, std::optional<double> revenue) override;
    int count = 0;
    double total = 0;
    std::string lastMediation;
};

// Crash collection and the device's store.
class IDeviceServices {
public:
    virtual ~IDeviceServices() = default;
    virtual void SetCrashlyticsCollectionEnabled(bool on) = 0;
    virtual bool IsHuaweiAppGallery() const = 0;
};

class RecordedDeviceServices : public IDeviceServices {
public:
    void SetCrashlyticsCollectionEnabled(bool on) override { crashCollection = on; }
    bool IsHuaweiAppGallery() const override { return false; }
    std::optional<bool> crashCollection;
};

// The push messaging service, as the bridge reads it; found through the framework's lookup.
class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;
    virtual std::map<std::string, std::string> GetData() = 0;
    engine::Event<> MessageReceived;
};

class SdkServices {
public:
    static IRemoteConfig& RemoteConfig();
    static IAnalytics& Analytics();
    static IAdAnalytics& AdAnalytics();
    static IAttribution& Attribution();
    static IImpressionTracker& Impressions();
    static IDeviceServices& Device();

    static void SetRemoteConfig(std::shared_ptr<IRemoteConfig> s) { remoteConfig_ = std::move(s); }
    static void SetAnalytics(std::shared_ptr<IAnalytics> s) { analytics_ = std::move(s); }
    static void SetAdAnalytics(std::shared_ptr<IAdAnalytics> s) { adAnalytics_ = std::move(s); }
    static void SetAttribution(std::shared_ptr<IAttribution> s) { attribution_ = std::move(s); }
    static void SetImpressions(std::shared_ptr<IImpressionTracker> s) {
        impressions_ = std::move(s);
    }
    static void SetDevice(std::shared_ptr<IDeviceServices> s) { device_ = std::move(s); }

    // The components of the SDK's named child objects ("FirebaseRemoteConfig",
    // "AnalyticsTracker"...) come from the installed services: the facade and the provider
    // hand each child they create to this setup. None: the children stay empty.
    using ChildSetup = std::function<void(const std::string& name, engine::GameObject* child)>;
    static void SetChildSetup(ChildSetup setup) { childSetup_ = std::move(setup); }
    static engine::GameObject* SetUpChild(const std::string& name, engine::GameObject* child) {
        if (childSetup_ && child) childSetup_(name, child);
        return child;
    }

    // Back to fresh defaults.
    static void ResetForTests();

private:
    static inline std::shared_ptr<IRemoteConfig> remoteConfig_;
    static inline std::shared_ptr<IAnalytics> analytics_;
    static inline std::shared_ptr<IAdAnalytics> adAnalytics_;
    static inline std::shared_ptr<IAttribution> attribution_;
    static inline std::shared_ptr<IImpressionTracker> impressions_;
    static inline std::shared_ptr<IDeviceServices> device_;
    static inline ChildSetup childSetup_;
};

}  // namespace qxsdk
