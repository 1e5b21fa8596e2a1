// The desktop backend drawing into a real window (under Xvfb in the test run). Pictures are
// checked where the scene puts known colours, not against a stored image.

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/app/application.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/gui.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/desktop_backend/desktop_fixture.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace {

using namespace engine;
using fixture::Picture;

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // xvfb-run gives a display; EGL serves without one.
        if (!fixture::OpenOffscreen(backend_, fixture::kWidth, fixture::kHeight))
            GTEST_SKIP() << fixture::kNoContext;
    }

    Picture Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            backend_.RunFrame(1.f / 60.f);
        Picture p;
        EXPECT_TRUE(backend_.ReadPixels(p.rgba, p.width, p.height));
        return p;
    }

    // Where a world point lands on the screen, in whole pixels.
    static std::pair<int, int> ScreenOf(const Camera& camera, Vector3 world) {
        const Vector3 s = camera.WorldToScreenPoint(world);
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }

    Engine engine_;
    desktop::DesktopBackend backend_{engine_};
};

// Lit colour of a fixture surface whose normal makes `cosine` with the way to the light.
Color Lit(Color albedo, float cosine) {
    return fixture::Scale(albedo, fixture::kAmbient.r + fixture::kLightIntensity * cosine);
}

struct FogCase {
    const char* name;
    FogMode mode;
};

class FixtureSceneTest : public DesktopWindowTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FixtureSceneTest, BoxGroundSkyAndFogAreWhereTheSceneputsThem) {
    fixture::Scene scene = fixture::BuildScene(GetParam().mode);
    const Picture p = Draw(2);
    ASSERT_EQ(p.width, fixture::kWidth);
    ASSERT_EQ(p.height, fixture::kHeight);
    const Camera& camera = *scene.camera;
    const Vector3 eye = fixture::kCameraPosition;
    const float cos30 = 0.8660254f;

    // The box's front face looks at the camera and gets cos 30 of the light.
    const Vector3 front{0, 1, -1.01f};
    const auto [fx, fy] = ScreenOf(camera, front);
    const Color boxLit = Lit(fixture::kBoxColor, cos30);
    const Color boxSeen = fixture::Mix(fixture::kFogColor, boxLit,
                                       RenderSettings::FogVisibility(glm::distance(eye, front)));
    EXPECT_LT(Picture::Distance(p.Mean(fx, fy), boxSeen), 0.05f)
        << p.Mean(fx, fy) << " vs " << boxSeen;
    EXPECT_GT(p.FractionNear(fx - 20, fy - 20, fx + 20, fy + 20, boxSeen, 0.06f), 0.9f);

    // The ground beside the box faces up: cos 60 of the light.
    const Vector3 ground{-4, 0, -2};
    const auto [gx, gy] = ScreenOf(camera, ground);
    const Color groundSeen =
        fixture::Mix(fixture::kFogColor, Lit(fixture::kGroundColor, 0.5f),
                     RenderSettings::FogVisibility(glm::distance(eye, ground)));
    EXPECT_LT(Picture::Distance(p.Mean(gx, gy), groundSeen), 0.05f)
        << p.Mean(gx, gy) << " vs " << groundSeen;

    // Far away the ground is all fog.
    const auto [hx, hy] = ScreenOf(camera, {-30, 0, 250});
    EXPECT_LT(Picture::Distance(p.Mean(hx, hy, 1), fixture::kFogColor), 0.04f) << p.Mean(hx, hy, 1);

    // The sky above is not fogged: blue, nearer the sky's top colour than the fog's.
    const Color sky = p.Mean(fixture::kWidth / 2, fixture::kHeight - 4);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_LT(Picture::Distance(sky, fixture::kSkyTop), Picture::Distance(sky, fixture::kFogColor));
}

