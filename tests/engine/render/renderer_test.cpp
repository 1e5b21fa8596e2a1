// Materials, renderers and what the registry hands a backend.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture2d.h"

namespace engine {
namespace {

TEST(MaterialTest, NamedPropertiesHaveDefaultsAndCopiesAreIndependent) {
    Material m("Unlit/Texture", "Body");
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.f);
    // Asked after the read above on purpose: reading a missing property returns a default without
    // adding it.
    EXPECT_FALSE(m.HasProperty("_Glossiness"));
    // The default for a missing color is transparent black, unlike the main color, which starts
    // white.
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0, 0, 0, 0));
    m.SetFloat("_Glossiness", 0.5f);
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetMainTexture(tex);
    m.SetMainTextureScale({2, 3});
    // The main texture setter stores under the "_MainTex" name, so both ways of access reach the
    // same entry.
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    EXPECT_EQ(m.renderQueue(), Material::kQueueGeometry);

    auto copy = m.Clone();
    copy->SetColor(Color::red());
    copy->SetFloat("_Glossiness", 1.f);
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(copy->mainTexture(), tex);  // textures are shared, not copied
    EXPECT_EQ(copy->mainTextureScale(), Vector2(2, 3));
    // Clone keeps the name as it is; the "(Instance)" suffix comes from Renderer::material()
    // instead.
    EXPECT_EQ(copy->name(), "Body");

    // With no queue set, the queue follows from the shader name, here one that contains
    // "Transparent".
    EXPECT_EQ(Material("Legacy Shaders/Transparent/Diffuse").renderQueue(),
              Material::kQueueTransparent);
    // An explicit queue replaces the one taken from the shader.
    m.SetRenderQueue(2450);
    EXPECT_EQ(m.renderQueue(), 2450);
}

// Gives each test a fresh engine, which owns the state that RenderRegistry and RenderSettings
// reach through static calls.
class RendererTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(RendererTest, MaterialAccessCopiesTheSharedMaterialOnce) {
    auto shared = std::make_shared<Material>("Standard", "Skin");
    GameObject* a = CreatePrimitive(PrimitiveType::Cube, shared);
    GameObject* b = CreatePrimitive(PrimitiveType::Cube, shared);
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();

    // The first call to material() clones the shared material and puts the clone in its place, so
    // this getter changes the renderer. From then on sharedMaterial() returns the clone too.
    auto own = ra->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Skin (Instance)");
    EXPECT_EQ(ra->material(), own);  // one copy, kept
    EXPECT_EQ(ra->sharedMaterial(), own);
    own->SetColor(Color::red());
    // The second renderer still holds the original, so the red reaches neither it nor the shared
    // material.
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::white());
    EXPECT_EQ(shared->color(), Color::white());

    // Assigning a shared material again ends the copy.
    ra->SetSharedMaterial(shared);
    EXPECT_EQ(ra->sharedMaterial(), shared);
    // The next access makes a new copy of the reassigned material.
    EXPECT_NE(ra->material(), shared);

    // A material set as the renderer's own is not copied again.
    auto mine = std::make_shared<Material>();
    rb->SetMaterial(mine);
    EXPECT_EQ(rb->material(), mine);
}

TEST_F(RendererTest, WorldBoundsFollowTheTransformAndTheMesh) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube);
    go->transform()->SetPosition({3, 0, 0});
    go->transform()->SetLocalScale({2, 4, 1});
    // The cube is 1 unit wide and centred on its origin, so the scale becomes the size and the
    // position becomes the centre.
    Bounds b = go->GetComponent<MeshRenderer>()->bounds();
    EXPECT_TRUE(Approximately(b.center, Vector3(3, 0, 0)));
    EXPECT_TRUE(Approximately(b.size(), Vector3(2, 4, 1)));

    // Without a mesh: an empty box where the object is.
    GameObject* bare = GameObject::Create("bare");
    bare->transform()->SetPosition({0, 5, 0});
    // No MeshFilter is added, so there is no mesh to measure.
    Bounds e = bare->AddComponent<MeshRenderer>()->bounds();
    EXPECT_TRUE(Approximately(e.center, Vector3(0, 5, 0)));
    EXPECT_EQ(e.extents, Vector3(0, 0, 0));

    // The mesh copy of a filter is its own.
    auto* filter = go->GetComponent<MeshFilter>();
    auto shared = filter->sharedMesh();
    // As with materials, the first mesh() call makes the copy and later calls return that same
    // one.
    auto own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter->mesh(), own);
}

