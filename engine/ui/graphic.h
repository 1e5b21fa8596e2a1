#pragma once
// Base of everything the UI draws: a colour, a material, a mesh in the local space of the rect
// transform, and whether pointer hit tests see it.
//
// Changes mark the graphic dirty; the mesh is rebuilt in the UI phase (or by Rebuild()):
// OnPopulateMesh fills a VertexHelper, then every enabled mesh effect on the object edits it in
// component order. Listeners can hear when the vertices, the material or the layout become dirty.
//
// The canvas-renderer colour is a tint applied when drawing (the colour transitions of buttons
// fade it); drawing multiplies the vertex colours by it and by the alpha of the canvas groups
// above.

#include <memory>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_types.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class Texture;

class Graphic : public UIBehaviour {
public:
    ~Graphic() override;

    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v);
    // Whether rect masks above clip this graphic (drawing and hit tests).
    bool maskable() const { return maskable_; }
    void SetMaskable(bool v) { maskable_ = v; }

    // The material set on this graphic, else the UI's default material.
    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> material);
    // The texture drawn with: null draws plain white.
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

    // The nearest enabled canvas above (self included); null outside a canvas.
    Canvas* canvas() const;
    // The position in the root canvas's drawing order; -1 when not drawn.
    int depth() const;

    void SetAllDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    virtual void SetLayoutDirty();
    bool verticesDirty() const { return verticesDirty_; }
    Event<> onDirtyVertices;
    Event<> onDirtyMaterial;
    Event<> onDirtyLayout;

    // Rebuilds the mesh now when the vertices are dirty.
    void Rebuild();
    const UIMesh& mesh() const { return mesh_; }
    // Grows with every rebuilt mesh, so that a backend knows when to upload again.
    uint32_t meshVersion() const { return meshVersion_; }

    // Whether a screen point hits this graphic: inside its rect, not blocked by a canvas group
    // above, inside the rect masks above (when maskable).
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    Color canvasRendererColor() const { return tint_; }
    void SetCanvasRendererColor(Color c);
    // Fades the canvas-renderer colour towards `target` over `duration` seconds (0: at once);
    // with `useAlpha` false the alpha stays.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The UI phase advances fades; false once this graphic's fade has ended.
    bool AdvanceFade(float deltaTime, float unscaledDeltaTime);
    // The alpha of the canvas groups above.
    float inheritedAlpha() const;

    // The intersection of the rect masks above, in the root canvas's local space; false when
    // nothing clips this graphic.
    bool GetClipRect(Rect& canvasRect) const;

    // Sizes the rect to the natural size of the content, where a graphic has one.
    virtual void SetNativeSize() {}

protected:
    Graphic() = default;
    // The base fills the rect with one quad of the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

private:
    void Queue();

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    bool maskable_ = true;
    std::shared_ptr<Material> material_;
    UIMesh mesh_;
    uint32_t meshVersion_ = 0;
    bool verticesDirty_ = true;
    bool queued_ = false;

    Color tint_ = Color::white();
    Color fadeFrom_, fadeTo_;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    bool fadeUnscaled_ = true;
    bool fading_ = false;

    mutable Ref<Canvas> canvas_;
    mutable uint64_t canvasVersion_ = 0;
    friend class UISystem;
};

}  // namespace engine