INSTANTIATE_TEST_SUITE_P(Fog, FixtureSceneTest,
                         ::testing::Values(FogCase{"Linear", FogMode::Linear},
                                           FogCase{"Exponential", FogMode::Exponential},
                                           FogCase{"ExponentialSquared",
                                                   FogMode::ExponentialSquared}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DesktopWindowTest, TheCanvasDrawsTheHalfFilledBarAndTheTextOnTopOfTheScene) {
    fixture::Scene scene = fixture::BuildScene();
    Picture p = Draw(2);
    const Rect bar = fixture::kBarRect;
    const int midY = static_cast<int>(bar.y + bar.height / 2);
    const int filledEnd = static_cast<int>(bar.x + bar.width * fixture::kBarFill);
    // The filled half is the bar's colour, edge to edge; the other half shows the ground.
    EXPECT_GT(
        p.FractionNear(static_cast<int>(bar.x) + 2, static_cast<int>(bar.y) + 2, filledEnd - 2,
                       static_cast<int>(bar.y + bar.height) - 2, fixture::kBarColor, 0.02f),
        0.99f);
    const Color empty = p.Mean(filledEnd + 40, midY);
    EXPECT_GT(Picture::Distance(empty, fixture::kBarColor), 0.3f) << empty;
    EXPECT_GT(empty.g, empty.r) << "the green ground shows through " << empty;

    // The text: dark glyph pixels inside its rect over the sky, none far to its right.
    const Rect t = fixture::kTextRect;
    const Color dark = fixture::kTextColor;
    const float inText = p.FractionNear(static_cast<int>(t.x), static_cast<int>(t.y),
                                        static_cast<int>(t.x + t.width),
                                        static_cast<int>(t.y + t.height), dark, 0.12f);
    EXPECT_GT(inText, 0.04f);
    EXPECT_LT(inText, 0.6f) << "glyphs, not a filled box";
    EXPECT_EQ(p.FractionNear(fixture::kWidth - 120, static_cast<int>(t.y), fixture::kWidth,
                             static_cast<int>(t.y + t.height), dark, 0.12f),
              0.f);

    // A canvas group at alpha 0.5 blends the bar half over the ground; at 0 hides it.
    auto* group = scene.bar->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    p = Draw();
    const Color blended = p.Mean(static_cast<int>(bar.x) + 40, midY);
    const Color expected =
        fixture::Mix(p.Mean(static_cast<int>(bar.x) + 40, midY - 40), fixture::kBarColor, 0.5f);
    EXPECT_LT(Picture::Distance(blended, expected), 0.08f) << blended << " vs " << expected;
    group->SetAlpha(0);
    p = Draw();
    EXPECT_GT(Picture::Distance(p.Mean(static_cast<int>(bar.x) + 40, midY), fixture::kBarColor),
              0.3f);
}

GameObject* ColouredQuad(const char* name, Color color, Vector3 position, int layer) {
    auto material = std::make_shared<Material>("Unlit/Color", name);
    material->SetColor(color);
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale({4, 4, 1});
    go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Quad());
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    go->SetLayer(layer);
    return go;
}

Camera* MakeCamera(const char* name, float depth, Rect rect, CameraClearFlags clear, Color bg,
                   int mask) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({0, 0, -5});
    Camera* c = go->AddComponent<Camera>();
    c->SetDepth(depth);
    c->SetRect(rect);
    c->SetClearFlags(clear);
    c->SetBackgroundColor(bg);
    c->SetCullingMask(mask);
    return c;
}

