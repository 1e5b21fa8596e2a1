/*
 * Holds a fixed table of costumes and turns one entry into scene objects hung on a figure's bones.
 * Build looks up each piece's bone, converts the piece's placement from the fighter's frame to the
 * bone's axes, and gives the object a shared unit mesh, scaled to size, and a material of its own.
 * The bone rotations are read during the call, so the figure must be in its rest pose then.
 */
#include "content/fighter/costume_builder.h"

#include <memory>
#include <string>

#include "content/fighter/stick_figure.h"
#include "engine/core/log.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shared_primitive_meshes.h"

namespace content {

using engine::Color;
using engine::Vector3;

namespace {

enum class Shape { Box, Sphere, Cylinder, Capsule };

// A piece in the fighter's frame at rest (+z forward, y up): where it sits relative to its bone,
// how it is turned, and its size as a scale of a unit primitive.
struct Piece {
    // Name passed to StickFigure::Bone; a piece whose bone is not found is left out.
    const char* bone;
    Shape shape;
    Vector3 offset;
    // Degrees, in the fighter's frame like the offset, and applied before the turn into the bone's
    // axes.
    Vector3 euler;
    // Box and sphere sizes are full extents, as their unit meshes are 1 across. The unit cylinder
    // is 1 across but 2 high, so y is half the height: the top hat's 0.11 makes a crown 0.22 tall.
    Vector3 size;
    Color color;
};

// A costume is known to callers by its position in the table; the name only goes into object and
// material names.
struct Costume {
    const char* name;
    std::vector<Piece> pieces;
};

constexpr Color kRed{0.85f, 0.15f, 0.15f, 1};
constexpr Color kBlue{0.15f, 0.35f, 0.85f, 1};
constexpr Color kGold{0.95f, 0.75f, 0.15f, 1};
constexpr Color kSteel{0.6f, 0.63f, 0.68f, 1};
constexpr Color kBlack{0.05f, 0.05f, 0.05f, 1};
constexpr Color kWhite{0.95f, 0.95f, 0.95f, 1};
constexpr Color kGreen{0.2f, 0.6f, 0.25f, 1};
constexpr Color kPurple{0.5f, 0.2f, 0.7f, 1};
constexpr Color kBrown{0.5f, 0.32f, 0.15f, 1};

// Built on the first call and kept for the rest of the run, so references into it stay valid. The
// order is the costume index, which the fighter's own table of hidden body parts also goes by:
// moving or inserting an entry shifts every later index, while appending leaves the existing ones
// alone.
const std::vector<Costume>& Costumes() {
    static const std::vector<Costume> table = {
        {"Cap",
         {{"Head_M", Shape::Sphere, {0, 0.06f, 0}, {0, 0, 0}, {0.26f, 0.14f, 0.26f}, kRed},
          {"Head_M", Shape::Box, {0, 0.05f, 0.13f}, {0, 0, 0}, {0.2f, 0.015f, 0.1f}, kRed}}},
        {"TopHat",
         {{"Head_M", Shape::Cylinder, {0, 0.2f, 0}, {0, 0, 0}, {0.17f, 0.11f, 0.17f}, kBlack},
          {"Head_M", Shape::Cylinder, {0, 0.1f, 0}, {0, 0, 0}, {0.3f, 0.01f, 0.3f}, kBlack}}},
        {"Crown",
         {{"Head_M", Shape::Cylinder, {0, 0.13f, 0}, {0, 0, 0}, {0.2f, 0.05f, 0.2f}, kGold},
          {"Head_M", Shape::Sphere, {0, 0.2f, 0.08f}, {0, 0, 0}, {0.04f, 0.04f, 0.04f}, kRed},
          {"Head_M", Shape::Sphere, {0, 0.2f, -0.08f}, {0, 0, 0}, {0.04f, 0.04f, 0.04f}, kBlue}}},
        {"Scarf",
         {{"Head_M", Shape::Cylinder, {0, 0.03f, 0}, {0, 0, 0}, {0.25f, 0.02f, 0.25f}, kRed},
          {"Neck_M", Shape::Cylinder, {0, 0.02f, 0}, {0, 0, 0}, {0.14f, 0.03f, 0.14f}, kRed},
          {"Chest_M", Shape::Capsule, {0, 0.05f, -0.1f}, {20, 0, 0}, {0.05f, 0.12f, 0.05f}, kRed}}},
        {"Armor",
         {{"Chest_M", Shape::Box, {0, 0.04f, 0}, {0, 0, 0}, {0.3f, 0.22f, 0.2f}, kSteel},
          {"Spine1_M", Shape::Box, {0, 0.04f, 0}, {0, 0, 0}, {0.26f, 0.2f, 0.18f}, kSteel},
          {"Shoulder_L", Shape::Sphere, {0, 0.02f, 0}, {0, 0, 0}, {0.12f, 0.1f, 0.12f}, kSteel},
          {"Shoulder_R", Shape::Sphere, {0, 0.02f, 0}, {0, 0, 0}, {0.12f, 0.1f, 0.12f}, kSteel}}},
        {"Cape",
         {{"Chest_M", Shape::Box, {0, -0.12f, -0.1f}, {-8, 0, 0}, {0.3f, 0.45f, 0.015f}, kPurple}}},
        {"Vest", {{"Chest_M", Shape::Box, {0, 0.0f, 0}, {0, 0, 0}, {0.26f, 0.3f, 0.16f}, kBrown}}},
        {"Robe",
         {{"Chest_M", Shape::Box, {0, 0.0f, 0}, {0, 0, 0}, {0.26f, 0.3f, 0.16f}, kWhite},
          {"Root_M", Shape::Cylinder, {0, -0.12f, 0}, {0, 0, 0}, {0.3f, 0.12f, 0.26f}, kWhite}}},
        {"Helmet",
         {{"Head_M", Shape::Sphere, {0, 0.01f, 0}, {0, 0, 0}, {0.28f, 0.28f, 0.28f}, kSteel},
          {"Head_M", Shape::Box, {0, 0, 0.13f}, {0, 0, 0}, {0.2f, 0.04f, 0.03f}, kBlack}}},
        {"Ninja",
         {{"Head_M", Shape::Cylinder, {0, 0.04f, 0}, {0, 0, 0}, {0.25f, 0.025f, 0.25f}, kBlack},
          {"Head_M", Shape::Box, {0, -0.04f, 0.09f}, {0, 0, 0}, {0.2f, 0.07f, 0.08f}, kBlack},
          {"Head_M",
           Shape::Capsule,
           {0, 0.04f, -0.15f},
           {60, 0, 0},
           {0.03f, 0.08f, 0.03f},
           kBlack}}},
        {"Viking",
         {{"Head_M", Shape::Sphere, {0, 0.05f, 0}, {0, 0, 0}, {0.26f, 0.18f, 0.26f}, kSteel},
          {"Head_M",
           Shape::Capsule,
           {-0.12f, 0.12f, 0},
           {0, 0, 30},
           {0.035f, 0.1f, 0.035f},
           kWhite},
          {"Head_M",
           Shape::Capsule,
           {0.12f, 0.12f, 0},
           {0, 0, -30},
           {0.035f, 0.1f, 0.035f},
           kWhite}}},
        {"Halo",
         {{"Head_M", Shape::Cylinder, {0, 0.22f, 0}, {0, 0, 0}, {0.22f, 0.008f, 0.22f}, kGold},
          {"Chest_M", Shape::Box, {0, -0.02f, 0}, {0, 0, 0}, {0.25f, 0.28f, 0.15f}, kGreen}}},
    };
    return table;
}

// The dimensions here are what the sizes in the table are scaled from, so changing one resizes
// every piece of that shape.
std::shared_ptr<engine::Mesh> MeshOf(Shape s) {
    switch (s) {
        case Shape::Box:
            return engine::SharedPrimitiveMeshes::Box();
        case Shape::Sphere:
            return engine::SharedPrimitiveMeshes::Sphere(0.5f, 16, 10);
        case Shape::Cylinder:
            return engine::SharedPrimitiveMeshes::Cylinder(0.5f, 2.f, 20);
        case Shape::Capsule:
            return engine::SharedPrimitiveMeshes::Capsule(0.5f, 2.f, 12, 4);
    }
    // Reached only by a value outside the enum, which then shows as a box.
    return engine::SharedPrimitiveMeshes::Box();
}

}  // namespace

int CostumeBuilder::Count() {
    return static_cast<int>(Costumes().size());
}

// Returns the pieces in table order, without those whose bone is missing, so the result can be
// shorter than the costume's list.
std::vector<engine::GameObject*> CostumeBuilder::Build(int index, const StickFigure& figure) {
    std::vector<engine::GameObject*> out;
    if (index < 0 || index >= Count()) {
        engine::Debug::LogWarning("costume " + std::to_string(index) + " does not exist");
        return out;
    }
    const Costume& costume = Costumes()[static_cast<size_t>(index)];
    // The model's world rotation is taken out below, so a fighter built facing +x gets the same
    // local placement as one facing +z.
    const engine::Quaternion modelRot =
        figure.model ? figure.model->rotation() : engine::QuatIdentity();
    const int layer = engine::LayerMask::NameToLayer("Actor");
    int n = 0;
    for (const Piece& p : costume.pieces) {
        // Skipping happens before n is counted up, so the numbers in the object names run without
        // gaps.
        engine::Transform* bone = figure.Bone(p.bone);
        if (!bone) continue;
        // Offsets are in the fighter's frame; the bone's axes are its own.
        const engine::Quaternion toBone =
            engine::Inverse(engine::Inverse(modelRot) * bone->rotation());
        // Parenting to the bone makes the piece follow it through every pose with no further
        // updates.
        engine::GameObject* go = engine::GameObject::Create(
            std::string("Costume_") + costume.name + "_" + std::to_string(n++), bone->transform());
        // Switched off before any component is added, so the piece is never active while half
        // built.
        go->SetActive(false);
        go->SetLayer(layer);
        // toBone undoes the bone's rest rotation relative to the model. For a bone turned 90
        // degrees about z, an offset of (0, 0.1, 0) becomes (0.1, 0, 0) in bone axes, and the
        // bone's own turn brings it back to pointing up. The product of two rotations is
        // normalized because rounding can move it off unit length.
        go->transform()->SetLocalPositionAndRotation(
            toBone * p.offset, engine::Normalized(toBone * engine::Euler(p.euler)));
        go->transform()->SetLocalScale(p.size);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(MeshOf(p.shape));
        // One material per piece, since pieces of one costume can differ in colour: the crown has
        // a gold band, a red stone and a blue one.
        auto material =
            std::make_shared<engine::Material>("Standard", std::string("Costume_") + costume.name);
        material->SetColor(p.color);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        out.push_back(go);
    }
    return out;
}

}  // namespace content
