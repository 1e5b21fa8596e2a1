/*
 * Scatters seeded random points in a box, cuts one convex cell out of that box around each point
 * and turns every cell that survives into an object under a single inactive root. Changes to
 * source, amount, seed or cluster mode shape the pieces only at the next FractureNow, which
 * Initialize and Demolish run themselves only while there are no fragments. Until demolition the
 * root copies the object's parent and local pose. Demolish then shows the root, passes velocity
 * and a share of the mass to the pieces and switches the object off.
 */
#include "platform/fracture/mesh_fracture.h"

#include <algorithm>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "platform/fracture/convex_cell.h"
#include "platform/fracture/fracture_fragment.h"

namespace platform {

using engine::GameObject;
using engine::Vector3;

namespace {

// Pieces thinner than this are not worth simulating; flat meshes get this much depth.
constexpr float kMinExtent = 0.002f;

engine::Bounds BoundsOf(const std::vector<Vector3>& points) {
    // Starts inverted so that the first point sets both corners. An empty list would leave it
    // inverted and infinite, so both callers check for points first.
    Vector3 lo(engine::Mathf::Infinity), hi(-engine::Mathf::Infinity);
    for (const Vector3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return engine::MinMaxBounds(lo, hi);
}

}  // namespace

MeshFracture::~MeshFracture() = default;

void MeshFracture::SetSourcePoints(std::vector<Vector3> points) {
    if (points.empty()) return;
    // Measured before `points` is moved away on the next line.
    sourceBounds_ = BoundsOf(points);
    sourcePoints_ = std::move(points);
    hasSource_ = true;
}

void MeshFracture::SetSourceBounds(engine::Bounds localBounds) {
    sourceBounds_ = localBounds;
    // Points from an earlier SetSourcePoints would otherwise still shape the collider in
    // Initialize.
    sourcePoints_.clear();
    hasSource_ = true;
}

engine::Bounds MeshFracture::sourceBounds() const {
    if (hasSource_) return sourceBounds_;
    if (auto* filter = GetComponent<engine::MeshFilter>();
        filter && filter->sharedMesh() && filter->sharedMesh()->vertexCount() > 0) {
        return filter->sharedMesh()->bounds();
    }
    // Without a usable mesh, the first component that offers collider points decides.
    for (const auto& c : gameObject()->components()) {
        if (auto* source = dynamic_cast<const engine::MeshPointSource*>(c.get())) {
            if (!source->ColliderPoints().empty()) return BoundsOf(source->ColliderPoints());
        }
    }
    return engine::Bounds(Vector3(0.f), Vector3(1.f));
}

void MeshFracture::SetAmount(int pieces) {
    amount_ = std::clamp(pieces, 2, 64);
}

void MeshFracture::DeleteFragments() {
    // Pieces are destroyed singly as well as through the root, because some may have been moved
    // out of it. A reference whose object is gone tests false.
    for (auto& f : fragments_) {
        if (f) engine::Object::Destroy(f.get());
    }
    fragments_.clear();
    if (root_) engine::Object::Destroy(root_.get());
    root_ = nullptr;
}

const std::vector<engine::Ref<GameObject>>& MeshFracture::FractureNow() {
    DeleteFragments();
    demolished_ = false;
    engine::Bounds b = sourceBounds();
    // A flat mesh with a z extent of 0 gets 0.001 on either side of its centre, a depth of 0.002,
    // so the box has volume to cut.
    Vector3 half = glm::max(b.extents, Vector3(kMinExtent * 0.5f));
    Vector3 lo = b.center - half, hi = b.center + half;
    // An amount of 12 gives 6 cells in cluster mode; 2 or 3 would halve to 1, so the floor of 2
    // applies.
    int count = cluster_ ? std::max(2, amount_ / 2) : amount_;

    // A new generator on every call, so the same seed, bounds and count place the points alike
    // again.
    engine::RandomSource random(seed_);
    std::vector<Vector3> seeds;
    seeds.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vector3 t(random.Value(), random.Value(), random.Value());
        seeds.push_back(lo + (hi - lo) * t);
    }

