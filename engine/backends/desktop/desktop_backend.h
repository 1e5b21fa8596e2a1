#pragma once
// The desktop backend: the window, drawing, sound and input of one engine. It draws in the
// engine's render phase (so routines waiting for the end of the frame see a drawn frame),
// feeds the window's events to the input before each step and mixes the audio sources to the
// sound device.
//
//   DesktopBackend backend(engine);
//   if (backend.Open(options)) backend.Run();   // real-time loop until the game quits

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/desktop/desktop_window.h"
#include "engine/backends/desktop/frame.h"
#include "engine/backends/desktop/frame_collector.h"
#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/imgui_gui_driver.h"
#include "engine/backends/desktop/imgui_layer.h"
#include "engine/backends/desktop/sdl_audio_device.h"
#include "engine/backends/desktop/sdl_input.h"
#include "engine/core/engine.h"

namespace engine::desktop {

struct DesktopOptions {
    WindowOptions window;
    bool audio = true;
    // Longest real time one step may take: after a stall (a dragged window, a breakpoint) the
    // game goes on instead of catching up.
    float maxDelta = 0.1f;
};

class DesktopBackend {
public:
    explicit DesktopBackend(Engine& engine);
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Opens the window and its GL context, sets the engine's screen size to the drawable size,
    // hooks drawing into the render phase and makes the engine's OnGUI pass draw through Dear
    // ImGui. False (with a warning) when no window can be made; the engine is left as it was.
    bool Open(const DesktopOptions& options = {});
    void Close();
    bool isOpen() const { return window_.isOpen(); }

    // Takes the window's pending events: input to the engine's input feed, resizing to the
    // screen size, focus and minimising to the application hooks, closing to a quit request.
    void PollEvents();
    // One frame: events, a step of `realDelta` (drawn in its render phase), then the picture
    // is shown.
    void RunFrame(float realDelta);
    // The real-time loop until the engine's quit is requested; vsync (or a sleep when vsync
    // is not to be had) paces it. Returns the number of frames run.
    int Run();

    // The pixels of the last drawn frame (RGBA, bottom row first), and as a PNG file.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    bool SaveScreenshot(const std::string& path);

    // Called after the scene and the canvases are drawn, before the GUI pass: GL drawing on
    // top of the game into the bound target. The library root's logo (and anything else drawn
    // over the game) hooks in here.
    void AddOverlayPass(std::function<void()> pass) { overlayPasses_.push_back(std::move(pass)); }
    // Immediate-mode GUI drawn last through Dear ImGui: `pass` makes ImGui calls. The OnGUI
    // controls of the frame are in the same ImGui frame, under the passes' windows.
    void AddGuiPass(std::function<void()> pass) { gui_.AddPass(std::move(pass)); }

    DesktopWindow& window() { return window_; }
    SdlAudioDevice& audio() { return audio_; }
    SdlInput& input() { return input_; }
    GlRenderer& renderer() { return renderer_; }
    const Frame& lastFrame() const { return frame_; }

private:
    void Draw();
    void SyncScreenSize();
    void HandleWindowEvent(const SDL_Event& e);

    Engine& engine_;
    DesktopOptions options_;
    DesktopWindow window_;
    GlRenderer renderer_;
    FrameCollector collector_;
    Frame frame_;
    std::vector<std::function<void()>> overlayPasses_;
    ImGuiLayer gui_;
    ImGuiGuiDriver guiDriver_{gui_};
    bool guiDriverInstalled_ = false;
    SdlInput input_;
    SdlAudioDevice audio_;
    bool audioInstalled_ = false;
    bool urlOpenerInstalled_ = false;
    int renderHandler_ = 0;
    bool minimised_ = false;
};

}  // namespace engine::desktop
