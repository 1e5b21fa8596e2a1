/*
 * Keeps a UI element's local position and rect in step with its anchors, pivot, size delta and
 * parent rect. Layout setters go through ChangeLayout, which moves the transform and, if the rect
 * changed, notifies the object's UI components and then the children, whose own rects may change
 * in turn. Poses written from outside arrive in OnLocalChanged, which works the other way and
 * derives the anchored position from the pose; the applying_ flag keeps the two directions apart.
 * The anchored position and the rect are worked out lazily, so const getters may fill them in. The
 * file also caches which UI roles each component plays.
 */
#include "engine/ui/rect_transform.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"

namespace engine {

namespace {
Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}
}  // namespace

RectTransform* UIBehaviour::rectTransform() const {
    Transform* t = transform();
    // The cast is repeated only when the transform pointer changes, which makes this cheap enough
    // to call freely.
    if (t != castTransform_) {
        castTransform_ = t;
        rectTransform_ = dynamic_cast<RectTransform*>(t);
    }
    if (rectTransform_) rectTransform_->EnsureInitialized();
    return rectTransform_;
}

namespace {
// Where a component's UI roles sit depends on its dynamic type alone, so each type's casts are
// worked out once and kept as offsets from the component's address: a layout pass asks for the
// roles of the same few types thousands of times.
class UICasts {
public:
    explicit UICasts(Component* c) {
        auto* ui = dynamic_cast<UIBehaviour*>(c);
        ui_ = ui != nullptr;
        // A component that is no UIBehaviour keeps ui_ false, and CollectUIComponents leaves it
        // out.
        if (!ui_) return;
        behaviour_ = Offset(c, ui);
        element_ = Offset(c, dynamic_cast<ILayoutElement*>(ui));
        controller_ = Offset(c, dynamic_cast<ILayoutController*>(ui));
        ignorer_ = Offset(c, dynamic_cast<ILayoutIgnorer*>(ui));
        graphic_ = Offset(c, dynamic_cast<Graphic*>(ui));
        canvas_ = Offset(c, dynamic_cast<Canvas*>(ui));
        group_ = Offset(c, dynamic_cast<CanvasGroup*>(ui));
        mask_ = Offset(c, dynamic_cast<RectMask2D*>(ui));
        layoutGroup_ = dynamic_cast<ILayoutGroup*>(ui) != nullptr;
        selfController_ = dynamic_cast<ILayoutSelfController*>(ui) != nullptr;
    }

    bool ui() const { return ui_; }
    // The component must have the same dynamic type as the one the offsets were measured on; on
    // another type they would point at the wrong place.
    UIComponentInfo Of(Component* c) const {
        UIComponentInfo info;
        info.behaviour = At<UIBehaviour>(c, behaviour_);
        info.element = At<ILayoutElement>(c, element_);
        info.controller = At<ILayoutController>(c, controller_);
        info.ignorer = At<ILayoutIgnorer>(c, ignorer_);
        info.graphic = At<Graphic>(c, graphic_);
        info.canvas = At<Canvas>(c, canvas_);
        info.group = At<CanvasGroup>(c, group_);
        info.mask = At<RectMask2D>(c, mask_);
        info.layoutGroup = layoutGroup_;
        info.selfController = selfController_;
        return info;
    }

private:
    // Zero cannot mean "role absent", since a base class may sit at the component's own address.
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    static std::ptrdiff_t Offset(const Component* c, const void* role) {
        if (!role) return kNone;
        return reinterpret_cast<const char*>(role) - reinterpret_cast<const char*>(c);
    }
    template <class T>
    static T* At(Component* c, std::ptrdiff_t offset) {
        if (offset == kNone) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }

