#pragma once
// A transform that places a UI element inside its parent's rectangle.
//
// Two anchors (fractions of the parent's size) mark a reference point or stretch area in the
// parent; the pivot is a fraction of the element's own size; the anchored position is the
// pivot's offset from the anchor reference point; the size delta is what the element's size adds
// to the distance between its anchors. offsetMin is the lower-left corner relative to the
// lower-left anchor, offsetMax the upper-right corner relative to the upper-right anchor:
//   offsetMin = anchoredPosition - sizeDelta * pivot
//   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
// Setting an offset moves the anchored position and changes the size delta so that the other
// corner stays. Changing the anchors or the pivot keeps the anchored position and the size
// delta (so the element moves or resizes with the new anchors). When the parent's rect changes,
// children keep their anchored positions and size deltas.
//
// The local position is kept in step: its x and y are the anchor reference point plus the
// anchored position; writing the local (or world) position moves the anchored position.
// Re-parenting keeps what the transform keeps (the world pose, or the local values); the anchored
// position then follows from the new parent's rect.
//
// A new rect transform (installed on an object whose local position is zero) starts with the
// anchored position (0, 0): it moves to its anchor reference point when it is first used. One
// installed over a placed transform keeps that place.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class RectMask2D;
class UIBehaviour;

// A UI component on an object with the roles it plays, found once (type checks are not cheap)
// and found again when the object's components change.
struct UIComponentInfo {
    UIBehaviour* behaviour = nullptr;
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    ILayoutIgnorer* ignorer = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    bool layoutGroup = false;
    bool selfController = false;
};

class RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The element's rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    // Corners of the rect, clockwise from the bottom left: bottom-left, top-left, top-right,
    // bottom-right; z 0 in local space.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Size along an axis, keeping the anchors: the size delta takes up the difference.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors on that axis go to the edge; the element sits `inset` inside it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    RectTransform* parentRectTransform() const;
    // A new element takes its place (see above) before anything reads it.
    void EnsureInitialized() const {
        if (!anchoredValid_) EnsureAnchored(parentRect());
    }
    // The UI components of this object, in component order.
    const std::vector<UIComponentInfo>& uiComponents() const;
    // The same for any transform; `scratch` holds them when `t` is not a rect transform.
    static const std::vector<UIComponentInfo>& UIComponentsOf(
        const Transform* t, std::vector<UIComponentInfo>& scratch);
    // The parent's rect (zero size at the origin when the parent is not a rect transform).
    Rect parentRect() const;

protected:
    void OnLocalChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The point of the parent's rect that the anchored position counts from.
    Vector2 AnchorReference(const Rect& parent) const;
    Rect ComputeRect(const Rect& parent) const;
    void CacheRect(const Rect& r) const;
    void EnsureAnchored(const Rect& parent) const;
    // Local x, y from the anchored position, without reading the anchored position back.
    void ApplyAnchored(const Rect& parent);
    // Runs `change`, then moves the element and tells its children when its rect changed.
    template <class F>
    void ChangeLayout(F change);
    void ParentRectChanged(const Rect& oldParent, const Rect& newParent);
    void DimensionsChanged(const Rect& oldRect, const Rect& newRect);
    void MarkParentLayoutDirty(Transform* parent);
    void RecordPose();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchored_{0, 0};
    mutable bool anchoredValid_ = false;
    // What this element last saw of its parent, so that a re-parent knows the old rect.
    mutable Rect lastParentRect_{};
    mutable Transform* lastParent_ = nullptr;
    mutable bool parentKnown_ = false;
    Vector3 lastLocalPosition_{0, 0, 0};
    Quaternion lastLocalRotation_{1, 0, 0, 0};
    Vector3 lastLocalScale_{1, 1, 1};
    bool applying_ = false;
    // The rect as last computed, for the parent it was computed under; kept up to date by the
    // changes above, which reach every child whose rect they change.
    mutable Rect rectCache_{};
    mutable const Transform* rectParent_ = nullptr;
    mutable bool rectCacheValid_ = false;
    // The parent as a rect transform, looked up again only when the parent changes.
    mutable const Transform* castParent_ = nullptr;
    mutable RectTransform* parentRect_ = nullptr;
    mutable std::vector<UIComponentInfo> uiComponents_;
    mutable size_t uiCount_ = 0;
    mutable uintptr_t uiSum_ = 0;
};

}  // namespace engine
