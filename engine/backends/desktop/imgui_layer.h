#pragma once
// The immediate-mode GUI pass drawn through Dear ImGui (Debian's libimgui with its SDL2 and
// OpenGL 3 backends), on top of the scene and the canvases. Passes are functions that make
// ImGui calls; the frame is only begun when there is a pass to draw.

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
    // Draws every pass into the bound framebuffer.
    void Draw();

    void AddPass(std::function<void()> pass) { passes_.push_back(std::move(pass)); }
    void ClearPasses() { passes_.clear(); }
    bool hasPasses() const { return !passes_.empty(); }

private:
    ImGuiContext* context_ = nullptr;
    std::vector<std::function<void()>> passes_;
    bool wantsMouse_ = false;
    bool wantsKeyboard_ = false;
};

}  // namespace engine::desktop