    bool ui_ = false;
    std::ptrdiff_t behaviour_ = kNone, element_ = kNone, controller_ = kNone, ignorer_ = kNone,
                   graphic_ = kNone, canvas_ = kNone, group_ = kNone, mask_ = kNone;
    bool layoutGroup_ = false, selfController_ = false;
};

const UICasts& CastsOf(Component* c) {
    thread_local TypeCache<UICasts> byType;
    return byType.Of(*c, [c] { return UICasts(c); });
}

void CollectUIComponents(const GameObject* go, std::vector<UIComponentInfo>& out) {
    out.clear();
    for (const auto& c : go->components()) {
        if (!c) continue;
        const UICasts& casts = CastsOf(c.get());
        if (casts.ui()) out.push_back(casts.Of(c.get()));
    }
}
}  // namespace

const std::vector<UIComponentInfo>& RectTransform::uiComponents() const {
    const auto& components = gameObject()->components();
    uintptr_t sum = 0;
    for (const auto& c : components)
        sum += reinterpret_cast<uintptr_t>(c.get());
    // The list is refilled when the number of components or the sum of their addresses differs
    // from the last fill. Enabled state plays no part in this, so disabled components are listed
    // too. The refill happens in place, under references handed out earlier.
    if (components.size() != uiCount_ || sum != uiSum_) {
        CollectUIComponents(gameObject(), uiComponents_);
        uiCount_ = components.size();
        uiSum_ = sum;
    }
    return uiComponents_;
}

const std::vector<UIComponentInfo>& RectTransform::UIComponentsOf(
    const Transform* t, std::vector<UIComponentInfo>& scratch) {
    // A rect transform answers from its own cache; for a plain transform the result is the
    // caller's scratch vector, valid only as long as that is left alone.
    if (auto* rt = dynamic_cast<const RectTransform*>(t)) return rt->uiComponents();
    CollectUIComponents(t->gameObject(), scratch);
    return scratch;
}

RectTransform* RectTransform::parentRectTransform() const {
    // A parent that goes away takes this child with it, and a new parent always comes through
    // SetParent or a new transform object, so the pointer identifies the lookup.
    Transform* p = parent();
    if (p != castParent_) {
        castParent_ = p;
        parentRect_ = dynamic_cast<RectTransform*>(p);
    }
    return parentRect_;
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // The pivot picks a point between the two anchors, in fractions of the parent. In a parent
    // rect of x -100, y -50, 200 by 100, both anchors at (0, 1) give (-100, 50), the top-left
    // corner.
    Vector2 point = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return RectUtil::Min(parent) + RectUtil::Size(parent) * point;
}

