/*
 * Ties an SDL window, the GL renderer, a GUI layer, sound and input to one engine. Open installs
 * hooks in the engine's services and Close takes them out again, with flags recording which ones
 * went in. Run paces RunFrame, which passes on window events, steps the engine and shows the
 * picture; the drawing itself happens inside the step, through the render-phase handler. The hooks
 * point into this object, so they must be gone before it dies, which the destructor sees to.
 */
#include "engine/backends/desktop/desktop_backend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/backends/desktop/png_file.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"

namespace engine::desktop {

DesktopBackend::DesktopBackend(Engine& engine) : engine_(engine) {}

DesktopBackend::~DesktopBackend() {
    Close();
}

// Starts from a closed state, so a second call replaces the first window. Only the window and the
// renderer are required: when the GUI or the sound device fails, the rest still runs and the
// result is true.
bool DesktopBackend::Open(const DesktopOptions& options) {
    Close();
    options_ = options;
    if (!window_.Open(options.window)) return false;
    // Needs the GL context the window has just made current. No hook is installed yet, so a
    // failure here leaves nothing to undo in the engine.
    if (!renderer_.Init()) {
        window_.Close();
        return false;
    }
    SyncScreenSize();
    if (gui_.Init(window_.handle(), window_.glContext())) {
        ImmediateGui::Of(&engine_)->SetDriver(&guiDriver_);
        guiDriverInstalled_ = true;
    }
    if (options.audio && audio_.Open()) {
        AudioSystem::Of(&engine_)->SetDevice(&audio_);
        audioInstalled_ = true;
    }
    renderHandler_ = engine_.AddPhaseHandler(FramePhase::Render, [this](float) { Draw(); });
    // Links the game opens (already limited to web, mail and store links by the application)
    // go to the desktop's browser; SDL starts it without a shell.
    engine_.GetOrAddService<ApplicationState>().urlOpener = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            Debug::LogWarning(std::string("Application: cannot open a link (") + SDL_GetError() +
                              ")");
    };
    urlOpenerInstalled_ = true;
    return true;
}

// May be called repeatedly or after a partial Open: a hook is undone only if its flag or handle is
// set, and that is then reset.
void DesktopBackend::Close() {
    if (renderHandler_) engine_.RemovePhaseHandler(renderHandler_);
    renderHandler_ = 0;
    if (urlOpenerInstalled_) {
        if (auto* app = engine_.GetService<ApplicationState>()) app->urlOpener = nullptr;
    }
    urlOpenerInstalled_ = false;
    // The engine lets go of the device before it is closed; a device someone else has set since
    // stays in place.
    if (audioInstalled_) {
        if (AudioSystem* a = AudioSystem::Find(&engine_); a && a->device() == &audio_)
            a->SetDevice(nullptr);
        audioInstalled_ = false;
    }
    audio_.Close();
    if (guiDriverInstalled_) {
        // Back to the recording driver, unless someone else has put theirs in since.
        if (ImmediateGui* gui = ImmediateGui::Find(&engine_); gui && &gui->driver() == &guiDriver_)
            gui->SetDriver(nullptr);
        guiDriverInstalled_ = false;
    }
    // GL objects can only be deleted while their context is current, so the GUI and the renderer
    // go before the window.
    if (window_.isOpen()) {
        SDL_GL_MakeCurrent(window_.handle(), window_.glContext());
        gui_.Shutdown();
        renderer_.Release();
    }
    window_.Close();
}

void DesktopBackend::SyncScreenSize() {
    const int w = window_.drawableWidth();
    const int h = window_.drawableHeight();
    // With a drawable size of zero the engine keeps its last resolution.
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height()))
        Screen::SetResolution(w, h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.handle(), &ww, &wh);
    // Window units and pixels differ on high-density screens: a drawable 1600 pixels wide in a
    // window of 800 units gives a scale of 2.
    input_.SetScale(ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.f,
                    wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.f, h);
}

void DesktopBackend::PollEvents() {
    InputFeed* feed = &engine_.GetOrAddService<InputState>(engine_).feed();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {  // the window was closed (or the process interrupted)
            engine_.RequestQuit();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            gui_.ProcessEvent(e);  // the pointer leaving, the focus going
            HandleWindowEvent(e);
            continue;
        }
        if (gui_.ProcessEvent(e)) continue;  // the GUI pass has the pointer or the keyboard
        input_.Handle(e, *feed);
    }
}

void DesktopBackend::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            SyncScreenSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_.SetApplicationFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys let go while another window has the focus are not reported here, so without
            // this they would stay held in the engine.
            input_.ReleaseAll(engine_.GetOrAddService<InputState>(engine_).feed());
            engine_.SetApplicationFocused(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag makes one minimise pause the engine once, and keeps maximising a visible
            // window from sending an unpause.
            if (!minimised_) engine_.SetApplicationPaused(true);
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimised_) engine_.SetApplicationPaused(false);
            minimised_ = false;
            break;
        default:
            break;
    }
}

void DesktopBackend::Draw() {
    if (!window_.isOpen() || minimised_) {
        gui_.DiscardFrame();  // the OnGUI pass may have begun one
        return;
    }
    SDL_GL_MakeCurrent(window_.handle(), window_.glContext());
    // Refills frame_ in place; lastFrame() shows this content until the next draw.
    collector_.Collect(engine_, Screen::width(), Screen::height(), frame_);
    renderer_.Render(frame_);
    for (auto& pass : overlayPasses_)
        pass();
    gui_.Draw();
}

void DesktopBackend::RunFrame(float realDelta) {
    PollEvents();
    // With the default options a stall of 0.5 s becomes a step of 0.1 s, and a negative time
    // becomes 0. maxDelta must not be negative, since clamp needs its bounds in order.
    engine_.Step(std::clamp(realDelta, 0.f, options_.maxDelta));
    if (!window_.isOpen() || minimised_) return;
    renderer_.Present(window_.drawableWidth(), window_.drawableHeight());
    window_.Swap();
}

int DesktopBackend::Run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    // Nothing has been measured before the first frame, so it assumes a sixtieth of a second.
    float delta = 1.f / 60.f;
    while (!engine_.quitRequested() && window_.isOpen()) {
        RunFrame(delta);
        ++frames;
        // Without vsync (or while nothing is shown) a short sleep keeps the loop near the
        // target rate instead of spinning.
        const int target = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        const double budget = 1.0 / target;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        // At 60 frames per second with 10 ms spent, 6.67 ms are left and the cast cuts them to a
        // delay of 6 ms. A target frame rate set by the game applies even with vsync on.
        if ((!window_.vsync() || minimised_ || Application::targetFrameRate() > 0) &&
            spent < budget)
            SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        // Taken after the sleep, so the next delta covers the whole turn of the loop, waiting
        // included.
        const Uint64 now = SDL_GetPerformanceCounter();
        delta = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
    }
    return frames;
}

bool DesktopBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!window_.isOpen()) return false;
    SDL_GL_MakeCurrent(window_.handle(), window_.glContext());
    return renderer_.ReadPixels(rgba, width, height);
}

bool DesktopBackend::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Debug::LogWarning("Screenshot: nothing has been drawn yet");
        return false;
    }
    return WritePng(path, rgba, w, h);
}

}  // namespace engine::desktop
