#pragma once
// Scene helpers for the UI tests: an overlay canvas over the default 720 x 1280 screen and
// elements placed in it by their lower-left corner and size in screen pixels.

#include "engine/app/application.h"
#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::test {

inline RectTransform* RectOf(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

inline Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

// An element anchored to the lower-left corner of its parent, covering x..x+w, y..y+h.
inline GameObject* MakeElement(const char* name, Transform* parent, float x, float y, float w,
                               float h) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rt = RectOf(go);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return go;
}

inline GameObject* MakeElement(const char* name, Transform* parent, const Rect& r) {
    return MakeElement(name, parent, r.x, r.y, r.width, r.height);
}

inline Image* MakeImage(const char* name, Transform* parent, float x, float y, float w, float h) {
    return MakeElement(name, parent, x, y, w, h)->AddComponent<Image>();
}

}  // namespace engine::test
