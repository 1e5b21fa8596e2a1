/*
 * Turns each reported key, mouse, touch or text change into one InputEvent and appends it to a
 * mutex-guarded queue. The reporting methods all end in Push, so events keep the order in which
 * they took the lock. The consumer drains the queue with TakeAll and hands back what it could not
 * apply through PutBack.
 */
#include "engine/input/input_feed.h"

namespace engine {

void InputFeed::Push(InputEvent event) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(event));
}

namespace {
// Fields not passed in keep the InputEvent defaults, so a canceled touch carries position (0, 0).
InputEvent Make(InputEvent::Kind kind, int id = 0, Vector2 position = {0, 0}) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    return e;
}
}  // namespace

void InputFeed::KeyDown(KeyCode key) {
    InputEvent e = Make(InputEvent::Kind::KeyDown);
    e.key = key;
    Push(std::move(e));
}

void InputFeed::KeyUp(KeyCode key) {
    InputEvent e = Make(InputEvent::Kind::KeyUp);
    e.key = key;
    Push(std::move(e));
}

void InputFeed::MouseMove(Vector2 position) {
    Push(Make(InputEvent::Kind::MouseMove, 0, position));
}

void InputFeed::MouseButton(int button, bool down) {
    Push(Make(down ? InputEvent::Kind::MouseButtonDown : InputEvent::Kind::MouseButtonUp, button));
}

void InputFeed::MouseWheel(float delta) {
    InputEvent e = Make(InputEvent::Kind::MouseWheel);
    e.value = delta;
    Push(std::move(e));
}

void InputFeed::TouchBegin(int fingerId, Vector2 position) {
    Push(Make(InputEvent::Kind::TouchBegin, fingerId, position));
}

void InputFeed::TouchMove(int fingerId, Vector2 position) {
    Push(Make(InputEvent::Kind::TouchMove, fingerId, position));
}

void InputFeed::TouchEnd(int fingerId, Vector2 position) {
    Push(Make(InputEvent::Kind::TouchEnd, fingerId, position));
}

void InputFeed::TouchCancel(int fingerId) {
    Push(Make(InputEvent::Kind::TouchCancel, fingerId));
}

void InputFeed::Text(std::string utf8) {
    InputEvent e = Make(InputEvent::Kind::Text);
    e.text = std::move(utf8);
    Push(std::move(e));
}

std::vector<InputEvent> InputFeed::TakeAll() {
    std::lock_guard lock(mutex_);
    std::vector<InputEvent> out;
    // Swapping under the lock leaves the queue empty without copying events, and a concurrent Push
    // lands in either this batch or the next.
    out.swap(queue_);
    return out;
}

void InputFeed::PutBack(std::vector<InputEvent> events) {
    if (events.empty()) return;
    std::lock_guard lock(mutex_);
    // Events pushed since TakeAll are newer, so they go behind the returned ones: [A, B] put back
    // onto [C] gives [A, B, C].
    events.insert(events.end(), std::make_move_iterator(queue_.begin()),
                  std::make_move_iterator(queue_.end()));
    queue_.swap(events);
}

bool InputFeed::empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

}  // namespace engine
