// Shared primitive meshes: one mesh per shape and size within an engine, the same build as the
// plain builders, and a fresh mesh for each call without an engine or in another engine.
#include "engine/render/shared_primitive_meshes.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/core.h"

namespace engine {
namespace {

TEST(SharedPrimitiveMeshesTest, OneMeshPerShapeAndSizeInAnEngine) {
    using Make = std::function<std::shared_ptr<Mesh>()>;
    struct Case {
        const char* name;
        Make shared;
        Make plain;
    };
    // Neighbours differ from each other in one argument only, so a key that drops any
    // argument hands one of them the other's mesh.
    const Case cases[] = {
        {"sphere", [] { return SharedPrimitiveMeshes::Sphere(0.05f, 12, 8); },
         [] { return PrimitiveMesh::Sphere(0.05f, 12, 8); }},
        {"sphere radius", [] { return SharedPrimitiveMeshes::Sphere(0.07f, 12, 8); },
         [] { return PrimitiveMesh::Sphere(0.07f, 12, 8); }},
        {"sphere segments", [] { return SharedPrimitiveMeshes::Sphere(0.07f, 16, 8); },
         [] { return PrimitiveMesh::Sphere(0.07f, 16, 8); }},
        {"sphere rings", [] { return SharedPrimitiveMeshes::Sphere(0.07f, 16, 10); },
         [] { return PrimitiveMesh::Sphere(0.07f, 16, 10); }},
        {"capsule", [] { return SharedPrimitiveMeshes::Capsule(0.07f, 0.5f, 16, 10); },
         [] { return PrimitiveMesh::Capsule(0.07f, 0.5f, 16, 10); }},
        {"capsule height", [] { return SharedPrimitiveMeshes::Capsule(0.07f, 0.6f, 16, 10); },
         [] { return PrimitiveMesh::Capsule(0.07f, 0.6f, 16, 10); }},
        {"capsule rings", [] { return SharedPrimitiveMeshes::Capsule(0.07f, 0.6f, 16, 4); },
         [] { return PrimitiveMesh::Capsule(0.07f, 0.6f, 16, 4); }},
        {"cylinder", [] { return SharedPrimitiveMeshes::Cylinder(0.07f, 0.6f, 16); },
         [] { return PrimitiveMesh::Cylinder(0.07f, 0.6f, 16); }},
        {"box",
         [] {
             return SharedPrimitiveMeshes::Box({1, 2, 3});
         },
         [] {
             return PrimitiveMesh::Box({1, 2, 3});
         }},
        {"box z",
         [] {
             return SharedPrimitiveMeshes::Box({1, 2, 4});
         },
         [] {
             return PrimitiveMesh::Box({1, 2, 4});
         }},
        {"box x",
         [] {
             return SharedPrimitiveMeshes::Box({0.5f, 2, 4});
         },
         [] {
             return PrimitiveMesh::Box({0.5f, 2, 4});
         }},
    };

    auto first = std::make_unique<Engine>();
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<Mesh> mesh = c.shared();
        const std::shared_ptr<Mesh> plain = c.plain();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(c.shared(), mesh);
        EXPECT_EQ(mesh->name(), plain->name());
        EXPECT_EQ(mesh->vertices(), plain->vertices());
        EXPECT_EQ(mesh->normals(), plain->normals());
        EXPECT_EQ(mesh->uv(), plain->uv());
        EXPECT_EQ(mesh->allTriangles(), plain->allTriangles());
        for (const std::shared_ptr<Mesh>& other : meshes)
            EXPECT_NE(other, mesh);
        meshes.push_back(mesh);
    }

    // Another engine builds its own, and so does every call without one.
    const std::shared_ptr<Mesh> kept = cases[0].shared();
    {
        const auto second = std::make_unique<Engine>();
        EXPECT_NE(cases[0].shared(), kept);
    }
    EXPECT_EQ(cases[0].shared(), kept);
    first.reset();
    ASSERT_EQ(Engine::Current(), nullptr);
    EXPECT_NE(cases[0].shared(), cases[0].shared());
}

}  // namespace
}  // namespace engine