TEST_F(DesktopWindowTest, CamerasDrawInDepthOrderIntoTheirRectsWithTheirMasksAndClears) {
    Screen::SetResolution(fixture::kWidth, fixture::kHeight);
    const Color blue{0, 0, 1, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    ColouredQuad("Red", red, {-1.5f, 0, 0}, 0);     // left of centre
    ColouredQuad("Green", green, {1.5f, 0, 0}, 8);  // right of centre
    // Made first but drawn last (higher depth): the right half, clearing depth only, layer 8.
    MakeCamera("Overlay", 1, {0.5f, 0, 0.5f, 1}, CameraClearFlags::Depth, grey, 1 << 8);
    // The whole screen, solid blue, every layer but 8.
    MakeCamera("Base", 0, {0, 0, 1, 1}, CameraClearFlags::SolidColor, blue, ~(1 << 8));
    // A camera beyond the screen draws nothing and does no harm.
    MakeCamera("Outside", 2, {1.5f, 0, 0.5f, 1}, CameraClearFlags::SolidColor, grey, -1);

    const Picture p = Draw();
    const int w = p.width, h = p.height;
    // Far left: the base camera's clear colour.
    EXPECT_LT(Picture::Distance(p.Mean(4, h / 2), blue), 0.02f) << p.Mean(4, h / 2);
    // The red quad (layer 0) is seen by the base camera only.
    const int redX = static_cast<int>(w * 0.5f - 1.5f / 10.f * w * 0.55f);
    EXPECT_GT(p.FractionNear(redX - 5, h / 2 - 5, redX + 5, h / 2 + 5, red, 0.02f), 0.95f);
    // The overlay camera's own rect (the right half) is squeezed: its view of the green quad
    // lies inside the right half, over the base camera's blue.
    EXPECT_GT(p.FractionNear(w / 2, 0, w, h, green, 0.02f), 0.05f);
    EXPECT_EQ(p.FractionNear(0, 0, w / 2, h, green, 0.02f), 0.f);
    EXPECT_EQ(p.FractionNear(0, 0, w, h, grey, 0.02f), 0.f) << "depth-only clear left colour";
}

TEST_F(DesktopWindowTest, ACameraIntoARenderTextureIsShownByARawImageAndAMaterialInTheSameFrame) {
    Screen::SetResolution(fixture::kWidth, fixture::kHeight);
    const Color blue{0, 0, 1, 1}, green{0, 1, 0, 1}, red{1, 0, 0, 1};
    // The preview sees only a green quad over the middle of its view, on a clear background.
    ColouredQuad("Subject", green, {0, 0, 0}, 8)->transform()->SetLocalScale({2, 2, 1});
    // A higher depth than the screen's camera: drawn first all the same, as the screen shows it.
    Camera* preview =
        MakeCamera("Preview", 5, {0, 0, 1, 1}, CameraClearFlags::SolidColor, {1, 0, 0, 0}, 1 << 8);
    preview->SetOrthographic(true);
    preview->SetOrthographicSize(2);
    auto texture = std::make_shared<RenderTexture>(64, 64, "PreviewTexture");
    preview->SetTargetTexture(texture);
    Camera* base =
        MakeCamera("Base", 0, {0, 0, 1, 1}, CameraClearFlags::SolidColor, blue, ~(1 << 8));
    // A quad of the screen's camera with the texture on it, left of the centre.
    auto material = std::make_shared<Material>("Unlit/Texture", "Mirror");
    material->SetMainTexture(texture);
    GameObject* mirror = GameObject::Create("Mirror");
    mirror->transform()->SetPosition({-2, 0, 0});
    mirror->transform()->SetLocalScale({2, 2, 1});
    mirror->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Quad());
    mirror->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    // A raw image of 160 x 160 pixels at the bottom right of the screen.
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    GameObject* view = GameObject::CreateWith<RectTransform>("View", canvas->transform());
    auto* rect = view->GetComponent<RectTransform>();
    rect->SetAnchors({1, 0}, {1, 0});
    rect->SetPivot({1, 0});
    rect->SetAnchoredPosition({-20, 20});
    rect->SetSizeDelta({160, 160});
    view->AddComponent<RawImage>()->SetTexture(texture);
    Canvas::ForceUpdateCanvases();

    const Picture p = Draw();
    const int x0 = fixture::kWidth - 180, y0 = 20;
    // The quad fills the middle half of the view; around it the clear alpha lets the screen's
    // blue through, the clear colour's red nowhere.
    EXPECT_GT(p.FractionNear(x0 + 50, y0 + 50, x0 + 110, y0 + 110, green, 0.02f), 0.98f);
    EXPECT_GT(p.FractionNear(x0 + 2, y0 + 2, x0 + 30, y0 + 30, blue, 0.02f), 0.98f);
    EXPECT_EQ(p.FractionNear(x0, y0, x0 + 160, y0 + 160, red, 0.3f), 0.f);
    // The opaque material shows the same picture on the quad, its clear colour's red included.
    const auto [mx, my] = ScreenOf(*base, {-2, 0, 0});
    EXPECT_LT(Picture::Distance(p.Mean(mx, my), green), 0.02f) << p.Mean(mx, my);
    const auto [ex, ey] = ScreenOf(*base, {-2.8f, 0, 0});
    EXPECT_LT(Picture::Distance(p.Mean(ex, ey), red), 0.02f) << p.Mean(ex, ey);
    EXPECT_EQ(backend_.renderer().cache().stats().targets, 1);
    // Nothing leaks into the screen's own view of layer 8: no green beside the two pictures.
    EXPECT_EQ(p.FractionNear(fixture::kWidth / 2 - 20, 0, fixture::kWidth / 2 + 20,
                             fixture::kHeight, green, 0.02f),
              0.f);
}

