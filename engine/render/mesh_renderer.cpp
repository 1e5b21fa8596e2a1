/*
 * Finds a renderer's bounds through the MeshFilter beside it, and builds ready-to-draw primitive
 * objects from a mesh, a filter and a renderer.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    if (!f || !f->sharedMesh()) return {};
    return f->sharedMesh()->bounds();
}

GameObject* CreatePrimitive(PrimitiveType type, std::shared_ptr<Material> material,
                            Transform* parent) {
    auto mesh = PrimitiveMesh::Create(type);
    GameObject* go = GameObject::Create(mesh->name(), parent);
    // Assigned as shared, so the filter's first mesh() call swaps in a clone.
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material ? std::move(material) : std::make_shared<Material>());
    return go;
}

}  // namespace engine
