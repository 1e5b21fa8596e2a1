#pragma once
// A set-up helper for scenes: while its switch is on, it picks a uniform random point on the
// surface of a mesh, moves it by the mesh object's position (not its rotation or scale), keeps
// it in `debugPoints`, logs it and turns the switch off.

#include <optional>
#include <vector>

#include "engine/core/core.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace fight {

class RandomMeshPoint : public engine::Behaviour {
public:
    static constexpr const char* kNoTriangleLog = "triIndex should never be -1";

    engine::Ref<engine::MeshFilter> lookupFilter;
    bool bangGetPoint = false;  // a one-shot switch
    std::vector<engine::Vector3> debugPoints;

    void Update() override;

    // A uniform random point on the mesh's surface, in its local coordinates; none (with the
    // log line above) for a mesh without triangles.
    static std::optional<engine::Vector3> GetRandomPoint(const engine::Mesh& mesh);
    // The area of each whole triangle; trailing indices that make no triangle are ignored.
    static std::vector<float> GetTriangleAreas(const engine::Mesh& mesh);
};

}  // namespace fight
