/*
 * Changes single parts of a rect transform by reading the current value, replacing one component
 * and writing it back. The inset setters do this on offsetMin and offsetMax, and SetFullScreen and
 * SetAnchor build on them after placing the anchors. A null element is accepted throughout:
 * setters do nothing, and the inset setters hand the null on, so chains hold too.
 */
#include "library/ui/rect_transform_extensions.h"

namespace tarnwick {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Writes only offsetMin.x; Bottom owns the y of the same corner, so the two can be called in
// either order.
RectTransform* RectTransformExtensions::Left(RectTransform* rt, float x) {
    if (!rt) return rt;
    const Vector2 o = rt->offsetMin();
    rt->SetOffsetMin({x, o.y});
    return rt;
}

RectTransform* RectTransformExtensions::Right(RectTransform* rt, float x) {
    if (!rt) return rt;
    const Vector2 o = rt->offsetMax();
    // An inset of 20 is stored as -20, because offsetMax grows to the right while the inset grows
    // inwards; Top does the same for y.
    rt->SetOffsetMax({-x, o.y});
    return rt;
}

RectTransform* RectTransformExtensions::Top(RectTransform* rt, float y) {
    if (!rt) return rt;
    const Vector2 o = rt->offsetMax();
    rt->SetOffsetMax({o.x, -y});
    return rt;
}

RectTransform* RectTransformExtensions::Bottom(RectTransform* rt, float y) {
    if (!rt) return rt;
    const Vector2 o = rt->offsetMin();
    rt->SetOffsetMin({o.x, y});
    return rt;
}

void RectTransformExtensions::SetAnchoredPositionX(RectTransform* rt, float x) {
    if (!rt) return;
    rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}

void RectTransformExtensions::SetAnchoredPositionY(RectTransform* rt, float y) {
    if (!rt) return;
    rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

void RectTransformExtensions::SetPosZ(RectTransform* rt, float z) {
    if (!rt) return;
    const Vector3 p = rt->localPosition();
    rt->SetLocalPosition({p.x, p.y, z});
}

void RectTransformExtensions::SetWidth(RectTransform* rt, float width) {
    if (!rt) return;
    rt->SetSizeDelta({width, rt->sizeDelta().y});
}

void RectTransformExtensions::SetHeight(RectTransform* rt, float height) {
    if (!rt) return;
    rt->SetSizeDelta({rt->sizeDelta().x, height});
}

void RectTransformExtensions::SetFullScreen(RectTransform* rt) {
    if (!rt) return;
    // The anchors go first because the offsets are measured from them; zero insets then mean the
    // parent's edges.
    rt->SetAnchors({0, 0}, {1, 1});
    // The innermost call runs first: left, top, right, bottom.
    Bottom(Right(Top(Left(rt, 0), 0), 0), 0);
    rt->SetAnchoredPosition({0, 0});
    SetPosZ(rt, 0);
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalRotation(engine::QuatIdentity());
}

// `min` matters only for Stretch; the other sides give the same fraction for both ends, so the
// anchors meet on that axis.
float RectTransformExtensions::GetAnchorX(HorizontalAnchor anchor, bool min) {
    switch (anchor) {
        case HorizontalAnchor::Left:
            return 0;
        case HorizontalAnchor::Middle:
            return 0.5f;
        case HorizontalAnchor::Right:
            return 1;
        case HorizontalAnchor::Stretch:
            return min ? 0.f : 1.f;
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

float RectTransformExtensions::GetAnchorY(VerticalAnchor anchor, bool min) {
    switch (anchor) {
        case VerticalAnchor::Bottom:
            return 0;
        case VerticalAnchor::Middle:
            return 0.5f;
        case VerticalAnchor::Top:
            return 1;
        case VerticalAnchor::Stretch:
            return min ? 0.f : 1.f;
    }
    return 0;
}

void RectTransformExtensions::SetAnchor(RectTransform* rectTransform,
                                        HorizontalAnchor horizontalAnchor,
                                        VerticalAnchor verticalAnchor, bool withPivot) {
    if (!rectTransform) return;
    const Vector2 min{GetAnchorX(horizontalAnchor, true), GetAnchorY(verticalAnchor, true)};
    const Vector2 max{GetAnchorX(horizontalAnchor, false), GetAnchorY(verticalAnchor, false)};
    rectTransform->SetAnchors(min, max);
    // The pivot is the midpoint of the anchors: Left with a vertical Stretch has min (0, 0) and
    // max (0, 1), giving (0, 0.5).
    if (withPivot) rectTransform->SetPivot((min + max) * 0.5f);
    // Only a stretched axis loses its offsets; on the other axis SetAnchor writes none.
    if (horizontalAnchor == HorizontalAnchor::Stretch) Right(Left(rectTransform, 0), 0);
    if (verticalAnchor == VerticalAnchor::Stretch) Bottom(Top(rectTransform, 0), 0);
}

}  // namespace tarnwick
