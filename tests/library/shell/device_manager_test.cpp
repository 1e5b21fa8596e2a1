// Device facts: aspect classes at their bounds, unit conversions, the API level, the saved
// settings and the platform requests.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/core/core.h"
#include "library/shell/device_manager.h"
#include "platform/device/device_services.h"

namespace tarnwick {
namespace {

using namespace engine;

class DeviceManagerTest : public ::testing::Test {
protected:
    // Gives a manager created later a known country to look up; MeasuresOnceAtCreation expects it
    // as Germany.
    void SetUp() override { platform::Device::services().localeCountry = "DE"; }
    // A device manager measuring a screen of this size.
    DeviceManager* Make(int width, int height,
                        ScreenOrientation orientation = ScreenOrientation::Portrait) {
        // The screen values must be in place before AddComponent, because the manager measures
        // while it is being created and does not look again.
        ApplicationState& app = Application::state();
        app.screenWidth = width;
        app.screenHeight = height;
        app.orientation = orientation;
        return GameObject::Create("Device")->AddComponent<DeviceManager>();
    }
    Engine engine;
};

// One screen size with the class it must fall into.
struct AspectCase {
    int width, height;
    ScreenOrientation orientation;
    const char* expected;
};

// Adds up the four answers as 0 or 1 before naming a class. A gap between two ranges gives 0 and
// an overlap gives 2 or more, and either comes back as a text that matches no expected name.
const char* AspectClass() {
    int held = DeviceManager::IpadScreen() + DeviceManager::GalaxyTabScreen() +
               DeviceManager::StandardScreen() + DeviceManager::GalaxyScreen();
    if (held != 1) return "not exactly one";
    if (DeviceManager::IpadScreen()) return "Ipad";
    if (DeviceManager::GalaxyTabScreen()) return "GalaxyTab";
    if (DeviceManager::StandardScreen()) return "Standard";
    // The sum was 1 and the other three were false, so this is the one left.
    return "Galaxy";
}

TEST_F(DeviceManagerTest, ExactlyOneAspectClassHoldsAtEachBound) {
    // The classes split the ratio of long to short side: below 1.45 is Ipad, from 1.45 GalaxyTab,
    // from 1.7 Standard and from 1.9 Galaxy. A bound belongs to the class above it. For example
    // 2048 / 1536 is about 1.33 and gives Ipad, while 1920 / 1200 is 1.6 and gives GalaxyTab.
    const AspectCase cases[] = {
        {1080, 2340, ScreenOrientation::Portrait, "Galaxy"},
        {1080, 1920, ScreenOrientation::Portrait, "Standard"},
        {1536, 2048, ScreenOrientation::Portrait, "Ipad"},
        {1200, 1920, ScreenOrientation::Portrait, "GalaxyTab"},
        {1000, 1000, ScreenOrientation::Portrait, "Ipad"},
        {1000, 1449, ScreenOrientation::Portrait, "Ipad"},
        {1000, 1450, ScreenOrientation::Portrait, "GalaxyTab"},  // 1.45 exactly
        {1000, 1699, ScreenOrientation::Portrait, "GalaxyTab"},
        {1000, 1700, ScreenOrientation::Portrait, "Standard"},  // 1.7 exactly
        {1000, 1899, ScreenOrientation::Portrait, "Standard"},
        {1000, 1900, ScreenOrientation::Portrait, "Galaxy"},  // 1.9 exactly
        // Landscape takes width over height.
        {2340, 1080, ScreenOrientation::LandscapeLeft, "Galaxy"},
        {1920, 1080, ScreenOrientation::LandscapeRight, "Standard"},
    };
    for (const AspectCase& c : cases) {
        DeviceManager* device = Make(c.width, c.height, c.orientation);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Which side is divided by which depends on the orientation and not on which side is
        // longer.
        EXPECT_FLOAT_EQ(DeviceManager::ScreenRatio(),
                        DeviceManager::Landscape()
                            ? static_cast<float>(c.width) / static_cast<float>(c.height)
                            : static_cast<float>(c.height) / static_cast<float>(c.width));
        EXPECT_STREQ(AspectClass(), c.expected);
        // The manager must be gone at once, before the next case makes its own. A second manager
        // beside a living one switches itself off without measuring, and the later cases would
        // then read the first ratio.
        Object::DestroyImmediate(device->gameObject());
    }
}

TEST_F(DeviceManagerTest, MeasuresOnceAtCreation) {
    // Density is read at creation for the diagonal, so it is set before Make.
    Application::state().dpi = 400;
    Make(1080, 2340);
    EXPECT_FLOAT_EQ(DeviceManager::ScreenWidth(), 1080);
    EXPECT_FLOAT_EQ(DeviceManager::ScreenHeight(), 2340);
    // The diagonal is about 2577.2 pixels, which at 400 dots per inch gives about 6.44 inches.
    EXPECT_NEAR(DeviceManager::DiagonalInches(), std::sqrt(1080.f * 1080 + 2340.f * 2340) / 400,
                1e-4);
    // Creating the manager also keeps the screen awake, sets the frame rate and stores the country
    // found from the locale.
    EXPECT_TRUE(DeviceManager::ScreenSleepForbidden());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(DeviceManager::CountryName(), "Germany");

    Screen::SetResolution(2340, 1080);  // a rotation later changes nothing
    EXPECT_FLOAT_EQ(DeviceManager::ScreenWidth(), 1080);
    EXPECT_TRUE(DeviceManager::GalaxyScreen());
}

TEST_F(DeviceManagerTest, NoDensityGivesZeroInsteadOfDividing) {
    // A density of zero means it is unknown. Dividing by it would make the diagonal and the dp
    // value infinite, so all three functions answer zero.
    Application::state().dpi = 0;
    Make(1080, 1920);
    EXPECT_EQ(DeviceManager::DiagonalInches(), 0.f);
    EXPECT_EQ(DeviceManager::ConvertPxToDp(320), 0.f);
    EXPECT_EQ(DeviceManager::ConvertDpToPx(160), 0.f);
}

TEST_F(DeviceManagerTest, DensityConversions) {
    struct Case {
        float dpi, dp, px;
    };
    // Pixels are dp times density over 160: at 480 dots per inch, 1 dp is 3 pixels. No manager
    // exists in this test, so both conversions must read the current density on every call.
    for (Case c : {Case{320, 160, 320}, Case{160, 10, 10}, Case{480, 1, 3}, Case{240, 0, 0}}) {
        Application::state().dpi = c.dpi;
        EXPECT_FLOAT_EQ(DeviceManager::ConvertDpToPx(c.dp), c.px) << c.dpi;
        EXPECT_FLOAT_EQ(DeviceManager::ConvertPxToDp(c.px), c.dp) << c.dpi;
    }
}

TEST_F(DeviceManagerTest, ResolutionChangedHoldsForTheFirstFrameOnly) {
    // Records what another component sees in its Update. It must still read true during the first
    // frame, so the flag may not be cleared before the probe has run.
    struct Probe : Behaviour {
        std::vector<bool> seen;
        void Update() override { seen.push_back(DeviceManager::ResolutionChanged()); }
    };
    Probe* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    Make(1080, 1920);
    EXPECT_TRUE(DeviceManager::ResolutionChanged());
    engine.Run(3, 0.02f);
    // The flag is set as soon as the manager exists, lasts through the first of the three frames
    // and is gone in the next two.
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false, false}));
}

