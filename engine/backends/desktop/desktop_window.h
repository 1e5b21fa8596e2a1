#pragma once
// The SDL window with its OpenGL 3.3 core context. Opening fails softly (false, one warning)
// when there is no display or no GL driver, so the caller can fall back to headless.

#include <string>

struct SDL_Window;

namespace engine::desktop {

struct WindowOptions {
    std::string title = "Stick Fighter";
    int width = 0;  // 0: the screen size of the application facts, scaled to fit the display
    int height = 0;
    bool vsync = true;
    bool hidden = false;
    // Without a display SDL can still draw through its off-screen driver (EGL): good for
    // screenshots and tests, never for a window someone should see.
    bool allowOffscreen = false;
};

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // True when a display is named in the environment (X11 or Wayland).
    static bool DisplayAvailable();

    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }
    // Size of the drawable in pixels (may differ from the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return renderer_; }

    void Swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool videoInitialized_ = false;
    std::string renderer_;
};

}  // namespace engine::desktop
