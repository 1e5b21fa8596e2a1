// What the desktop backend will draw, collected from the scene models without a GL context.

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_util.h"

#include "engine/app/application.h"
#include "engine/backends/desktop/frame_collector.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/desktop_backend/desktop_fixture.h"

namespace {

using namespace engine;
using desktop::Frame;
using desktop::FrameCollector;

class CollectorTest : public ::testing::Test {
protected:
    // The screen size is set for each test because the pixel rectangles expected below are worked
    // out from 640 x 360. Googletest calls this after the members are built, so engine_ already
    // exists.
    void SetUp() override { Screen::SetResolution(640, 360); }
    // Fills a fresh Frame from the scene as it stands now, while the same collector_ serves all
    // calls of one test. A test that changes the scene has to collect again to see the effect.
    Frame Collect() {
        Frame f;
        collector_.Collect(engine_, Screen::width(), Screen::height(), f);
        return f;
    }
    // The camera stands at z = -10 and looks along +z, so objects left at the origin are in front
    // of it. The default mask -1 has all bits set and therefore takes in each layer.
    Camera* AddCamera(const char* name, float depth, int mask = -1) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, -10});
        Camera* c = go->AddComponent<Camera>();
        c->SetDepth(depth);
        c->SetCullingMask(mask);
        return c;
    }
    // A null material leaves the renderer without one, which is how a test reaches the magenta
    // fallback.
    MeshRenderer* AddBox(const char* name, int layer, std::shared_ptr<Material> material) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Box());
        auto* r = go->AddComponent<MeshRenderer>();
        if (material) r->SetSharedMaterial(std::move(material));
        return r;
    }

    // Members are destroyed in reverse order, so the collector goes before the engine whose scene
    // it reads.
    Engine engine_;
    FrameCollector collector_;
};

TEST_F(CollectorTest, CamerasComeInDepthOrderEachWithTheLayersOfItsMask) {
    // "Front" is created first but has the higher depth, so creation order alone would put the
    // cameras the wrong way round. The two masks are complements: each box belongs to exactly one
    // camera.
    AddCamera("Front", 5, 1 << 8);
    AddCamera("Back", -1, ~(1 << 8));
    auto m = std::make_shared<Material>();
    AddBox("Default", 0, m);
    AddBox("Special", 8, m);
    // This box and the next two sit on layer 0, which "Back" draws. If hiding, disabling or
    // deactivating failed to drop one, its opaque count would exceed 1.
    MeshRenderer* hidden = AddBox("Hidden", 0, m);
    hidden->forceRenderingOff = true;
    AddBox("Disabled", 0, m)->SetEnabled(false);
    AddBox("Inactive", 0, m)->gameObject()->SetActive(false);

    const Frame f = Collect();
    ASSERT_EQ(f.cameras.size(), 2u);
    EXPECT_FLOAT_EQ(f.cameras[0].position.z, -10);
    ASSERT_EQ(f.cameras[0].opaque.size(), 1u);  // "Back": the default layer only
    ASSERT_EQ(f.cameras[1].opaque.size(), 1u);  // "Front": layer 8 only
    EXPECT_NE(f.cameras[0].opaque[0].mesh, nullptr);
}

