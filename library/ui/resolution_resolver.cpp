/*
 * Applies one of four presets, chosen by the screen's shape class, to a rect transform or a plain
 * transform. Awake looks up both views of the transform before Init selects the preset, and
 * ChangePositionAndScale writes it. The rect view decides how the position is written and whether
 * size and insets are used at all.
 */
#include "library/ui/resolution_resolver.h"

#include "library/ui/rect_transform_extensions.h"

namespace tarnwick {

using engine::Vector2;
using engine::Vector3;
using RTE = RectTransformExtensions;

void ResolutionResolver::Awake() {
    trans_ = transform();
    rectTrans_ = dynamic_cast<engine::RectTransform*>(transform());
    Init();
}

void ResolutionResolver::Init() {
    if (initialized_) return;
    // The single run is spent here, even when the class turns out to be None or the transform has
    // not been looked up yet.
    initialized_ = true;
    switch (CurrentScreenClass()) {
        case ScreenClass::Standard:
            ChangePositionAndScale(standard);
            break;
        case ScreenClass::Galaxy:
            ChangePositionAndScale(galaxy);
            break;
        case ScreenClass::GalaxyTab:
            ChangePositionAndScale(galaxyTab);
            break;
        case ScreenClass::Ipad:
            ChangePositionAndScale(ipad);
            break;
        case ScreenClass::None:
            break;
    }
}

void ResolutionResolver::ChangePositionAndScale(const ResolutionInfo& info) {
    // Recorded before the transform is checked, so CurResolutionInfo reports the preset even if
    // nothing could be moved.
    curResolutionInfo_ = info;
    engine::Transform* t = trans_.get();
    if (!t) return;
    engine::RectTransform* rt = rectTrans_.get();
    if (info.Pos != Vector2(0, 0)) {
        // Starting from the current position keeps a component whose preset is 0: Pos (0, 40) on
        // an element at (15, 7) gives (15, 40).
        Vector2 p = rt ? rt->anchoredPosition() : Vector2(t->localPosition());
        if (info.Pos.x != 0) p.x = info.Pos.x;
        if (info.Pos.y != 0) p.y = info.Pos.y;
        if (rt) {
            rt->SetAnchoredPosition(p);
        } else {
            // A plain transform that is moved here ends up at local z 0.
            t->SetLocalPosition({p.x, p.y, 0});
        }
    }
    if (info.Scale != 0) t->SetLocalScale({info.Scale, info.Scale, info.Scale});
    // Size and insets exist only on a rect transform, so a plain one is finished here.
    if (!rt) return;
    if (info.Size != Vector2(0, 0)) {
        Vector2 s = rt->sizeDelta();
        if (info.Size.x != 0) s.x = info.Size.x;
        if (info.Size.y != 0) s.y = info.Size.y;
        rt->SetSizeDelta(s);
    }
    if (info.OffsetHorizontal.x != 0) RTE::Left(rt, info.OffsetHorizontal.x);
    if (info.OffsetHorizontal.y != 0) RTE::Right(rt, info.OffsetHorizontal.y);
    if (info.OffsetVertical.x != 0) RTE::Top(rt, info.OffsetVertical.x);
    if (info.OffsetVertical.y != 0) RTE::Bottom(rt, info.OffsetVertical.y);
}

}  // namespace tarnwick
