// Camera projection and conversions between world, viewport and screen.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/core.h"
#include "engine/render/texture2d.h"

namespace engine {
namespace {

// Compares each component by itself, so a failure shows which one is off. The failure is reported
// at a line in here, not at the caller's.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The screen size is set through a static call and one test changes it, so SetUp puts it back to
// 800 by 600 before each test. The pixel and aspect values expected below rest on that size.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(800, 600); }
    Camera* MakeCamera(const char* name = "Camera") {
        return GameObject::Create(name)->AddComponent<Camera>();
    }
    Engine engine;
};

TEST_F(CameraTest, DefaultsFollowTheScreen) {
    Camera* cam = MakeCamera();
    EXPECT_FALSE(cam->orthographic());
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 1000.f);
    EXPECT_FLOAT_EQ(cam->aspect(), 800.f / 600.f);
    EXPECT_EQ(cam->pixelWidth(), 800);
    // As an int, -1 has all its bits set, so a new camera sees each of the 32 layers.
    EXPECT_EQ(cam->cullingMask(), -1);

    // The aspect follows the screen until one is set by hand. ResetAspect drops that value and
    // takes up the current screen, not the one from the time the camera was made.
    Screen::SetResolution(720, 1280);
    EXPECT_FLOAT_EQ(cam->aspect(), 720.f / 1280.f);
    cam->SetAspect(2.f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 720.f / 1280.f);
}

TEST_F(CameraTest, PixelRectComesFromTheRectAndTheTarget) {
    Camera* cam = MakeCamera();
    cam->SetRect({0.5f, 0.f, 0.5f, 0.5f});
    // The rect is in fractions of the target: x = 0.5 * 800 = 400, width 400 and height 0.5 * 600
    // = 300.
    EXPECT_EQ(cam->pixelRect(), (Rect{400, 0, 400, 300}));
    EXPECT_FLOAT_EQ(cam->aspect(), 400.f / 300.f);

    cam->SetTargetTexture(std::make_shared<Texture2D>(64, 32));
    // With a target texture the same fractions apply to its 64 by 32 pixels instead of the screen.
    EXPECT_EQ(cam->pixelRect(), (Rect{32, 0, 32, 16}));

    cam->SetRect({0.8f, -1.f, 0.5f, 3.f});  // kept inside the target
    // From x = 0.8 there is 0.2 left to the right edge. Vertically, -1 to 2 is cut to 0 to 1, so
    // the height is 1.
    EXPECT_NEAR(cam->rect().width, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(cam->rect().height, 1.f);
}

TEST_F(CameraTest, PointsOnTheAxisMapToTheViewCentreAtTheirDistance) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({1, 2, -10});
    // The z of a viewport or screen point is the distance in front of the camera in world units,
    // here 5 - (-10) = 15, and not a depth between 0 and 1.
    ExpectNear(cam->WorldToViewportPoint({1, 2, 5}), {0.5f, 0.5f, 15});
    ExpectNear(cam->WorldToScreenPoint({1, 2, 5}), {400, 300, 15});

    // Perspective: at distance d the view's half-height is d * tan(fov / 2).
    cam->SetFieldOfView(90.f);
    // With a 90 degree field of view tan(45) is 1, so 15 units ahead the half-height is 15 and the
    // point lies on the top edge. The half-width is that times the aspect, 20, which puts the next
    // point on the right edge.
    ExpectNear(cam->WorldToViewportPoint({1, 2 + 15, 5}), {0.5f, 1.f, 15});
    ExpectNear(cam->WorldToViewportPoint({1 + 15 * 800.f / 600.f, 2, 5}), {1.f, 0.5f, 15});

    // Orthographic: the half-height is orthographicSize at every distance.
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(4.f);
    // 2 + 4 = 6 is the top edge even at distance 110, and 4 times the aspect to the left is the
    // left edge.
    ExpectNear(cam->WorldToViewportPoint({1, 6, 100}), {0.5f, 1.f, 110});
    ExpectNear(cam->WorldToViewportPoint({1 - 4 * 800.f / 600.f, 2, 0}), {0.f, 0.5f, 10});
}

