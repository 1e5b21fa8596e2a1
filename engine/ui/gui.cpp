/*
 * Runs an immediate-mode GUI pass in which behaviours draw controls and get their answers in the
 * same call. Behaviours register themselves on construction, and each frame RunPass sorts them by
 * depth and calls OnGUI on the enabled ones. Every control call asks the driver first, then
 * applies scripted input queued earlier, and records the result. That record is what PressButton
 * checks before it queues a press, so a pass must have drawn the control first.
 */
#include "engine/ui/gui.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {

namespace {
bool Inside(const Rect& r, Vector2 p) {
    // All four edges count as inside, so a point on an edge shared by two rects hits both.
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}
// The mouse in GUI coordinates: from the top left, y down.
Vector2 GuiPoint(Vector3 mouse) {
    // On a screen 600 high, a mouse y of 590 becomes 10.
    return {mouse.x, static_cast<float>(Screen::height()) - mouse.y};
}
}  // namespace

// Draws nothing; a click inside a control counts when the left button went down and came up
// inside it.
class ImmediateGui::RecordingDriver : public GuiDriver {
public:
    void BeginPass() override {
        InputState* input = Input::state();
        // Reset on every pass so that a release counts once; pressAt_ is kept, since the press may
        // lie many frames back.
        released_ = false;
        if (!input) return;
        Vector2 p = GuiPoint(input->mousePosition());
        if (input->GetKeyDown(KeyCode::Mouse0)) pressAt_ = p;
        if (input->GetKeyUp(KeyCode::Mouse0)) {
            released_ = true;
            releaseAt_ = p;
        }
    }
    bool Clicked(const Rect& r) const {
        return released_ && Inside(r, releaseAt_) && Inside(r, pressAt_);
    }
    bool Button(const Rect& rect, const std::string&) override { return Clicked(rect); }
    void Label(const Rect&, const std::string&) override {}
    void Box(const Rect&, const std::string&) override {}
    std::string TextField(const Rect&, const std::string& text) override { return text; }
    bool Toggle(const Rect& rect, bool value, const std::string&) override {
        return Clicked(rect) ? !value : value;
    }

private:
    // Starts at negative coordinates, so a release with no press seen before it does not click a
    // control lying on the screen.
    Vector2 pressAt_{-1, -1};
    Vector2 releaseAt_{-1, -1};
    bool released_ = false;
};

GuiBehaviour::GuiBehaviour() {
    if (ImmediateGui* gui = ImmediateGui::Current()) gui->Add(this);
}

GuiBehaviour::~GuiBehaviour() {
    // Find rather than Current, so that destroying a behaviour does not create the service.
    if (ImmediateGui* gui = ImmediateGui::Find()) gui->Remove(this);
}

ImmediateGui::ImmediateGui(Engine& engine)
    : engine_(engine), recording_(std::make_unique<RecordingDriver>()) {
    // After the UI phase's own handlers.
    handler_ = engine_.AddPhaseHandler(
        FramePhase::UI, [this](float) { RunPass(); }, 100);
}

ImmediateGui::~ImmediateGui() {
    // The handler captures this object, so it must not outlive it.
    engine_.RemovePhaseHandler(handler_);
}

ImmediateGui* ImmediateGui::Of(Engine* engine) {
    return engine ? &engine->GetOrAddService<ImmediateGui>(*engine) : nullptr;
}

ImmediateGui* ImmediateGui::Find(Engine* engine) {
    return engine ? engine->GetService<ImmediateGui>() : nullptr;
}

GuiDriver& ImmediateGui::driver() {
    return driver_ ? *driver_ : *recording_;
}

void ImmediateGui::Add(GuiBehaviour* b) {
    // A behaviour listed twice would have its OnGUI called twice per pass.
    if (std::find(behaviours_.begin(), behaviours_.end(), b) == behaviours_.end())
        behaviours_.push_back(b);
}

void ImmediateGui::Remove(GuiBehaviour* b) {
    std::erase(behaviours_, b);
}

const GuiControl* ImmediateGui::FindControl(std::string_view text) const {
    for (const GuiControl& c : controls_) {
        // The first control with exactly this text wins. The pointer goes stale when the next pass
        // clears the list.
        if (c.text == text) return &c;
    }
    return nullptr;
}

