// The game in a desktop window: the real-time loop, or a fixed number of frames of a fixed
// delta for a screenshot.

#include <cstdio>
#include <iostream>

#include "app/runner.h"
#include "app/script_player.h"
#include "content/scene/game_scene.h"
#include "engine/app/application.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/core/engine.h"

namespace app {
namespace {

// With a screenshot asked for, fixed steps of --delta and the picture of the last frame at the
// end; otherwise real time, as a player sees it.
int PlayScript(engine::Engine& engine, engine::desktop::DesktopBackend& backend,
               const RunOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    ScriptHost host;
    host.frame = [&] {
        float delta = options.delta;
        if (!screenshot) {
            // Paced as the window's own loop is: without vsync a short sleep keeps it near the
            // target rate instead of spinning.
            const int rate = engine::Application::targetFrameRate() > 0
                                 ? engine::Application::targetFrameRate()
                                 : 60;
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            if (!backend.window().vsync() && spent < 1.0 / rate)
                SDL_Delay(static_cast<Uint32>((1.0 / rate - spent) * 1000.0));
            const Uint64 now = SDL_GetPerformanceCounter();
            delta = static_cast<float>(static_cast<double>(now - last) / frequency);
            last = now;
        }
        backend.RunFrame(delta);
    };
    host.shot = [&](const std::string& path, std::string& why) {
        if (backend.SaveScreenshot(path)) return true;
        why = "cannot write the picture " + path + " (see the warning above)";
        return false;
    };
    const int result = PlayScripted(engine, host, options);
    if (result != ScriptPlayer::kDone || !screenshot) return result;
    if (!backend.SaveScreenshot(options.screenshot)) return 1;
    std::printf("screenshot: %s at the end of the script\n", options.screenshot.c_str());
    return 0;
}

}  // namespace

int RunWindow(const RunOptions& options) {
    DataFolderLock lock;  // declared first: released after the engine has closed its files
    engine::Engine engine;
    // Pictures and scripts are checks: they keep away from the player's own save.
    const bool playerData =
        options.screenshot.empty() && options.scriptPath.empty() && options.autoplay == 0;
    if (PrepareApplication(engine, options.dataPath, playerData, &lock) == DataFolderUse::InUse)
        return kDataFolderInUse;
    engine::desktop::DesktopBackend backend(engine);
    engine::desktop::DesktopOptions desktop;
    desktop.window.width = options.width;
    desktop.window.height = options.height;
    // A screenshot is a reproducible picture: fixed steps, and no waiting for the display.
    const bool screenshot = !options.screenshot.empty();
    desktop.window.vsync = !screenshot;
    desktop.window.allowOffscreen = screenshot;
    desktop.audio = !screenshot;
    if (!backend.Open(desktop)) return kNoWindow;
    std::printf("window: %dx%d, OpenGL renderer %s%s\n", engine::Screen::width(),
                engine::Screen::height(), backend.window().rendererName().c_str(),
                backend.window().vsync() ? ", vsync" : "");
    std::fflush(stdout);

    // The player answers the first run's consent prompt in the game's dialog.
    content::RegisterScenes(engine, {.consent = content::ConsentAnswer::Dialog});
    engine.LoadSceneNow(content::kGameScene);

    if (!options.scriptPath.empty() || options.autoplay > 0)
        return PlayScript(engine, backend, options);

    if (screenshot) {
        int frames = 0;
        for (; frames < options.frames && !engine.quitRequested(); ++frames)
            backend.RunFrame(options.delta);
        if (frames == 0) backend.RunFrame(options.delta);  // a picture needs one drawn frame
        if (!backend.SaveScreenshot(options.screenshot)) return 1;
        std::printf("screenshot: %s after %d frames\n", options.screenshot.c_str(), frames);
        return 0;
    }
    int frames = 0;
    if (options.framesSet) {
        for (; frames < options.frames && !engine.quitRequested(); ++frames)
            backend.RunFrame(options.delta);
    } else {
        frames = backend.Run();
    }
    std::printf("window: %d frames, %.2f s game time%s\n", frames, engine.time().time,
                engine.quitRequested() ? ", quit requested" : "");
    return 0;
}

}  // namespace app
