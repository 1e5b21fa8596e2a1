#pragma once
// The immediate-mode GUI pass. Components derived from GuiBehaviour draw controls in OnGUI,
// called once per frame after the UI phase while they are enabled on active objects (higher
// guiDepth first, so lower depths end on top). Rects are in GUI coordinates: pixels from the
// top-left corner of the screen, y downwards.
//
// Drawing goes through a driver: a window's backend plugs in its own (Dear ImGui); without one,
// the pass records the controls it was asked to draw and answers from the input (a left click
// released inside a button presses it) and from scripted presses, so that a test can press a
// button by its label.

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine {

struct GuiControl {
    enum class Kind { Button, Label, Box, TextField, Toggle };
    Kind kind = Kind::Label;
    Rect rect{};
    std::string text;  // label, or a text field's content
    bool on = false;   // a toggle's state after this pass
};

class GuiDriver {
public:
    virtual ~GuiDriver() = default;
    virtual void BeginPass() {}
    virtual void EndPass() {}
    virtual bool Button(const Rect& rect, const std::string& label) = 0;
    virtual void Label(const Rect& rect, const std::string& text) = 0;
    virtual void Box(const Rect& rect, const std::string& text) = 0;
    virtual std::string TextField(const Rect& rect, const std::string& text) = 0;
    virtual bool Toggle(const Rect& rect, bool value, const std::string& label) = 0;
};

class GuiBehaviour : public Behaviour {
public:
    ~GuiBehaviour() override;
    virtual void OnGUI() = 0;
    int guiDepth() const { return depth_; }
    void SetGuiDepth(int depth) { depth_ = depth; }

protected:
    GuiBehaviour();

private:
    int depth_ = 0;
};

class ImmediateGui : public EngineService {
public:
    explicit ImmediateGui(Engine& engine);
    ~ImmediateGui() override;

    static ImmediateGui* Of(Engine* engine);
    static ImmediateGui* Current() { return Of(Engine::Current()); }
    static ImmediateGui* Find(Engine* engine = Engine::Current());

    // Null returns to the recording driver. The driver is not owned.
    void SetDriver(GuiDriver* driver) { driver_ = driver; }
    // What the last pass drew, in drawing order.
    const std::vector<GuiControl>& controls() const { return controls_; }
    const GuiControl* FindControl(std::string_view text) const;
    // Makes the button (or toggle) with this label report a press in the next pass; false (and
    // nothing queued) when the last pass drew no such control.
    bool PressButton(std::string_view label);
    // Makes the next pass's text field number `index` (in drawing order) answer `text`.
    void SetTextField(int index, std::string text);
    bool inPass() const { return inPass_; }

    // The pass; the engine runs it after the UI phase.
    void RunPass();

    // Used by GUI and GuiBehaviour.
    GuiDriver& driver();
    void Record(GuiControl control) { controls_.push_back(std::move(control)); }
    bool TakePress(const std::string& label);
    bool TakeTextField(int index, std::string& text);
    int nextTextField() { return textFieldCounter_++; }
    void Add(GuiBehaviour* b);
    void Remove(GuiBehaviour* b);

private:
    class RecordingDriver;

    Engine& engine_;
    int handler_ = 0;
    std::vector<GuiBehaviour*> behaviours_;
    std::vector<GuiControl> controls_;
    std::vector<std::string> pressed_;
    std::vector<std::pair<int, std::string>> typed_;
    int textFieldCounter_ = 0;
    bool inPass_ = false;
    GuiDriver* driver_ = nullptr;
    std::unique_ptr<GuiDriver> recording_;
};

// Controls for OnGUI; outside a pass they draw nothing and answer the unchanged values.
class GUI {
public:
    static bool Button(const Rect& rect, std::string_view label);
    static void Label(const Rect& rect, std::string_view text);
    static void Box(const Rect& rect, std::string_view text);
    static std::string TextField(const Rect& rect, std::string_view text);
    static bool Toggle(const Rect& rect, bool value, std::string_view label);
};

}  // namespace engine
