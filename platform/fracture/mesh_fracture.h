#pragma once
// The mesh-fracture add-on: cuts an object's mesh into convex fragments ahead of time, so that a
// break only shows and pushes ready-made objects.
//
// FractureNow fills the object's local mesh bounds with Voronoi cells around seeded random
// points; each cell becomes a fragment object (FractureFragment with its geometry) under one
// root. The root is a sibling of the object with the same local pose, kept so when the object
// moves or changes parent, and starts hidden: fragments appear when the root is shown, or when a
// fragment is taken out of it. Cluster mode makes half as many, larger pieces. Works on inactive
// objects too.
//
// Dynamic simulation with run-time demolition (Initialize) gives the object a body and a convex
// collider and bursts it into its fragments when something hits it hard enough.

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_types.h"

#include "engine/render/material.h"

namespace platform {

class MeshFracture : public engine::Behaviour, public engine::CollisionListener {
public:
    enum class SimulationType { Static, Dynamic, Kinematic, Inactive };
    enum class ObjectType { Mesh, Cluster };
    enum class DemolitionType { None, Runtime, AwakePrefragment };

    ~MeshFracture() override;

    // The bounds that fragments fill, in the object's local space: set here, else the bounds of
    // the object's MeshFilter mesh.
    void SetSourcePoints(std::vector<engine::Vector3> points);
    void SetSourceBounds(engine::Bounds localBounds);
    engine::Bounds sourceBounds() const;

    bool clusterMode() const { return cluster_; }
    void SetClusterMode(bool cluster) { cluster_ = cluster; }
    int amount() const { return amount_; }
    void SetAmount(int pieces);  // 2-64
    uint64_t seed() const { return seed_; }
    void SetSeed(uint64_t seed) { seed_ = seed; }
    const std::shared_ptr<engine::Material>& innerMaterial() const { return innerMaterial_; }
    void SetInnerMaterial(std::shared_ptr<engine::Material> m) { innerMaterial_ = std::move(m); }

    // Destroys the fragments made before (end of frame) and forgets them.
    void DeleteFragments();
    // Replaces earlier fragments with a new hidden set; returns it.
    const std::vector<engine::Ref<engine::GameObject>>& FractureNow();
    const std::vector<engine::Ref<engine::GameObject>>& fragments() const { return fragments_; }
    engine::GameObject* root() const { return root_.get(); }

    SimulationType simulationType = SimulationType::Static;
    ObjectType objectType = ObjectType::Mesh;
    DemolitionType demolitionType = DemolitionType::None;
    float demolitionSpeed = 2.f;  // relative speed of an impact that demolishes
    void Initialize();
    // Shows the fragments in place of the object, each with a body and a convex collider.
    void Demolish();
    bool demolished() const { return demolished_; }

    void LateUpdate() override;
    void OnTransformParentChanged() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void FollowObject();
    std::vector<engine::Vector3> sourcePoints_;
    engine::Bounds sourceBounds_;
    bool hasSource_ = false;
    bool cluster_ = false;
    int amount_ = 12;
    uint64_t seed_ = 1;
    std::shared_ptr<engine::Material> innerMaterial_;
    engine::Ref<engine::GameObject> root_;
    std::vector<engine::Ref<engine::GameObject>> fragments_;
    bool demolished_ = false;
};

}  // namespace platform