Rect RectTransform::ComputeRect(const Rect& parent) const {
    // The anchors' share of the parent plus the size delta, placed so that the pivot is the local
    // origin. With a parent width of 200, anchors at 0.25 and 0.75, a delta of 20 and pivot 0.5,
    // the width is 120 and x is -60.
    Vector2 size = RectUtil::Size(parent) * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::CacheRect(const Rect& r) const {
    rectCache_ = r;
    rectParent_ = parent();
    rectCacheValid_ = true;
}

Rect RectTransform::rect() const {
    // The position does not enter the rect, so a plain move leaves the cache valid. A different
    // parent invalidates it here, and a parent that changes size refreshes it through
    // ParentRectChanged.
    if (rectCacheValid_ && rectParent_ == parent()) return rectCache_;
    Rect parent = parentRect();
    EnsureAnchored(parent);
    Rect r = ComputeRect(parent);
    CacheRect(r);
    return r;
}

void RectTransform::EnsureAnchored(const Rect& parent) const {
    if (anchoredValid_) return;
    // Set before the work below, so that a nested call returns at once.
    anchoredValid_ = true;
    lastParentRect_ = parent;
    lastParent_ = this->parent();
    parentKnown_ = true;
    Vector3 local = localPosition();
    if (local != Vector3(0, 0, 0)) {
        // A position already present is kept and expressed relative to the anchors: local (30,
        // -20) with the reference at (-100, 50) becomes (130, -70).
        anchored_ = XY(local) - AnchorReference(parent);
        return;
    }
    // A new element: anchored at its anchor reference point, as new UI elements are.
    anchored_ = {0, 0};
    const_cast<RectTransform*>(this)->ApplyAnchored(parent);
}

void RectTransform::RecordPose() {
    lastLocalPosition_ = localPosition();
    lastLocalRotation_ = localRotation();
    lastLocalScale_ = localScale();
}

void RectTransform::ApplyAnchored(const Rect& parent) {
    Vector2 ref = AnchorReference(parent);
    Vector3 local = localPosition();
    Vector3 next{ref.x + anchored_.x, ref.y + anchored_.y, local.z};
    lastParentRect_ = parent;
    if (next != local) {
        // SetLocalPosition can lead back into OnLocalChanged, which would take this write for an
        // outside pose; the flag makes it return early. Depth is left as it was.
        applying_ = true;
        SetLocalPosition(next);
        applying_ = false;
    }
    // Recorded even when nothing moved, because OnLocalChanged compares against it to recognise a
    // change of sibling order.
    RecordPose();
}

// Runs a change to the layout fields with the bookkeeping around it. The anchored position has to
// be settled before the change, or it would be derived with the new anchors. The rect is cached
// before listeners run, so they read the new one. A change of anchored position alone leaves the
// rect equal and notifies nobody.
template <class F>
void RectTransform::ChangeLayout(F change) {
    Rect parent = parentRect();
    EnsureAnchored(parent);
    Rect oldRect = ComputeRect(parent);
    change();
    ApplyAnchored(parent);
    Rect newRect = ComputeRect(parent);
    CacheRect(newRect);
    if (newRect != oldRect) DimensionsChanged(oldRect, newRect);
}

void RectTransform::ParentRectChanged(const Rect& oldParent, const Rect& newParent) {
    // Uses the old parent rect, the one the current local position belongs to. A child stretched
    // over the parent with a size delta of -20 then goes from 180 to 280 wide when the parent
    // grows from 200 to 300.
    EnsureAnchored(oldParent);
    Rect oldRect = ComputeRect(oldParent);
    ApplyAnchored(newParent);
    Rect newRect = ComputeRect(newParent);
    CacheRect(newRect);
    if (newRect != oldRect) DimensionsChanged(oldRect, newRect);
}

void RectTransform::DimensionsChanged(const Rect& oldRect, const Rect& newRect) {
    // Handlers may add, remove or destroy components and children, so both loops run over copied
    // references and check each one before use.
    std::vector<Ref<UIBehaviour>> listeners;
    for (const UIComponentInfo& c : uiComponents())
        listeners.emplace_back(c.behaviour);
    for (auto& l : listeners) {
        if (l) l->OnRectTransformDimensionsChange();
    }
    std::vector<Ref<RectTransform>> children;
    for (Transform* c : this->children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(c)) children.emplace_back(rt);
    }
    for (auto& c : children) {
        // A child that a handler has moved elsewhere is skipped, as this rect no longer governs
        // it.
        if (c && c->parent() == this) c->ParentRectChanged(oldRect, newRect);
    }
}