bool ImmediateGui::PressButton(std::string_view label) {
    for (const GuiControl& c : controls_) {
        bool pressable = c.kind == GuiControl::Kind::Button || c.kind == GuiControl::Kind::Toggle;
        if (pressable && c.text == label) {
            // Each call queues one press and each drawn control takes at most one, so two calls
            // can serve two buttons with the same label.
            pressed_.emplace_back(label);
            return true;
        }
    }
    return false;
}

void ImmediateGui::SetTextField(int index, std::string text) {
    // If an index is queued twice, the first text is used and the other is dropped at the end of
    // the pass.
    typed_.emplace_back(index, std::move(text));
}

bool ImmediateGui::TakePress(const std::string& label) {
    auto it = std::find(pressed_.begin(), pressed_.end(), label);
    if (it == pressed_.end()) return false;
    pressed_.erase(it);
    return true;
}

bool ImmediateGui::TakeTextField(int index, std::string& text) {
    for (auto it = typed_.begin(); it != typed_.end(); ++it) {
        if (it->first == index) {
            text = std::move(it->second);
            typed_.erase(it);
            return true;
        }
    }
    return false;
}

void ImmediateGui::RunPass() {
    controls_.clear();
    textFieldCounter_ = 0;
    // OnGUI may add or remove behaviours, so the loop runs over this copy and tests each entry
    // just before its call. A behaviour added during the pass waits for the next one.
    std::vector<std::pair<int, Ref<GuiBehaviour>>> order;
    for (GuiBehaviour* b : behaviours_)
        order.emplace_back(b->guiDepth(), b);
    // The stable sort keeps registration order among equal depths.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // The GUI functions refuse to draw unless this is set, so it spans exactly the OnGUI calls and
    // the driver's begin and end.
    inPass_ = true;
    driver().BeginPass();
    for (auto& [depth, b] : order) {
        if (b && b->isActiveAndEnabled()) b->OnGUI();
    }
    driver().EndPass();
    inPass_ = false;
    // Presses of buttons that were not drawn this time do not wait for a later pass.
    pressed_.clear();
    typed_.clear();
}

namespace {
ImmediateGui* Pass(const char* control) {
    ImmediateGui* gui = ImmediateGui::Find();
    if (gui && gui->inPass()) return gui;
    Debug::LogWarning(std::string("GUI.") + control + " called outside OnGUI; nothing is drawn");
    return nullptr;
}
}  // namespace

bool GUI::Button(const Rect& rect, std::string_view label) {
    ImmediateGui* gui = Pass("Button");
    if (!gui) return false;
    std::string text(label);
    bool pressed = gui->driver().Button(rect, text);
    // TakePress stands first so that it runs even when the driver already reported a press;
    // otherwise the queued press could reach a later button with the same label.
    pressed = gui->TakePress(text) || pressed;
    gui->Record({GuiControl::Kind::Button, rect, text, pressed});
    return pressed;
}

void GUI::Label(const Rect& rect, std::string_view text) {
    ImmediateGui* gui = Pass("Label");
    if (!gui) return;
    std::string s(text);
    gui->driver().Label(rect, s);
    gui->Record({GuiControl::Kind::Label, rect, s, false});
}

void GUI::Box(const Rect& rect, std::string_view text) {
    ImmediateGui* gui = Pass("Box");
    if (!gui) return;
    std::string s(text);
    gui->driver().Box(rect, s);
    gui->Record({GuiControl::Kind::Box, rect, s, false});
}

std::string GUI::TextField(const Rect& rect, std::string_view text) {
    ImmediateGui* gui = Pass("TextField");
    if (!gui) return std::string(text);
    // Numbers start at 0 and follow drawing order, so a field that is skipped in one pass shifts
    // the index of those after it.
    int index = gui->nextTextField();
    std::string value = gui->driver().TextField(rect, std::string(text));
    gui->TakeTextField(index, value);
    // Records the content after scripted typing, so FindControl matches the new text.
    gui->Record({GuiControl::Kind::TextField, rect, value, false});
    return value;
}

bool GUI::Toggle(const Rect& rect, bool value, std::string_view label) {
    ImmediateGui* gui = Pass("Toggle");
    if (!gui) return value;
    std::string text(label);
    bool next = gui->driver().Toggle(rect, value, text);
    // Negates the original value, not the driver's answer, so a click and a scripted press in one
    // pass flip the toggle only once.
    if (gui->TakePress(text)) next = !value;
    gui->Record({GuiControl::Kind::Toggle, rect, text, next});
    return next;
}

}  // namespace engine
