#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials (one per submesh).

#include "engine/render/primitive_mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    // The filter's mesh bounds; empty without a filter or mesh.
    Bounds localBounds() const override;
};

// An object with a MeshFilter holding the primitive and a MeshRenderer with `material`
// (a new "Standard" material when null). No collider: physics adds its own.
GameObject* CreatePrimitive(PrimitiveType type, std::shared_ptr<Material> material = nullptr,
                            Transform* parent = nullptr);

}  // namespace engine
