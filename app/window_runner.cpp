// The game in a desktop window: the real-time loop, or a fixed number of frames of a fixed
// delta for a screenshot.

#include <cstdio>

#include "app/runner.h"
#include "content/game_scene.h"
#include "engine/app/application.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/core/engine.h"

namespace app {

int RunWindow(const RunOptions& options) {
    engine::Engine engine;
    PrepareApplication(engine, options.dataPath, options.screenshot.empty());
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

    content::RegisterScenes(engine);
    engine.LoadSceneNow(content::kGameScene);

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
