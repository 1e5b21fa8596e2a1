#include "engine/input/input_feed.h"

namespace engine {

void InputFeed::Push(InputEvent event) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(event));
}

void InputFeed::KeyDown(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    Push(std::move(e));
}

void InputFeed::KeyUp(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyUp;
    e.key = key;
    Push(std::move(e));
}

void InputFeed::MouseMove(Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    Push(std::move(e));
}

void InputFeed::MouseButton(int button, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::MouseButtonDown : InputEvent::Kind::MouseButtonUp;
    e.id = button;
    Push(std::move(e));
}

void InputFeed::MouseWheel(float delta) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseWheel;
    e.value = delta;
    Push(std::move(e));
}

void InputFeed::TouchBegin(int fingerId, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::TouchBegin;
    e.id = fingerId;
    e.position = position;
    Push(std::move(e));
}

void InputFeed::TouchMove(int fingerId, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::TouchMove;
    e.id = fingerId;
    e.position = position;
    Push(std::move(e));
}

void InputFeed::TouchEnd(int fingerId, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::TouchEnd;
    e.id = fingerId;
    e.position = position;
    Push(std::move(e));
}

void InputFeed::TouchCancel(int fingerId) {
    InputEvent e;
    e.kind = InputEvent::Kind::TouchCancel;
    e.id = fingerId;
    Push(std::move(e));
}

void InputFeed::Text(std::string utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = std::move(utf8);
    Push(std::move(e));
}

std::vector<InputEvent> InputFeed::TakeAll() {
    std::lock_guard lock(mutex_);
    std::vector<InputEvent> out;
    out.swap(queue_);
    return out;
}

void InputFeed::PutBack(std::vector<InputEvent> events) {
    if (events.empty()) return;
    std::lock_guard lock(mutex_);
    events.insert(events.end(), std::make_move_iterator(queue_.begin()),
                  std::make_move_iterator(queue_.end()));
    queue_.swap(events);
}

bool InputFeed::empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

}  // namespace engine