// One camera pose and one world point to send through the conversions and back.
struct RoundTrip {
    const char* name;
    bool orthographic;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 point;
};

class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(CameraRoundTripTest, WorldToScreenToWorldAtTheSameDepth) {
    const RoundTrip& c = GetParam();
    Camera* cam = MakeCamera();
    cam->SetOrthographic(c.orthographic);
    cam->transform()->SetPosition(c.cameraPosition);
    cam->transform()->SetEulerAngles(c.cameraEuler);

    Vector3 screen = cam->WorldToScreenPoint(c.point);
    // Depth is measured along the camera's forward axis, so for a point off the axis it is less
    // than the straight distance to the eye.
    float depth = Dot(c.point - c.cameraPosition, cam->transform()->forward());
    EXPECT_NEAR(screen.z, depth, 1e-3f);
    // The z from WorldToScreenPoint goes straight back in as the depth. Without it a screen
    // position stands for a whole line of world points.
    ExpectNear(cam->ScreenToWorldPoint(screen), c.point, 2e-3f);

    Vector3 viewport = cam->WorldToViewportPoint(c.point);
    ExpectNear(cam->ViewportToWorldPoint(viewport), c.point, 2e-3f);
    ExpectNear(cam->ScreenToViewportPoint(screen), viewport, 1e-5f);
    ExpectNear(cam->ViewportToScreenPoint(viewport), screen, 1e-3f);
}

