#pragma once
// Scripted input for headless runs and tests: a timeline of input events, one slot per frame,
// fed into the engine's InputFeed at the start of each frame. Every action is appended after
// what is already scripted, so `Tap(a); Tap(b);` taps a, then b. The pointer acts as the
// window's does by default: as touch 0 and as the left mouse button at once.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace engine {

class ScriptedInput {
public:
    enum class Pointer { Touch, Mouse, TouchAndMouse };

    explicit ScriptedInput(Engine* engine = Engine::Current());
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void SetPointer(Pointer pointer) { pointer_ = pointer; }

    // Key down in the next scripted frame, up `holdFrames` frames later.
    ScriptedInput& PressKey(KeyCode key, int holdFrames = 1);
    // Pointer down at `position`, up there `holdFrames` frames later.
    ScriptedInput& Tap(Vector2 position, int holdFrames = 1, int finger = 0);
    // Pointer down at `from`, moved in `frames` even steps to `to` (one per frame), then up at
    // `to` in the frame after the last step.
    ScriptedInput& Drag(Vector2 from, Vector2 to, int frames, int finger = 0);
    // The single steps, one frame each.
    ScriptedInput& PointerDown(Vector2 position, int finger = 0);
    ScriptedInput& PointerMove(Vector2 position, int finger = 0);
    ScriptedInput& PointerUp(Vector2 position, int finger = 0);
    ScriptedInput& MouseMove(Vector2 position);
    ScriptedInput& MouseButton(int button, bool down);
    ScriptedInput& Scroll(float delta);
    ScriptedInput& Type(std::string text);
    // Frames in which nothing is fed.
    ScriptedInput& Wait(int frames);
    // Anything else, in a frame of its own.
    ScriptedInput& Then(std::function<void(InputFeed&)> step);

    // Frames still scripted.
    int pending() const { return static_cast<int>(slots_.size()); }
    bool done() const { return slots_.empty(); }

private:
    using Step = std::function<void(InputFeed&)>;
    void Feed();
    void PointerStep(int kind, Vector2 position, int finger);

    Engine* engine_;
    int handler_ = 0;
    Pointer pointer_ = Pointer::TouchAndMouse;
    std::deque<std::vector<Step>> slots_;
};

}  // namespace engine
