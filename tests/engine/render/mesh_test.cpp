// Mesh data rules and the primitive builders.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/primitive_mesh.h"

namespace engine {
namespace {

// One row of the table at the end of the suite: a builder and what its mesh must look like.
struct PrimitiveCase {
    // Used as the test name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer cannot carry default arguments, so the small wrappers below fix the
    // arguments for each case.
    std::shared_ptr<Mesh> (*make)();
    Vector3 size;  // of the bounds
    bool closed;   // every normal points away from the centre
};

std::shared_ptr<Mesh> Cube() {
    return PrimitiveMesh::Box();
}
std::shared_ptr<Mesh> Ball() {
    return PrimitiveMesh::Sphere();
}
std::shared_ptr<Mesh> Pill() {
    return PrimitiveMesh::Capsule();
}
// The height of 0.4 is less than the 1.0 across both caps. The table expects bounds of {1, 1, 1},
// so the builder must not let the height fall below the diameter.
std::shared_ptr<Mesh> Short() {
    return PrimitiveMesh::Capsule(0.5f, 0.4f);
}
std::shared_ptr<Mesh> Tube() {
    return PrimitiveMesh::Cylinder();
}
std::shared_ptr<Mesh> Card() {
    return PrimitiveMesh::Quad();
}
std::shared_ptr<Mesh> Floor() {
    return PrimitiveMesh::Plane();
}
// Three different side lengths, so a builder that mixes up two axes gives the wrong bounds, which
// a cube would hide.
std::shared_ptr<Mesh> Brick() {
    return PrimitiveMesh::Box({2, 0.5f, 1});
}

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Checks each triangle first, then the vertex streams and bounds, and last compares the built
// normals with recalculated ones.
TEST_P(PrimitiveMeshTest, NormalsAgreeWithWindingAndBoundsHoldTheShape) {
    const auto& c = GetParam();
    auto mesh = c.make();
    ASSERT_GT(mesh->vertexCount(), 0);
    // Normals and uv run parallel to the vertices, one entry each, so one index serves all three
    // streams below.
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
    const auto& tris = mesh->triangles();
    ASSERT_EQ(tris.size() % 3, 0u);
    ASSERT_FALSE(tris.empty());

    for (size_t i = 0; i < tris.size(); i += 3) {
        Vector3 a = mesh->vertices()[tris[i]], b = mesh->vertices()[tris[i + 1]],
                d = mesh->vertices()[tris[i + 2]];
        // The cross product of two edges points to the side the winding faces, and its length is
        // twice the area, so zero means a degenerate triangle.
        Vector3 face = Cross(b - a, d - a);
        ASSERT_GT(Magnitude(face), 0.f) << "degenerate triangle " << i / 3;
        for (int k = 0; k < 3; ++k) {
            // A positive dot product asks for less than 90 degrees between face and normal, not
            // equality, since smooth normals on curved shapes lean away from the flat face.
            ASSERT_GT(Dot(face, mesh->normals()[tris[i + k]]), 0.f)
                << "triangle " << i / 3 << " winds against its normals";
        }
        // Flat shapes are left out: their triangles lie in a plane through the origin, so the dot
        // product with the centroid would be 0.
        if (c.closed) {
            // The shapes are centred on the origin, as the bounds check below confirms, so the
            // centroid itself is the direction outwards.
            Vector3 centroid = (a + b + d) / 3.f;
            ASSERT_GT(Dot(face, centroid), 0.f) << "triangle " << i / 3 << " faces inwards";
        }
    }
    for (const Vector3& n : mesh->normals())
        EXPECT_NEAR(Magnitude(n), 1.f, 1e-4f);
    // The small slack allows for rounding at the edges of the 0 to 1 range.
    for (const Vector2& t : mesh->uv()) {
        EXPECT_GE(t.x, -1e-5f);
        EXPECT_LE(t.x, 1 + 1e-5f);
        EXPECT_GE(t.y, -1e-5f);
        EXPECT_LE(t.y, 1 + 1e-5f);
    }
    EXPECT_TRUE(Approximately(mesh->bounds().center, Vec3::zero));
    EXPECT_NEAR(mesh->bounds().size().x, c.size.x, 1e-4f);
    EXPECT_NEAR(mesh->bounds().size().y, c.size.y, 1e-4f);
    EXPECT_NEAR(mesh->bounds().size().z, c.size.z, 1e-4f);

    // Smooth normals from the triangles agree in direction with the built ones.
    auto copy = mesh->Clone();
    // Works on a clone because this overwrites the normals, and the built ones are needed for the
    // comparison.
    copy->RecalculateNormals();
    // Marks the vertices that some triangle uses; the others receive no face normal and have
    // nothing to compare.
    std::vector<bool> used(mesh->vertices().size(), false);
    for (int i : tris)
        used[i] = true;
    for (size_t i = 0; i < copy->normals().size(); ++i) {
        if (!used[i]) continue;  // a pole seam vertex no triangle reaches
        // For unit normals 0.3 allows about 72 degrees between the two. The bound is loose because
        // a vertex duplicated along a seam or edge averages just the faces that use that copy.
        EXPECT_GT(Dot(copy->normals()[i], mesh->normals()[i]), 0.3f) << "vertex " << i;
    }
}

// The lambda at the end turns each case's name into its test suffix, so a failure reads ".../Cube"
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Builders, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveCase{"Cube", Cube, {1, 1, 1}, true},
                                           PrimitiveCase{"Brick", Brick, {2, 0.5f, 1}, true},
                                           PrimitiveCase{"Sphere", Ball, {1, 1, 1}, true},
                                           PrimitiveCase{"Capsule", Pill, {1, 2, 1}, true},
                                           PrimitiveCase{
                                               "CapsuleShorterThanWide", Short, {1, 1, 1}, true},
                                           PrimitiveCase{"Cylinder", Tube, {1, 2, 1}, true},
                                           PrimitiveCase{"Quad", Card, {1, 1, 0}, false},
                                           PrimitiveCase{"Plane", Floor, {10, 0, 10}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The table test compares normals with the winding alone, so a flat shape with both flipped would
// pass there. This pins the actual direction.
TEST(PrimitiveMeshFacingTest, QuadFacesMinusZAndPlaneFacesUp) {
    auto quad = PrimitiveMesh::Quad();
    auto plane = PrimitiveMesh::Plane();
    for (const Vector3& n : quad->normals())
        EXPECT_EQ(n, Vec3::back);
    for (const Vector3& n : plane->normals())
        EXPECT_EQ(n, Vec3::up);
}

TEST(MeshTest, RecalculateNormalsWeighsFacesByArea) {
    // Two triangles share vertex 0: a large one facing +y and a small one facing -z.
    Mesh m;
    // The edge cross products are (0, 16, 0) and (0, 0, -0.01). Their sum, normalized, has y close
    // to 1 and z about -0.0006, while an unweighted average would give y of about 0.71.
    m.SetVertices({{0, 0, 0}, {0, 0, 4}, {4, 0, 0}, {0, 0.1f, 0}, {0.1f, 0, 0}});
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 0, 3, 4}));
    m.RecalculateNormals();
    // Vertices 1 and 3 each belong to one triangle, so they take that face's normal unchanged.
    EXPECT_TRUE(Approximately(m.normals()[1], Vec3::up));
    EXPECT_TRUE(Approximately(m.normals()[3], Vec3::back));
    Vector3 shared = m.normals()[0];
    EXPECT_GT(shared.y, 0.99f);
    EXPECT_LT(shared.z, 0.f);
}