void RectTransform::MarkParentLayoutDirty(Transform* parent) {
    if (auto* rt = dynamic_cast<RectTransform*>(parent)) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void RectTransform::OnLocalChanged() {
    if (applying_) return;
    if (!anchoredValid_) {
        // The first word about this element is a re-parent or re-order of a new element: it
        // starts at its anchor reference point as any new element does.
        if (localPosition() == Vector3(0, 0, 0)) {
            EnsureAnchored(parentRect());
            return;
        }
        // Otherwise a pose written to it: that pose stands.
        anchoredValid_ = true;
        parentKnown_ = true;
        lastParent_ = parent();
        lastParentRect_ = parentRect();
        anchored_ = XY(localPosition()) - AnchorReference(lastParentRect_);
        RecordPose();
        return;
    }
    Transform* p = parent();
    bool reparented = parentKnown_ && p != lastParent_;
    bool samePose = localPosition() == lastLocalPosition_ &&
                    localRotation() == lastLocalRotation_ && localScale() == lastLocalScale_;
    Rect parent = parentRect();
    // Taken against the previous parent's rect, before the fields below are overwritten, so that a
    // move to another parent can be compared with what came before.
    Rect oldRect = ComputeRect(anchoredValid_ ? lastParentRect_ : parent);
    Transform* oldParent = lastParent_;
    anchored_ = XY(localPosition()) - AnchorReference(parent);
    anchoredValid_ = true;
    lastParentRect_ = parent;
    lastParent_ = p;
    parentKnown_ = true;
    RecordPose();
    // A re-parent refreshes the layouts on both sides, and a pure re-order only the current
    // parent's. A plain move, rotation or scaling takes neither branch: it just updates the
    // anchored position.
    if (reparented) {
        if (UISystem* ui = UISystem::Find()) ui->HierarchyChanged();
        MarkParentLayoutDirty(oldParent);
        MarkParentLayoutDirty(p);
        Rect newRect = ComputeRect(parent);
        CacheRect(newRect);
        if (newRect != oldRect) DimensionsChanged(oldRect, newRect);
    } else if (samePose) {
        // Nothing moved: the sibling order changed, which is the drawing and layout order.
        if (UISystem* ui = UISystem::Find()) ui->HierarchyChanged();
        MarkParentLayoutDirty(p);
    }
}

void RectTransform::OnEnable() {
    if (UISystem* ui = UISystem::Find()) ui->HierarchyChanged();
    // The parent is marked because its set of active children has changed; without a layout in
    // charge there, nothing is queued.
    MarkParentLayoutDirty(parent());
}

void RectTransform::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->HierarchyChanged();
    MarkParentLayoutDirty(parent());
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureAnchored(parentRect());
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    ChangeLayout([&] { anchored_ = v; });
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    SetAnchoredPosition({v.x, v.y});
    Vector3 local = localPosition();
    // Depth lies outside the anchoring, so it is written separately, under the same guard, and the
    // pose is recorded again.
    if (local.z != v.z) {
        applying_ = true;
        SetLocalPosition({local.x, local.y, v.z});
        applying_ = false;
        RecordPose();
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeLayout([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeLayout([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Both anchors change in one step, so listeners never see a rect built from one old and one
    // new anchor.
    ChangeLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    // The anchored position stays, so the rect shifts around the pivot. Its x and y change, and
    // listeners are notified even though the size is the same.
    ChangeLayout([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    ChangeLayout([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    // Moves the lower-left corner while the upper-right one stays. With anchored x 10, width delta
    // 100 and pivot 0.5, the offsets are -40 and 60; setting the minimum to -60 gives delta 120
    // and anchored x 0, so the maximum is still 60.
    ChangeLayout([&] {
        sizeDelta_ -= offset;
        anchored_ += offset * (Vector2(1, 1) - pivot_);
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    // The mirror case: the lower-left corner stays, because the anchored position grows by the
    // pivot's share of the added size.
    ChangeLayout([&] {
        sizeDelta_ += offset;
        anchored_ += offset * pivot_;
    });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    Vector2 lo = RectUtil::Min(r);
    Vector2 hi = RectUtil::Max(r);
    // Bottom-left, top-left, top-right, bottom-right; GetWorldCorners keeps this order.
    return {Vector3(lo.x, lo.y, 0), Vector3(lo.x, hi.y, 0), Vector3(hi.x, hi.y, 0),
            Vector3(hi.x, lo.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> c = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (Vector3& p : c)
        p = MultiplyPoint3x4(m, p);
    return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 parentSize = RectUtil::Size(parentRect());
    // Solves the size formula of ComputeRect for the delta: a size of 120 in a parent 200 wide
    // with anchors 0.5 apart needs 20.
    ChangeLayout([&] { sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]); });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool far = edge == Edge::Top || edge == Edge::Right;
    float a = far ? 1.f : 0.f;
    ChangeLayout([&] {
        anchorMin_[i] = a;
        anchorMax_[i] = a;
        sizeDelta_[i] = size;
        // Anchored positions are measured from the chosen edge to the pivot, and point inward as
        // negative values from the top or right. Inset 10, size 100 and pivot 0.5 give 60 from the
        // left edge and -60 from the right. The other axis is untouched.
        anchored_[i] = far ? -inset - size * (1 - pivot_[i]) : inset + size * pivot_[i];
    });
}

}  // namespace engine