TEST_F(DesktopWindowTest, UploadsOnceAndAgainOnlyWhenMeshOrTextureChange) {
    Screen::SetResolution(fixture::kWidth, fixture::kHeight);
    MakeCamera("Camera", 0, {0, 0, 1, 1}, CameraClearFlags::SolidColor, Color::black(), -1);
    auto texture = std::make_shared<Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(x, y, Color::red());
    texture->Apply();
    auto material = std::make_shared<Material>("Unlit/Texture", "Textured");
    material->SetMainTexture(texture);
    auto mesh = PrimitiveMesh::Quad();
    for (int i = 0; i < 3; ++i) {  // three objects share the mesh and the material
        GameObject* go = GameObject::Create("Quad");
        go->transform()->SetPosition({static_cast<float>(i - 1) * 1.2f, 0, 0});
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }

    Picture p = Draw(3);
    const auto first = backend_.renderer().cache().stats();
    EXPECT_EQ(first.meshUploads, 1);
    EXPECT_EQ(first.textureUploads, 1);
    EXPECT_EQ(backend_.renderer().stats().meshesDrawn, 3);
    EXPECT_LT(Picture::Distance(p.Mean(p.width / 2, p.height / 2), Color::red()), 0.02f);

    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(x, y, Color::green());
    texture->Apply();
    std::vector<Vector3> vertices = mesh->vertices();
    for (Vector3& v : vertices)
        v *= 0.5f;
    mesh->SetVertices(vertices);
    p = Draw(2);
    const auto second = backend_.renderer().cache().stats();
    EXPECT_EQ(second.meshUploads, 2);
    EXPECT_EQ(second.textureUploads, 2);
    EXPECT_LT(Picture::Distance(p.Mean(p.width / 2, p.height / 2), Color::green()), 0.02f);
}

// A stick figure is many limbs, each its own mesh, sharing one material: drawn together they
// must take a few draws, and look exactly as when each is drawn on its own (a texture of its
// own per material keeps them apart).
TEST_F(DesktopWindowTest, ManyMeshesOfOneLookAreFewDrawsAndTheSamePicture) {
    fixture::Scene scene = fixture::BuildScene(FogMode::ExponentialSquared, false);
    constexpr int kColumns = 8;
    constexpr int kRows = 5;
    const Color kColors[3] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.9f, 0.1f, 1}, {0.1f, 0.1f, 0.9f, 1}};
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kColumns * kRows; ++i) {
        // Limbs of different lengths: every object has a mesh of its own.
        std::shared_ptr<Mesh> mesh;
        const float size = 0.2f + 0.01f * static_cast<float>(i);
        switch (i % 3) {
            case 0:
                mesh = PrimitiveMesh::Capsule(0.15f, 2 * size + 0.3f, 12, 4);
                break;
            case 1:
                mesh = PrimitiveMesh::Sphere(size, 12, 8);
                break;
            default:
                mesh = PrimitiveMesh::Box({size, size * 1.5f, size});
                break;
        }
        auto material = std::make_shared<Material>("Standard", "Limb");
        material->SetColor(kColors[i % 3]);
        materials.push_back(material);
        GameObject* go = GameObject::Create("Limb");
        go->transform()->SetPosition({(static_cast<float>(i % kColumns) - 3.5f) * 0.7f,
                                      0.4f + static_cast<float>(i / kColumns) * 0.6f, -2.f});
        go->transform()->SetRotation(Quaternion(glm::radians(Vector3(0, 0, 17.f * i))));
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        objects.push_back(go);
    }

    const Picture together = Draw(2);
    const desktop::RenderStats joined = backend_.renderer().stats();
    EXPECT_LE(joined.drawCalls, 3);  // the sky, and the box, the ground and every limb
    EXPECT_EQ(joined.meshesDrawn, kColumns * kRows + 2);
    EXPECT_EQ(joined.joinedUploads, 0) << "an unchanged scene reuses the joined buffers";
    // A few limbs show their own colours where they stand.
    for (int i : {0, 1, 2, 20, 39}) {
        const auto [x, y] =
            ScreenOf(*scene.camera, objects[static_cast<size_t>(i)]->transform()->position());
        const Color c = together.Mean(x, y, 1);
        const int channel = i % 3;  // red, green or blue
        const float own = channel == 0 ? c.r : channel == 1 ? c.g : c.b;
        const float others = c.r + c.g + c.b - own;
        EXPECT_GT(own, others) << "limb " << i << " at " << x << "," << y << ": " << c;
    }

    // Each limb a texture of its own (white, so the same colours): one draw per limb.
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (auto& material : materials) {
        auto white = std::make_shared<Texture2D>(1, 1);
        white->SetPixel(0, 0, Color::white());
        white->Apply();
        material->SetMainTexture(white);
        textures.push_back(white);
    }
    const Picture apart = Draw(2);
    EXPECT_GE(backend_.renderer().stats().drawCalls, kColumns * kRows + 1);
    ASSERT_EQ(apart.rgba.size(), together.rgba.size());
    size_t differing = 0;
    for (size_t k = 0; k < apart.rgba.size(); ++k)
        differing += apart.rgba[k] != together.rgba[k];
    EXPECT_EQ(differing, 0u);
}