TEST(MeshTest, BadStreamsAndIndicesAreRefused) {
    // Created before the mesh calls so that it captures the errors they log.
    LogCapture log;
    Mesh m("bad");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(m.SetNormals({{0, 0, 1}}));
    EXPECT_TRUE(log.Contains(LogType::Error, "normals has 1 entries for 3 vertices"));
    // Two indices do not make a whole triangle.
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    // With three vertices the valid indices are 0 to 2, so 3 is one past the end.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_TRUE(log.Contains(LogType::Error, "outside the 3 vertices"));
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, 1));  // no such submesh
    // None of the refused calls left indices behind.
    EXPECT_TRUE(m.triangles().empty());

    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
    // Raising the count keeps the triangles already in submesh 0, as the joined list below shows.
    m.SetSubMeshCount(2);
    ASSERT_TRUE(m.SetTriangles({2, 1, 0}, 1));
    // The submeshes are joined in index order: {0, 1, 2} from the first, then {2, 1, 0} from the
    // second.
    EXPECT_EQ(m.allTriangles(), (std::vector<int>{0, 1, 2, 2, 1, 0}));

    // Fewer vertices drop what no longer fits instead of keeping dangling indices.
    m.SetVertices({{0, 0, 0}, {1, 1, 1}});
    // Both lists used vertex 2, which is gone now that two vertices remain, so both end up empty.
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_TRUE(m.GetTriangles(1).empty());
    // The bounds follow the new vertices; the old ones reached just to (1, 1, 0).
    EXPECT_EQ(m.bounds().max(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace engine
