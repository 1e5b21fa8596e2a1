/*
 * Moves a content rect inside a view in answer to drags, the wheel, inertia and an edge spring.
 * Each of these works out a wanted anchored position, has it corrected by the gap between content
 * and view where the movement type asks for it, and writes it through one setter that respects the
 * locked axes. A drag is measured from the pointer and content positions stored when it began. The
 * late update runs the glide and the spring, measures the drag speed that a later glide starts
 * from, and reports movement by comparing with the position it saw last.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// How far content pulled `overStretching` past an edge shows: less and less the further.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it. With a view of 100, a pull of 100 shows
    // as about 35.5 and a pull of 1000 as about 84.6.
    float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step went past the target from either side: from 0 towards 10 a result of 10.2
    // snaps to 10. Dropping the velocity keeps the spring from swinging back.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::content() const {
    return content_.get();
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    // Taking the new content's position as the baseline keeps the swap itself from counting as
    // movement in the next LateUpdate.
    if (content) previousPosition_ = content->anchoredPosition();
}

RectTransform* ScrollRect::viewport() const {
    return viewport_.get();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
}

RectTransform* ScrollRect::ViewRect() const {
    return viewport_ ? viewport_.get() : rectTransform();
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    Box b;
    if (RectTransform* v = ViewRect()) {
        Rect r = v->rect();
        b.min = RectUtil::Min(r);
        b.max = RectUtil::Max(r);
    }
    return b;
}

ScrollRect::Box ScrollRect::ContentBounds() const {
    Box b;
    RectTransform* c = content_.get();
    RectTransform* v = ViewRect();
    if (!c || !v) return b;
    // Starting from infinities lets the first corner set both limits. The corners go through world
    // space into the view's space, so rotation or scale between the two is included, and the
    // result is the box around them.
    b.min = {Mathf::Infinity, Mathf::Infinity};
    b.max = {-Mathf::Infinity, -Mathf::Infinity};
    for (Vector3 w : c->GetWorldCorners()) {
        Vector3 p = v->InverseTransformPoint(w);
        b.min = glm::min(b.min, Vector2(p.x, p.y));
        b.max = glm::max(b.max, Vector2(p.x, p.y));
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Box view = ViewBounds();
    // With a view 300 high, content 100 high and pivot y 1, the excess of 200 all goes below the
    // content, so short content rests at the top. With pivot y 0.5 it would be centred.
    Vector2 excess = view.size() - b.size();
    Vector2 pivot = c->pivot();
    for (int i = 0; i < 2; ++i) {
        if (excess[i] > 0) {
            b.min[i] -= excess[i] * pivot[i];
            b.max[i] += excess[i] * (1 - pivot[i]);
        }
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType_ == MovementType::Unrestricted) return offset;
    Box view = ViewBounds();
    Box content = ContentBounds();
    bool axes[2] = {horizontal_, vertical_};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        float lo = content.min[i] + delta[i], hi = content.max[i] + delta[i];
        // With a view of 0 to 100 and content at 10 to 210, the low edge leaves a gap and the
        // offset is -10. ContentBounds is padded to at least the view's size, so closing one gap
        // does not open the other. The 0.001 slack keeps rounding errors from counting as a gap.
        if (lo > view.min[i] + 0.001f)
            offset[i] = view.min[i] - lo;
        else if (hi < view.max[i] - 0.001f)
            offset[i] = view.max[i] - hi;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    // A locked axis keeps its current value, whatever the caller computed for it.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
    RectTransform* v = ViewRect();
    if (!v) return false;
    Canvas* canvas = GetComponentInParent<Canvas>();
    // Without a canvas the cursor is converted as for an overlay.
    Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(v, eventData.position, cam,
                                                                    local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // A press stops a running glide at once, even if no drag follows.
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
    // From where the press began, so that the content stays under the finger.
    PointerEventData start = eventData;
    start.position = eventData.pressPosition;
    // When the cursor cannot be placed on the view's plane, dragging_ stays false and the OnDrag
    // calls that follow do nothing.
    if (!LocalCursor(start, pointerStartLocal_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActive() ||
        !content_)
        return;
    Vector2 local;
    if (!LocalCursor(eventData, local)) return;
    // Computed from the start of the drag and not added up per event, so the content meets the
    // pointer again after it was held back at an edge.
    Vector2 position = contentStart_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Vector2 view = ViewBounds().size();
        for (int i = 0; i < 2; ++i) {
            // The offset has already put the content at the edge; this lets part of the pull show
            // again. Pulled 50 past the edge of a 100 wide view, the offset is -50, RubberDelta
            // gives about -21.6, and the content shows 21.6 past the edge.
            if (offset[i] != 0) position[i] -= RubberDelta(offset[i], view[i]);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // velocity_ is kept, so LateUpdate can glide on from the speed of the drag.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content_) return;
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y;  // a wheel turned up shows what lies above
    if (vertical_ && !horizontal_) {
        // With one axis enabled, the stronger wheel direction drives it: (3, -1) in a vertical
        // view becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Only Clamped is corrected here; an elastic view may overshoot and is pulled back by
    // LateUpdate.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({0, 0});
    // While dragging, OnDrag places the content, so neither spring nor glide may move it.
    if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
        Vector2 position = c->anchoredPosition();
        for (int i = 0; i < 2; ++i) {
            if (movementType_ == MovementType::Elastic && offset[i] != 0) {
                // The target is the edge, as position plus offset. springVelocity_ carries the
                // spring's speed from frame to frame, while the glide speed is cleared so that it
                // does not push outwards again.
                position[i] = SmoothDamp(position[i], position[i] + offset[i], springVelocity_[i],
                                         elasticity_, dt);
                if (std::fabs(springVelocity_[i]) < 1) springVelocity_[i] = 0;
                velocity_[i] = 0;
            } else if (inertia_) {
                // Raising the rate to the power dt makes the slowdown independent of the frame
                // rate: at 0.135, a speed of 1000 is down to 135 after one second however many
                // frames that took. Below 1 unit per second the glide ends.
                velocity_[i] *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_[i]) < 1) velocity_[i] = 0;
                position[i] += velocity_[i] * dt;
            } else {
                velocity_[i] = 0;
            }
        }
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        Vector2 moved = (c->anchoredPosition() - previousPosition_) / dt;
        // Blends towards the measured speed so that one jerky frame does not decide the glide. At
        // dt 0.02 the share is 0.2, so a steady 500 gives 100, then 180; from dt 0.1 upwards the
        // measured speed is taken whole.
        velocity_ += (moved - velocity_) * std::min(1.f, dt * 10);
    }
    if (c->anchoredPosition() != previousPosition_) {
        // Stored before the event is raised, so if a listener moves the content, the next
        // LateUpdate notices and reports that too.
        previousPosition_ = c->anchoredPosition();
        onValueChanged.Invoke(normalizedPosition());
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    Box view = ViewBounds();
    Box content = ContentBounds();
    Vector2 out{0, 0};
    for (int i = 0; i < 2; ++i) {
        // The room is how far the content can travel. With a view of 0 to 100 and content at -150
        // to 250 it is 300, and the position is 150 / 300 = 0.5. Without room the division is
        // skipped and the result is 0 or 1.
        float room = content.size()[i] - view.size()[i];
        if (room <= 0.001f)
            out[i] = view.min[i] > content.min[i] + 0.001f ? 1.f : 0.f;
        else
            out[i] = (view.min[i] - content.min[i]) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    Box view = ViewBounds();
    Box content = ContentBounds();
    Vector2 anchored = c->anchoredPosition();
    for (int i = 0; i < 2; ++i) {
        float room = content.size()[i] - view.size()[i];
        // The reverse of normalizedPosition: where the content's low edge must lie. With a room of
        // 300, position 0.5 puts it 150 below the view's low edge.
        float target = view.min[i] - position[i] * room;
        anchored[i] += target - content.min[i];
    }
    SetContentAnchoredPosition(anchored);
    // A glide left running would carry the content away from the position just set.
    velocity_ = {0, 0};
}

}  // namespace engine
