#pragma once
// The immediate-mode GUI pass drawn through Dear ImGui (Debian's libimgui with its SDL2 and
// OpenGL 3 backends), on top of the scene and the canvases. Passes are functions that make
// ImGui calls; the frame is only begun when there is something to draw.
//
// One ImGui frame per engine frame: the engine's OnGUI pass (in the UI phase, through the GUI
// driver) may begin it early so its controls answer in the same frame; the render phase adds
// the passes, ends the frame and draws it.

#include <functional>
#include <vector>

union SDL_Event;
struct SDL_Window;
struct ImGuiContext;

namespace engine::desktop {

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool Init(SDL_Window* window, void* glContext);
    void Shutdown();
    bool initialized() const { return context_ != nullptr; }

    // Window events for ImGui's input; true when ImGui takes the pointer or the keyboard, so
    // the game should not see the event.
    bool ProcessEvent(const SDL_Event& event);

    // Begins this frame's ImGui frame unless it is already begun; false when nothing can be
    // drawn (no context, or the window is minimised).
    bool BeginFrame();
    bool frameOpen() const { return frameOpen_; }
    // Ends the frame (begun or not) after running every pass, and draws it into the bound
    // framebuffer.
    void Draw();
    // Ends a begun frame without drawing it (a frame that is not shown).
    void DiscardFrame();

    void AddPass(std::function<void()> pass) { passes_.push_back(std::move(pass)); }
    void ClearPasses() { passes_.clear(); }
    bool hasPasses() const { return !passes_.empty(); }

private:
    void TrackMouse(const SDL_Event& event);

    ImGuiContext* context_ = nullptr;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::vector<std::function<void()>> passes_;
    bool frameOpen_ = false;
    bool drewLastFrame_ = false;
    bool wantsMouse_ = false;
    bool wantsKeyboard_ = false;
    // The pointer as the window's events tell it (not as the system's pointer is polled), so
    // that ImGui and the game see the same input, scripted events included.
    float mouseX_ = -1, mouseY_ = -1;
    bool mouseInside_ = false;
    bool held_[3] = {false, false, false};
    bool pressed_[3] = {false, false, false};  // went down since the last frame
};

}  // namespace engine::desktop
