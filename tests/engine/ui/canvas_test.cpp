// Canvases over the screen or in front of a camera, and the scale factors of canvas scalers.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/app/application.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeImage;
using test::RectOf;

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(720, 1280); }
    Engine engine;
};

TEST_F(CanvasTest, ScaleWithScreenSizeFactors) {
    CanvasScaler* scaler = MakeCanvas()->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float factor;
    } cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {1440, 2560}, 2},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {1080, 1280}, 1.5f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {1080, 1280}, 1},
        // Twice as wide and half as high, matched half-way on a log scale: 1.
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1440, 640}, 1},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1440, 1280}, std::sqrt(2.f)},
        {CanvasScaler::ScreenMatchMode::Expand, 0, {1440, 1280}, 1},
        {CanvasScaler::ScreenMatchMode::Shrink, 0, {1440, 1280}, 2},
    };
    for (const Case& c : cases) {
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen, 320), c.factor, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(3);
    EXPECT_EQ(scaler->ComputeScaleFactor({100, 100}, 320), 3);
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
    EXPECT_NEAR(scaler->ComputeScaleFactor({100, 100}, 192), 2, 1e-6f);  // 192 dpi over 96
}

TEST_F(CanvasTest, AnOverlayCoversTheScreenInReferenceUnits) {
    Canvas* canvas = MakeCanvas();
    CanvasScaler* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({360, 640});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    RectTransform* rt = RectOf(canvas->gameObject());
    EXPECT_EQ(RectUtil::Size(rt->rect()), Vector2(360, 640));
    EXPECT_EQ(rt->position(), Vector3(360, 640, 0));
    EXPECT_EQ(rt->localScale(), Vector3(2, 2, 2));
    // World coordinates of an overlay are screen pixels.
    Image* img = MakeImage("img", rt, 10, 20, 30, 40);
    auto corners = img->rectTransform()->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(20, 40, 0));
    EXPECT_EQ(corners[2], Vector3(80, 120, 0));
    // A new screen size shows in the next UI phase.
    Screen::SetResolution(1440, 2560);
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 4);
    EXPECT_EQ(RectUtil::Size(rt->rect()), Vector2(360, 640));
    EXPECT_EQ(img->rectTransform()->GetWorldCorners()[0], Vector3(40, 80, 0));
}

TEST_F(CanvasTest, ACameraSpaceCanvasFillsTheViewAtItsPlaneDistance) {
    GameObject* camGo = GameObject::Create("Camera");
    Camera* cam = camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition({0, 0, -10});
    Canvas* canvas = MakeCanvas();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(5);
    RectTransform* rt = RectOf(canvas->gameObject());
    EXPECT_EQ(RectUtil::Size(rt->rect()), Vector2(720, 1280));
    EXPECT_NEAR(rt->position().z, -5, 1e-5f);
    // The canvas's top edge is where the camera's view ends at that distance.
    auto corners = rt->GetWorldCorners();
    float halfHeight = 5 * std::tan(30 * Mathf::Deg2Rad);
    EXPECT_NEAR(corners[1].y, halfHeight, 1e-4f);
    Vector3 screenTop = cam->WorldToScreenPoint(corners[1]);
    EXPECT_NEAR(screenTop.x, 0, 1e-2f);
    EXPECT_NEAR(screenTop.y, 1280, 1e-2f);
    // Hit tests go through the camera: an element at the screen's lower left is hit there.
    MakeImage("corner", rt, 0, 0, 100, 100);
    EXPECT_EQ(canvas->eventCamera(), cam);
    EXPECT_EQ(EventSystem::current()->RaycastAll({50, 50}).size(), 1u);
    EXPECT_TRUE(EventSystem::current()->RaycastAll({150, 50}).empty());
    // Without its camera it draws as an overlay again.
    cam->SetEnabled(false);
    canvas->UpdateRootTransform();
    EXPECT_TRUE(canvas->drawsAsOverlay());
    EXPECT_EQ(rt->position(), Vector3(360, 640, 0));
}

// A graphic whose first mesh build makes another graphic below it.
class Spawning : public Graphic {
public:
    Image* spawned = nullptr;

protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        Graphic::OnPopulateMesh(vh);
        if (!spawned) spawned = MakeImage("spawned", transform(), 0, 0, 10, 10);
    }
};