TEST_F(CollectorTest, MaterialsDecideColourTextureLightingAndBlending) {
    AddCamera("Camera", 0);
    struct Case {
        const char* shader;
        // A negative value leaves the material with the queue it gets from its shader; otherwise
        // it is set explicitly.
        int queue;
        bool lit;
        bool transparent;
    };
    // Lighting and blending are decided separately: a transparent material may be lit, as the
    // third row shows, and an explicit queue of 2450 does not make "Standard" transparent.
    const Case cases[] = {
        {"Standard", -1, true, false},
        {"Unlit/Color", -1, false, false},
        {"Legacy Shaders/Transparent/Diffuse", -1, true, true},
        {"Sprites/Default", 3000, false, true},
        {"Standard", 2450, true, false},  // alpha-tested geometry stays opaque
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        auto m = std::make_shared<Material>(c.shader);
        if (c.queue >= 0) m->SetRenderQueue(c.queue);
        EXPECT_EQ(FrameCollector::IsLit(*m), c.lit);
        EXPECT_EQ(FrameCollector::IsTransparent(*m), c.transparent);
    }

    // From here the same decisions are checked through a collected frame rather than through the
    // static helpers.
    auto texture = std::make_shared<Texture2D>(4, 4);
    auto m = std::make_shared<Material>("Standard");
    m->SetColor({0.1f, 0.2f, 0.3f, 0.5f});
    m->SetMainTexture(texture);
    m->SetMainTextureScale({2, 3});
    m->SetMainTextureOffset({0.25f, 0.5f});
    AddBox("Box", 0, m);
    AddBox("NoMaterial", 0, nullptr);
    const Frame f = Collect();
    ASSERT_EQ(f.cameras.at(0).opaque.size(), 2u);
    // The two boxes are told apart by index, which relies on opaque draws keeping the order in
    // which the boxes were created.
    const auto& d = f.cameras[0].opaque[0];
    EXPECT_EQ(d.color, Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(d.texture, texture.get());
    // The scale goes into x and y and the offset into z and w.
    EXPECT_EQ(d.textureST, Vector4(2, 3, 0.25f, 0.5f));
    EXPECT_TRUE(d.lit);
    // Without a material a renderer is drawn magenta and unlit, not dropped.
    EXPECT_EQ(f.cameras[0].opaque[1].color, Color(1, 0, 1, 1));
    EXPECT_FALSE(f.cameras[0].opaque[1].lit);
}

TEST_F(CollectorTest, EachSubmeshIsDrawnWithItsMaterial) {
    AddCamera("Camera", 0);
    auto mesh = PrimitiveMesh::Box();
    // The full index list is copied before the mesh is split, because the calls below replace the
    // triangles it was read from.
    std::vector<int> all = mesh->triangles();
    mesh->SetSubMeshCount(2);
    // Six indices make two triangles for submesh 0, and the rest go to submesh 1, so no triangle
    // is lost or drawn twice.
    mesh->SetTriangles(std::vector<int>(all.begin(), all.begin() + 6), 0);
    mesh->SetTriangles(std::vector<int>(all.begin() + 6, all.end()), 1);
    GameObject* go = GameObject::Create("Two");
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    auto a = std::make_shared<Material>("Standard");
    auto b = std::make_shared<Material>("Unlit/Transparent");
    // Materials pair with submeshes by position. One is opaque and one transparent, so the draws
    // end up in different lists, and each must still carry its own submesh number.
    r->SetSharedMaterials({a, b});
    const Frame f = Collect();
    ASSERT_EQ(f.cameras[0].opaque.size(), 1u);
    ASSERT_EQ(f.cameras[0].transparent.size(), 1u);
    EXPECT_EQ(f.cameras[0].opaque[0].submesh, 0);
    EXPECT_EQ(f.cameras[0].transparent[0].submesh, 1);
}

TEST_F(CollectorTest, SkyFogAmbientAndDirectionalLightsComeFromTheRenderSettings) {
    AddCamera("Camera", 0);
    Frame f = Collect();
    EXPECT_EQ(f.environment.sky.kind, desktop::SkyParams::Kind::None);  // background colour

    auto sky = std::make_shared<Material>("Skybox/Gradient");
    sky->SetColor("_SkyColor", Color::blue());
    sky->SetColor("_GroundColor", Color::red());
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(3);
    RenderSettings::SetFogEndDistance(30);
    RenderSettings::SetAmbientLight({0.5f, 0.5f, 0.5f, 1});
    // The intensity is multiplied into the ambient colour while collecting: 0.5 x 0.5 gives the
    // 0.25 expected below.
    RenderSettings::SetAmbientIntensity(0.5f);
    GameObject* sun = GameObject::Create("Sun");
    // A turn of 90 degrees about x takes the forward axis to -y, so the collected direction is the
    // way the light travels, not the way back to its source.
    sun->transform()->SetRotation(Euler(90, 0, 0));  // straight down
    sun->AddComponent<Light>()->intensity = 2;
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->AddComponent<Light>()->type = LightType::Point;

    f = Collect();
    const auto& env = f.environment;
    EXPECT_EQ(env.sky.kind, desktop::SkyParams::Kind::Gradient);
    EXPECT_EQ(env.sky.top, Color::blue());
    EXPECT_EQ(env.sky.bottom, Color::red());
    EXPECT_TRUE(env.fog.enabled);
    EXPECT_EQ(env.fog.kind, desktop::FogKind::Linear);
    EXPECT_FLOAT_EQ(env.fog.start, 3);
    EXPECT_FLOAT_EQ(env.fog.end, 30);
    EXPECT_FLOAT_EQ(env.ambient.r, 0.25f);
    ASSERT_EQ(env.lights.size(), 1u);  // point lights are not drawn
    EXPECT_NEAR(env.lights[0].direction.y, -1, 1e-5f);
    EXPECT_FLOAT_EQ(env.lights[0].intensity, 2);

    // The sky's kind follows from what the material holds. The same material gains textures step
    // by step, which shows the precedence: a main texture wins over the gradient colours, and six
    // faces win over the main texture.
    sky->SetMainTexture(std::make_shared<Texture2D>(8, 4));
    EXPECT_EQ(Collect().environment.sky.kind, desktop::SkyParams::Kind::Panorama);
    for (const char* face :
         {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"})
        sky->SetTexture(face, std::make_shared<Texture2D>(4, 4));
    EXPECT_EQ(Collect().environment.sky.kind, desktop::SkyParams::Kind::Cube);
}

TEST_F(CollectorTest, ARectPartlyOffTheScreenIsClippedWithoutMovingThePicture) {
    Camera* camera = AddCamera("Camera", 0);
    // In pixels this rect spans 320 to 960 across and -90 to 270 up. Cut to the 640 x 360 screen,
    // that leaves 320 to 640 and 0 to 270.
    camera->SetRect({0.5f, -0.25f, 1, 1});  // right and down: three eighths visible
    const Frame f = Collect();
    ASSERT_EQ(f.cameras.size(), 1u);
    const auto& pass = f.cameras[0];
    EXPECT_EQ(pass.pixelRect, (Rect{320, 0, 320, 270}));
    // A world point lands on the same screen pixel through the clipped pass as the camera says.
    const Vector3 world{1, 0.5f, 0};
    const Vector3 expected = camera->WorldToScreenPoint(world);
    // Dividing by w gives coordinates from -1 to 1, which the next lines map onto the pass's pixel
    // rectangle. The pass's matrices and rectangle have to agree with the camera's own mapping, or
    // clicks and drawn objects would drift apart.
    const Vector4 clip = pass.projection * pass.view * Vector4(world, 1);
    const float sx = pass.pixelRect.x + (clip.x / clip.w * 0.5f + 0.5f) * pass.pixelRect.width;
    const float sy = pass.pixelRect.y + (clip.y / clip.w * 0.5f + 0.5f) * pass.pixelRect.height;
    EXPECT_NEAR(sx, expected.x, 1e-2f);
    EXPECT_NEAR(sy, expected.y, 1e-2f);

    // The left edge would be at pixel 768, beyond the width of 640. Such a camera gets no pass at
    // all rather than an empty one.
    camera->SetRect({1.2f, 0, 1, 1});  // entirely off the screen
    EXPECT_TRUE(Collect().cameras.empty());
}

TEST_F(CollectorTest, CamerasIntoRenderTexturesComeFirstWithRectsInTheTexturesPixels) {
    // The screen camera has the lower depth; the texture's camera still comes first, as the
    // screen shows what it draws.
    Camera* screen = AddCamera("Main", -1);
    Camera* mirror = AddCamera("Mirror", 5, 1 << 8);
    auto texture = std::make_shared<RenderTexture>(128, 64, "MirrorTexture");
    mirror->SetTargetTexture(texture);
    // The rect starts at pixel 64 and would reach 192, so it is cut at the texture's width of 128
    // and stays 64 wide.
    mirror->SetRect({0.5f, 0, 1, 1});  // the right half of the texture
    auto m = std::make_shared<Material>();
    AddBox("Default", 0, m);
    AddBox("Special", 8, m);

    const Frame f = Collect();
    ASSERT_EQ(f.cameras.size(), 2u);
    EXPECT_EQ(f.cameras[0].camera, mirror);
    EXPECT_EQ(f.cameras[0].target, texture.get());
    EXPECT_EQ(f.cameras[0].pixelRect, (Rect{64, 0, 64, 64}));
    ASSERT_EQ(f.cameras[0].opaque.size(), 1u);  // its mask: layer 8 only
    EXPECT_EQ(f.cameras[1].camera, screen);
    // A null target stands for the screen itself.
    EXPECT_EQ(f.cameras[1].target, nullptr);
    EXPECT_EQ(f.cameras[1].pixelRect, (Rect{0, 0, 640, 360}));

    // The projection is the texture's own: a point at the view's centre lands in the middle of
    // the camera's half of the texture, whatever the screen's size.
    const auto& pass = f.cameras[0];
    // The point lies on the camera's axis, so x and y are 0 after the division by w. That puts it
    // at 64 + 0.5 x 64 = 96 across and 0.5 x 64 = 32 up.
    const Vector3 ahead = mirror->transform()->position() + Vector3(0, 0, 5);
    const Vector4 clip = pass.projection * pass.view * Vector4(ahead, 1);
    EXPECT_NEAR(pass.pixelRect.x + (clip.x / clip.w * 0.5f + 0.5f) * pass.pixelRect.width, 96,
                1e-3f);
    EXPECT_NEAR(pass.pixelRect.y + (clip.y / clip.w * 0.5f + 0.5f) * pass.pixelRect.height, 32,
                1e-3f);
}

TEST_F(CollectorTest, ACameraIntoATextureWithoutAFramebufferIsSkippedWithOneWarning) {
    Camera* camera = AddCamera("Mirror", 0);
    camera->SetTargetTexture(std::make_shared<Texture2D>(64, 64));
    LogCapture log;
    EXPECT_TRUE(Collect().cameras.empty());
    // The second collection meets the same texture again. A frame is collected over and over while
    // a program runs, so repeating the warning each time would flood the log.
    Collect();
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(CollectorTest, TheFixtureSceneHasOneCameraWithBoxAndGroundAndAnOverlay) {
    fixture::BuildScene();
    // The canvases are brought up to date first, so that the collector finds current UI geometry;
    // the tests with UI keep this order.
    Canvas::ForceUpdateCanvases();
    const Frame f = Collect();
    ASSERT_EQ(f.cameras.size(), 1u);
    EXPECT_EQ(f.cameras[0].opaque.size(), 2u);
    EXPECT_EQ(f.environment.lights.size(), 1u);
    EXPECT_EQ(f.environment.fog.kind, desktop::FogKind::ExponentialSquared);
    // The bar with its sprite, then the text with its shadow on the font atlas.
    ASSERT_EQ(f.overlay.size(), 2u);
    EXPECT_NE(f.overlay[0].texture, f.overlay[1].texture);
    // Overlay vertices are screen pixels: the half bar spans its left half.
    float maxX = 0;
    // A batch is a range of the frame's shared index list, and those indices point into the shared
    // vertex list. Vertices must be reached through both steps, since a batch does not own any.
    for (uint32_t i = 0; i < f.overlay[0].indexCount; ++i)
        maxX = std::max(maxX, f.vertices[f.indices[f.overlay[0].firstIndex + i]].position.x);
    EXPECT_FLOAT_EQ(maxX, fixture::kBarRect.x + fixture::kBarRect.width * fixture::kBarFill);
}

TEST_F(CollectorTest, CanvasGroupsAndTintsColourTheVertices) {
    fixture::BuildScene();
    GameObject* bar = GameObject::Find("Bar");
    bar->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The group's alpha and the element's tint multiply, so both are set to a half: using just one
    // of them would give about 128 instead of 64.
    bar->GetComponent<Image>()->SetCanvasRendererColor({1, 1, 1, 0.5f});
    Canvas::ForceUpdateCanvases();
    Frame f = Collect();
    ASSERT_FALSE(f.overlay.empty());
    const Color32 c = f.vertices[f.indices[f.overlay[0].firstIndex]].color;
    EXPECT_NEAR(c.a, 64, 1);  // 255 x 0.5 x 0.5
    EXPECT_FALSE(f.overlay[0].scissor);

    // No canvas update runs between this change and the next collection, so the new alpha has to
    // reach the frame without one. The text is outside the group and remains as the single batch.
    bar->GetComponent<CanvasGroup>()->SetAlpha(0);
    f = Collect();
    EXPECT_EQ(f.overlay.size(), 1u) << "a group at alpha 0 draws nothing";
}

}  // namespace

namespace {

using namespace engine;

// Inherits the screen size, engine and camera helpers. The tests of the base fixture are not run
// again for this class, because TEST_F ties each test to the fixture it names.
class CanvasCollectorTest : public CollectorTest {
protected:
    static GameObject* Element(const char* name, Transform* parent, Rect r) {
        return test::MakeElement(name, parent, r);
    }
};

TEST_F(CanvasCollectorTest, CameraCanvasesDrawInTheirCamerasPassAndWorldOnesWhereSeen) {
    Camera* main = AddCamera("Main", 0);
    // This camera sees each layer except 5, while "Main" sees them all. "Main" must still get no
    // batch for the camera canvas, because that canvas belongs to the camera it was given and not
    // to whichever can see its layer.
    Camera* other = AddCamera("Other", 1, ~(1 << 5));
    GameObject* cameraCanvas = GameObject::CreateWith<RectTransform>("CameraCanvas");
    auto* c = cameraCanvas->AddComponent<Canvas>();
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(other);
    c->SetPlaneDistance(5);
    Element("Panel", cameraCanvas->transform(), {0, 0, 100, 100})->AddComponent<Image>();

    GameObject* worldCanvas = GameObject::CreateWith<RectTransform>("WorldCanvas");
    // The world canvas and its sign are both on layer 5, which leaves "Main" as the one camera to
    // draw them.
    worldCanvas->SetLayer(5);
    worldCanvas->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    GameObject* sign = Element("Sign", worldCanvas->transform(), {0, 0, 1, 1});
    sign->SetLayer(5);
    sign->AddComponent<Image>();

    Canvas::ForceUpdateCanvases();
    const Frame f = Collect();
    ASSERT_EQ(f.cameras.size(), 2u);
    EXPECT_TRUE(f.overlay.empty());
    ASSERT_EQ(f.cameras[0].camera, main);
    ASSERT_EQ(f.cameras[0].batches.size(), 1u);  // the world canvas (layer 5) only
    // A sign in the world can be covered by objects in front of it, so it is tested against depth.
    // The camera canvas is drawn without that test, so scene geometry does not cover it.
    EXPECT_TRUE(f.cameras[0].batches[0].depthTest);
    ASSERT_EQ(f.cameras[1].batches.size(), 1u);  // its own canvas; layer 5 is not in its mask
    EXPECT_FALSE(f.cameras[1].batches[0].depthTest);
    // The camera canvas stands in front of its camera: its vertices land inside the view.
    const auto& b = f.cameras[1].batches[0];
    const Vector3 p = f.vertices[f.indices[b.firstIndex]].position;
    // Unlike overlay vertices, which are already screen pixels, these need the batch's matrix to
    // reach clip space. A positive w means the point is in front of the camera, and the small
    // margin over 1 allows for rounding at the edge.
    const Vector4 clip = b.matrix * Vector4(p, 1);
    EXPECT_GT(clip.w, 0);
    EXPECT_LE(std::fabs(clip.x / clip.w), 1.0001f);
}

TEST_F(CanvasCollectorTest, RawImagesDrawTheirTextureThroughTheirUvRect) {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto texture = std::make_shared<Texture2D>(8, 8);
    auto* raw = Element("Picture", canvas->transform(), {10, 10, 80, 40})->AddComponent<RawImage>();
    raw->SetTexture(texture);
    // The rect starts at u = 0.5 and is 0.5 wide, so the picture shows the right half of the
    // texture and no vertex may have a smaller u.
    raw->SetUvRect({0.5f, 0, 0.5f, 1});
    Canvas::ForceUpdateCanvases();
    const Frame f = Collect();
    ASSERT_EQ(f.overlay.size(), 1u);
    EXPECT_EQ(f.overlay[0].texture, texture.get());
    // The search starts at 1, the right edge of the texture, so any vertex further left lowers it.
    float minU = 1;
    for (uint32_t i = 0; i < f.overlay[0].indexCount; ++i)
        minU = std::min(minU, f.vertices[f.indices[f.overlay[0].firstIndex + i]].uv.x);
    EXPECT_FLOAT_EQ(minU, 0.5f);
}

TEST_F(CanvasCollectorTest, RectMasksClipTheirChildrenToTheirScreenRect) {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* viewport = Element("Viewport", canvas->transform(), {100, 50, 200, 120});
    viewport->AddComponent<RectMask2D>();
    // The content overruns the viewport on each side, so a scissor equal to the viewport's
    // rectangle can only come from the mask and not from the content's own size.
    Element("Content", viewport->transform(), {-50, -50, 400, 400})->AddComponent<Image>();
    // This element follows the viewport among the canvas's children, so its batch comes second. It
    // has no mask above it and must not inherit the scissor of the batch before.
    Element("Outside", canvas->transform(), {0, 0, 10, 10})->AddComponent<Image>();
    Canvas::ForceUpdateCanvases();
    const Frame f = Collect();
    ASSERT_EQ(f.overlay.size(), 2u);  // the clipped content cannot share the free one's batch
    EXPECT_TRUE(f.overlay[0].scissor);
    EXPECT_EQ(f.overlay[0].scissorRect, (Rect{100, 50, 200, 120}));
    EXPECT_FALSE(f.overlay[1].scissor);
}

}  // namespace
