/*
 * Turns the parsed options into one run of the game and answers its exit code. Run loads the
 * script and the plan before an engine exists, then tries the window and falls back to the
 * headless runner. The headless runner claims the data folder, sets the screen, registers and
 * loads the game scene, and then either steps a fixed number of frames or hands the engine to a
 * scripted or automatic player. The folder has to be locked before the settings store opens in it,
 * and the lock has to outlive the engine.
 */
#include "app/runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/script_player.h"
#include "content/scene/game_scene.h"
#include "content/scene/startup_timeline.h"
#include "engine/app/application.h"
#include "engine/app/key_value_store.h"
#include "engine/app/player_prefs.h"
#include "engine/app/web_service.h"
#include "engine/backends/desktop/desktop_window.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace app {
namespace {

// Used when --plan gives no path. The macro has to expand to a string constant.
constexpr const char* kDefaultPlanPath = AUTOPLAY_PLAN_DEFAULT;

}  // namespace

// With HOME=/home/ana and no usable XDG_DATA_HOME the base is /home/ana/.local/share, and the two
// fixed folder names are added to it. The folder is only named here, not made.
std::string DefaultDataPath() {
    namespace fs = std::filesystem;
    fs::path base;
    // A variable that is set but empty counts as unset, here and for HOME below.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        // A relative one would move with the working directory, so the save would too.
        if (fs::path(xdg).is_absolute()) {
            base = xdg;
        } else {
            engine::Debug::LogWarning(std::string("XDG_DATA_HOME \"") + xdg +
                                      "\" is not an absolute path; ignored, as if it were unset");
        }
    }
    // The base is still empty when XDG_DATA_HOME was unset, empty or relative, so all three cases
    // share this fallback.
    if (base.empty()) {
        if (const char* home = std::getenv("HOME"); home && *home) {
            base = fs::path(home) / ".local" / "share";
        } else {
            base = fs::current_path() / ".data";
        }
    }
    return (base / "Tarnwick" / "StickFighter").string();
}

bool MakeDataFolder(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    // With an error code these calls report a failure instead of throwing, so it can be turned
    // into the reason in `why`.
    std::error_code error;
    if (fs::is_directory(path, error)) return true;
    // Something is there and it is not a folder, so making one under that name could not work.
    if (fs::exists(path, error)) {
        why = "\"" + path + "\" is not a folder";
        return false;
    }
    // Makes missing parents too. Its return value is no use as a test, because it is also false
    // when nothing new had to be made; the error and a second look at the path decide.
    fs::create_directories(path, error);
    if (error || !fs::is_directory(path)) {
        why = "cannot make the folder \"" + path + "\"" +
              (error ? ": " + error.message() : std::string());
        return false;
    }
    return true;
}

DataFolderUse PrepareApplication(engine::Engine& engine, const std::string& dataPath,
                                 bool playerData, DataFolderLock* lock) {
    (void)engine;  // the facts below belong to the current engine
    engine::ApplicationState& app = engine::Application::state();
    // Leaves before the lock and the paths are touched: a run in memory claims no folder, so
    // several can go on at once.
    if (dataPath.empty() && !playerData) {
        engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
        return DataFolderUse::None;
    }
    const std::string folder = dataPath.empty() ? DefaultDataPath() : dataPath;
    using Access = engine::KeyValueStore::Access;
    Access access = Access::ReadWrite;
    if (lock) {
        std::string why;
        // The player's folder may not be there yet; a folder that cannot be made cannot be
        // locked either, and the store says why it cannot be used.
        MakeDataFolder(folder, why);
        switch (lock->Acquire(folder, why)) {
            case DataFolderLock::Result::Held:
                break;
            case DataFolderLock::Result::InUse:
                std::fprintf(stderr,
                             "the data folder \"%s\" is in use by another game (%s): close that "
                             "game first, or give this one a folder of its own with --data DIR\n",
                             folder.c_str(), why.c_str());
                // Returns before the paths are set and the store is opened, so this process does
                // not come to use the other game's files.
                return DataFolderUse::InUse;
            case DataFolderLock::Result::Unavailable:
                // Another game may be writing it unseen: read the progress, write nothing.
                engine::Debug::LogWarning("the data folder \"" + folder + "\" cannot be locked (" +
                                          why +
                                          "); its progress is read, but nothing will be saved");
                access = Access::ReadOnly;
                break;
        }
    }
    // OpenDefaultFile is told the access but no path, so the folder has to be in the application
    // state before that call.
    app.persistentDataPath = folder;
    app.temporaryCachePath = (std::filesystem::path(folder) / "cache").string();
    engine::PlayerPrefs::OpenDefaultFile(access);
    const engine::KeyValueStore* store = engine::PlayerPrefs::store();
    // The answer comes from the store that was really opened, not from the access asked for: a
    // store that ended up in memory reports None even though a folder was given.
    if (!store || store->inMemory()) return DataFolderUse::None;
    return store->readOnly() ? DataFolderUse::ReadOnly : DataFolderUse::ReadWrite;
}

