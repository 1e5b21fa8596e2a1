/*
 * Keeps a renderer listed in its engine's RenderRegistry while enabled and manages its material
 * slots. materials_ and owned_ run in parallel and must keep the same length: shared setters clear
 * a slot's flag, the other setters set it, and material() and materials() clone only slots whose
 * flag is false.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_registry.h"

namespace engine {

Renderer::~Renderer() {
    // OnDisable clears registered_, so this acts only on a renderer destroyed while still listed.
    // Find is used because teardown must not create a registry.
    if (registered_ && gameObject()) {
        if (RenderRegistry* r = RenderRegistry::Find(gameObject()->engine())) r->Remove(this);
    }
}

void Renderer::OnEnable() {
    if (RenderRegistry* r = RenderRegistry::Of(gameObject()->engine())) {
        r->Add(this);
        registered_ = true;
    }
}

void Renderer::OnDisable() {
    if (RenderRegistry* r = RenderRegistry::Find(gameObject()->engine())) r->Remove(this);
    registered_ = false;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    // A null first slot has nothing to clone and stays unowned.
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (!owned_[0]) {
        auto copy = materials_[0]->Clone();
        copy->SetName(materials_[0]->name() + " (Instance)");
        materials_[0] = std::move(copy);
        owned_[0] = true;
    }
    return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which guarantees that slot 0 exists but marks it as shared.
    owned_[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i] && !owned_[i]) {
            auto copy = materials_[i]->Clone();
            copy->SetName(materials_[i]->name() + " (Instance)");
            materials_[i] = std::move(copy);
            owned_[i] = true;
        }
    }
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), true);
}

const Transform* Renderer::boundsTransform() const {
    return transform();
}

Bounds Renderer::bounds() const {
    const Transform* t = boundsTransform();
    // An override may return null; the renderer's own transform then places the box.
    if (!t) t = transform();
    return TransformBounds(t->localToWorldMatrix(), localBounds());
}

}  // namespace engine
