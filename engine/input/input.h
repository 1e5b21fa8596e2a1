#pragma once
// Input of the current engine: keys, mouse buttons and position, touches, named axes and buttons.
// The state changes once per frame, in the engine's input phase, from the events queued in the
// engine's InputFeed since the previous frame. A key's or button's Down and Up are true for
// exactly the one frame after the event; a touch is Began, then Moved or Stationary, then Ended
// or Canceled for one frame before it leaves the list.
//
// Events that would change the same key, button or finger twice in one frame wait for the next
// frame (with everything queued after them), so a press and release between two frames is seen
// as a press in one frame and a release in the next.

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class InputState : public EngineService {
public:
    explicit InputState(Engine& engine);
    ~InputState() override;

    InputFeed& feed() { return feed_; }
    // Applies the queued events; the engine calls it at the start of each frame.
    void BeginFrame(float realDelta);

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;

    Vector3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
    Vector2 mouseDelta() const { return mouse_ - previousMouse_; }
    Vector2 mouseScrollDelta() const { return {0, wheel_}; }
    const std::vector<Touch>& touches() const { return touches_; }
    const std::string& inputString() const { return text_; }

    // Unknown key, axis and button names are reported once, not every frame.
    void WarnUnknown(const char* what, std::string_view name);

private:
    enum Flag : uint8_t { kHeld = 1, kDown = 2, kUp = 4 };
    static constexpr size_t kKeys = 512;
    static size_t Index(KeyCode key);
    // False when the event has to wait for the next frame.
    bool Apply(const InputEvent& e, float realDelta);
    bool SetKey(KeyCode key, bool down);
    Touch* FindTouch(int fingerId);

    Engine& engine_;
    int handler_ = 0;
    InputFeed feed_;
    std::array<uint8_t, kKeys> keys_{};
    std::vector<size_t> changedKeys_;
    Vector2 mouse_{0, 0};
    Vector2 previousMouse_{0, 0};
    float wheel_ = 0;
    std::vector<Touch> touches_;
    std::vector<int> changedTouches_;
    std::string text_;
    std::set<std::string, std::less<>> reported_;
};

class Input {
public:
    static InputState* state();  // of the current engine; null without one
    static InputFeed* feed();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name ("space", "escape", "a"); an unknown name logs a warning and reads as not pressed.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // pixels, origin bottom-left
    static Vector2 mouseScrollDelta();

    static int touchCount();
    // The touch at `index` this frame; a default touch with a warning when out of range.
    static Touch GetTouch(int index);

    // "Mouse ScrollWheel", "Mouse X", "Mouse Y", "Horizontal", "Vertical". Unknown axes log a
    // warning and read 0. There is no smoothing: GetAxis answers what GetAxisRaw answers.
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
    // "Fire1" (left mouse button or the first touch), "Fire2", "Fire3", "Jump", "Submit",
    // "Cancel". Unknown buttons log a warning and read as not pressed.
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);

    // Text typed in this frame.
    static std::string inputString();
};

}  // namespace engine
