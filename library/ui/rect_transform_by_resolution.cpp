/*
 * Picks one of four groups of settings by the screen's shape class and writes it to the rect
 * transform. Awake finds the transform and records the screen, then Init chooses the group and
 * passes it to ChangePositionAndScale. That method can also be called directly with other values,
 * and the once-only flag does not hold it back.
 */
#include "library/ui/rect_transform_by_resolution.h"

#include "engine/app/screen.h"
#include "library/ui/rect_transform_extensions.h"
#include "library/ui/resolution_info.h"

namespace tarnwick {

using engine::Vector2;
using RTE = RectTransformExtensions;

void RectTransformByResolution::Awake() {
    // The cast gives null on a plain transform, and then no setting is applied.
    rectTrans = dynamic_cast<engine::RectTransform*>(transform());
    resolution_ = {engine::Screen::width(), engine::Screen::height(), 0};
    Init();
}

void RectTransformByResolution::Init() {
    if (initialized_) return;
    // Set before anything is applied, so `rectTrans` must be filled in by now: a call that finds
    // it empty, or finds the class None, still uses up the single run.
    initialized_ = true;
    switch (CurrentScreenClass()) {
        case ScreenClass::Standard:
            ChangePositionAndScale(posStandard, scaleStandard, sizeStandard,
                                   offsetHorizontalStandard, offsetVerticalStandard);
            break;
        case ScreenClass::Galaxy:
            ChangePositionAndScale(posGalaxy, scaleGalaxy, sizeGalaxy, offsetHorizontalGalaxy,
                                   offsetVerticalGalaxy);
            break;
        case ScreenClass::GalaxyTab:
            ChangePositionAndScale(posGalaxyTab, scaleGalaxyTab, sizeGalaxyTab,
                                   offsetHorizontalGalaxyTab, offsetVerticalGalaxyTab);
            break;
        case ScreenClass::Ipad:
            ChangePositionAndScale(posIpad, scaleIpad, sizeIpad, offsetHorizontalIpad,
                                   offsetVerticalIpad);
            break;
        case ScreenClass::None:
            break;
    }
}

void RectTransformByResolution::ChangePositionAndScale(Vector2 pos, float scale, Vector2 size,
                                                       Vector2 offsetHorizontal,
                                                       Vector2 offsetVertical) {
    engine::RectTransform* rt = rectTrans.get();
    if (!rt) return;
    // Both flags start as true on each call that has a rect, so they describe the latest call
    // only. Size and insets have no such flag.
    ignorePos = true;
    ignoreScale = true;
    if (pos != Vector2(0, 0)) {
        ignorePos = false;
        Vector2 p = rt->anchoredPosition();
        // Components are judged one by one: pos (0, 50) on an element at (15, 7) gives (15, 50). A
        // coordinate of exactly 0 therefore cannot be requested.
        if (pos.x != 0) p.x = pos.x;
        if (pos.y != 0) p.y = pos.y;
        rt->SetAnchoredPosition(p);
    }
    if (scale != 0) {
        ignoreScale = false;
        rt->SetLocalScale({scale, scale, scale});
    }
    if (size != Vector2(0, 0)) {
        Vector2 s = rt->sizeDelta();
        if (size.x != 0) s.x = size.x;
        if (size.y != 0) s.y = size.y;
        rt->SetSizeDelta(s);
    }
    // The insets come after position and size, so they have the last word wherever these settings
    // affect the same edge.
    if (offsetHorizontal.x != 0) RTE::Left(rt, offsetHorizontal.x);
    if (offsetHorizontal.y != 0) RTE::Right(rt, offsetHorizontal.y);
    if (offsetVertical.x != 0) RTE::Top(rt, offsetVertical.x);
    if (offsetVertical.y != 0) RTE::Bottom(rt, offsetVertical.y);
}

}  // namespace tarnwick
