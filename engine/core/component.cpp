/*
 * Connects a component to its object and, through that object, to the engine: names and transforms
 * come from the object, routines go to the engine's scheduler. SetEnabled delivers OnEnable and
 * OnDisable in matched pairs guarded by live_, and queues the first Start. Named messages are
 * handled from a small list on the behaviour itself.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

Component::Component() : Object("") {}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (gameObject_) {
        gameObject_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

bool Component::isActiveAndEnabled() const {
    return gameObject_ && gameObject_->activeInHierarchy() && enabledSelf();
}

Behaviour::~Behaviour() {
    if (gameObject_ && gameObject_->engine()) {
        Engine* e = gameObject_->engine();
        // The engine holds raw pointers to this behaviour in its callback lists, so it must be
        // unregistered before the memory goes.
        e->routines().StopAll(this);
        e->Unregister(this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is already stored; with the object inactive or not yet awoken, no callback is
    // due now.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled) {
        if (!live_) {
            // Set before the callback, so that OnEnable may disable its own component. The second
            // look at live_ then keeps such a component out of the start queue, and started_ keeps
            // a re-enabled one from starting twice.
            live_ = true;
            OnEnable();
            if (!started_ && live_) gameObject_->engine()->QueueStart(this);
        }
    } else if (live_) {
        live_ = false;
        OnDisable();
    }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject_) return {};
    return gameObject_->engine()->routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    if (!routine || !gameObject_) return;
    gameObject_->engine()->routines().Stop(routine.state());
}

void Behaviour::StopAllCoroutines() {
    if (!gameObject_) return;
    gameObject_->engine()->routines().StopAll(this);
}

void Behaviour::RegisterMessage(std::string method,
                                std::function<void(const std::string&)> handler) {
    if (!messages_) messages_ = std::make_unique<MessageList>();
    // A second handler for the same method replaces the first, so one message reaches one handler.
    for (auto& m : *messages_) {
        if (m.first == method) {
            m.second = std::move(handler);
            return;
        }
    }
    messages_->emplace_back(std::move(method), std::move(handler));
}

bool Behaviour::ReceiveMessage(const std::string& method, const std::string& text) {
    if (!messages_) return false;
    for (auto& m : *messages_) {
        // An empty handler counts as no receiver, and the caller gets false.
        if (m.first == method && m.second) {
            auto handler = m.second;  // the handler may re-register itself
            handler(text);
            return true;
        }
    }
    return false;
}

}  // namespace engine
