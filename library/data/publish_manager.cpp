/*
 * Answers static calls from the settings of one registered instance, so callers need no pointer to
 * it. Awake registers the object, settles its release date and gives the shared UI a way to open
 * the product page; OnDestroy withdraws both. Getters and page openers look the instance up on
 * each call and, without one, give an empty or default value or open nothing.
 */
#include "library/data/publish_manager.h"

#include "engine/app/application.h"
#include "library/shell/device_manager.h"
#include "library/ui/common_ui.h"

namespace tarnwick {

using engine::Debug;
using engine::LocalDateTime;

void PublishManager::Awake() {
    if (!RegisterInstance(this)) return;
    if (auto date = LocalDateTime::Make(releaseYear, releaseMonth, releaseDay, releaseHour)) {
        releaseDate_ = *date;
    } else {
        // A month of 13 in 2024 ends up as 1 January 2024; the fixed fallback is left for a year
        // that makes no date even with 1 January.
        auto firstOfYear = LocalDateTime::Make(releaseYear, 1, 1);
        releaseDate_ = firstOfYear ? *firstOfYear : kFallbackReleaseDate;
        Debug::LogWarning("PublishManager: the release date " + std::to_string(releaseYear) + "/" +
                          std::to_string(releaseMonth) + "/" + std::to_string(releaseDay) + " " +
                          std::to_string(releaseHour) + ":00 is no date; using " +
                          releaseDate_.ToString());
    }
    // The callback captures nothing and finds the instance when called, so it keeps no pointer to
    // this object.
    CommonUI::openProductPage = [] { OpenProductPage(); };
}

void PublishManager::OnDestroy() {
    // Tested before ClearInstance, while the registered object can still be compared; a duplicate
    // that was refused in Awake leaves the live one's callback alone.
    if (Instance() == this) CommonUI::openProductPage = nullptr;
    ClearInstance(this);
}

std::string PublishManager::Domain() {
    return Instance() ? Instance()->domain : std::string();
}

std::string PublishManager::ControllerFolder() {
    return Instance() ? Instance()->controllerFolder : std::string();
}

std::string PublishManager::GameFolder() {
    return Instance() ? Instance()->gameFolder : std::string();
}

LocalDateTime PublishManager::ReleaseDate() {
    return Instance() ? Instance()->releaseDate_ : kFallbackReleaseDate;
}

std::string PublishManager::AndroidAppPagePrefix() {
    return Instance() ? Instance()->androidAppPagePrefix : kDefaultAndroidAppPagePrefix;
}

std::string PublishManager::PrivacyPolicyPage() {
    return Instance() ? Instance()->privacyPolicyPage : std::string();
}

void PublishManager::OpenProductPage() {
    if (PublishManager* self = Instance()) engine::Application::OpenURL(self->androidProductPage);
}

void PublishManager::OpenDeveloperStore() {
    if (PublishManager* self = Instance()) engine::Application::OpenURL(self->androidDeveloperPage);
}

// False means the caution screen was shown and nothing opened. The page openers also give false
// without an instance, but then no screen appears.
bool PublishManager::OpenOnline(const std::string& url) {
    if (!DeviceManager::InternetEnabled()) {
        CommonUI::ShowInternetCautionScreen();
        return false;
    }
    engine::Application::OpenURL(url);
    return true;
}

bool PublishManager::OpenFacebookPage() {
    return Instance() && OpenOnline(Instance()->facebookPage);
}

bool PublishManager::OpenInstagramPage() {
    return Instance() && OpenOnline(Instance()->instagramPage);
}

bool PublishManager::OpenTwitterPage() {
    return Instance() && OpenOnline(Instance()->twitterPage);
}

void PublishManager::OpenPolicyPage() {
    if (Instance()) OpenOnline(Instance()->privacyPolicyPage);
}

}  // namespace tarnwick