TEST_F(DesktopWindowTest, ParticlesAreDrawnAsBillboards) {
    Screen::SetResolution(fixture::kWidth, fixture::kHeight);
    MakeCamera("Camera", 0, {0, 0, 1, 1}, CameraClearFlags::SolidColor, Color::black(), -1);
    GameObject* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startSpeed = 0.f;
    ps->main.startSize = 1.5f;
    ps->main.startColor = Color::yellow();
    ps->main.loop = false;
    ps->emission.rateOverTime = 0.f;
    ps->shape.enabled = false;
    ps->Emit(1);
    const Picture p = Draw();
    const Color centre = p.Mean(p.width / 2, p.height / 2, 1);
    EXPECT_GT(centre.r, 0.8f) << centre;
    EXPECT_GT(centre.g, 0.7f) << centre;
    EXPECT_LT(centre.b, 0.1f) << centre;
    EXPECT_LT(Picture::Distance(p.At(4, 4), Color::black()), 0.01f);
}

TEST_F(DesktopWindowTest, ScreenshotIsAPngOfTheDrawnFrame) {
    fixture::BuildScene();
    Draw();
    const std::string path =
        (std::filesystem::temp_directory_path() / "desktop_window_test_shot.png").string();
    ASSERT_TRUE(backend_.SaveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(bytes));
    EXPECT_EQ(decoded.width(), fixture::kWidth);
    EXPECT_EQ(decoded.height(), fixture::kHeight);
    Picture p;
    ASSERT_TRUE(backend_.ReadPixels(p.rgba, p.width, p.height));
    // Same orientation: the file's bottom-left pixel is the frame's.
    const Color32 fileCorner = decoded.GetPixel32(0, 0);
    const Color frameCorner = p.At(0, 0);
    EXPECT_NEAR(fileCorner.r / 255.f, frameCorner.r, 0.01f);
    EXPECT_NEAR(fileCorner.b / 255.f, frameCorner.b, 0.01f);
    const Color32 fileTop = decoded.GetPixel32(0, fixture::kHeight - 1);
    EXPECT_NEAR(fileTop.b / 255.f, p.At(0, fixture::kHeight - 1).b, 0.01f);
    std::filesystem::remove(path);
}

TEST_F(DesktopWindowTest, TheGuiPassDrawsThroughDearImGuiOnTop) {
    Screen::SetResolution(fixture::kWidth, fixture::kHeight);
    MakeCamera("Camera", 0, {0, 0, 1, 1}, CameraClearFlags::SolidColor, Color::red(), -1);
    int passes = 0;
    backend_.AddGuiPass([&passes] {
        ++passes;
        ImGui::SetNextWindowPos({20, 20});
        ImGui::SetNextWindowSize({200, 100});
        ImGui::Begin("Debug");
        ImGui::Text("frame");
        ImGui::End();
    });
    const Picture p = Draw(2);
    EXPECT_EQ(passes, 2);
    // ImGui counts from the top left; the window is dark over the red clear colour.
    const Color inside = p.Mean(120, p.height - 90);
    EXPECT_LT(inside.r, 0.3f) << inside;
    EXPECT_LT(Picture::Distance(p.Mean(400, p.height - 200), Color::red()), 0.01f);
}