TEST_F(DeviceManagerTest, AndroidVersionFromTheOperatingSystemText) {
    struct Case {
        const char* os;
        bool ok;
        int version;
    };
    // The number is read from the two characters after the first "API-". In "API-29-31" these are
    // "29", and in "API-9 " they are "9" and a blank, which gives 9.
    const Case cases[] = {
        {"Android OS 10 / API-29 (QKQ1.190910.002/V12.0.3.0)", true, 29},
        {"Android OS 4.4 / API-19", true, 19},
        {"API-9 ", true, 9},        // a blank after one digit still reads as a number
        {"API-29-31", true, 29},    // the first mark counts
        {"Linux 6.1.0", false, 0},  // no mark
        {"API-", false, 0},         // nothing after the mark
        {"API-2", false, 0},        // one character only: never read past the text
        {"API-x1", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        Application::state().operatingSystem = c.os;
        // Starts at a value that no case expects, so the table also proves that a failed call
        // writes 0 and does not leave the variable alone.
        int version = -1;
        EXPECT_EQ(DeviceManager::GetAndroidVersionNum(version), c.ok) << c.os;
        EXPECT_EQ(version, c.version) << c.os;
    }
}

TEST_F(DeviceManagerTest, SavedSettingsAndTheirDefaults) {
    // No manager is made here: the settings are static and work without one, with vibration on
    // until something else is saved.
    EXPECT_TRUE(DeviceManager::UseVibrate());
    EXPECT_EQ(DeviceManager::Name(), "Player");
    EXPECT_EQ(DeviceManager::CountryName(), "");
    DeviceManager::SetName("Ann");
    DeviceManager::SetUseVibrate(false);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ann");
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("UseVibrate", -1), 0);
    EXPECT_FALSE(DeviceManager::UseVibrate());
}

