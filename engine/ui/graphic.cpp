/*
 * Turns a colour and a rect into a mesh, and answers where that mesh draws and what it hits.
 * Setters mark the graphic dirty; while it is active, dirty vertices also queue it with the
 * UISystem, and Rebuild later makes the mesh and raises its version. The canvas is cached against
 * the UI hierarchy version, while hit tests and clipping walk the parent chain afresh. Fades
 * change a separate tint, so they never dirty the mesh.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {

Graphic::~Graphic() = default;

void Graphic::SetColor(Color c) {
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetRaycastTarget(bool v) {
    raycastTarget_ = v;
}

std::shared_ptr<Material> Graphic::material() const {
    if (material_) return material_;
    UISystem* ui = UISystem::Of(gameObject()->engine());
    return ui ? ui->defaultMaterial() : nullptr;
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material_ == material) return;
    material_ = std::move(material);
    SetMaterialDirty();
}

Canvas* Graphic::canvas() const {
    UISystem* ui = UISystem::Find(gameObject()->engine());
    uint64_t version = ui ? ui->hierarchyVersion() : 0;
    // The cached canvas holds only while the version is unchanged and not 0. A graphic with no
    // canvas keeps a null cache and so repeats the walk on every call.
    if (version != canvasVersion_ || version == 0 || !canvas_) {
        canvasVersion_ = version;
        canvas_ = nullptr;
        for (Transform* t = transform(); t; t = t->parent()) {
            if (Canvas* c = Canvas::EnabledCanvasOn(t)) {
                canvas_ = c;
                break;
            }
        }
    }
    return canvas_.get();
}

int Graphic::depth() const {
    Canvas* c = canvas();
    if (!c || !IsActive()) return -1;
    const auto& order = c->rootCanvas()->graphicsInDrawOrder();
    // A linear search, so the cost grows with the number of graphics under the root canvas.
    auto it = std::find(order.begin(), order.end(), this);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

void Graphic::Queue() {
    if (UISystem* ui = UISystem::Of(gameObject()->engine())) ui->QueueGraphic(this);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
    // Set even while inactive, so the change is not lost: OnEnable queues the graphic again
    // through SetAllDirty.
    verticesDirty_ = true;
    if (IsActive()) Queue();
    onDirtyVertices.Invoke();
}

void Graphic::SetMaterialDirty() {
    onDirtyMaterial.Invoke();
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
    onDirtyLayout.Invoke();
}

void Graphic::Rebuild() {
    if (!verticesDirty_) return;
    // Cleared before the mesh is filled, so that a SetVerticesDirty call made by OnPopulateMesh or
    // an effect still counts for a later rebuild.
    verticesDirty_ = false;
    VertexHelper vh;
    if (rectTransform()) OnPopulateMesh(vh);
    // Collected first so that ModifyMesh does not run while the component list is being iterated.
    std::vector<BaseMeshEffect*> effects;
    for (const auto& c : gameObject()->components()) {
        auto* e = dynamic_cast<BaseMeshEffect*>(c.get());
        if (e && e->IsActive()) effects.push_back(e);
    }
    for (BaseMeshEffect* e : effects)
        e->ModifyMesh(vh);
    vh.FillMesh(mesh_);
    ++meshVersion_;
}

// Both triangles share the diagonal from vertex 0 to vertex 2. A rect at (-50, -20) sized 100 by
// 40 gives the corners (-50, -20), (-50, 20), (50, 20) and (50, -20), in that order.
void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform()->rect();
    Color32 c = ToColor32(color_);
    vh.Clear();
    vh.AddVert({r.x, r.y, 0}, c, {0, 0});
    vh.AddVert({r.x, r.y + r.height, 0}, c, {0, 1});
    vh.AddVert({r.x + r.width, r.y + r.height, 0}, c, {1, 1});
    vh.AddVert({r.x + r.width, r.y, 0}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

// Every test can only reject, and one rejection is enough. raycastTarget_ is not consulted here.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActive()) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera))
        return false;
    if (!CanvasGroup::GroupsAllowRaycasts(transform())) return false;
    if (maskable_) {
        std::vector<UIComponentInfo> scratch;
        for (Transform* t = transform(); t; t = t->parent()) {
            for (const UIComponentInfo& c : RectTransform::UIComponentsOf(t, scratch)) {
                if (c.mask && c.mask->IsActive() &&
                    !c.mask->IsRaycastLocationValid(screenPoint, eventCamera))
                    return false;
            }
        }
    }
    return true;
}

bool Graphic::GetClipRect(Rect& canvasRect) const {
    if (!maskable_) return false;
    bool clipped = false;
    std::vector<UIComponentInfo> scratch;
    for (Transform* t = transform(); t; t = t->parent()) {
        for (const UIComponentInfo& c : RectTransform::UIComponentsOf(t, scratch)) {
            if (!c.mask || !c.mask->IsActive()) continue;
            Rect r = c.mask->canvasRect();
            // The first mask found replaces whatever the caller passed in, and later ones narrow
            // it: spans 0 to 100 and 50 to 150 leave 50 to 100. Without an active mask the
            // argument stays untouched.
            canvasRect = clipped ? RectUtil::Intersect(canvasRect, r) : r;
            clipped = true;
        }
    }
    return clipped;
}

void Graphic::SetCanvasRendererColor(Color c) {
    tint_ = c;
    // Stops a running fade, whose next step would otherwise overwrite this colour.
    fading_ = false;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = tint_.a;
    // Applying the target at once also keeps a zero duration out of the division in AdvanceFade.
    if (duration <= 0 || !IsActive()) {
        SetCanvasRendererColor(target);
        return;
    }
    // Starts from the current tint, so a fade that interrupts another continues without a jump.
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
    if (UISystem* ui = UISystem::Of(gameObject()->engine())) ui->AddTween(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = tint_;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

bool Graphic::AdvanceFade(float deltaTime, float unscaledDeltaTime) {
    if (!fading_) return false;
    fadeElapsed_ += fadeUnscaled_ ? unscaledDeltaTime : deltaTime;
    // The clamp absorbs a last step that overshoots. With a duration of 2, an elapsed 0.5 gives
    // 0.25, and an elapsed 2.3 gives 1, which ends the fade in this same call.
    float t = std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f);
    tint_ = LerpColor(fadeFrom_, fadeTo_, t);
    if (t >= 1) fading_ = false;
    return fading_;
}

float Graphic::inheritedAlpha() const {
    return CanvasGroup::CombinedAlpha(transform());
}

void Graphic::OnEnable() {
    if (UISystem* ui = UISystem::Of(gameObject()->engine())) ui->HierarchyChanged();
    SetAllDirty();
}

void Graphic::OnDisable() {
    if (UISystem* ui = UISystem::Find(gameObject()->engine())) ui->HierarchyChanged();
    // The tint stays where the fade had brought it; enabling again does not resume the fade.
    fading_ = false;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::OnRectTransformDimensionsChange() {
    if (!IsActive()) return;
    SetVerticesDirty();
}

void Graphic::OnTransformParentChanged() {
    // Dropped before the active check, so an inactive graphic also looks for its canvas again
    // under the new parent.
    canvas_ = nullptr;
    if (!IsActive()) return;
    SetAllDirty();
}

}  // namespace engine
