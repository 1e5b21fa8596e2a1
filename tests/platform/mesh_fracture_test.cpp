/*
 * Checks cutting a box into convex fragments, from a single plane clip of one cell up to an object
 * that bursts when it hits the ground. Most tests share a fixture with an engine, a blade and its
 * fracture component; they cut with FractureNow, or with Initialize for the runtime case, then
 * inspect the fragments and the root that holds them. Fragments start hidden because that root is
 * inactive, and activating it shows them all. A new cut replaces the previous set, whose objects
 * are destroyed only when the engine steps, so references into an old set must not be kept.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "platform/fracture/convex_cell.h"
#include "platform/fracture/fracture_fragment.h"
#include "platform/fracture/mesh_fracture.h"

namespace {

using namespace engine;
using platform::FractureFragment;
using platform::MeshFracture;

class FractureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Equal to the step the tests pass to Step and Run.
        engine_.time().fixedDeltaTime = 0.01f;
        // A blade: 0.1 wide, 1 long, 0.03 thick, off-centre in its object.
        blade_ = GameObject::Create("Blade");
        blade_->transform()->SetPosition({3, 2, 0});
        fracture_ = blade_->AddComponent<MeshFracture>();
        // These bounds are in the blade's own space, with the origin at its lower end. Their
        // volume is 0.1 * 1 * 0.03 = 0.003, which the pieces must add up to.
        fracture_->SetSourceBounds(MinMaxBounds({-0.05f, 0, -0.015f}, {0.05f, 1, 0.015f}));
    }
    // Needs a finished cut and an index below the fragment count; neither is checked. The
    // reference belongs to the current set, so copy what must outlive the next cut.
    const FractureFragment& Piece(size_t i) {
        return *fracture_->fragments()[i]->GetComponent<FractureFragment>();
    }
    // Needs a closed mesh with at least one corner. Faces that touch the first corner add nothing,
    // as their tetrahedra are flat.
    static float Volume(const platform::FragmentMesh& m) {
        // Tetrahedra from the first corner over every triangle.
        float v = 0;
        Vector3 o = m.corners[0];
        auto add = [&](const std::vector<int>& tris) {
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                Vector3 a = m.vertices[static_cast<size_t>(tris[i])] - o;
                Vector3 b = m.vertices[static_cast<size_t>(tris[i + 1])] - o;
                Vector3 c = m.vertices[static_cast<size_t>(tris[i + 2])] - o;
                // For example a = (1,0,0), b = (0,0,1), c = (0,1,0) gives a product of -1, which
                // adds 1/6.
                v -= Dot(a, Cross(b, c)) / 6.f;  // clockwise winding
            }
        };
        add(m.triangles);
        // The outer skin alone has holes where the cuts went; the cut faces close the surface,
        // without which the sum is not a volume.
        add(m.innerTriangles);
        return v;
    }

    Engine engine_;
    GameObject* blade_;
    MeshFracture* fracture_;
};

TEST_F(FractureTest, FragmentsAreHiddenUntilShown) {
    const auto& pieces = fracture_->FractureNow();
    ASSERT_EQ(pieces.size(), 12u);
    GameObject* root = fracture_->root();
    ASSERT_NE(root, nullptr);
    for (const auto& p : pieces) {
        // Hidden through the inactive root and not by a flag of its own, which is why activating
        // the root, or leaving it, is enough to show a piece.
        EXPECT_FALSE(p->activeInHierarchy());
        EXPECT_EQ(p->transform()->parent(), root->transform());
    }
    root->SetActive(true);
    for (const auto& p : pieces)
        EXPECT_TRUE(p->activeInHierarchy());
    // A piece taken out of the root shows on its own, where it was.
    root->SetActive(false);
    // Taken before the piece is detached, to show that SetParent keeps the world position by
    // default.
    Vector3 at = pieces[0]->transform()->position();
    pieces[0]->transform()->SetParent(nullptr);
    EXPECT_TRUE(pieces[0]->activeInHierarchy());
    EXPECT_TRUE(Approximately(pieces[0]->transform()->position(), at));
}

TEST_F(FractureTest, FragmentsAreConvexInsideTheBoundsAndFillThem) {
    fracture_->FractureNow();
    Bounds b = fracture_->sourceBounds();
    float total = 0;
    for (size_t i = 0; i < fracture_->fragments().size(); ++i) {
        const auto& mesh = Piece(i).mesh();
        // Corners are stored relative to the fragment's own position, so this is added back before
        // comparing with the source bounds.
        Vector3 offset = fracture_->fragments()[i]->transform()->localPosition();
        // Four corners are the fewest that enclose a volume. Stopping here also protects Volume,
        // which reads the first corner.
        ASSERT_GE(mesh.corners.size(), 4u);
        // Every face has all corners behind it, and winds clockwise seen from outside.
        const auto check = [&](const std::vector<int>& tris) {
            for (size_t t = 0; t + 2 < tris.size(); t += 3) {
                Vector3 a = mesh.vertices[static_cast<size_t>(tris[t])];
                Vector3 n = mesh.normals[static_cast<size_t>(tris[t])];
                Vector3 cross = Cross(mesh.vertices[static_cast<size_t>(tris[t + 1])] - a,
                                      mesh.vertices[static_cast<size_t>(tris[t + 2])] - a);
                // The normal points outward, so a clockwise triangle's cross product points
                // against it. The small allowance lets near-zero slivers pass.
                EXPECT_LE(Dot(cross, n), 1e-9f);
                for (Vector3 c : mesh.corners)
                    EXPECT_LE(Dot(n, c - a), 1e-4f);
            }
        };
        check(mesh.triangles);
        check(mesh.innerTriangles);
        // With more than one piece, each must have at least one face made by a cut.
        EXPECT_FALSE(mesh.innerTriangles.empty());
        for (Vector3 c : mesh.corners) {
            Vector3 p = c + offset;
            EXPECT_GE(p.x, b.min().x - 1e-4f);
            EXPECT_LE(p.x, b.max().x + 1e-4f);
            EXPECT_GE(p.y, b.min().y - 1e-4f);
            EXPECT_LE(p.y, b.max().y + 1e-4f);
            EXPECT_GE(p.z, b.min().z - 1e-4f);
            EXPECT_LE(p.z, b.max().z + 1e-4f);
        }
        total += Volume(mesh);
    }
    Vector3 s = b.size();
    // The tolerance is relative, a thousandth of 0.003, or 3e-6. A missing piece or an overlap
    // would shift the sum even though each piece passes the checks above.
    EXPECT_NEAR(total, s.x * s.y * s.z, s.x * s.y * s.z * 1e-3f);
}

TEST_F(FractureTest, SecondFractureReplacesTheFirstSet) {
    // A copy, since the component's own list is about to be replaced and these references are
    // checked afterwards.
    std::vector<Ref<GameObject>> first = fracture_->FractureNow();
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> firstRoot = fracture_->root();
    fracture_->SetClusterMode(true);
    const auto& second = fracture_->FractureNow();
    EXPECT_EQ(second.size(), 6u);  // clusters: half as many
    // Compared before the step, while the old root still exists, so the new one cannot have reused
    // its address.
    EXPECT_NE(fracture_->root(), firstRoot.get());
    engine_.Step(0.01f);  // destruction happens at the end of the frame
    EXPECT_FALSE(firstRoot);
    for (auto& f : first)
        EXPECT_FALSE(f);
    for (auto& f : fracture_->fragments())
        EXPECT_TRUE(f);
    fracture_->DeleteFragments();
    // The list empties at once, without waiting for a step.
    EXPECT_TRUE(fracture_->fragments().empty());
}

TEST_F(FractureTest, TheSameSeedCutsTheSamePieces) {
    fracture_->FractureNow();
    // Copied because the next cut replaces the fragment that owns these corners.
    std::vector<Vector3> corners = Piece(3).mesh().corners;
    fracture_->FractureNow();
    // Exact equality: the same seed must repeat the same arithmetic, not just come close.
    EXPECT_EQ(Piece(3).mesh().corners, corners);
    fracture_->SetSeed(99);
    fracture_->FractureNow();
    EXPECT_NE(Piece(3).mesh().corners, corners);
}

TEST_F(FractureTest, RootFollowsTheObjectAndWorksWhileInactive) {
    GameObject* hand = GameObject::Create("Hand");
    hand->transform()->SetPosition({-4, 1, 0});
    blade_->SetActive(false);
    fracture_->FractureNow();
    ASSERT_EQ(fracture_->fragments().size(), 12u);
    // Passing false keeps the local values instead of the world position; the next line then puts
    // the blade exactly on the hand.
    blade_->transform()->SetParent(hand->transform(), false);
    blade_->transform()->SetLocalPosition(Vector3(0.f));
    blade_->SetActive(true);
    engine_.Step(0.01f);
    GameObject* root = fracture_->root();
    // The root is a sibling of the blade and not its child, so hiding the blade does not hide the
    // pieces.
    EXPECT_EQ(root->transform()->parent(), hand->transform());
    hand->transform()->SetPosition({10, 0, 0});
    // No step runs after the hand moves, so the root must follow through the hierarchy alone.
    EXPECT_TRUE(Approximately(root->transform()->position(), blade_->transform()->position()));
}

TEST_F(FractureTest, BurstFragmentsTakeTheirConvexCollidersAndFall) {
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    fracture_->FractureNow();
    fracture_->root()->SetActive(true);
    for (auto& f : fracture_->fragments()) {
        f->AddComponent<Rigidbody>();
        // No mesh is assigned here, so the collider has to find its shape on the fragment itself.
        f->AddComponent<MeshCollider>()->SetConvex(true);
    }
    engine_.Run(200, 0.01f);
    for (auto& f : fracture_->fragments()) {
        // The blade spans y = 2 to 3 at the start, so being below 1.2 proves that a piece fell,
        // with room for pieces that come to rest on others.
        EXPECT_LT(f->transform()->position().y, 1.2f);
        EXPECT_GT(f->transform()->position().y, -0.05f);  // on the ground, not through it
    }
    RaycastHit hit;
    // Reaches from y = 5 down to -5, so it meets the ground even if the pieces have scattered from
    // under it.
    EXPECT_TRUE(Physics::Raycast({3, 5, 0}, Vec3::down, &hit, 10));
}

TEST_F(FractureTest, RuntimeDemolitionBurstsOnAHardHit) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    fracture_->simulationType = MeshFracture::SimulationType::Dynamic;
    fracture_->demolitionType = MeshFracture::DemolitionType::Runtime;
    // Called after both types are set, as it acts on them: it adds the Rigidbody and cuts the
    // pieces in advance.
    fracture_->Initialize();
    EXPECT_NE(blade_->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(fracture_->fragments().size(), 12u);  // prepared ahead
    // At that speed the fall takes about 0.64 s, well within the 1.5 s simulated here.
    engine_.Run(150, 0.01f);                        // falls 2 m: hits at about 6 m/s
    EXPECT_TRUE(fracture_->demolished());
    EXPECT_FALSE(blade_->activeInHierarchy());
    for (auto& f : fracture_->fragments()) {
        EXPECT_TRUE(f->activeInHierarchy());
        EXPECT_NE(f->GetComponent<Rigidbody>(), nullptr);
    }
}

TEST(FractureMeshTest, FillsTheMeshFilterBoundsAndDrawsCutFacesWithTheInnerMaterial) {
    Engine engine;
    GameObject* part = GameObject::Create("Part");
    auto mesh = std::make_shared<Mesh>();
    // Vertices without triangles are enough, as only their bounds matter here: (-1, 0, -0.5) to
    // (1, 2, 0.5).
    mesh->SetVertices({{-1, 0, -0.5f}, {1, 0, -0.5f}, {1, 2, 0.5f}, {-1, 2, 0.5f}});
    part->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto stone = std::make_shared<Material>("Standard", "Stone");
    part->AddComponent<MeshRenderer>()->SetSharedMaterial(stone);
    auto* fracture = part->AddComponent<MeshFracture>();
    // With no SetSourceBounds call, the bounds come from the object's mesh filter.
    EXPECT_EQ(fracture->sourceBounds(), mesh->bounds());
    auto inner = std::make_shared<Material>("Standard", "Inside");
    fracture->SetInnerMaterial(inner);
    fracture->SetAmount(8);
    const auto& pieces = fracture->FractureNow();
    ASSERT_EQ(pieces.size(), 8u);
    for (const auto& p : pieces) {
        auto* filter = p->GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        // Submesh 0 is the outer skin and submesh 1 the cut faces; the two materials below must
        // keep that order, as they are matched by index.
        EXPECT_EQ(filter->sharedMesh()->subMeshCount(), 2);
        EXPECT_FALSE(filter->sharedMesh()->GetTriangles(1).empty());
        auto* renderer = p->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
        EXPECT_EQ(renderer->sharedMaterials()[0], stone);
        EXPECT_EQ(renderer->sharedMaterials()[1], inner);
    }
    // A mesh collider on the object takes the filter's vertices.
    auto* collider = part->AddComponent<MeshCollider>();
    EXPECT_TRUE(Approximately(collider->bounds().max(), Vector3(1, 2, 0.5f)));
}

// Clip keeps the side where the dot product with the normal is at most the distance, so the first
// cut leaves x from 0 to 0.25.
TEST(ConvexCellTest, CutsKeepTheBackAndCapTheHole) {
    auto cell = platform::ConvexCell::Box({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(cell.Clip({1, 0, 0}, 0.25f));
    // The face at x = 1 is gone and the cap at x = 0.25 replaces it: 6 - 1 + 1.
    EXPECT_EQ(cell.faces().size(), 6u);
    int inner = 0;
    for (const auto& f : cell.faces())
        inner += f.inner;
    EXPECT_EQ(inner, 1);
    for (Vector3 c : cell.Corners())
        EXPECT_LE(c.x, 0.25f + 1e-6f);
    // A plane that misses the cell changes nothing; one that removes all of it empties it.
    EXPECT_TRUE(cell.Clip({1, 0, 0}, 2.f));
    EXPECT_EQ(cell.faces().size(), 6u);
    // The whole cell lies in front of x = -1, so nothing is left and Clip reports false.
    EXPECT_FALSE(cell.Clip({1, 0, 0}, -1.f));
}

}  // namespace
