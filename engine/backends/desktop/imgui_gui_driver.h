#pragma once
// The engine's immediate-mode GUI (GUI.Button, Label, Box, TextField, Toggle called from OnGUI)
// drawn through Dear ImGui in the window. The desktop backend installs it while it is open.
//
// Each control is a small borderless ImGui window on the control's rect, raised to the front
// in drawing order, so later controls lie on top and only the controls themselves take the
// pointer from the game. Labels and boxes let the pointer through. The controls answer in the
// pass that draws them, from the ImGui frame the pass begins.

#include <string>

#include "engine/ui/gui.h"

namespace engine::desktop {

class ImGuiLayer;

class ImGuiGuiDriver : public GuiDriver {
public:
    explicit ImGuiGuiDriver(ImGuiLayer& layer) : layer_(layer) {}

    void BeginPass() override;
    bool Button(const Rect& rect, const std::string& label) override;
    void Label(const Rect& rect, const std::string& text) override;
    void Box(const Rect& rect, const std::string& text) override;
    std::string TextField(const Rect& rect, const std::string& text) override;
    bool Toggle(const Rect& rect, bool value, const std::string& label) override;

private:
    // Opens the window of the next control on `rect` (GUI pixels, from the top left); false
    // when nothing can be drawn. End with EndControl.
    bool BeginControl(const Rect& rect, bool takesInput);
    void EndControl();

    ImGuiLayer& layer_;
    int index_ = 0;
};

}  // namespace engine::desktop
