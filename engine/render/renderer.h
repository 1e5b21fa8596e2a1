#pragma once
// The base of everything drawn by a mesh-like renderer: its materials, whether it is enabled,
// its world bounds and its place in the draw order. A backend reads enabled renderers on active
// objects from the RenderRegistry and draws them for every camera whose culling mask holds their
// layer.
//
// Materials: sharedMaterial(s) are the assets as assigned, possibly shared with other renderers;
// material()/materials() give this renderer its own copies, made on first access (named
// "<name> (Instance)") and kept until another shared material is assigned.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of the first material (null when there is none).
    std::shared_ptr<Material> material();
    // Uses `material` as this renderer's own (no copy is made of it later).
    void SetMaterial(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The world-space box around what is drawn; an empty box at the object without a mesh.
    Bounds bounds() const;
    // The box in the space of the transform that places the drawing.
    virtual Bounds localBounds() const { return {}; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    // Skipped by the backend while true, though enabled.
    bool forceRenderingOff = false;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;
    // The transform whose matrix places localBounds (the own one, or a skinned mesh's root bone).
    virtual const Transform* boundsTransform() const;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // per slot: the material is this renderer's own copy
    int sortingOrder_ = 0;
    int sortingLayerID_ = 0;
    bool registered_ = false;
};

}  // namespace engine
