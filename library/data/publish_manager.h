#pragma once
// The facts of the published game that the library needs: its release date, the studio's site
// and folders, the game's store page and the studio's pages on the stores, three social networks
// and its privacy policy; it opens these pages through the platform. Every address is a setting
// on the object; the shipped library root leaves the studio's site empty, so nothing downloads
// from it until a build sets one.

#include <string>

#include "engine/core/core.h"
#include "engine/core/local_time.h"
#include "library/shell/singleton.h"

namespace tarnwick {

class PublishManager : public engine::Behaviour, public Singleton<PublishManager> {
public:
    // Prefix of an app's page in the Android store: path "/store/apps/details", query "id".
    static constexpr const char* kDefaultAndroidAppPagePrefix =
        "https://play.tarnwick.example/store/apps/details?id=";
    static constexpr const char* kDefaultIosAppPagePrefix = "https://apps.tarnwick.example/app/id";

    int releaseYear = 2024;
    int releaseMonth = 3;
    int releaseDay = 10;
    int releaseHour = 0;
    // Scheme and host, no trailing "/".
    std::string domain;
    std::string controllerFolder;
    std::string gameFolder;
    std::string androidProductPage =
        std::string(kDefaultAndroidAppPagePrefix) + "com.tarnwick.stickfighter";
    std::string iosProductPage = std::string(kDefaultIosAppPagePrefix) + "1000000001";

    std::string androidDeveloperPage = "https://play.tarnwick.example/store/apps/dev?id=Tarnwick";
    std::string iosDeveloperPage = "https://apps.tarnwick.example/developer/tarnwick";
    std::string facebookPage = "https://social.tarnwick.example/facebook/tarnwickgames";
    std::string instagramPage = "https://social.tarnwick.example/instagram/tarnwickgames";
    std::string twitterPage = "https://social.tarnwick.example/twitter/tarnwickgames";
    std::string privacyPolicyPage = "https://www.tarnwick.example/privacy";
    std::string androidAppPagePrefix = kDefaultAndroidAppPagePrefix;
    std::string iosAppPagePrefix = kDefaultIosAppPagePrefix;

    void Awake() override;
    void OnDestroy() override;

    // Of the live instance; empty (and the fallback date) without one.
    static std::string Domain();
    static std::string ControllerFolder();
    static std::string GameFolder();
    static engine::LocalDateTime ReleaseDate();
    static std::string AndroidAppPagePrefix();
    static std::string PrivacyPolicyPage();
    // The date used when there is no publishing data at all.
    static constexpr engine::LocalDateTime kFallbackReleaseDate{2024, 1, 1, 0, 0, 0};

    // Store pages and the mail link go to the platform without a connection test.
    static void OpenProductPage();
    static void OpenDeveloperStore();
    // With a connection: open the page, true; without: the no-connection box, false.
    static bool OpenFacebookPage();
    static bool OpenInstagramPage();
    static bool OpenTwitterPage();
    static void OpenPolicyPage();

    const engine::LocalDateTime& releaseDate() const { return releaseDate_; }

private:
    static bool OpenOnline(const std::string& url);

    engine::LocalDateTime releaseDate_ = kFallbackReleaseDate;
};

}  // namespace tarnwick
