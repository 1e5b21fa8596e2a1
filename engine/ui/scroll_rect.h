#pragma once
// A scroll view: dragging in it moves its content inside the viewport (its own rect when no
// viewport is set), horizontally and/or vertically. Clamped keeps the content covering the
// viewport; elastic lets it be pulled past the edge and springs it back; unrestricted lets it go
// anywhere. With inertia the content glides on after a release and slows down. The mouse wheel
// scrolls too. Code may place the content itself (its anchored position); a clamped view pulls
// it back within the edges in its next update.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    // The share of speed kept after one second.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float v) { decelerationRate_ = v; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float v) { scrollSensitivity_ = v; }
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }

    // 0 at the left or bottom end of the content, 1 at the right or top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void StopMovement() { velocity_ = {0, 0}; }

    // Raised with the normalized position whenever the content moved.
    Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;

private:
    struct Box {
        Vector2 min{0, 0}, max{0, 0};
        Vector2 size() const { return max - min; }
    };
    RectTransform* ViewRect() const;
    Box ViewBounds() const;
    Box ContentBounds() const;
    // How far the content must move to cover the view after moving it by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{0, 0};
    Vector2 contentStart_{0, 0};
    Vector2 previousPosition_{0, 0};
    Vector2 springVelocity_{0, 0};
};

}  // namespace engine
