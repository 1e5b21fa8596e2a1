/*
 * Places a root canvas on the screen or in front of its camera, and lists its graphics in drawing
 * order. Setters that affect placement store their value and, on an active root, run
 * UpdateRootTransform at once, which takes its area from pixelRect. Questions about mode and
 * camera are answered from the root's settings, so those of a nested canvas have no say. The draw
 * list is cached against the UI system's hierarchy version and rebuilt when that number differs.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (UISystem* ui = UISystem::Find()) ui->HierarchyChanged();
    if (IsActive() && isRootCanvas()) UpdateRootTransform();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    if (IsActive() && isRootCanvas()) UpdateRootTransform();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    if (IsActive() && isRootCanvas()) UpdateRootTransform();
}

void Canvas::SetScaleFactor(float factor) {
    // Written as !(factor > 0) so that NaN is refused too; UpdateRootTransform divides by this
    // factor, so zero must not be stored.
    if (!(factor > 0) || !std::isfinite(factor)) {
        Debug::LogWarning("Canvas '" + name() + "': scale factor " + std::to_string(factor) +
                          " refused; it must be above 0");
        return;
    }
    // CanvasScaler::Handle calls this repeatedly, so an unchanged factor leaves before the
    // transform is worked out again.
    if (factor == scaleFactor_) return;
    scaleFactor_ = factor;
    if (IsActive() && isRootCanvas()) UpdateRootTransform();
}

Canvas* Canvas::EnabledCanvasOn(const Transform* t) {
    std::vector<UIComponentInfo> scratch;
    for (const UIComponentInfo& c : RectTransform::UIComponentsOf(t, scratch)) {
        if (c.canvas && c.canvas->IsActive()) return c.canvas;
    }
    return nullptr;
}

// A canvas above that is not active does not count, so switching off an outer canvas can make this
// one a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (EnabledCanvasOn(t)) return false;
    }
    return true;
}

// Walks to the top of the tree instead of stopping at the first hit, so the last active canvas
// found wins.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (Canvas* c = EnabledCanvasOn(t)) root = c;
    }
    return const_cast<Canvas*>(root);
}

bool Canvas::drawsAsOverlay() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return true;
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera) {
        Camera* cam = root->worldCamera_.get();
        return !cam || !cam->isActiveAndEnabled();
    }
    return false;
}

Camera* Canvas::eventCamera() const {
    if (drawsAsOverlay()) return nullptr;
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::WorldSpace) {
        if (Camera* cam = root->worldCamera_.get()) return cam;
        return Camera::main();
    }
    // Only camera mode with a usable camera gets here; drawsAsOverlay has already taken the other
    // cases.
    return root->worldCamera_.get();
}

Rect Canvas::pixelRect() const {
    if (Camera* cam = eventCamera(); cam && rootCanvas()->renderMode_ != RenderMode::WorldSpace)
        return cam->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::UpdateRootTransform() {
    if (renderMode_ == RenderMode::WorldSpace) return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    Rect area = pixelRect();
    // An area of 1920x1080 at scale factor 2 gives a rect of 960x540, which the scale of 2 brings
    // back to 1920x1080 pixels.
    Vector2 size{area.width / scaleFactor_, area.height / scaleFactor_};
    // With both anchors on one point the size delta is the rect's whole size, whatever the parent
    // measures.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    Camera* cam = drawsAsOverlay() ? nullptr : worldCamera_.get();
    // Only real changes are written: a write marks the transform (and the UI) changed.
    auto place = [rt](Vector3 scale, Quaternion rotation, Vector3 position) {
        if (rt->localScale() != scale) rt->SetLocalScale(scale);
        if (rt->rotation() != rotation) rt->SetRotation(rotation);
        if (rt->position() != position) rt->SetPosition(position);
    };
    if (!cam) {
        place({scaleFactor_, scaleFactor_, scaleFactor_}, QuatIdentity(),
              {area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0});
        return;
    }
    // Fill the camera's view at the plane distance.
    Transform* ct = cam->transform();
    float viewHeight =
        cam->orthographic()
            ? 2.f * cam->orthographicSize()
            : 2.f * planeDistance_ * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    // With plane distance 100 and a 60 degree field of view the view is 2 * 100 * tan(30°), about
    // 115.5 units high; a rect 1080 high then gets a scale of about 0.107. An empty rect gets 1
    // instead of a division by zero.
    float scale = size.y > 0 ? viewHeight / size.y : 1.f;
    place({scale, scale, scale}, ct->rotation(), ct->position() + ct->forward() * planeDistance_);
}

const std::vector<Graphic*>& Canvas::graphicsInDrawOrder() const {
    UISystem* ui = UISystem::Find(gameObject()->engine());
    uint64_t version = ui ? ui->hierarchyVersion() : 0;
    // A missing UI system yields version 0, which cannot tell whether the tree changed, so at 0
    // the list is rebuilt on every call.
    if (version == drawOrderVersion_ && version != 0) return drawOrder_;
    drawOrderVersion_ = version;
    drawOrder_.clear();
    // Depth-first, parents before children, siblings in order: later is drawn on top.
    std::vector<Transform*> stack{transform()};
    std::vector<UIComponentInfo> scratch;
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Skipping here, before the children are pushed, drops the whole subtree.
        if (!t->gameObject()->activeInHierarchy()) continue;
        const auto& components = RectTransform::UIComponentsOf(t, scratch);
        // A nested canvas that is switched off hides everything below it.
        bool hidden = false;
        for (const UIComponentInfo& c : components)
            hidden = hidden || (c.canvas && c.canvas != this && !c.canvas->enabled());
        if (hidden) continue;
        for (const UIComponentInfo& c : components) {
            // An inactive graphic is left out by itself; the children of its object are still
            // visited.
            if (c.graphic && c.graphic->IsActive()) drawOrder_.push_back(c.graphic);
        }
        const auto& children = t->children();
        // Pushed in reverse, so the first sibling is popped and its subtree listed before the
        // second one's.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    return drawOrder_;
}

void Canvas::OnEnable() {
    if (!dynamic_cast<RectTransform*>(transform()))
        Debug::LogWarning(
            "Canvas '" + name() +
            "' is on an object without a rect transform; its elements are not placed");
    if (UISystem* ui = UISystem::Of(gameObject()->engine())) ui->Add(this);
    // Placed at once, so code that runs before the next UI phase finds a current rect.
    if (isRootCanvas()) UpdateRootTransform();
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Find(gameObject()->engine())) ui->Remove(this);
}

void Canvas::OnTransformParentChanged() {
    if (UISystem* ui = UISystem::Find(gameObject()->engine())) ui->HierarchyChanged();
}

void Canvas::ForceUpdateCanvases() {
    if (UISystem* ui = UISystem::Current()) ui->ForceUpdateCanvases();
}

}  // namespace engine
