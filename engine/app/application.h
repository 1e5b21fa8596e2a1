#pragma once
// Application, screen and device facts of the current engine. Backends and the game's start-up
// fill them; tests set what they need. Defaults describe a portrait phone-shaped window on the
// desktop, with the data folder in a per-process temporary folder until start-up sets the real one.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};
enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct ApplicationState : EngineService {
    ApplicationState();

    std::string version = "1.0.0";
    std::string identifier = "com.tarnwick.stickfighter";
    std::string productName = "Stick Fighter";
    std::string companyName = "Tarnwick";
    std::string systemLanguage = "English";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string persistentDataPath;
    std::string temporaryCachePath;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int targetFrameRate = -1;
    bool runInBackground = false;

    // The URLs asked to open, in order; `urlOpener` (set by a windowed backend) opens them.
    std::vector<std::string> openedUrls;
    std::function<void(const std::string&)> urlOpener;

    int screenWidth = 720;
    int screenHeight = 1280;
    float dpi = 320;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    Rect safeArea{0, 0, 720, 1280};
    bool safeAreaSet = false;

    std::string deviceModel;
    std::string deviceName;
    std::string operatingSystem;
    std::string deviceUniqueIdentifier;
    int systemMemorySize = 0;  // MB
};

class Application {
public:
    static ApplicationState& state();  // of the current engine

    static const std::string& version() { return state().version; }
    static const std::string& identifier() { return state().identifier; }
    static const std::string& productName() { return state().productName; }
    static const std::string& companyName() { return state().companyName; }
    static RuntimePlatform platform() { return state().platform; }
    static bool isMobilePlatform();
    static bool isEditor() { return false; }
    static const std::string& persistentDataPath() { return state().persistentDataPath; }
    static const std::string& temporaryCachePath() { return state().temporaryCachePath; }
    static NetworkReachability internetReachability() { return state().reachability; }
    static int targetFrameRate() { return state().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
    static bool isFocused();

    // Opens http, https, mailto and market links; anything else is refused with a warning.
    static void OpenURL(const std::string& url);
    // Asks the quit hooks; when none refuses, OnApplicationQuit runs and the loop ends.
    static void Quit();
    static void AddWantsToQuit(std::function<bool()> hook);
};

class Screen {
public:
    static int width() { return Application::state().screenWidth; }
    static int height() { return Application::state().screenHeight; }
    static float dpi() { return Application::state().dpi; }
    static ScreenOrientation orientation() { return Application::state().orientation; }
    static void SetOrientation(ScreenOrientation o) { Application::state().orientation = o; }
    // The whole screen unless a device reports a smaller safe area.
    static Rect safeArea();
    // Set by the backend when the window changes size.
    static void SetResolution(int width, int height);
};

class SystemInfo {
public:
    static const std::string& deviceModel() { return Application::state().deviceModel; }
    static const std::string& deviceName() { return Application::state().deviceName; }
    static const std::string& operatingSystem() { return Application::state().operatingSystem; }
    static const std::string& deviceUniqueIdentifier() {
        return Application::state().deviceUniqueIdentifier;
    }
    static int systemMemorySize() { return Application::state().systemMemorySize; }
};

}  // namespace engine
