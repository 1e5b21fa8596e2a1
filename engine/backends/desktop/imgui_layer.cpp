#include "engine/backends/desktop/imgui_layer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/log.h"

namespace engine::desktop {

ImGuiLayer::~ImGuiLayer() {
    Shutdown();
}

bool ImGuiLayer::Init(SDL_Window* window, void* glContext) {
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
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
    context_ = nullptr;
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (!context_) return false;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (passes_.empty()) return false;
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

void ImGuiLayer::Draw() {
    if (!context_ || passes_.empty()) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    for (auto& pass : passes_)
        pass();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    const ImGuiIO& io = ImGui::GetIO();
    wantsMouse_ = io.WantCaptureMouse;
    wantsKeyboard_ = io.WantCaptureKeyboard;
}

}  // namespace engine::desktop