// GUI rects count pixels from the top left; the button lies near the top, so a picture with
// the rows flipped would show it near the bottom instead.
constexpr Rect kGuiButton{40, 30, 160, 50};
constexpr Rect kGuiLabel{40, 100, 240, 30};

class PressPanel : public GuiBehaviour {
public:
    void OnGUI() override {
        pressed = GUI::Button(kGuiButton, "Press");
        if (pressed) ++presses;
        GUI::Label(kGuiLabel, "Stick Fighter");
    }
    bool pressed = false;
    int presses = 0;
};

class GuiWindowTest : public DesktopWindowTest {
protected:
    void SetUp() override {
        DesktopWindowTest::SetUp();
        if (IsSkipped()) return;
        Screen::SetResolution(fixture::kWidth, fixture::kHeight);
        MakeCamera("Camera", 0, {0, 0, 1, 1}, CameraClearFlags::SolidColor, Color::red(), -1);
        panel_ = GameObject::Create("Panel")->AddComponent<PressPanel>();
        // A round trip to the display: the window's own pointer events (the window appearing
        // under the pointer) are in before the test's, and the controls exist for a frame.
        SDL_GetGlobalMouseState(nullptr, nullptr);
        Draw(2);
    }

    // The share of a GUI rect's pixels (inset by 3) near `c`; the picture counts from the
    // bottom left.
    static float GuiFractionNear(const Picture& p, Rect r, Color c, float tolerance) {
        const int x0 = static_cast<int>(r.x) + 3, x1 = static_cast<int>(r.x + r.width) - 3;
        const int y0 = p.height - static_cast<int>(r.y + r.height) + 3;
        const int y1 = p.height - static_cast<int>(r.y) - 3;
        return p.FractionNear(x0, y0, x1, y1, c, tolerance);
    }

    // A mouse event at a GUI point, queued as the window system would deliver it.
    void PushMouse(Uint32 type, Vector2 gui) {
        SDL_Window* window = backend_.window().handle();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const float toWindowX = static_cast<float>(ww) / backend_.window().drawableWidth();
        const float toWindowY = static_cast<float>(wh) / backend_.window().drawableHeight();
        const int x = static_cast<int>(gui.x * toWindowX);
        const int y = static_cast<int>(gui.y * toWindowY);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window);
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    PressPanel* panel_ = nullptr;
};

TEST_F(GuiWindowTest, OnGuiControlsAreDrawnOnTheirRectsThroughDearImGui) {
    ASSERT_NE(dynamic_cast<desktop::ImGuiGuiDriver*>(&ImmediateGui::Current()->driver()), nullptr);
    const Picture p = Draw();
    // The button covers its rect: no pixel of it shows the red clear colour.
    EXPECT_LT(GuiFractionNear(p, kGuiButton, Color::red(), 0.15f), 0.01f);
    // Around it the clear colour: left of it, between it and the label, and where it would be
    // with the rows counted from the bottom.
    EXPECT_GT(GuiFractionNear(p, {0, 30, 36, 50}, Color::red(), 0.02f), 0.99f);
    EXPECT_GT(GuiFractionNear(p, {40, 82, 160, 16}, Color::red(), 0.02f), 0.99f);
    EXPECT_GT(GuiFractionNear(p, {40, fixture::kHeight - 80.f, 160, 50}, Color::red(), 0.02f),
              0.99f);
    // The label: light glyphs on the clear colour, no box behind them.
    const Color white{1, 1, 1, 1};
    EXPECT_GT(GuiFractionNear(p, kGuiLabel, white, 0.35f), 0.02f);
    EXPECT_GT(GuiFractionNear(p, kGuiLabel, Color::red(), 0.02f), 0.5f);

    // Closed, the backend gives the pass back to the recording driver.
    backend_.Close();
    EXPECT_EQ(dynamic_cast<desktop::ImGuiGuiDriver*>(&ImmediateGui::Current()->driver()), nullptr);
}

struct ClickCase {
    const char* name;
    Vector2 down;  // GUI points
    Vector2 up;
    bool pressed;
};