TEST_F(RendererTest, SkinnedBoundsAreInTheRootBoneSpace) {
    GameObject* body = GameObject::Create("body");
    GameObject* hips = GameObject::Create("hips", body->transform());
    hips->transform()->SetLocalPosition({0, 1, 0});
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(PrimitiveMesh::Capsule());
    // Without a root bone the bounds are placed by the renderer's own transform, which is at the
    // origin.
    EXPECT_TRUE(Approximately(skin->bounds().center, Vector3(0, 0, 0)));
    skin->SetRootBone(hips->transform());
    skin->SetBones({hips->transform()});
    // The bounds now move with the hips, which sit 1 above the body.
    EXPECT_TRUE(Approximately(skin->bounds().center, Vector3(0, 1, 0)));
    skin->SetLocalBounds(Bounds({0, 2, 0}, {1, 1, 1}));
    // The local centre at y = 2 is taken in the space of the hips at y = 1, which gives 3 in the
    // world.
    EXPECT_TRUE(Approximately(skin->bounds().center, Vector3(0, 3, 0)));
}

TEST_F(RendererTest, ViewsListWhatEachCameraSeesInDrawOrder) {
    auto* front = GameObject::Create("front")->AddComponent<Camera>();
    front->SetDepth(5);
    auto* back = GameObject::Create("back")->AddComponent<Camera>();
    // Views are listed by rising depth, so this camera comes first although it was created second.
    back->SetDepth(-1);
    // Sees layer 8 alone, which just the ragdoll is given below.
    back->SetCullingMask(1 << 8);

    // The shader name puts this material in the transparent queue, so the glass is drawn last
    // although it is created first.
    auto transparent = std::make_shared<Material>("Transparent");
    GameObject* glass = CreatePrimitive(PrimitiveType::Quad, transparent);
    glass->SetName("glass");
    GameObject* box = CreatePrimitive(PrimitiveType::Cube);
    box->SetName("box");
    GameObject* late = CreatePrimitive(PrimitiveType::Sphere);
    late->SetName("late");
    // Sorting order counts within a queue: it moves this sphere behind the box and the ragdoll,
    // but not behind the glass.
    late->GetComponent<MeshRenderer>()->SetSortingOrder(1);
    GameObject* ragdoll = CreatePrimitive(PrimitiveType::Capsule);
    ragdoll->SetName("ragdoll");
    ragdoll->SetLayer(8);
    GameObject* hidden = CreatePrimitive(PrimitiveType::Cube);
    // One of three ways to be left out: an inactive object here, then a disabled renderer, then
    // forced rendering off.
    hidden->SetActive(false);
    CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>()->SetEnabled(false);
    CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>()->forceRenderingOff = true;

    auto names = [](const CameraView& v) {
        std::vector<std::string> out;
        for (Renderer* r : v.renderers)
            out.push_back(r->gameObject()->name());
        return out;
    };
    auto views = RenderRegistry::Current()->BuildViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].camera, back);
    EXPECT_EQ(names(views[0]), (std::vector<std::string>{"ragdoll"}));
    EXPECT_EQ(views[1].camera, front);
    EXPECT_EQ(names(views[1]), (std::vector<std::string>{"box", "ragdoll", "late", "glass"}));

    Object::Destroy(box);
    // Runs a frame so that the destruction has taken effect before the views are built again. The
    // earlier views hold raw pointers and must not be used for the destroyed box.
    engine.Step(0.1f);
    views = RenderRegistry::Current()->BuildViews();
    EXPECT_EQ(names(views[1]), (std::vector<std::string>{"ragdoll", "late", "glass"}));
}

