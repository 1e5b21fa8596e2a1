/*
 * Turns touch or mouse state into pointer events on UI objects, and holds the selected object.
 * Process prefers touches to the mouse; a pointer's stored data is refreshed, hit tested where
 * needed, then taken through press, hover and drag in that order. The data stays in pointers_
 * between frames, because clicks, drags and hover compare the present with what came before.
 * Handlers can destroy objects or change the tree while they run, so objects are kept in a Ref and
 * looked up again after such calls.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {

EventSystem* EventSystem::Of(Engine* engine) {
    return engine ? &engine->GetOrAddService<EventSystem>(*engine) : nullptr;
}

// Unlike Of, this does not add the service when it is absent; it answers null.
EventSystem* EventSystem::Find(Engine* engine) {
    return engine ? engine->GetService<EventSystem>() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* eventData) {
    if (selecting_) return;  // a select or deselect handler asked for another selection
    if (selected_.get() == selected) return;
    selecting_ = true;
    BaseEventData fallback(this);
    BaseEventData& data = eventData ? *eventData : fallback;
    // The old object is told while it is still the current selection; the new one is told after
    // selected_ has changed.
    if (GameObject* old = selected_.get())
        ExecuteEvents::Execute<IDeselectHandler>(old,
                                                 [&](IDeselectHandler& h) { h.OnDeselect(data); });
    selected_ = selected;
    if (selected)
        ExecuteEvents::Execute<ISelectHandler>(selected,
                                               [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
    // Cleared before the early return, so a caller never reads hits from an earlier test.
    results.clear();
    UISystem* ui = UISystem::Find(&engine_);
    if (!ui) return;
    // The canvas list's buffer is kept for the next frame; a nested hit test (from a handler)
    // finds it lent out and uses its own.
    auto canvases = canvasScratch_.Borrow();
    ui->RootCanvasesInDrawOrder(*canvases);
    // Canvases, and the graphics in them, are walked from last drawn to first, so the topmost hit
    // lands at the front of the results. Raycast depends on this order.
    for (auto it = canvases->rbegin(); it != canvases->rend(); ++it) {
        Canvas* canvas = *it;
        Camera* cam = canvas->eventCamera();
        // A canvas seen through a camera takes only points inside the camera's rect.
        if (cam && !RectUtil::Contains(cam->pixelRect(), eventData.position)) continue;
        const std::vector<Graphic*>& order = canvas->graphicsInDrawOrder();
        Ray ray = RectTransformUtility::ScreenPointToRay(cam, eventData.position);
        for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
            Graphic* g = order[static_cast<size_t>(i)];
            // The cheap test first; the graphic's own test (masks, groups) for the few hits.
            if (!g->raycastTarget() ||
                !RectTransformUtility::RayHitsRect(g->rectTransform(), ray, cam != nullptr) ||
                !g->Raycast(eventData.position, cam))
                continue;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.graphic = g;
            r.canvas = canvas;
            // The position in the canvas's drawing order: a higher depth lies nearer the top.
            r.depth = i;
            r.sortingOrder = canvas->sortingOrder();
            r.screenPosition = eventData.position;
            Vector3 world;
            // The hit is kept even if no world point is found; its world position and distance
            // then stay at their defaults.
            if (RectTransformUtility::ScreenPointToWorldPointInRectangle(
                    g->rectTransform(), eventData.position, cam, world)) {
                r.worldPosition = world;
                r.distance = Dot(world - ray.origin, ray.direction);
            }
            r.index = static_cast<int>(results.size());
            results.push_back(r);
        }
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    PointerEventData data(const_cast<EventSystem*>(this));
    data.position = screenPosition;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    InputState* input = engine_.GetService<InputState>();
    Vector2 position;
    // Negative ids mean the mouse. Without an input state the mouse counts as being at (0, 0),
    // while a touch id answers false.
    if (pointerId < 0) {
        Vector3 m = input ? input->mousePosition() : Vector3(0, 0, 0);
        position = {m.x, m.y};
    } else {
        if (!input) return false;
        const Touch* found = nullptr;
        for (const Touch& t : input->touches()) {
            if (t.fingerId == pointerId) found = &t;
        }
        if (!found) return false;
        position = found->position;
    }
    return !RaycastAll(position).empty();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// `created` tells the caller that there is no earlier position, so a delta taken from the stored
// one would mean nothing.
PointerEventData& EventSystem::GetPointerData(int pointerId, bool& created) {
    auto it = pointers_.find(pointerId);
    created = it == pointers_.end();
    if (created) {
        it = pointers_.emplace(pointerId, PointerEventData(this)).first;
        it->second.pointerId = pointerId;
    }
    return it->second;
}

void EventSystem::Raycast(PointerEventData& data) {
    auto results = hitScratch_.Borrow();
    RaycastAll(data, *results);
    // A miss stores an empty result, so the object hit last time does not linger.
    data.pointerCurrentRaycast = results->empty() ? RaycastResult{} : results->front();
}

void EventSystem::Process() {
    if (!enabled_) return;
    InputState* input = engine_.GetService<InputState>();
    if (input) {
        // While there are touches the mouse is not read, so a finger that also moves the mouse
        // position cannot press twice.
        if (!input->touches().empty()) {
            ProcessTouches();
        } else {
            ProcessMouse();
        }
    }
    // Read after the pointers were handled, so an object selected in this pass gets its update in
    // the same pass.
    if (GameObject* selected = selected_.get()) {
        BaseEventData data(this);
        ExecuteEvents::Execute<IUpdateSelectedHandler>(
            selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    }
}

void EventSystem::ProcessTouches() {
    InputState* input = engine_.GetService<InputState>();
    // Walked over a copy, as handlers may change the input's touches.
    auto touches = touchScratch_.Copy(input->touches());
    for (const Touch& t : *touches) {
        bool created;
        PointerEventData& data = GetPointerData(t.fingerId, created);
        data.Reset();
        bool pressed = t.phase == TouchPhase::Began;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // Has to come before the position is overwritten below. A new touch has no earlier
        // position to measure from, so its delta is zero.
        data.delta = (created || pressed) ? Vector2(0, 0) : t.position - data.position;
        data.position = t.position;
        data.button = PointerEventData::InputButton::Left;
        Raycast(data);
        // A touch first seen after its Began phase still counts as pressed, so that its release
        // finds a press to finish.
        ProcessPress(data, pressed || created, released, true);
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            // `data` refers into this map, so the erase has to be the last use of it.
            pointers_.erase(t.fingerId);
        }
    }
}

void EventSystem::ProcessMouse() {
    InputState* input = engine_.GetService<InputState>();
    Vector3 m = input->mousePosition();
    Vector2 position{m.x, m.y};
    // The left button's data carries the hover; the others follow it.
    for (int button = 0; button < 3; ++button) {
        bool created;
        // Buttons 0 to 2 get the ids -1 to -3, the negative range that IsPointerOverGameObject
        // takes for the mouse.
        PointerEventData& data = GetPointerData(-1 - button, created);
        data.Reset();
        data.delta = created ? Vector2(0, 0) : position - data.position;
        data.position = position;
        data.button = static_cast<PointerEventData::InputButton>(button);
        data.scrollDelta = button == 0 ? input->mouseScrollDelta() : Vector2(0, 0);
        // Relies on the key codes of the three mouse buttons following one another.
        auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
        bool pressed = input->GetKeyDown(key);
        bool released = input->GetKeyUp(key);
        // Buttons 1 and 2 need a hit test only when pressed, held or released, which spares two
        // tests while they are idle.
        if (button == 0 || pressed || released || input->GetKey(key)) Raycast(data);
        ProcessPress(data, pressed, released, false);
        if (button == 0) {
            ProcessMove(data);
            if (data.IsScrolling()) {
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
                    data.pointerCurrentRaycast.gameObject.get(),
                    [&](IScrollHandler& h) { h.OnScroll(data); });
            }
        }
        ProcessDrag(data);
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    // Compares the object that would take the select event, not the one hit, so pressing a part of
    // the selected element can leave it selected. Over empty space there is no handler, and the
    // selection is cleared.
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr, &data);
}

// A press and a release can arrive in the same call. The press part runs first, so the release
// finds pointerPress and pointerDrag already set.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    // The handlers called below may destroy this object, so later steps ask the Ref again instead
    // of using the raw pointer.
    Ref<GameObject> overRef = over;
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {0, 0};
        data.dragging = false;
        // Set again at each press; an OnInitializePotentialDrag handler can clear it to have the
        // drag start with the first movement.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        DeselectIfSelectionChanged(overRef.get(), data);
        // A finger does not hover before it lands, so the enter events are sent here, ahead of the
        // pointer-down event.
        if (touch && data.pointerEnter.get() != overRef.get()) {
            HandlePointerExitAndEnter(data, overRef.get());
            data.pointerEnter = overRef;
        }
        GameObject* taken = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            overRef.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // An object that handles clicks but not pointer-down is recorded as well; otherwise its
        // release could not match a press.
        if (!taken) taken = ExecuteEvents::GetEventHandler<IPointerClickHandler>(overRef.get());
        float now = engine_.time().unscaledTime;
        // Time is measured from press to press. With one mouse button on one object, presses at
        // 1.0 s and 1.2 s count 1 and 2, and another at 1.6 s starts again at 1, as 0.4 s is too
        // long.
        if (taken && taken == data.lastPress.get() && now - data.clickTime < 0.3f)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.pointerPress = taken;
        data.rawPointerPress = overRef;
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(overRef.get());
        if (GameObject* drag = data.pointerDrag.get()) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag,
                [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
        }
    }
    if (released) {
        // The up event goes to the object that was pressed, even if the pointer has since moved
        // off it.
        if (GameObject* press = data.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(
                press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clickHandler =
            ExecuteEvents::GetEventHandler<IPointerClickHandler>(overRef.get());
        // A click needs the release to lead to the same object as the press. ProcessDrag clears
        // pointerPress and eligibleForClick when a drag by another object takes over, so such a
        // release is tried as a drop instead.
        if (data.pointerPress.get() && data.pointerPress.get() == clickHandler &&
            data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        } else if (data.pointerDrag && data.dragging) {
            // The drop goes out before OnEndDrag, so the dragged object's handler can act on what
            // the drop did.
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(overRef.get(),
                                                          [&](IDropHandler& h) { h.OnDrop(data); });
        }
        data.eligibleForClick = false;
        // Kept for the click count of the next press; it must be copied before pointerPress is
        // cleared.
        data.lastPress = data.pointerPress;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        // `dragging` and pointerDrag are cleared only after this, as both decide whether a drag
        // has to be ended.
        if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag,
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        data.dragging = false;
        data.pointerDrag = nullptr;
        if (touch) {
            // A lifted finger hovers over nothing, so what it had entered is exited.
            HandlePointerExitAndEnter(data, nullptr);
            data.pointerEnter = nullptr;
        } else if (overRef.get() != data.pointerEnter.get()) {
            // Going through null first exits everything hovered, so ancestors shared by both
            // objects get an exit and a new enter.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, overRef.get());
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        Vector2 d = data.position - data.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold_);
        // Measured from the press position, so a slow drag adds up over frames. Squares save the
        // root: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and starts the drag.
        if (!data.useDragThreshold || d.x * d.x + d.y * d.y >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(
                data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    // Checked again because OnBeginDrag may have destroyed the dragged object.
    if (!data.dragging || !data.pointerDrag) return;
    // When a drag is handled by another object than the press, such as a list dragged by a button
    // inside it, the pressed object gets its up event and loses the click. An object that handles
    // both keeps its press.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    if (GameObject* drag = data.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* current = data.pointerEnter.get();
    if (newEnter && current == newEnter) return;
    if (!newEnter || !current) {
        // Leaving everything (or entering from nowhere): exit all that is hovered.
        std::vector<Ref<GameObject>> hovered = data.hovered;
        // Walked over a copy, because an exit handler may cause data.hovered to change.
        for (auto& h : hovered) {
            if (h)
                ExecuteEvents::Execute<IPointerExitHandler>(
                    h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        }
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    // The common ancestor stays entered; below it, the old branch exits and the new one enters.
    Transform* common = nullptr;
    if (current) {
        // Climbs from the old object to the nearest ancestor that the new one lies under; with
        // separate trees it stays null and both chains are walked to their tops.
        for (Transform* a = current->transform(); a && !common; a = a->parent()) {
            if (newEnter->transform()->IsChildOf(a)) common = a;
        }
    }
    if (current) {
        // Going from C in A/B/C to D in A/D, A is the common ancestor: C and then B exit, D
        // enters, and A hears nothing.
        for (Transform* t = current->transform(); t && t != common; t = t->parent()) {
            Ref<GameObject> go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(
                go.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
            std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return !h || h == go; });
            // If the handler destroyed the object, its transform must not be asked for a parent,
            // so the walk ends here.
            if (!go) break;
        }
    }
    // Stored before the enter events go out, so their handlers see the new object in pointerEnter.
    data.pointerEnter = newEnter;
    std::vector<Ref<GameObject>> entering;
    // The chain is gathered before the handlers run, as they may move or destroy objects. It
    // starts at the innermost object, so enter events go from there outwards.
    for (Transform* t = newEnter->transform(); t && t != common; t = t->parent())
        entering.emplace_back(t->gameObject());
    for (auto& go : entering) {
        if (!go) continue;
        data.hovered.push_back(go);
        ExecuteEvents::Execute<IPointerEnterHandler>(
            go.get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    }
}

}  // namespace engine