    std::shared_ptr<engine::Material> outer;
    if (auto* r = GetComponent<engine::Renderer>()) outer = r->sharedMaterial();
    GameObject* root = GameObject::Create(name() + "_fragments", transform()->parent());
    root->SetActive(false);
    root->SetLayer(gameObject()->layer());
    // Set before FollowObject, which reaches the root through this reference.
    root_ = root;
    FollowObject();
    for (size_t i = 0; i < seeds.size(); ++i) {
        ConvexCell cell = ConvexCell::Box(lo, hi);
        for (size_t j = 0; j < seeds.size() && !cell.empty(); ++j) {
            if (i == j) continue;
            Vector3 n = seeds[j] - seeds[i];
            // Points that coincide have no direction between them, and the division below would be
            // by almost zero.
            if (engine::SqrMagnitude(n) < 1e-12f) continue;
            cell.Clip(n, engine::Dot(n, (seeds[i] + seeds[j]) * 0.5f) / engine::Magnitude(n));
        }
        // Skipped cells leave gaps in the numbering of the names, and `fragments_` can be shorter
        // than `count`.
        if (cell.empty()) continue;
        // The centroid is both the piece's local position and the origin of its mesh. The two
        // cancel out, so the piece shows where its cell was cut while its pivot lies in its
        // middle.
        Vector3 centre = cell.Centroid();
        GameObject* piece =
            GameObject::Create(name() + "_fr" + std::to_string(i), root->transform());
        piece->SetLayer(gameObject()->layer());
        piece->transform()->SetLocalPosition(centre);
        auto* fragment = piece->AddComponent<FractureFragment>();
        fragment->SetMesh(cell.ToMesh(centre));
        fragment->SetInnerMaterial(innerMaterial_);
        // Drawn like the object outside, with the inner material on the cut faces.
        const FragmentMesh& geometry = fragment->mesh();
        auto mesh = std::make_shared<engine::Mesh>(piece->name());
        mesh->SetVertices(geometry.vertices);
        mesh->SetNormals(geometry.normals);
        mesh->SetSubMeshCount(2);
        mesh->SetTriangles(geometry.triangles, 0);
        mesh->SetTriangles(geometry.innerTriangles, 1);
        piece->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* renderer = piece->AddComponent<engine::MeshRenderer>();
        // The list has one material per submesh; without an inner material the cut faces look like
        // the outside.
        renderer->SetSharedMaterials({outer, innerMaterial_ ? innerMaterial_ : outer});
        fragments_.emplace_back(piece);
    }
    return fragments_;
}

void MeshFracture::FollowObject() {
    GameObject* root = root_.get();
    if (!root) return;
    engine::Transform* t = transform();
    engine::Transform* r = root->transform();
    // Values are compared before they are written, so an object at rest causes no transform writes
    // each frame.
    if (r->parent() != t->parent()) r->SetParent(t->parent(), false);
    if (r->localPosition() != t->localPosition() || r->localRotation() != t->localRotation()) {
        r->SetLocalPositionAndRotation(t->localPosition(), t->localRotation());
    }
    if (r->localScale() != t->localScale()) r->SetLocalScale(t->localScale());
}

void MeshFracture::LateUpdate() {
    // Once demolished the root stays put, or pieces still under it would be pulled along with the
    // object.
    if (!demolished_) FollowObject();
}

void MeshFracture::OnTransformParentChanged() {
    if (!demolished_) FollowObject();
}

void MeshFracture::OnDestroy() {
    // Only the root is destroyed here, so unlike in DeleteFragments, pieces moved out of it are
    // not touched.
    if (root_) engine::Object::Destroy(root_.get());
}

void MeshFracture::Initialize() {
    if (simulationType == SimulationType::Dynamic || simulationType == SimulationType::Kinematic) {
        auto* body = gameObject()->GetOrAddComponent<engine::Rigidbody>();
        body->SetIsKinematic(simulationType == SimulationType::Kinematic);
        // A collider that is already there is kept, whatever its shape.
        if (!GetComponent<engine::Collider>()) {
            auto* collider = gameObject()->AddComponent<engine::MeshCollider>();
            collider->SetConvex(true);
            std::vector<Vector3> points = sourcePoints_;
            if (points.empty()) {
                engine::Bounds b = sourceBounds();
                // The three bits of k pick max or min per axis: k = 5 (binary 101) is max x, min
                // y, max z.
                for (int k = 0; k < 8; ++k) {
                    points.push_back({k & 1 ? b.max().x : b.min().x, k & 2 ? b.max().y : b.min().y,
                                      k & 4 ? b.max().z : b.min().z});
                }
            }
            collider->SetPoints(std::move(points));
        }
    }
    // Cutting now keeps the work out of the moment of impact; an existing set is kept.
    if (demolitionType != DemolitionType::None && fragments_.empty()) FractureNow();
}

void MeshFracture::OnCollisionEnter(const engine::Collision& collision) {
    if (demolitionType != DemolitionType::Runtime || demolished_) return;
    if (engine::Magnitude(collision.relativeVelocity) < demolitionSpeed) return;
    Demolish();
}

void MeshFracture::Demolish() {
    if (demolished_) return;
    if (fragments_.empty()) FractureNow();
    // The object may have moved since the last LateUpdate, so the root is aligned once more. The
    // flag comes after FractureNow, which resets it.
    FollowObject();
    demolished_ = true;
    Vector3 velocity(0.f);
    float mass = 1.f;
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        velocity = body->velocity();
        mass = body->mass();
    }
    if (root_) root_->SetActive(true);
    // Equal shares whatever the size: a mass of 6 over 12 pieces gives 0.5 each. Lost pieces still
    // count in the division.
    float pieceMass = mass / static_cast<float>(std::max<size_t>(1, fragments_.size()));
    for (auto& ref : fragments_) {
        GameObject* f = ref.get();
        if (!f) continue;
        f->GetOrAddComponent<engine::MeshCollider>()->SetConvex(true);
        auto* body = f->GetOrAddComponent<engine::Rigidbody>();
        body->SetMass(pieceMass);
        body->SetVelocity(velocity);
    }
    gameObject()->SetActive(false);
}

}  // namespace platform
