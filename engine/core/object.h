#pragma once
// Base of every scene object (GameObject and Component) and the weak reference `Ref<T>`.
// A Ref tests false once its object has been destroyed, like a null pointer; the scene owns
// its objects, so code keeps Refs, never raw pointers, across frames.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/object_storage.h"

namespace engine {

class Object;

namespace detail {
// Shared between an object and its Refs; outlives the object while any Ref holds it.
// Main thread only, like the objects themselves.
struct LifeBlock {
    ENGINE_OBJECT_STORAGE
    Object* object = nullptr;
    uint32_t refs = 0;
};
void ReleaseLife(LifeBlock* block);
}  // namespace detail

class Object {
public:
    ENGINE_OBJECT_STORAGE
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    // True once Destroy was asked for (the object stays usable until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

    // Destroys at the end of the frame (after `delay` seconds of game time). Twice is harmless.
    static void Destroy(Object* object, float delay = 0.f);
    // Destroys at once outside a frame. Inside a frame (from a callback or a routine) it logs a
    // warning and waits for the end of the frame, like Destroy.
    static void DestroyImmediate(Object* object);

protected:
    explicit Object(std::string name);

private:
    template <class T>
    friend class Ref;
    friend class Engine;
    friend class Scene;
    detail::LifeBlock* life_;
    std::string name_;
    int instanceId_;
    bool destroyRequested_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT(google-explicit-constructor): a Ref stands in for a pointer
        if (object) Acquire(static_cast<const Object*>(object)->life_);
    }
    Ref(const Ref& other) { Acquire(other.block_); }
    Ref(Ref&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
        Acquire(other.block_);
    }
    ~Ref() { Release(); }

    Ref& operator=(const Ref& other) {
        if (block_ != other.block_) {
            detail::LifeBlock* b = other.block_;
            if (b) ++b->refs;
            Release();
            block_ = b;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            block_ = other.block_;
            other.block_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Release();
        return *this;
    }

    T* get() const { return block_ && block_->object ? static_cast<T*>(block_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    void Acquire(detail::LifeBlock* b) {
        block_ = b;
        if (b) ++b->refs;
    }
    void Release() {
        if (block_) {
            detail::ReleaseLife(block_);
            block_ = nullptr;
        }
    }
    detail::LifeBlock* block_ = nullptr;
};

// Checked down-cast of a reference: empty when the object is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace engine