class GuiClickTest : public GuiWindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(GuiClickTest, AWindowClickPressesTheButtonInThePassAfterTheRelease) {
    const ClickCase& c = GetParam();
    PushMouse(SDL_MOUSEMOTION, c.down);
    PushMouse(SDL_MOUSEBUTTONDOWN, c.down);
    Draw();
    EXPECT_FALSE(panel_->pressed) << "a button answers on the release";
    PushMouse(SDL_MOUSEMOTION, c.up);
    PushMouse(SDL_MOUSEBUTTONUP, c.up);
    Draw();
    EXPECT_EQ(panel_->pressed, c.pressed);
    Draw();
    EXPECT_FALSE(panel_->pressed) << "a click presses once";
    EXPECT_EQ(panel_->presses, c.pressed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, GuiClickTest,
    ::testing::Values(ClickCase{"InsideThenInside", {60, 40}, {180, 70}, true},
                      ClickCase{"InsideThenOutside", {60, 40}, {300, 40}, false},
                      ClickCase{"OutsideThenInside", {300, 40}, {60, 40}, false},
                      ClickCase{"OnTheLabel", {60, 110}, {60, 110}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GuiWindowTest, APressOnAButtonStaysWithTheGuiAndOneOnALabelReachesTheGame) {
    // The pointer rests on the button for a frame: the next press is the GUI's alone.
    PushMouse(SDL_MOUSEMOTION, {100, 50});
    Draw();
    PushMouse(SDL_MOUSEBUTTONDOWN, {100, 50});
    Draw();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    PushMouse(SDL_MOUSEBUTTONUP, {100, 50});
    Draw();
    EXPECT_TRUE(panel_->pressed);
    // A label takes no pointer.
    PushMouse(SDL_MOUSEMOTION, {60, 110});
    Draw();
    PushMouse(SDL_MOUSEBUTTONDOWN, {60, 110});
    Draw();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
    PushMouse(SDL_MOUSEBUTTONUP, {60, 110});
    Draw();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(panel_->presses, 1);
}

class FormPanel : public GuiBehaviour {
public:
    static constexpr Rect kBox{300, 20, 300, 220};
    static constexpr Rect kField{320, 60, 200, 30};
    static constexpr Rect kToggle{320, 120, 160, 30};
    void OnGUI() override {
        GUI::Box(kBox, "Tester");
        name = GUI::TextField(kField, name);
        sound = GUI::Toggle(kToggle, sound, "Sound");
    }
    std::string name;
    bool sound = true;
};

TEST_F(GuiWindowTest, ABoxHoldsATextFieldThatTakesTypingAndAToggleThatFlips) {
    auto* form = GameObject::Create("Form")->AddComponent<FormPanel>();
    const Picture p = Draw(2);
    // The box is a dark panel under its controls.
    EXPECT_LT(GuiFractionNear(p, {310, 170, 280, 60}, Color::red(), 0.3f), 0.01f);
    EXPECT_GT(GuiFractionNear(p, {310, 170, 280, 60}, Color::black(), 0.15f), 0.9f);

    auto click = [this](Vector2 at) {
        PushMouse(SDL_MOUSEMOTION, at);
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Draw();
        PushMouse(SDL_MOUSEBUTTONUP, at);
        Draw();
    };
    click({450, 135});  // on the toggle's label, right of its box
    EXPECT_FALSE(form->sound);
    click({330, 135});
    EXPECT_TRUE(form->sound);

    click({420, 75});
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(backend_.window().handle());
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Kai");
    ASSERT_EQ(SDL_PushEvent(&text), 1) << SDL_GetError();
    Draw();
    EXPECT_EQ(form->name, "Kai");
    EXPECT_EQ(ImmediateGui::Current()->controls()[3].text, "Kai");  // after the panel's two
}

TEST_F(DesktopWindowTest, ResizingTheWindowChangesTheScreenSize) {
    SDL_SetWindowSize(backend_.window().handle(), 400, 300);
    Draw(2);
    EXPECT_EQ(Screen::width(), backend_.window().drawableWidth());
    EXPECT_EQ(Screen::height(), backend_.window().drawableHeight());
    Picture p;
    ASSERT_TRUE(backend_.ReadPixels(p.rgba, p.width, p.height));
    EXPECT_EQ(p.width, Screen::width());
}

}  // namespace
