#pragma once
// The world-space grab object of an IKControl: a press starts a drag that moves the control's
// handle with the pointer (its world point on the plane z = 0, seen by the main camera) every
// frame until the release.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace fight {

class IKControl;

class IKHandleUI : public engine::Behaviour {
public:
    engine::Event<> onDown;
    engine::Event<> onUp;
    engine::Event<> onDrag;
    engine::Vector3 grabOffset{0, 0, 0};
    engine::Ref<IKControl> control;
    engine::Vector3 pointerWorldPos{0, 0, 0};
    engine::Coroutine dragRoutine;

    void Press();
    void Release();
    // Puts the grab object on the handle.
    void FollowHandle();
    // The pointer's world point on z = 0; the last one without a main camera.
    engine::Vector3 PointerWorldPoint() const;

private:
    engine::Routine Drag();
};

}  // namespace fight
