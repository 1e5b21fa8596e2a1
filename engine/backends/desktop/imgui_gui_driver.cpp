/*
 * Draws each GUI control as a borderless ImGui window of its own, placed exactly on the control's
 * rect. A control calls BeginControl, adds its item or shapes to the current window, and calls
 * EndControl; values go in and come back as arguments and results, so the driver keeps only a
 * counter between calls. BeginPass resets that counter at the start of a pass, which gives the
 * n-th window the same name every time and lets ImGui carry its press and editing state from frame
 * to frame.
 */
#include "engine/backends/desktop/imgui_gui_driver.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "engine/backends/desktop/imgui_layer.h"

namespace engine::desktop {

namespace {

// The window is only a carrier: it draws nothing itself, and a click on it does not restack it
// over its neighbours.
constexpr ImGuiWindowFlags kControlWindow =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
    ImGuiWindowFlags_NoScrollWithMouse;

// The text as given: no format, no "##" id suffix.
void DrawText(ImDrawList* list, ImVec2 at, const std::string& text,
              ImGuiCol colour = ImGuiCol_Text) {
    list->AddText(at, ImGui::GetColorU32(colour), text.data(), text.data() + text.size());
}

// Measures the same characters that DrawText draws, unwrapped, so that centring agrees with the
// result.
ImVec2 TextSize(const std::string& text) {
    return ImGui::CalcTextSize(text.data(), text.data() + text.size());
}

// The control's window: its rect on the screen.
ImVec2 Min() {
    return ImGui::GetWindowPos();
}
// Bottom right corner in window points, not drawable pixels. Like Min, it reads the current
// window, so it is meaningful only between BeginControl and EndControl.
ImVec2 Max() {
    const ImVec2 p = ImGui::GetWindowPos();
    const ImVec2 s = ImGui::GetWindowSize();
    return {p.x + s.x, p.y + s.y};
}

}  // namespace

void ImGuiGuiDriver::BeginPass() {
    index_ = 0;
}

// True means a window is open and the caller owes an EndControl; after false nothing is open and
// EndControl must not be called. The condition is written as a negation so that a NaN size is
// rejected too.
bool ImGuiGuiDriver::BeginControl(const Rect& rect, bool takesInput) {
    // ImGui needs a size; an empty rect shows nothing and cannot be pressed.
    if (!(rect.width > 0 && rect.height > 0)) return false;
    if (!layer_.BeginFrame()) return false;
    // GUI rects count drawable pixels from the top left, as ImGui does, but ImGui counts
    // window points: on a high-density screen a point is several pixels.
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    // A scale of zero would divide by zero, so it counts as 1. At a scale of 2, a rect at x 200
    // with width 100 becomes x 100 and width 50.
    const float sx = scale.x > 0 ? scale.x : 1.f;
    const float sy = scale.y > 0 ? scale.y : 1.f;
    ImGui::SetNextWindowPos({rect.x / sx, rect.y / sy});
    ImGui::SetNextWindowSize({rect.width / sx, rect.height / sy});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    // ImGui's default minimum window size would enlarge small rects.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
    char name[32];
    std::snprintf(name, sizeof name, "##gui%d", index_++);
    // With NoInputs the mouse passes through to whatever lies beneath, so a label or box does not
    // block the controls it overlaps.
    const bool visible =
        ImGui::Begin(name, nullptr, kControlWindow | (takesInput ? 0 : ImGuiWindowFlags_NoInputs));
    // Begin has already taken these values, so they are popped here and the control's own items
    // see the normal style. The count must match the pushes above.
    ImGui::PopStyleVar(3);
    // Drawing order is stacking order, whatever order the windows were first made in.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    if (!visible) {
        // ImGui requires End after every Begin, even one that returned false.
        ImGui::End();
        return false;
    }
    return true;
}

void ImGuiGuiDriver::EndControl() {
    ImGui::End();
}

