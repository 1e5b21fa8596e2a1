/*
 * Keeps one Dear ImGui context on an SDL window and takes it through a frame at a time.
 * ProcessEvent records the pointer from the window's events and judges, by the capture flags of
 * the last drawn frame, whether the game may see the event. BeginFrame puts that record in place
 * of the pointer the backend polled, and Draw runs the passes, renders, and stores the capture
 * flags for the events that follow. ImGui's current context is global, so the methods select their
 * own before they touch it. frameOpen_ pairs each NewFrame with one Render or EndFrame.
 */
#include "engine/backends/desktop/imgui_layer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cfloat>

#include "engine/core/log.h"

namespace engine::desktop {

namespace {
// SDL numbers the buttons left, middle, right, while ImGui's array is left, right, middle. Side
// buttons give -1, because held_ and pressed_ have three slots.
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

ImGuiLayer::~ImGuiLayer() {
    Shutdown();
}

bool ImGuiLayer::Init(SDL_Window* window, void* glContext) {
    // A second Init starts afresh. Passes already added stay, as Shutdown does not clear them.
    Shutdown();
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini in the player's working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Debug::LogWarning("GUI: Dear ImGui could not start; the GUI pass is not drawn");
        ImGui::DestroyContext(context_);
        context_ = nullptr;
        return false;
    }
    window_ = window;
    glContext_ = glContext;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    // The frame is closed and both backends shut down while the context still exists, because they
    // reach it through ImGui.
    if (frameOpen_) ImGui::EndFrame();
    frameOpen_ = false;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    window_ = nullptr;
    glContext_ = nullptr;
    drewLastFrame_ = wantsMouse_ = wantsKeyboard_ = false;
    mouseInside_ = false;
    for (int i = 0; i < 3; ++i)
        held_[i] = pressed_[i] = false;
}

void ImGuiLayer::TrackMouse(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            mouseX_ = static_cast<float>(event.motion.x);
            mouseY_ = static_cast<float>(event.motion.y);
            mouseInside_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            mouseX_ = static_cast<float>(event.button.x);
            mouseY_ = static_cast<float>(event.button.y);
            mouseInside_ = true;
            const int i = ButtonIndex(event.button.button);
            if (i < 0) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            held_[i] = down;
            // A press and release between two frames still counts as a press.
            if (down) pressed_[i] = true;
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouseInside_ = false;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // After the focus is lost, a release may go to another window. pressed_ stays, so
                // a click made just before still reaches the next frame.
                for (bool& held : held_)
                    held = false;
            }
            break;
        default:
            break;
    }
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (!context_) return false;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
    TrackMouse(event);
    // The capture flags describe the last frame drawn. When none was drawn they are stale, and the
    // game gets the event.
    if (!drewLastFrame_) return false;
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            // A release always reaches the game, so a press it saw is never left hanging.
            return wantsMouse_ && event.type != SDL_MOUSEBUTTONUP;
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            return wantsKeyboard_;
        default:
            return false;
    }
}

bool ImGuiLayer::BeginFrame() {
    if (!context_) return false;
    if (frameOpen_) return true;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) return false;
    ImGui::SetCurrentContext(context_);
    // The OpenGL backend may create its GL objects in its first NewFrame, so the context has to be
    // current before it.
    SDL_GL_MakeCurrent(window_, glContext_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The backend polls the system's pointer; the window's events replace what it found.
    ImGuiIO& io = ImGui::GetIO();
    bool anyHeld = false;
    for (int i = 0; i < 3; ++i) {
        // A button pressed and released between two frames has held_ false and pressed_ true: it
        // is down in this frame and up in the next, which ImGui sees as a click.
        io.MouseDown[i] = held_[i] || pressed_[i];
        pressed_[i] = false;
        anyHeld = anyHeld || held_[i];
    }
    // While a button is held, a drag that leaves the window keeps its last position. Otherwise
    // -FLT_MAX tells ImGui that there is no pointer.
    io.MousePos = mouseInside_ || anyHeld ? ImVec2(mouseX_, mouseY_) : ImVec2(-FLT_MAX, -FLT_MAX);
    ImGui::NewFrame();
    frameOpen_ = true;
    return true;
}

void ImGuiLayer::Draw() {
    if (!context_) return;
    // A frame begun early is drawn even without passes, since controls may already be in it.
    if (!frameOpen_ && (passes_.empty() || !BeginFrame())) {
        drewLastFrame_ = false;
        return;
    }
    ImGui::SetCurrentContext(context_);
    for (auto& pass : passes_)
        pass();
    ImGui::Render();
    frameOpen_ = false;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    const ImGuiIO& io = ImGui::GetIO();
    wantsMouse_ = io.WantCaptureMouse;
    wantsKeyboard_ = io.WantCaptureKeyboard;
    drewLastFrame_ = true;
}

// The capture flags and drewLastFrame_ keep the values of the last Draw.
void ImGuiLayer::DiscardFrame() {
    if (!context_ || !frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    ImGui::EndFrame();
    frameOpen_ = false;
}

}  // namespace engine::desktop