// Works on a copy of the options, because the loaded script and plan are stored in it for the
// runners.
int Run(const RunOptions& given) {
    RunOptions options = given;
    if (!options.scriptPath.empty()) {
        // The whole script is checked before the game starts.
        ScriptError error;
        if (!Script::Load(options.scriptPath, options.script, error)) {
            if (error.line > 0)
                std::fprintf(stderr, "script: line %d: %s\n", error.line, error.why.c_str());
            else
                std::fprintf(stderr, "script: %s\n", error.why.c_str());
            return ScriptPlayer::kFailed;
        }
    }
    if (options.autoplay > 0) {
        ScriptError error;
        const std::string path =
            options.planPath.empty() ? std::string(kDefaultPlanPath) : options.planPath;
        if (!AutoplayPlan::Load(path, options.plan, error)) {
            std::fprintf(stderr, "autoplay plan: line %d: %s\n", error.line, error.why.c_str());
            return AutoPlayer::kFailed;
        }
    }
    if (!options.headless) {
        // A screenshot needs drawing, not a display: without one SDL draws off-screen.
        if (options.window || !options.screenshot.empty() ||
            engine::desktop::DesktopWindow::DisplayAvailable()) {
            const int result = RunWindow(options);
            // Any answer but kNoWindow is the result of a finished run. Only kNoWindow goes on, to
            // an error with --window and to the headless runner without it.
            if (result != kNoWindow) return result;
            if (options.window) {
                std::fprintf(stderr, "no window could be opened (see the warning above)\n");
                return 1;
            }
            std::printf("no window could be opened: running headless\n");
        } else {
            std::printf("no display: running headless\n");
        }
    }
    // Reached when the run is headless by request or no window opened. Ending here with 2 keeps a
    // run without its picture from looking like a success.
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "--screenshot needs a backend that draws; headless draws nothing\n");
        return 2;
    }
    return RunHeadless(options);
}

int PlayScripted(engine::Engine& engine, const ScriptHost& host, const RunOptions& options) {
    // Autoplay is tested first; the command line does not let it be combined with a script.
    if (options.autoplay > 0) {
        AutoPlayer player(engine, host, std::cout, std::cerr);
        return player.Play(options.autoplay, options.plan);
    }
    ScriptPlayer player(engine, host, std::cout, std::cerr);
    return player.Play(options.script);
}

void PrepareHeadlessScreen(const RunOptions& options) {
    // Both are 0 unless --size was given, and then the screen stays as the engine has it.
    if (options.width > 0 && options.height > 0)
        engine::Screen::SetResolution(options.width, options.height);
}

int RunHeadless(const RunOptions& options) {
    DataFolderLock lock;  // declared first: released after the engine has closed its files
    engine::Engine engine;
    // The `false` means that a run without --data gets the store in memory instead of the player's
    // folder.
    if (PrepareApplication(engine, options.dataPath, false, &lock) == DataFolderUse::InUse)
        return kDataFolderInUse;
    PrepareHeadlessScreen(options);
    std::printf("headless: %dx%d screen\n", engine::Screen::width(), engine::Screen::height());
    // Headless runs are automatic: they never reach a host outside this machine.
    engine::WebService::Of(engine).allowOnlyLoopback = true;
    if (options.dataPath.empty())
        std::printf("headless: progress kept in memory (--data DIR keeps it)\n");

    // Nobody is there to answer a dialog: a scripted player grants the first run's consent.
    content::RegisterScenes(engine, {.consent = content::ConsentAnswer::Scripted});
    // The scene is loaded by name, so it has to be registered first.
    engine.LoadSceneNow(content::kGameScene);
    content::StartupTimeline timeline;
    if (!options.scriptPath.empty() || options.autoplay > 0) {
        ScriptHost host;
        // `shot` is left empty, which tells the script player that this host draws nothing. The
        // lambda holds references to the engine and the options, and both outlive the player.
        host.frame = [&] { engine.Step(options.delta); };
        return PlayScripted(engine, host, options);
    }
    int frames = 0;
    // A quit request ends the run early, and `frames` then holds the steps really taken, which the
    // summary prints. By default 300 steps of 1/60 s make 5 s of stepped time.
    for (; frames < options.frames && !engine.quitRequested(); ++frames)
        engine.Step(options.delta);
    for (const std::string& line : timeline.Lines())
        std::printf("%s\n", line.c_str());

    std::printf("headless: %d frames of %.4f s, %.2f s game time, scene %s, %zu objects%s\n",
                frames, static_cast<double>(options.delta), engine.time().time,
                engine.activeSceneName().c_str(), engine.objectCount(),
                engine.quitRequested() ? ", quit requested" : "");
    return 0;
}

}  // namespace app
