/*
 * Runs the drag of a grab object: a press stores the offset from pointer to handle, and a
 * coroutine passes pointer plus offset to the control each frame and takes its own place from the
 * answer.
 */
#include "fight/posing/ik_handle_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "fight/posing/ik_control.h"

namespace fight {

engine::Vector3 IKHandleUI::PointerWorldPoint() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return pointerWorldPos;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // The depth from the camera to z = 0 when it looks along +z: a camera at z -10 gives 10.
    const float depth = -camera->transform()->position().z;
    return camera->ScreenToWorldPoint(engine::Vector3(mouse.x, mouse.y, depth));
}

void IKHandleUI::FollowHandle() {
    IKControl* c = control.get();
    if (c && c->handle) transform()->SetPosition(c->handle->position());
}

void IKHandleUI::Press() {
    engine::Debug::Log("OnPointerDown");
    IKControl* c = control.get();
    if (!c || !c->use || !c->handle) return;
    onDown.Invoke();
    pointerWorldPos = PointerWorldPoint();
    grabOffset = c->handle->position() - pointerWorldPos;
    // A press without a release in between would otherwise leave two drags running.
    StopCoroutine(dragRoutine);
    dragRoutine = StartCoroutine(Drag());
}

void IKHandleUI::Release() {
    StopCoroutine(dragRoutine);
    dragRoutine.Reset();
    onUp.Invoke();
}

engine::Routine IKHandleUI::Drag() {
    for (;;) {
        IKControl* c = control.get();
        if (!c) co_return;
        pointerWorldPos = PointerWorldPoint();
        // `MoveHandle` writes only x and y, so starting from the current position keeps this
        // object's z.
        engine::Vector3 grab = transform()->position();
        c->MoveHandle(pointerWorldPos + grabOffset, grab);
        transform()->SetPosition(grab);
        onDrag.Invoke();
        co_await engine::NextFrame();
    }
}

}  // namespace fight
