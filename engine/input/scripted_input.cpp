/*
 * Plays a script of input into the engine's InputFeed, taking one slot from the front of a queue
 * per run of the input phase. The public builder methods only append slots and return the object
 * for chaining; nothing reaches the feed until the phase handler calls Feed. Tap and Drag are
 * composed from the single steps, so their timing follows from the slots they add.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

ScriptedInput::ScriptedInput(Engine* engine) : engine_(engine) {
    if (!engine_) {
        Debug::LogError("ScriptedInput needs a current engine");
        return;
    }
    engine_->GetOrAddService<InputState>(*engine_);
    // Before the input state applies its queue in the same phase.
    handler_ = engine_->AddPhaseHandler(
        FramePhase::Input, [this](float) { Feed(); }, -100);
}

ScriptedInput::~ScriptedInput() {
    // The handler captures this, so it must be removed before the object goes; the engine has to
    // outlive the script.
    if (engine_) engine_->RemovePhaseHandler(handler_);
}

void ScriptedInput::Feed() {
    if (slots_.empty()) return;
    InputState* s = engine_->GetService<InputState>();
    // Returning before the pop keeps the slot for a later frame.
    if (!s) return;
    std::vector<Step> steps = std::move(slots_.front());
    // The slot leaves the queue before its steps run, so a step may append to the script without
    // disturbing this loop.
    slots_.pop_front();
    for (Step& step : steps)
        step(s->feed());
}

ScriptedInput& ScriptedInput::Then(Step step) {
    slots_.push_back({std::move(step)});
    return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        slots_.emplace_back();
    return *this;
}

ScriptedInput& ScriptedInput::PressKey(KeyCode key, int holdFrames) {
    Then([key](InputFeed& f) { f.KeyDown(key); });
    // With holdFrames 3 this adds two empty slots, so the release comes three frames after the
    // press; 0 or less counts as 1.
    Wait(std::max(holdFrames, 1) - 1);
    return Then([key](InputFeed& f) { f.KeyUp(key); });
}

void ScriptedInput::PointerStep(int kind, Vector2 p, int finger) {
    // The pointer mode is read while scripting, not while playing, so a later SetPointer leaves
    // steps already queued unchanged.
    bool touch = pointer_ != Pointer::Mouse;
    bool mouse = pointer_ != Pointer::Touch;
    Then([=](InputFeed& f) {
        if (touch) {
            if (kind == 0) f.TouchBegin(finger, p);
            if (kind == 1) f.TouchMove(finger, p);
            if (kind == 2) f.TouchEnd(finger, p);
        }
        // Only the first finger drives the mouse, as on a phone.
        if (mouse && finger == 0) {
            f.MouseMove(p);
            if (kind == 0) f.MouseButton(0, true);
            if (kind == 2) f.MouseButton(0, false);
        }
    });
}

ScriptedInput& ScriptedInput::PointerDown(Vector2 position, int finger) {
    PointerStep(0, position, finger);
    return *this;
}

ScriptedInput& ScriptedInput::PointerMove(Vector2 position, int finger) {
    PointerStep(1, position, finger);
    return *this;
}

ScriptedInput& ScriptedInput::PointerUp(Vector2 position, int finger) {
    PointerStep(2, position, finger);
    return *this;
}

ScriptedInput& ScriptedInput::Tap(Vector2 position, int holdFrames, int finger) {
    PointerDown(position, finger);
    Wait(std::max(holdFrames, 1) - 1);
    return PointerUp(position, finger);
}

ScriptedInput& ScriptedInput::Drag(Vector2 from, Vector2 to, int frames, int finger) {
    PointerDown(from, finger);
    // At least one step, which also keeps the division below from dividing by zero. Four frames
    // give t = 0.25, 0.5, 0.75 and 1, six slots in all with the down and up.
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        PointerMove(from + (to - from) * t, finger);
    }
    return PointerUp(to, finger);
}

ScriptedInput& ScriptedInput::MouseMove(Vector2 position) {
    return Then([position](InputFeed& f) { f.MouseMove(position); });
}

ScriptedInput& ScriptedInput::MouseButton(int button, bool down) {
    return Then([button, down](InputFeed& f) { f.MouseButton(button, down); });
}

ScriptedInput& ScriptedInput::Scroll(float delta) {
    return Then([delta](InputFeed& f) { f.MouseWheel(delta); });
}

ScriptedInput& ScriptedInput::Type(std::string text) {
    return Then([text = std::move(text)](InputFeed& f) { f.Text(text); });
}

}  // namespace engine