TEST_F(DeviceManagerTest, VibratesOnlyWhenTheSettingIsExactlyOne) {
    auto& requests = platform::Device::services().vibrations;
    DeviceManager::Vibrate();
    DeviceManager::Vibrate(50);
    // Nothing has been saved yet, so the default lets both calls through. The call without an
    // argument asks for 300.
    EXPECT_EQ(requests, (std::vector<int>{300, 50}));
    // 2 and -1 would count as true in a plain test for non-zero, yet they switch vibration off
    // like 0.
    for (int stored : {0, 2, -1}) {
        PlayerPrefs::SetInt("UseVibrate", stored);
        EXPECT_FALSE(DeviceManager::UseVibrate()) << stored;
        DeviceManager::Vibrate();
    }
    // Still the two requests from before the loop.
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(DeviceManagerTest, NetworkIsReadFromReachabilityAndTheSwitchIsOnlyRequested) {
    ApplicationState& app = Application::state();
    for (auto r : {NetworkReachability::ReachableViaCarrierDataNetwork,
                   NetworkReachability::ReachableViaLocalAreaNetwork}) {
        app.reachability = r;
        EXPECT_TRUE(DeviceManager::InternetEnabled());
    }
    app.reachability = NetworkReachability::NotReachable;
    EXPECT_FALSE(DeviceManager::InternetEnabled());
    // The request is recorded for the platform, while InternetEnabled keeps answering from the
    // reachability, which has not changed.
    DeviceManager::SetInternetEnabled(true);
    EXPECT_FALSE(DeviceManager::InternetEnabled());  // asking does not connect
    EXPECT_EQ(platform::Device::services().wifiRequests, (std::vector<bool>{true}));
}

TEST_F(DeviceManagerTest, CountryFromTheLocaleAndTheListOfRegions) {
    // The code is given in lower case and still has to match.
    platform::Device::services().localeCountry = "jp";
    EXPECT_EQ(DeviceManager::GetCountryName(), "Japan");
    auto list = DeviceManager::GetCountryList();
    EXPECT_GT(list.size(), 200u);
    // The set drops repeats, so equal sizes prove that no country is listed twice.
    std::set<std::string> unique(list.begin(), list.end());
    EXPECT_EQ(unique.size(), list.size());
    EXPECT_TRUE(unique.count("Japan"));
}

// A locale without a territory is an ordinary setting (a debug line); an unknown territory is
// worth a warning. Either way the saved country stays and the screen is still measured.
TEST_F(DeviceManagerTest, UnknownLocaleKeepsTheSavedCountryAndStillMeasures) {
    for (const auto& [code, type] : {std::pair{"", LogType::Log}, {"ZZ", LogType::Warning}}) {
        SCOPED_TRACE(std::string("locale country \"") + code + "\"");
        // Clears what the previous round saved, so France can only come from the line below.
        engine::PlayerPrefs::DeleteAll();
        DeviceManager::SetCountryName("France");
        platform::Device::services().localeCountry = code;
        // Must exist before Make, since the message is logged while the manager is created.
        LogCapture log;
        DeviceManager* manager = Make(1080, 1920);
        EXPECT_EQ(DeviceManager::CountryName(), "France");
        EXPECT_TRUE(DeviceManager::StandardScreen());
        EXPECT_TRUE(DeviceManager::ResolutionChanged());
        EXPECT_TRUE(log.Contains(type, "no known country"));
        // The ordinary case must not raise any warning; the unknown territory raises exactly one.
        EXPECT_EQ(log.Count(LogType::Warning), type == LogType::Warning ? 1 : 0);
        // Frees the instance, otherwise the manager of the next round would switch itself off and
        // look up nothing.
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(DeviceManagerTest, PackagesComeFromThePlatform) {
    platform::Device::services().installedPackages = {"com.example.app"};
    EXPECT_TRUE(DeviceManager::IsPackageInstalled("com.example.app"));
    // The whole package name has to match; the beginning of an installed one is not enough.
    EXPECT_FALSE(DeviceManager::IsPackageInstalled("com.example"));
}

TEST_F(DeviceManagerTest, ASecondManagerDeactivatesItselfAndTracksNothing) {
    DeviceManager* first = Make(1080, 1920);
    // Measured, this screen would be an Ipad at a ratio of about 1.33. The class stays Standard
    // from the first manager's 1.78.
    DeviceManager* second = Make(1536, 2048);
    EXPECT_EQ(DeviceManager::Instance(), first);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_TRUE(DeviceManager::StandardScreen());  // not measured again
}

TEST_F(DeviceManagerTest, PauseAndFocusFollowTheEngine) {
    Make(1080, 1920);
    engine.SetApplicationPaused(true);
    engine.SetApplicationFocused(false);
    // Pause and Focus are static, so they are read without the instance, but a manager has to
    // exist to receive the engine's messages.
    EXPECT_TRUE(DeviceManager::Pause);
    EXPECT_FALSE(DeviceManager::Focus);
    engine.SetApplicationPaused(false);
    engine.SetApplicationFocused(true);
    EXPECT_FALSE(DeviceManager::Pause);
    EXPECT_TRUE(DeviceManager::Focus);
}

}  // namespace
}  // namespace tarnwick
