/*
 * Creates and destroys an SDL window together with its OpenGL context, and reports its size in
 * pixels. Open acquires the video subsystem, the window and the context in that order, and a
 * failure at any stage goes through Close, which releases whatever exists in reverse. The
 * accessors therefore see either a complete window or none after Open returns.
 */
#include "engine/backends/desktop/desktop_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/app/application.h"
#include "engine/core/log.h"

namespace engine::desktop {

namespace {

// The phone-shaped screen of the application facts, made smaller until it fits the display.
void FitToDisplay(int& width, int& height) {
    // The scale never exceeds 1, so a small screen is not enlarged. For 720 x 1280 on a usable
    // area of 1440 x 800 the height decides: 0.9 * 800 / 1280 = 0.5625, which gives 405 x 720. If
    // SDL cannot tell the bounds, the size stays unscaled.
    int w = Application::state().screenWidth;
    int h = Application::state().screenHeight;
    if (w <= 0 || h <= 0) w = 720, h = 1280;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float scale = std::min({1.f, 0.9f * static_cast<float>(usable.w) / static_cast<float>(w),
                                      0.9f * static_cast<float>(usable.h) / static_cast<float>(h)});
        w = std::max(1, static_cast<int>(static_cast<float>(w) * scale));
        h = std::max(1, static_cast<int>(static_cast<float>(h) * scale));
    }
    width = w;
    height = h;
}

}  // namespace

DesktopWindow::~DesktopWindow() {
    Close();
}

bool DesktopWindow::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

bool DesktopWindow::Open(const WindowOptions& options) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogWarning(std::string("Window: no video device (") + SDL_GetError() + ")");
        return false;
    }
    videoInitialized_ = true;
    // SDL returns null when no driver is active, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !options.allowOffscreen) {
        Debug::LogWarning("Window: no display (SDL chose its " + driver + " video driver)");
        Close();
        return false;
    }

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    int width = options.width;
    int height = options.height;
    // One missing dimension is enough to replace both, so a width given without a height is not
    // used.
    if (width <= 0 || height <= 0) FitToDisplay(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        Debug::LogWarning(std::string("Window: cannot create the window (") + SDL_GetError() + ")");
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Debug::LogWarning(std::string("Window: no OpenGL 3.3 core context (") + SDL_GetError() +
                          ")");
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The version can only be queried with a context current, hence the call just before.
    if (epoxy_gl_version() < 33) {
        Debug::LogWarning("Window: the OpenGL driver offers less than version 3.3");
        Close();
        return false;
    }
    // The interval applies to the current context and the driver may refuse it. vsync_ is true
    // only if it was accepted; DesktopBackend::Run sleeps between frames otherwise.
    vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_ = renderer ? renderer : "unknown";
    return true;
}

// Each handle is cleared once released, so closing twice is harmless and a half-opened window can
// be closed too.
void DesktopWindow::Close() {
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInitialized_) {
        // SDL counts the users of a subsystem; the flag keeps this call paired with exactly one
        // successful init.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInitialized_ = false;
    }
}

// Returns 0 without a window, as does the height.
int DesktopWindow::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int DesktopWindow::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void DesktopWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine::desktop