bool ImGuiGuiDriver::Button(const Rect& rect, const std::string& label) {
    if (!BeginControl(rect, true)) return false;
    // The item covers the whole window and handles the press, while the look is drawn by hand
    // below. The fixed id is enough because ImGui scopes ids to their window, and each control has
    // its own.
    const bool pressed = ImGui::InvisibleButton("button", ImGui::GetWindowSize());
    const bool hovered = ImGui::IsItemHovered();
    // The pressed colour needs the pointer still over the button; dragging off while holding shows
    // the normal fill.
    const ImGuiCol fill = hovered && ImGui::IsItemActive() ? ImGuiCol_ButtonActive
                          : hovered                        ? ImGuiCol_ButtonHovered
                                                           : ImGuiCol_Button;
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImVec2 a = Min(), b = Max();
    list->AddRectFilled(a, b, ImGui::GetColorU32(fill), ImGui::GetStyle().FrameRounding);
    const ImVec2 t = TextSize(label);
    // A 40 wide label in a 100 wide button starts 30 in. One 140 wide would start at -20, so the
    // offset stops at 0 and the beginning of the text stays visible.
    DrawText(list,
             {a.x + std::max(0.f, (b.x - a.x - t.x) * 0.5f),
              a.y + std::max(0.f, (b.y - a.y - t.y) * 0.5f)},
             label);
    EndControl();
    return pressed;
}

void ImGuiGuiDriver::Label(const Rect& rect, const std::string& text) {
    if (!BeginControl(rect, false)) return;
    ImGui::PushTextWrapPos(0.f);  // wraps at the rect's right edge
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    EndControl();
}

void ImGuiGuiDriver::Box(const Rect& rect, const std::string& text) {
    if (!BeginControl(rect, false)) return;
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 a = Min(), b = Max();
    // The window has no background of its own, so the panel and its border are drawn here, before
    // the title that lies on them.
    list->AddRectFilled(a, b, ImGui::GetColorU32(ImGuiCol_WindowBg), style.FrameRounding);
    list->AddRect(a, b, ImGui::GetColorU32(ImGuiCol_Border), style.FrameRounding);
    // The title centred at the top.
    const ImVec2 t = TextSize(text);
    DrawText(list, {a.x + std::max(0.f, (b.x - a.x - t.x) * 0.5f), a.y + style.FramePadding.y},
             text);
    EndControl();
}

// Edits a copy and returns it, so the caller must store the result for typing to last. A field
// that cannot be shown returns the text unchanged.
std::string ImGuiGuiDriver::TextField(const Rect& rect, const std::string& text) {
    if (!BeginControl(rect, true)) return text;
    std::string value = text;
    // The field fills its rect: the frame's padding centres the line vertically.
    const ImGuiStyle& style = ImGui::GetStyle();
    // A frame is as high as the font plus twice the padding: in a 30 high rect a 13 high font gets
    // 8.5 above and below. A rect lower than the font gets no padding.
    const float padY = std::max(0.f, (ImGui::GetWindowSize().y - ImGui::GetFontSize()) * 0.5f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {style.FramePadding.x, padY});
    // A tiny negative width tells ImGui to stretch the item to the window's right edge.
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputText("##field", &value);
    ImGui::PopStyleVar();
    EndControl();
    return value;
}

// Returns the state after this frame's input, and draws that state too, so the mark changes in the
// same frame as the click.
bool ImGuiGuiDriver::Toggle(const Rect& rect, bool value, const std::string& label) {
    if (!BeginControl(rect, true)) return value;
    // The whole rect takes the click, as the label belongs to the box.
    const bool pressed = ImGui::InvisibleButton("toggle", ImGui::GetWindowSize());
    const bool hovered = ImGui::IsItemHovered();
    const bool on = pressed ? !value : value;
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 a = Min(), b = Max();
    // The box is square and never taller than the rect. With a frame height of 20 in a 40 high
    // rect, the side is 20, the box starts 10 down, and the mark is inset 5 on each side, leaving
    // it 10 wide.
    const float side = std::min(ImGui::GetFrameHeight(), b.y - a.y);
    const ImVec2 boxMin{a.x, a.y + (b.y - a.y - side) * 0.5f};
    const ImVec2 boxMax{boxMin.x + side, boxMin.y + side};
    list->AddRectFilled(boxMin, boxMax,
                        ImGui::GetColorU32(hovered ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg),
                        style.FrameRounding);
    if (on) {
        const float inset = side * 0.25f;
        list->AddRectFilled({boxMin.x + inset, boxMin.y + inset},
                            {boxMax.x - inset, boxMax.y - inset},
                            ImGui::GetColorU32(ImGuiCol_CheckMark), style.FrameRounding);
    }
    const ImVec2 t = TextSize(label);
    DrawText(list, {boxMax.x + style.ItemInnerSpacing.x, a.y + (b.y - a.y - t.y) * 0.5f}, label);
    EndControl();
    return on;
}

}  // namespace engine::desktop
