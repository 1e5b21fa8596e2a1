/*
 * Keeps a whole number in step with a remote parameter, from the first read in Watch through each
 * later fetch until Stop.
 */
#include "sdk/ads/cross_promo_interval.h"

#include <string>
#include <utility>

#include "engine/core/parse_number.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/services/sdk_services.h"

namespace qxsdk {

void CrossPromoInterval::Watch(std::function<void()> onRead) {
    // Stored before the first Read, which would otherwise find no callback to run.
    onRead_ = std::move(onRead);
    Read();
    fetchToken_ = SdkServices::RemoteConfig().FirebaseRemoteConfigFetchedSuccessfulEvent.Add(
        [this] { Read(); });
}

// The fetch handler captures this, so Stop has to run before the object goes away.
void CrossPromoInterval::Stop() {
    SdkServices::RemoteConfig().FirebaseRemoteConfigFetchedSuccessfulEvent.Remove(fetchToken_);
}

void CrossPromoInterval::Read() {
    const std::string text = QXSDK::GetParameter(key_);
    if (text.empty()) return;
    value_ = engine::ParseNumber<int>(text).value_or(-1);
    if (onRead_) onRead_();
}

}  // namespace qxsdk
