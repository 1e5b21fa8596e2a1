/*
 * Answers hit tests and computes the clip rectangle for a mask, and reports the hierarchy as
 * changed when the mask is switched on or off.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    // An inactive mask, or one without a rect transform, rejects no point.
    if (!IsActive()) return true;
    RectTransform* rt = rectTransform();
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera);
}

Rect RectMask2D::canvasRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Canvas* canvas = nullptr;
    // Keeps overwriting on the way up, so the topmost active canvas wins; with none, the corners
    // stay in world space.
    for (Transform* t = transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->IsActive()) canvas = c;
    }
    std::array<Vector3, 4> corners = rt->GetWorldCorners();
    // Inverted infinities let the first corner set both bounds. A 100 by 100 mask turned 45
    // degrees against the canvas yields about 141 by 141.
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
    for (Vector3 w : corners) {
        Vector3 p = canvas ? canvas->transform()->InverseTransformPoint(w) : w;
        lo = glm::min(lo, Vector2(p.x, p.y));
        hi = glm::max(hi, Vector2(p.x, p.y));
    }
    return RectUtil::MinMax(lo, hi);
}

void RectMask2D::OnEnable() {
    if (UISystem* ui = UISystem::Find(gameObject()->engine())) ui->HierarchyChanged();
}

void RectMask2D::OnDisable() {
    if (UISystem* ui = UISystem::Find(gameObject()->engine())) ui->HierarchyChanged();
}

}  // namespace engine
