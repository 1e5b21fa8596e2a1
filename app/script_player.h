#pragma once
// Plays a script against the running game of one engine: it finds the visible UI elements and
// scene objects by name, feeds touch 0 and the back key through the engine's input feed (the
// same way in a window and headless), and steps frames through the host it is given.
//
// A command that cannot be done stops the script: Play answers kFailed after printing the line
// and why to `err`. Every command is printed to `out` as it runs.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
class ScriptedInput;
}  // namespace engine

namespace app {

struct ScriptHost {
    // Runs one frame of the engine with the host's real-time step.
    std::function<void()> frame;
    // Writes a picture of the last drawn frame; false with the reason. Left empty where nothing
    // is drawn (headless): `shot` then says so and the script goes on.
    std::function<bool(const std::string& path, std::string& why)> shot;
};

class ScriptPlayer {
public:
    static constexpr int kDone = 0;
    static constexpr int kFailed = 3;

    ScriptPlayer(engine::Engine& engine, ScriptHost host, std::ostream& out, std::ostream& err);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    int Play(const Script& script);

    // Where a tap on `name` lands (screen pixels, origin bottom-left): the centre of the topmost
    // visible UI element whose object name or text is `name`, else of the active scene object of
    // that name as the main camera sees it. False when there is none on the screen.
    bool Locate(const std::string& name, engine::Vector2& screen) const;
    // Whether a visible UI text contains `text`.
    bool TextVisible(const std::string& text) const;
    // The visible texts, bottom to top.
    std::vector<std::string> VisibleTexts() const;

    // One command; false with the reason when it cannot be done.
    bool Run(const ScriptCommand& command, std::string& why);
    // Touch 0 pressed and released on a screen point (pixels, origin bottom-left), a frame each.
    void TapAt(engine::Vector2 at);
    // Touch 0 pressed at `from`, moved by `delta` over `seconds` of real time, released.
    void DragFrom(engine::Vector2 from, engine::Vector2 delta, float seconds);
    // Frames for `seconds` of real time.
    void Wait(double seconds);
    // One frame through the host.
    void Frame();
    double Now() const;
    int frames() const { return frames_; }

private:

    engine::Engine& engine_;
    ScriptHost host_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<engine::ScriptedInput> input_;
    int frames_ = 0;
};

}  // namespace app
