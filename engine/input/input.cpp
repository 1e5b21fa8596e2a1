/*
 * Turns queued input events into a state that holds still for a whole frame. In the engine's Input
 * phase BeginFrame() clears last frame's changes and applies events in order until one would hide
 * a change made in this same frame; that event and those after it go back to the feed for a later
 * frame. The static `Input` calls find the state through the current engine and read as idle
 * without one. Named keys, buttons and axes come down to the same key table, mouse buttons
 * included, and unknown names are reported.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"

namespace engine {

InputState::InputState(Engine& engine) : engine_(engine) {
    handler_ = engine_.AddPhaseHandler(FramePhase::Input, [this](float dt) { BeginFrame(dt); });
}

InputState::~InputState() {
    // The handler captured `this`, so it must not outlive the object.
    engine_.RemovePhaseHandler(handler_);
}

// Codes outside the table fall to slot 0, which the callers treat as no key.
size_t InputState::Index(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kKeys ? i : 0;
}

void InputState::BeginFrame(float realDelta) {
    // Only keys that changed last frame carry down or up marks, so the rest of the table needs no
    // visit.
    for (size_t i : changedKeys_)
        keys_[i] &= kHeld;
    changedKeys_.clear();
    // Taken before any event is applied, so it stays at last frame's final position however many
    // moves follow.
    previousMouse_ = mouse_;
    wheel_ = 0;
    text_.clear();
    // A finished touch stays listed through the frame in which it ended, so that game code can see
    // the phase, and leaves here.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        // Adds up while the finger rests; the first move of a frame sets it back to that frame's
        // delta.
        t.deltaTime += realDelta;
    }
    changedTouches_.clear();

    std::vector<InputEvent> events = feed_.TakeAll();
    size_t i = 0;
    // Stops at the first refusal instead of skipping it, which keeps the order of events. Press A,
    // release A, press B takes two frames: the first shows A down, the second A up and B down.
    for (; i < events.size(); ++i) {
        if (!Apply(events[i], realDelta)) break;
    }
    if (i < events.size()) {
        // The refused event is the one at `i`, so it goes back too.
        feed_.PutBack(std::vector<InputEvent>(std::make_move_iterator(events.begin() + i),
                                              std::make_move_iterator(events.end())));
    }
}

// True means the event is dealt with, even if it was ignored; false means it must wait for a later
// frame.
bool InputState::SetKey(KeyCode key, bool down) {
    size_t i = Index(key);
    // Answered as dealt with: a refusal would come back every frame and block the queue behind it.
    if (i == 0) return true;
    // A press and release within one frame would otherwise cancel out, and neither GetKeyDown()
    // nor GetKeyUp() would show the tap.
    if (keys_[i] & (kDown | kUp)) return false;  // changed already in this frame
    bool held = keys_[i] & kHeld;
    if (held == down) return true;  // repeats and stray releases
    // On release the held bit goes with the assignment and only the up mark remains until the next
    // BeginFrame().
    keys_[i] = down ? (kHeld | kDown) : kUp;
    changedKeys_.push_back(i);
    return true;
}

Touch* InputState::FindTouch(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

// Answers as SetKey() does: false puts the event off to a later frame.
bool InputState::Apply(const InputEvent& e, float realDelta) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
            return SetKey(e.key, true);
        case K::KeyUp:
            return SetKey(e.key, false);
        case K::MouseMove:
            mouse_ = e.position;
            return true;
        case K::MouseButtonDown:
        case K::MouseButtonUp:
            if (e.id < 0 || e.id > 2) return true;
            return SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + e.id),
                          e.kind == K::MouseButtonDown);
        case K::MouseWheel:
            wheel_ += e.value;
            return true;
        case K::Text:
            text_ += e.text;
            return true;
        case K::TouchBegin: {
            if (Touch* t = FindTouch(e.id)) {
                // A finger lifted and put down again in one frame waits here: the next frame first
                // removes the ended touch, then this event starts a new one.
                if (t->phase != TouchPhase::Stationary) return false;
                // A finger that is down already: take the begin as a move.
                InputEvent move = e;
                move.kind = K::TouchMove;
                return Apply(move, realDelta);
            }
            Touch t;
            t.fingerId = e.id;
            t.position = e.position;
            t.deltaTime = realDelta;
            t.phase = TouchPhase::Began;
            touches_.push_back(t);
            return true;
        }
        case K::TouchMove: {
            Touch* t = FindTouch(e.id);
            if (!t) return true;
            // Moving now would overwrite a Began that nobody has read yet. After an end the move
            // waits too, and is dropped next frame when the finger is no longer listed.
            if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended ||
                t->phase == TouchPhase::Canceled)
                return false;
            if (e.position == t->position) return true;
            // Moves within a frame add up: from x 0 to 3 to 5 gives a delta of 3 + 2 = 5.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase == TouchPhase::Stationary) t->deltaTime = realDelta;
            t->phase = TouchPhase::Moved;
            return true;
        }
        case K::TouchEnd:
        case K::TouchCancel: {
            Touch* t = FindTouch(e.id);
            if (!t) return true;
            // A quick tap therefore spans two frames, Began in one and Ended in the next.
            if (t->phase == TouchPhase::Began) return false;
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            // A cancel leaves the touch at its last known position.
            if (e.kind == K::TouchEnd) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.kind == K::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
    }
    return true;
}

bool InputState::GetKey(KeyCode key) const {
    size_t i = Index(key);
    return i != 0 && (keys_[i] & kHeld);
}

bool InputState::GetKeyDown(KeyCode key) const {
    size_t i = Index(key);
    return i != 0 && (keys_[i] & kDown);
}

bool InputState::GetKeyUp(KeyCode key) const {
    size_t i = Index(key);
    return i != 0 && (keys_[i] & kUp);
}

bool InputState::anyKey() const {
    // Starts at 1 because slot 0 stands for no key.
    return std::any_of(keys_.begin() + 1, keys_.end(), [](uint8_t k) { return k & kHeld; });
}

// Warns once per name, so a query made every frame doesn't flood the log. The name alone is
// remembered: one reported as a button is not reported again as an axis.
void InputState::WarnUnknown(const char* what, std::string_view name) {
    if (reported_.find(name) != reported_.end()) return;
    reported_.emplace(name);
    Debug::LogWarning(std::string("Input ") + what + " '" + std::string(name) +
                      "' is not set up; it reads as idle");
}

bool InputState::anyKeyDown() const {
    // A down mark is only ever set together with an entry in this list, so the whole table need
    // not be searched.
    for (size_t i : changedKeys_) {
        if (keys_[i] & kDown) return true;
    }
    return false;
}

// --- static facade ---

namespace {

KeyCode NamedKey(std::string_view name) {
    KeyCode k = KeyCodeFromName(name);
    if (k == KeyCode::None) {
        if (InputState* s = Input::state()) s->WarnUnknown("key", name);
    }
    return k;
}

}  // namespace

// Each engine has its own state, added by the first call that asks for it.
InputState* Input::state() {
    Engine* e = Engine::Current();
    return e ? &e->GetOrAddService<InputState>(*e) : nullptr;
}

InputFeed* Input::feed() {
    InputState* s = state();
    return s ? &s->feed() : nullptr;
}

bool Input::GetKey(KeyCode key) {
    InputState* s = state();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputState* s = state();
    return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputState* s = state();
    return s && s->GetKeyUp(key);
}

bool Input::GetKey(std::string_view name) {
    return GetKey(NamedKey(name));
}

bool Input::GetKeyDown(std::string_view name) {
    return GetKeyDown(NamedKey(name));
}

bool Input::GetKeyUp(std::string_view name) {
    return GetKeyUp(NamedKey(name));
}

bool Input::anyKey() {
    InputState* s = state();
    return s && s->anyKey();
}

bool Input::anyKeyDown() {
    InputState* s = state();
    return s && s->anyKeyDown();
}

namespace {
// Buttons 0 to 2 lie in a row from Mouse0 in the key codes; any other number becomes None.
KeyCode MouseKey(int button) {
    return button >= 0 && button <= 2
               ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
               : KeyCode::None;
}
}  // namespace

bool Input::GetMouseButton(int button) {
    return GetKey(MouseKey(button));
}

bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseKey(button));
}

bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseKey(button));
}

Vector3 Input::mousePosition() {
    InputState* s = state();
    return s ? s->mousePosition() : Vector3{0, 0, 0};
}

Vector2 Input::mouseScrollDelta() {
    InputState* s = state();
    return s ? s->mouseScrollDelta() : Vector2{0, 0};
}

int Input::touchCount() {
    InputState* s = state();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

// Hands out a copy, so changing it doesn't touch the state. A bad index gives a default touch and
// a warning.
Touch Input::GetTouch(int index) {
    InputState* s = state();
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) {
        Debug::LogWarning("Input.GetTouch(" + std::to_string(index) + "): there are only " +
                          std::to_string(touchCount()) + " touches");
        return Touch{};
    }
    return s->touches()[static_cast<size_t>(index)];
}

// No smoothing: the value jumps between -1, 0 and 1 for the key axes, as in GetAxisRaw().
float Input::GetAxis(std::string_view axis) {
    return GetAxisRaw(axis);
}

float Input::GetAxisRaw(std::string_view axis) {
    InputState* s = state();
    if (!s) return 0;
    // Two keys for the same side count once, and opposite sides cancel: Left with A gives -1, Left
    // with D gives 0.
    auto pair = [s](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
        float v = 0;
        if (s->GetKey(pos1) || s->GetKey(pos2)) v += 1;
        if (s->GetKey(neg1) || s->GetKey(neg2)) v -= 1;
        return v;
    };
    if (axis == "Mouse ScrollWheel") return s->mouseScrollDelta().y;
    if (axis == "Mouse X") return s->mouseDelta().x;
    if (axis == "Mouse Y") return s->mouseDelta().y;
    if (axis == "Horizontal")
        return pair(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (axis == "Vertical")
        return pair(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    s->WarnUnknown("axis", axis);
    return 0;
}

namespace {

enum class ButtonQuery { Held, Down, Up };

bool QueryButton(std::string_view name, ButtonQuery q) {
    InputState* s = Input::state();
    if (!s) return false;
    auto key = [s, q](KeyCode k) {
        switch (q) {
            case ButtonQuery::Held:
                return s->GetKey(k);
            case ButtonQuery::Down:
                return s->GetKeyDown(k);
            case ButtonQuery::Up:
                return s->GetKeyUp(k);
        }
        return false;
    };
    // The left mouse button or the first listed touch. New touches are added at the end, so a
    // second finger has no say while the first is listed. In the frame a touch ends it already
    // reads as not held, but up.
    if (name == "Fire1") {
        if (key(KeyCode::Mouse0)) return true;
        if (s->touches().empty()) return false;
        TouchPhase p = s->touches().front().phase;
        bool ended = p == TouchPhase::Ended || p == TouchPhase::Canceled;
        switch (q) {
            case ButtonQuery::Held:
                return !ended;
            case ButtonQuery::Down:
                return p == TouchPhase::Began;
            case ButtonQuery::Up:
                return ended;
        }
        return false;
    }
    if (name == "Fire2") return key(KeyCode::Mouse1);
    if (name == "Fire3") return key(KeyCode::Mouse2);
    if (name == "Jump") return key(KeyCode::Space);
    if (name == "Submit") return key(KeyCode::Return);
    if (name == "Cancel") return key(KeyCode::Escape);
    s->WarnUnknown("button", name);
    return false;
}

}  // namespace

bool Input::GetButton(std::string_view button) {
    return QueryButton(button, ButtonQuery::Held);
}

bool Input::GetButtonDown(std::string_view button) {
    return QueryButton(button, ButtonQuery::Down);
}

bool Input::GetButtonUp(std::string_view button) {
    return QueryButton(button, ButtonQuery::Up);
}

std::string Input::inputString() {
    InputState* s = state();
    return s ? s->inputString() : std::string{};
}

}  // namespace engine
