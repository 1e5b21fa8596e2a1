#pragma once
// The library's singleton rule: a component whose class already has a live instance deactivates
// its own scene object at creation; otherwise it becomes the instance. The instance is a weak
// reference, so it reads empty once its object is destroyed, and a test can build and tear down
// a whole scene. Static operations act through the instance and do nothing while there is none.

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tarnwick {

template <class T>
class Singleton {
public:
    static T* Instance() { return instance_.get(); }
    static bool HasInstance() { return instance_.get() != nullptr; }

protected:
    // Call first in Awake. False when another instance lives: this object is then deactivated and
    // the caller must do nothing more.
    static bool RegisterInstance(T* self) {
        if (T* existing = instance_.get(); existing && existing != self) {
            self->gameObject()->SetActive(false);
            return false;
        }
        instance_ = self;
        return true;
    }
    static void ClearInstance(T* self) {
        if (instance_.get() == self) instance_ = nullptr;
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace tarnwick