TEST_F(RendererTest, ViewsSortByQueueThenSortingOrderThenEnablingOrderAndFollowChanges) {
    auto* all = GameObject::Create("all")->AddComponent<Camera>();
    all->SetDepth(1);
    auto* ragdolls = GameObject::Create("ragdolls")->AddComponent<Camera>();
    // Its depth is left unset and sorts before the 1 of the other camera, so its view is listed
    // first.
    ragdolls->SetCullingMask(1 << 8);
    auto overlay = std::make_shared<Material>("Unlit/Color");
    overlay->SetRenderQueue(4000);
    auto glass = std::make_shared<Material>("Legacy/Transparent/Diffuse");
    auto background = std::make_shared<Material>("Unlit/Color");
    background->SetRenderQueue(1000);
    struct Piece {
        const char* name;
        std::shared_ptr<Material> material;  // null: the default one
        int sortingOrder;
        int layer;
    };
    // Creation order is the last tie-break, so the order of these rows matters. Several share both
    // queue and sorting order, such as c with h and f with i.
    const std::vector<Piece> pieces = {
        {"a", nullptr, 0, 0},  {"b", glass, 0, 8},    {"c", nullptr, -2, 8},
        {"d", overlay, -5, 0}, {"e", nullptr, 0, 8},  {"f", background, 3, 0},
        {"g", glass, -1, 0},   {"h", nullptr, -2, 0}, {"i", background, 3, 8},
    };
    std::map<std::string, MeshRenderer*> renderers;
    for (const Piece& p : pieces) {
        // A null material selects the overload that supplies the default one.
        GameObject* go = p.material ? CreatePrimitive(PrimitiveType::Cube, p.material)
                                    : CreatePrimitive(PrimitiveType::Cube);
        go->SetName(p.name);
        go->SetLayer(p.layer);
        auto* r = go->GetComponent<MeshRenderer>();
        r->SetSortingOrder(p.sortingOrder);
        // Kept by name so that single pieces can be changed after the first build.
        renderers[p.name] = r;
    }
    // Builds the views afresh on each call and writes each as the camera name followed by its
    // pieces in draw order.
    auto order = [] {
        std::vector<std::string> out;
        for (const CameraView& v : RenderRegistry::Current()->BuildViews()) {
            std::string names = v.camera->gameObject()->name() + ":";
            for (Renderer* r : v.renderers)
                names += r->gameObject()->name();
            out.push_back(names);
        }
        return out;
    };
    // By queue: f and i (1000), then c, h, a, e (geometry), g, b (transparent) and d (4000). The
    // low sorting order of d does not help it, since the queue is compared first. The other camera
    // keeps just i, c, e and b.
    EXPECT_EQ(order(), (std::vector<std::string>{"ragdolls:iceb", "all:fichaegbd"}));

    // Keys are read again on the next build: a queue, a sorting order and a hidden renderer.
    background->SetRenderQueue(3500);
    renderers["e"]->SetSortingOrder(-3);
    renderers["a"]->forceRenderingOff = true;
    renderers["h"]->SetSharedMaterial(glass);
    // Now e (-3) precedes c (-2) among the opaque pieces, h joins the glass ones ahead of g and b,
    // and a is gone. The tie between f and i still falls to the order in which they were enabled.
    EXPECT_EQ(order(), (std::vector<std::string>{"ragdolls:ecbi", "all:echgbfid"}));
}

TEST_F(RendererTest, LightsRegisterWhileEnabled) {
    auto* light = GameObject::Create("sun")->AddComponent<Light>();
    EXPECT_EQ(light->type, LightType::Directional);
    EXPECT_EQ(light->intensity, 1.f);
    ASSERT_EQ(RenderRegistry::Current()->lights().size(), 1u);
    // Disabling removes the light from the registry at once, without a frame.
    light->SetEnabled(false);
    EXPECT_TRUE(RenderRegistry::Current()->lights().empty());
}

TEST_F(RendererTest, FogVisibilityFollowsTheMode) {
    RenderSettings::SetFogColor(Color::gray());
    // Visibility is 1 for no fog and 0 for fully fogged.
    EXPECT_EQ(RenderSettings::FogVisibility(50), 1.f);  // fog off
    RenderSettings::SetFog(true);
    struct Case {
        FogMode mode;
        float distance;
        float expected;
    };
    RenderSettings::SetFogStartDistance(10);
    RenderSettings::SetFogEndDistance(30);
    RenderSettings::SetFogDensity(0.1f);
    const Case cases[] = {
        {FogMode::Linear, 5, 1.f},
        {FogMode::Linear, 20, 0.5f},
        {FogMode::Linear, 40, 0.f},
        {FogMode::Exponential, 10, std::exp(-1.f)},
        {FogMode::ExponentialSquared, 20, std::exp(-4.f)},
    };
    // Linear fog at 20 gives (30 - 20) / (30 - 10) = 0.5 and is clamped to 1 before the start and
    // 0 past the end. Exponential gives exp(-0.1 * 10), and the squared mode exp(-(0.1 * 20)^2) =
    // exp(-4).
    for (const auto& c : cases) {
        RenderSettings::SetFogMode(c.mode);
        EXPECT_NEAR(RenderSettings::FogVisibility(c.distance), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.distance;
    }
    // Settings are per engine.
    {
        // While it lives, the inner engine is the current one and starts with fog off. When the
        // scope ends, the fixture's engine is current again with its settings intact.
        Engine other;
        EXPECT_FALSE(RenderSettings::fog());
    }
    EXPECT_TRUE(RenderSettings::fog());
    auto sky = std::make_shared<Material>("Skybox/Gradient");
    RenderSettings::SetSkybox(sky);
    EXPECT_EQ(RenderSettings::skybox(), sky);
}

}  // namespace
}  // namespace engine
