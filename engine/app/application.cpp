/*
 * Keeps the facts about the running program, screen and machine in one ApplicationState, held as a
 * service of the current engine. Its constructor fills in the folders, system names and memory
 * size; after that the static methods of Application and Screen read or change that object through
 * Application::state(). Quitting and focus ask the engine directly, and do nothing or answer true
 * without one.
 */
#include "engine/app/application.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

// A stable, non-reversible id for this machine and product (FNV-1a over the machine id).
std::string MachineIdentifier(const std::string& product) {
    std::string seed = ReadFirstLine("/etc/machine-id");
    if (seed.empty()) seed = ReadFirstLine("/var/lib/dbus/machine-id");
    // With neither file readable the id stays empty, rather than being a hash of the product
    // alone.
    if (seed.empty()) return {};
    uint64_t h = 1469598103934665603ull;
    for (char c : seed + "/" + product) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace

ApplicationState::ApplicationState() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload does not throw, so a missing temporary folder leads to the fallback
    // below.
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    base /= "stickfighter-" + std::to_string(::getpid());
    persistentDataPath = (base / "data").string();
    temporaryCachePath = (base / "cache").string();

    utsname u{};
    if (::uname(&u) == 0) {
        operatingSystem = std::string(u.sysname) + " " + u.release;
        deviceModel = std::string(u.machine);
        deviceName = std::string(u.nodename);
    }
    std::string pretty = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!pretty.empty()) deviceModel = pretty;
    // Works from the default `identifier`; changing that member later does not recompute the id.
    deviceUniqueIdentifier = MachineIdentifier(identifier);
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell, which leaves the size at 0. As an example,
    // 2097152 pages of 4096 bytes give 8192 MB.
    if (pages > 0 && pageSize > 0) {
        systemMemorySize =
            static_cast<int>((static_cast<long long>(pages) * pageSize) / (1024 * 1024));
    }
}

ApplicationState& Application::state() {
    Engine* e = Engine::Current();
    if (!e) {
        // Facts asked for before any engine: answer the defaults.
        static ApplicationState detached;
        // Shared by all calls made without an engine; what is set on it does not carry over to an
        // engine's own state.
        return detached;
    }
    return e->GetOrAddService<ApplicationState>();
}

bool Application::isMobilePlatform() {
    RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isFocused() {
    Engine* e = Engine::Current();
    return e ? e->applicationFocused() : true;
}

void Application::OpenURL(const std::string& url) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // and a case-sensitive one.
    auto starts = [&url](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("http://") || starts("https://") || starts("mailto:") || starts("market://"))) {
        Debug::LogWarning("OpenURL refused a link that is not http, https, mailto or market");
        return;
    }
    ApplicationState& s = state();
    // The link is recorded even when no opener is set.
    s.openedUrls.push_back(url);
    if (s.urlOpener) s.urlOpener(url);
}

void Application::Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

void Application::AddWantsToQuit(std::function<bool()> hook) {
    if (Engine* e = Engine::Current()) e->wantsToQuit().push_back(std::move(hook));
}

Rect Screen::safeArea() {
    ApplicationState& s = Application::state();
    if (s.safeAreaSet) return s.safeArea;
    return {0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) return;
    ApplicationState& s = Application::state();
    s.screenWidth = width;
    s.screenHeight = height;
    s.orientation =
        height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace engine
