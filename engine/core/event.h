#pragma once
// Event<Args...>: a list of handlers that its owner invokes and others subscribe to.
// Invocation walks a snapshot, so handlers may add or remove handlers (themselves included)
// while it runs; a handler removed during an invocation still runs in that invocation.
// Handlers run in the order they were added. Add and remove are thread-safe.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler and returns the token that removes it (0 for an empty handler).
    EventToken Add(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(mutex_);
        EventToken token = ++lastToken_;
        auto next = std::make_shared<List>(*handlers_);
        next->push_back({token, std::make_shared<Handler>(std::move(handler))});
        handlers_ = std::move(next);
        return token;
    }
    EventToken operator+=(Handler handler) { return Add(std::move(handler)); }

    // Removes the handler of `token`; an unknown token is ignored.
    bool Remove(EventToken token) {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < handlers_->size(); ++i) {
            if ((*handlers_)[i].token == token) {
                auto next = std::make_shared<List>(*handlers_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers_ = std::move(next);
                return true;
            }
        }
        return false;
    }
    bool operator-=(EventToken token) { return Remove(token); }

    // Replaces every handler by this one (none when empty).
    EventToken Assign(Handler handler) {
        Clear();
        return Add(std::move(handler));
    }
    Event& operator=(Handler handler) {
        Assign(std::move(handler));
        return *this;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        if (!handlers_->empty()) handlers_ = std::make_shared<List>();
    }
    int Count() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(handlers_->size());
    }
    explicit operator bool() const { return Count() > 0; }

    // Runs the handlers of the moment of the call; changes made meanwhile apply to later calls.
    // The list is replaced, never changed in place, so taking it allocates nothing.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            if (handlers_->empty()) return;
            snapshot = handlers_;
        }
        for (const Entry& e : *snapshot)
            (*e.handler)(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // The handlers of this moment as one callable: handlers added or removed later do not reach
    // it (empty when there are none).
    Handler Snapshot() const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            if (handlers_->empty()) return {};
            snapshot = handlers_;
        }
        return [snapshot](Args... args) {
            for (const Entry& e : *snapshot)
                (*e.handler)(args...);
        };
    }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler> handler;
    };
    using List = std::vector<Entry>;
    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_ = std::make_shared<const List>();
    EventToken lastToken_ = 0;
};

}  // namespace engine
