/*
 * Checks that a billboard takes over the forward and up axes of the camera tagged MainCamera, and
 * that it finds a successor once that camera is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "library/scene/billboard.h"

namespace tarnwick {
namespace {

using namespace engine;

TEST(BillboardTest, TakesTheCamerasAxesAfterTheFrameAndFindsANewCameraWhenTheOldOneIsGone) {
    Engine engine;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
    camGo->transform()->SetPositionAndRotation({0, 0, -10}, Euler(20, 30, 0));
    GameObject* sign = GameObject::Create("sign");
    sign->transform()->SetPosition({0, 0, 0});
    auto* b = sign->AddComponent<Billboard>();
    engine.Step(0.016f);
    auto near = [](Vector3 a, Vector3 c) { return Distance(a, c) < 1e-4f; };
    EXPECT_TRUE(near(sign->transform()->forward(), camGo->transform()->forward()));
    EXPECT_TRUE(near(sign->transform()->up(), camGo->transform()->up()));
    // This is the line from the camera at z -10 to the sign at the origin, not the camera's tilted
    // forward axis.
    EXPECT_TRUE(near(b->direction(), {0, 0, 1}));

    Object::Destroy(camGo);
    // Destroy is deferred, so this step lets the old camera go before the next one is created.
    engine.Step(0.016f);
    GameObject* cam2 = GameObject::Create("Cam2");
    cam2->SetTag("MainCamera");
    cam2->AddComponent<Camera>();
    // Pitched by 90 degrees, the camera looks straight down.
    cam2->transform()->SetPositionAndRotation({0, 10, 0}, Euler(90, 0, 0));
    engine.Step(0.016f);
    EXPECT_TRUE(near(sign->transform()->forward(), {0, -1, 0}));
}

}  // namespace
}  // namespace tarnwick