TEST_F(CanvasTest, AGraphicMadeWhileMeshesAreBuiltIsBuiltInTheSameFrame) {
    Canvas* canvas = MakeCanvas();
    Image* before = MakeImage("before", canvas->transform(), 0, 0, 10, 10);
    auto* spawner =
        test::MakeElement("spawner", canvas->transform(), 20, 0, 10, 10)->AddComponent<Spawning>();
    Image* after = MakeImage("after", canvas->transform(), 40, 0, 10, 10);
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step(1 / 60.f);
        ASSERT_NE(spawner->spawned, nullptr);
        // Each built once, in the first frame, and never again while nothing changes.
        for (Graphic* g :
             std::initializer_list<Graphic*>{before, spawner, after, spawner->spawned}) {
            EXPECT_EQ(g->meshVersion(), 1u) << g->name() << " in frame " << frame;
            EXPECT_FALSE(g->verticesDirty()) << g->name() << " in frame " << frame;
        }
    }
    // Dirtied again, the new one is built again: it is not left marked as queued.
    spawner->spawned->SetVerticesDirty();
    engine.Step(1 / 60.f);
    EXPECT_EQ(spawner->spawned->meshVersion(), 2u);
    EXPECT_EQ(before->meshVersion(), 1u);
}

TEST_F(CanvasTest, RootCanvasesOfEqualRankDrawInTheOrderTheyWereEnabled) {
    Canvas* over1 = MakeCanvas("over1", 2);
    Canvas* world1 = MakeCanvas("world1", 5);
    Canvas* over2 = MakeCanvas("over2", 2);
    Canvas* low = MakeCanvas("low", 0);
    Canvas* world2 = MakeCanvas("world2", 5);
    Canvas* over3 = MakeCanvas("over3", 2);
    for (Canvas* c : {world1, world2})
        c->SetRenderMode(RenderMode::WorldSpace);
    std::vector<Canvas*> order;
    UISystem::Current()->RootCanvasesInDrawOrder(order);
    EXPECT_EQ(order, (std::vector<Canvas*>{world1, world2, low, over1, over2, over3}));
    // Enabled again, a canvas comes after its equals; the kept list is filled afresh.
    over1->SetEnabled(false);
    over1->SetEnabled(true);
    world1->SetEnabled(false);
    UISystem::Current()->RootCanvasesInDrawOrder(order);
    EXPECT_EQ(order, (std::vector<Canvas*>{world2, low, over2, over3, over1}));
    EXPECT_EQ(UISystem::Current()->RootCanvasesInDrawOrder(), order);
}

TEST_F(CanvasTest, OverlaysAreDrawnOverCameraCanvasesAndBySortingOrder) {
    Canvas* a = MakeCanvas("a", 3);
    Canvas* b = MakeCanvas("b", -1);
    Canvas* world = MakeCanvas("world", 10);
    world->SetRenderMode(RenderMode::WorldSpace);
    std::vector<Canvas*> order = UISystem::Current()->RootCanvasesInDrawOrder();
    EXPECT_EQ(order, (std::vector<Canvas*>{world, b, a}));
    // A nested canvas is part of its root.
    Canvas* nested = MakeCanvas("nested");
    nested->transform()->SetParent(a->transform(), false);
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), a);
    EXPECT_EQ(UISystem::Current()->RootCanvasesInDrawOrder().size(), 3u);
    // Its graphics are drawn with the root's, unless the nested canvas is switched off.
    Image* inner = MakeImage("inner", nested->transform(), 0, 0, 10, 10);
    EXPECT_EQ(inner->depth(), 0);
    nested->SetEnabled(false);
    EXPECT_EQ(inner->depth(), -1);
    EXPECT_TRUE(a->graphicsInDrawOrder().empty());
}

TEST_F(CanvasTest, ScreenPointConversions) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("img", canvas->transform(), 100, 100, 200, 50);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        img->rectTransform(), {150, 110}, nullptr, local));
    EXPECT_EQ(local, Vector2(50, 10));  // from the pivot at the lower left
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(img->rectTransform(), {300, 150},
                                                                   nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(img->rectTransform(),
                                                                    {301, 150}, nullptr));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(CanvasGroupTest, AlphaIsClampedAndNaNReadsAsHidden) {
    Engine engine;
    auto* group = GameObject::CreateWith<RectTransform>("g")->AddComponent<CanvasGroup>();
    for (auto [in, out] : {std::pair{0.5f, 0.5f}, {-1.f, 0.f}, {2.f, 1.f}, {NAN, 0.f}}) {
        group->SetAlpha(in);
        EXPECT_EQ(group->alpha(), out) << in;
    }
}

}  // namespace
}  // namespace engine