// The points include one outside the view and ones behind the camera: in PerspectiveBehind the
// depth is -14 - (-10) = -4. The conversions must therefore neither clamp to the screen nor drop
// the sign of the depth.
INSTANTIATE_TEST_SUITE_P(
    Projections, CameraRoundTripTest,
    ::testing::Values(RoundTrip{"PerspectiveAhead", false, {0, 0, -10}, {0, 0, 0}, {1.5f, -2, 3}},
                      RoundTrip{"PerspectiveTurned", false, {3, 4, -8}, {15, -40, 5}, {-2, 1, 6}},
                      RoundTrip{"PerspectiveOffScreen", false, {0, 1, -5}, {0, 0, 0}, {40, -30, 2}},
                      RoundTrip{"PerspectiveBehind", false, {0, 0, -10}, {0, 0, 0}, {2, 3, -14}},
                      RoundTrip{
                          "PerspectiveBehindTurned", false, {1, 2, 3}, {30, 120, 0}, {0, 0, 0}},
                      RoundTrip{"OrthographicAhead", true, {0, 0, -10}, {0, 0, 0}, {1.5f, -2, 3}},
                      RoundTrip{"OrthographicTurned", true, {3, 4, -8}, {15, -40, 5}, {-2, 1, 6}},
                      RoundTrip{"OrthographicBehind", true, {0, 0, -10}, {0, 0, 0}, {2, 3, -14}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, APointBehindThePerspectiveCameraHasNegativeDepthAndMirroredPosition) {
    Camera* cam = MakeCamera();
    Vector3 ahead = cam->WorldToViewportPoint({1, 1, 5});
    Vector3 behind = cam->WorldToViewportPoint({1, 1, -5});
    // The depth keeps its sign, which is how a caller can tell that a point is behind the camera;
    // x and y alone could still fall inside the view.
    EXPECT_NEAR(behind.z, -5.f, 1e-4f);
    // The projection through the eye flips the point to the other side of the centre.
    EXPECT_NEAR(behind.x - 0.5f, -(ahead.x - 0.5f), 1e-4f);
    // Five units away at 60 degrees the half-height is 5 * tan(30), about 2.89. A height of 1
    // therefore gives about 0.67 ahead and 0.33 behind, because the divide is by a negative depth.
    EXPECT_NEAR(behind.y - 0.5f, -(ahead.y - 0.5f), 1e-4f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({0, 1, -10});
    cam->transform()->SetEulerAngles({10, 20, 0});
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam->SetOrthographic(ortho);
        Vector3 screen{200, 450, 0};
        Ray ray = cam->ScreenPointToRay(screen);
        // The ray starts on the near plane and not at the eye, so distances along it are counted
        // from there.
        ExpectNear(ray.origin, cam->ScreenToWorldPoint({200, 450, cam->nearClipPlane()}));
        EXPECT_NEAR(Magnitude(ray.direction), 1.f, 1e-5f);
        Vector3 far = cam->ScreenToWorldPoint({200, 450, 25});
        Vector3 toFar = far - ray.origin;
        // Two points at the same pixel but different depths give the expected direction, which
        // works for both projections.
        ExpectNear(Normalized(toFar), ray.direction, 1e-4f);
        // Orthographic rays are all parallel to the view direction; perspective ones spread out
        // from the eye.
        if (ortho) ExpectNear(ray.direction, cam->transform()->forward(), 1e-4f);
    }
    // The camera is still orthographic here, from the last pass of the loop.
    Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, cam->transform()->forward(), 1e-4f);
}

TEST_F(CameraTest, MatricesMapTheClipPlanesToTheDepthRange) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({2, 0, 0});
    // Vectors are columns, so the world to camera matrix on the right is applied first.
    Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    auto ndcZ = [&](Vector3 world) {
        Vector4 c = vp * Vector4(world, 1);
        // Dividing by w turns clip space into normalized coordinates, where the near plane maps to
        // -1 and the far plane to 1. The camera is at z = 0 and not turned, so world z is the
        // depth.
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ({2, 0, 0.3f}), -1.f, 1e-4f);
    EXPECT_NEAR(ndcZ({2, 0, 1000.f}), 1.f, 1e-3f);
    // Camera space looks down -z.
    EXPECT_NEAR(MultiplyPoint3x4(cam->worldToCameraMatrix(), {2, 0, 7}).z, -7.f, 1e-5f);
    ExpectNear(MultiplyPoint3x4(cam->cameraToWorldMatrix(), {0, 0, -7}), {2, 0, 7});

    // A projection set by hand is used until reset.
    Matrix4x4 custom = glm::orthoRH_NO(-1.f, 1.f, -1.f, 1.f, 0.1f, 10.f);
    cam->SetProjectionMatrix(custom);
    // The custom projection has a half-width of 1, and the point is 1 to the right of the camera,
    // hence the right edge. The z is still the distance of 5.
    ExpectNear(cam->WorldToViewportPoint({3, 0, 5}), {1.f, 0.5f, 5});
    cam->ResetProjectionMatrix();
    EXPECT_NE(cam->projectionMatrix(), custom);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera("other");
    // A camera without the tag is not used as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera("a");
    a->gameObject()->SetTag("MainCamera");
    Camera* b = MakeCamera("b");
    b->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);

    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    // This list takes no notice of the tag but leaves out the disabled camera.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{other, b}));

    // Switching off the object hides its camera as well, though the camera itself stays enabled.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a->SetEnabled(true);
    EXPECT_EQ(Camera::main(), a);

    Object::Destroy(a->gameObject());
    // Destroy is followed by a frame so that the removal is carried out before the checks.
    engine.Step(0.1f);
    EXPECT_EQ(Camera::main(), nullptr);
    // Only the untagged camera is left, since b is still on an inactive object.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(CameraTest, LayersOutsideTheCullingMaskAreNotSeen) {
    Camera* cam = MakeCamera();
    // Layer 31 uses the sign bit of the int mask and must still work. Layer 32 has no bit and
    // counts as not seen.
    cam->SetCullingMask((1 << 5) | (1 << 31));
    EXPECT_TRUE(cam->SeesLayer(5));
    EXPECT_TRUE(cam->SeesLayer(31));
    EXPECT_FALSE(cam->SeesLayer(0));
    EXPECT_FALSE(cam->SeesLayer(32));
}

}  // namespace
}  // namespace engine
