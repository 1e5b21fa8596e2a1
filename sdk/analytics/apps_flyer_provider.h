#pragma once
// The attribution provider: starts the attribution SDK with the deployment's dev key and app
// id, gives it the analytics app instance id and the push token, and turns the install's
// conversion data into the "ad_network" and "campaign" user properties and the saved
// "QXSDK_ad_source". Conversion data counts as known on the first answer, success or
// failure, or after 10 real seconds without one. The dev key is never logged.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/core.h"

namespace qxsdk {

class AppsFlyerProvider : public engine::Behaviour {
public:
    static constexpr const char* kAdSourceKey = "QXSDK_ad_source";
    static constexpr float kConversionTimeout = 10;

    static AppsFlyerProvider* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    void Initialize(const std::string& appId, const std::string& devKey);
    void SetConsent(bool consent) { consent_ = consent; }
    void ChangeConsent(bool consent) { consent_ = consent; }
    bool HasConversionData() const { return hasConversionData_; }
    engine::Event<> ReceivedConversionData;
    // Opens the store page of `appId` through an attribution link; the provider receives the
    // SDK's link callbacks.
    void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                               const std::map<std::string, std::string>& parameters);
    void SetAdditionalData(const std::string& key, const std::string& value);
    std::string DeviceId() const;

    void onConversionDataSuccess(const std::string& text);
    void onConversionDataFail(const std::string& text);

    // What a conversion answer sets.
    struct Conversion {
        bool dictionary = false;               // the text was a JSON object
        bool statusNotText = false;            // "af_status" present but not text
        std::optional<std::string> adNetwork;  // "ad_network" and the saved source
        std::optional<std::string> campaign;
    };
    static Conversion ParseConversionData(std::string_view text);

private:
    engine::Routine ConversionDataTimeout();
    void RegisterUninstallToken();
    void SendUninstallToken(const std::string& token);
    void MarkKnown();

    static inline engine::Ref<AppsFlyerProvider> instance_;
    bool consent_ = false;
    bool hasConversionData_ = false;
    engine::EventToken tokenToken_ = 0;
};

}  // namespace qxsdk
