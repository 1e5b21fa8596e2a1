// The camera rig: default framing, preset changes and blends, retargeting, chase axes, logs.
#include "library/scene/chasing_camera_unit.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/camera.h"

namespace tarnwick {
namespace {

using namespace engine;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

ChasingCameraUnitValueInfo Preset(const char* name, float height, float length, Vector3 angles,
                                  Vector3 offset = {0, 0, 0}) {
    ChasingCameraUnitValueInfo v;
    v.Name = name;
    v.Height = height;
    v.Length = length;
    v.Angles = angles;
    v.Offset = offset;
    return v;
}

// The rig spans three nested objects, and the tests read each part where it lands: the root
// follows the target, the pivot carries height and angles, and the camera sits at the offset,
// moved back by the length along the pivot's local z.
class ChasingCameraUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This is ten times the usual test frame of 0.1 s, so fixed steps are rare and the results
        // rest on the ordinary frames.
        Time::SetFixedDeltaTime(1.f);
        root = GameObject::Create("CameraUnit");
        GameObject* pivot = GameObject::Create("Pivot", root->transform());
        cam = GameObject::Create("Main Camera", pivot->transform());
        cam->AddComponent<Camera>();
        cam->transform()->SetLocalEulerAngles({3, 0, 0});  // the scene's own, left alone
        // The rig comes last, when the pivot and the camera it has to find are already in place
        // below the root.
        rig = root->AddComponent<ChasingCameraUnit>();
        target = GameObject::Create("Fighter")->transform();
    }
    // A rig with three presets, showing "Far".
    void UsePresets() {
        rig->SetValueInfos({Preset("Far", 4, 20, {30, 0, 0}, {1, 0, 0}),
                            Preset("Start", 2, 10, {15, -40, 0}),
                            Preset("Skin", 1, 4, {5, 20, 0}, {0, 1, 0})});
        rig->ChangeValue("Far");
    }
    void Frames(int n, float dt = 0.1f) { engine.Run(n, dt); }

    Engine engine;
    GameObject* root = nullptr;
    GameObject* cam = nullptr;
    ChasingCameraUnit* rig = nullptr;
    Transform* target = nullptr;
};

TEST_F(ChasingCameraUnitTest, ADefaultRigShowsTheStartPreset) {
    ASSERT_EQ(rig->valueInfos().size(), 1u);
    EXPECT_EQ(rig->valueInfos()[0].Name, "Start");
    EXPECT_EQ(rig->pivot(), root->transform()->GetChild(0));
    EXPECT_EQ(rig->camTrans(), cam->transform());
    EXPECT_EQ(rig->chaseAxis, ChaseAxis::X | ChaseAxis::Y | ChaseAxis::Z);
    EXPECT_FLOAT_EQ(rig->animTime, 1.f);

    // Moving the root away from the origin tells local placement from world placement in the
    // checks below.
    root->transform()->SetPosition({1, 0, 0});
    Frames(1);
    Transform* pivot = rig->pivot();
    ExpectNear(pivot->localPosition(), {0, 2, 0});
    EXPECT_TRUE(Approximately(pivot->localRotation(), Euler(15, -40, 0)));
    ExpectNear(cam->transform()->localPosition(), {0, 0, -10});
    // 10 units behind the pivot along its turned forward axis.
    ExpectNear(cam->transform()->position(), Vector3(1, 2, 0) - pivot->forward() * 10.f);
    ExpectNear(cam->transform()->localEulerAngles(), {3, 0, 0});
    ExpectNear(root->transform()->position(), {1, 0, 0});  // no target: the root stays
}

TEST_F(ChasingCameraUnitTest, MissingPresetsAreLoggedWithTheExactTextAndChangeNothing) {
    UsePresets();
    rig->ChangeValueWithAnim("Skin", 1.f);
    Frames(2);
    const float h = rig->height;

    LogCapture log;
    // The cast picks the overload that takes an index instead of a name. With three presets the
    // valid indices are 0 to 2, so 3 further down is the first one out of range.
    rig->ChangeValue(static_cast<uint16_t>(5));
    rig->ChangeValue("Boss");
    rig->ChangeValueWithAnim(static_cast<uint16_t>(3), 0.5f);
    rig->ChangeValueWithAnim("Dash", 0.5f);
    const auto entries = log.Entries();
    // Exactly one entry per failed call, in call order.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].message, "ChasingCameraUnit: index was out of range. (5)");
    EXPECT_EQ(entries[0].type, LogType::Log);
    EXPECT_EQ(entries[1].message, "ChasingCameraUnit: key was not found. (Boss)");
    EXPECT_EQ(entries[2].message, "ChasingCameraUnit: index was out of range. (3)");
    EXPECT_EQ(entries[3].message, "ChasingCameraUnit: key was not found. (Dash)");
    EXPECT_FLOAT_EQ(rig->height, h);

    // The blend that was running goes on.
    EXPECT_TRUE(rig->changeValueRoutine().running());
    Frames(1);
    EXPECT_LT(rig->height, h);
}

TEST_F(ChasingCameraUnitTest, ANewBlendStartsFromTheValuesReachedWithoutAJump) {
    UsePresets();  // Far: height 4, length 20, angles (30, 0, 0), offset (1, 0, 0)
    // Going from Far to Start, the halfway values are height (4 + 2) / 2 = 3, length (20 + 10) / 2
    // = 15 and angles (22.5, -20, 0). The x offset has dropped from 1 to 0.5.
    rig->ChangeValueWithAnim("Start", 0.2f);
    EXPECT_FLOAT_EQ(rig->height, 4.f);  // the first step is at weight 0
    Frames(1);                          // half way to Start
    EXPECT_NEAR(rig->height, 3.f, 1e-5f);
    EXPECT_NEAR(rig->length, 15.f, 1e-5f);
    ExpectNear(rig->angles, {22.5f, -20, 0});

    // The second blend replaces the first and starts from those reached values, not from Far or
    // Start. Halfway to Skin that gives height (3 + 1) / 2 = 2, length (15 + 4) / 2 = 9.5 and x
    // offset 0.5 / 2 = 0.25.
    rig->ChangeValueWithAnim("Skin", 0.2f);
    EXPECT_NEAR(rig->height, 3.f, 1e-5f);  // no jump
    ExpectNear(rig->angles, {22.5f, -20, 0});
    Frames(1);  // half way from the reached values to Skin
    EXPECT_NEAR(rig->height, 2.f, 1e-5f);
    EXPECT_NEAR(rig->length, 9.5f, 1e-5f);
    ExpectNear(rig->angles, {13.75f, 0, 0});
    ExpectNear(rig->offset, {0.25f, 0.5f, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(rig->height, 1.f);
    ExpectNear(rig->angles, {5, 20, 0});
    EXPECT_FALSE(rig->changeValueRoutine().running());
    // One more frame lets the placement use the final values: offset (0, 1, 0) with length 4 taken
    // off along z.
    Frames(1);
    ExpectNear(rig->camTrans()->localPosition(), {0, 1, -4});
}

TEST_F(ChasingCameraUnitTest, ZeroTimeBlendsUseTheRigsOwnTime) {
    UsePresets();
    // A time of 0 does not mean an instant change; it selects animTime, which is 1 s by default.
    rig->ChangeValueWithAnim("Start", 0);
    Frames(5);  // half of the rig's 1 s
    EXPECT_NEAR(rig->height, 3.f, 1e-4f);
    Frames(5);
    EXPECT_FLOAT_EQ(rig->height, 2.f);

    target->SetPosition({10, 0, 0});
    rig->ChaseTargetWithAnim(target, 0);
    // Starting the glide leaves the root where it is; movement comes with the frames.
    ExpectNear(root->transform()->position(), {0, 0, 0});
    Frames(5);
    ExpectNear(root->transform()->position(), {5, 0, 0}, 1e-3f);
    // Six more frames make eleven in all, one past the 1 s glide, so rounding in the summed time
    // cannot leave it just short.
    Frames(6);
    ExpectNear(root->transform()->position(), {10, 0, 0});
    EXPECT_EQ(rig->offsetFromTarget(), Vector3(0, 0, 0));
}

// The end point is read anew each frame while the start stays fixed. In frame 2 the target is at
// (2, 2, 0) and the weight is 2/4, so the root stands at (1, 1, 0).
TEST_F(ChasingCameraUnitTest, TheGlideReachesAMovingTarget) {
    rig->ChaseTargetWithAnim(target, 0.4f);
    for (int i = 1; i <= 4; ++i) {
        target->SetPosition({static_cast<float>(i), 2, 0});
        Frames(1);
        // lerp from the start (0, 0, 0) to where the target stands this frame
        ExpectNear(root->transform()->position(), Vector3(i, 2, 0) * std::min(1.f, i / 4.f), 1e-3f);
    }
    // With the glide over, the root takes the target's position directly in the next frame,
    // however far it jumped.
    target->SetPosition({9, 9, 9});
    Frames(1);
    ExpectNear(root->transform()->position(), {9, 9, 9});
}

TEST_F(ChasingCameraUnitTest, ChaseAxesChooseWhatTheRootFollows) {
    // Without the Z flag the root keeps its own z of -3 while the target moves from 5 to 8.
    rig->chaseAxis = ChaseAxis::X | ChaseAxis::Y;
    root->transform()->SetPosition({0, 0, -3});
    rig->SetTarget(target);
    target->SetPosition({1, 2, 5});
    Frames(1);
    ExpectNear(root->transform()->position(), {1, 2, -3});
    target->SetPosition({1, 2, 8});
    Frames(1);
    ExpectNear(root->transform()->position(), {1, 2, -3});
    // The flags are read every frame, so a newly added axis catches up in one frame, without a
    // glide.
    rig->chaseAxis |= ChaseAxis::Z;
    Frames(1);
    ExpectNear(root->transform()->position(), {1, 2, 8});
}

TEST_F(ChasingCameraUnitTest, AnglesBlendAsPlainNumbers) {
    rig->SetValueInfos({Preset("A", 2, 10, {0, 350, 0}), Preset("B", 2, 10, {0, 10, 0})});
    rig->ChangeValue("A");
    rig->ChangeValueWithAnim("B", 1.f);
    Frames(5);
    // Halfway from 350 to 10 is 180, so the camera swings the long way round. A preset that should
    // take the short way has to be written as -10, which would pass through 0.
    EXPECT_NEAR(rig->angles.y, 180.f, 1e-3f);
}

TEST_F(ChasingCameraUnitTest, OvershootingCurvesHoldAtTheEnds) {
    UsePresets();
    // The curve leaves the range 0 to 1 at both tested points. Unclamped, weight -0.5 would give
    // height 4 + 1 = 5 and weight 1.5 would give 4 - 3 = 1, instead of the presets' 4 and 2.
    AnimationCurve overshoot({{0, -0.5f, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    rig->ChangeValueWithAnim("Start", 1.f, overshoot);
    EXPECT_FLOAT_EQ(rig->height, 4.f);  // weight -0.5 holds at the start
    Frames(5);
    EXPECT_FLOAT_EQ(rig->height, 2.f);  // weight 1.5 holds at the end
}

TEST_F(ChasingCameraUnitTest, APausedGameHoldsBlendsButThePlacementFollows) {
    UsePresets();
    rig->ChangeValueWithAnim("Start", 1.f);
    rig->SetTarget(target);
    Frames(1);
    const float h = rig->height;
    // Blends run on scaled time and stand still at scale 0, while following the target happens in
    // every frame and needs no time to pass.
    Time::SetTimeScale(0.f);
    target->SetPosition({4, 1, 0});
    Frames(3);
    EXPECT_FLOAT_EQ(rig->height, h);
    ExpectNear(root->transform()->position(), {4, 1, 0});
    Time::SetTimeScale(1.f);
}

TEST_F(ChasingCameraUnitTest, ChangeValueEndsThePresetBlendButNotTheGlide) {
    UsePresets();
    target->SetPosition({10, 0, 0});
    rig->ChangeValueWithAnim("Start", 1.f);
    rig->ChaseTargetWithAnim(target, 1.f);
    Frames(2);
    rig->ChangeValue("Skin");
    // A stopped blend leaves an empty handle, so this tests the handle itself and not only whether
    // it is running.
    EXPECT_FALSE(rig->changeValueRoutine());  // stopped and cleared
    // Preset blend and glide are separate routines, and ChangeValue touches only the first.
    EXPECT_TRUE(rig->chaseTargetRoutine().running());
    EXPECT_FLOAT_EQ(rig->height, 1.f);
    Frames(2);
    EXPECT_FLOAT_EQ(rig->height, 1.f);
    EXPECT_EQ(rig->Target(), target);
}

TEST_F(ChasingCameraUnitTest, ATargetDestroyedDuringTheGlideEndsIt) {
    target->SetPosition({10, 0, 0});
    rig->ChaseTargetWithAnim(target, 1.f);
    Frames(4);
    Object::Destroy(target->gameObject());  // gone at the end of the next frame
    Frames(1);
    const Vector3 reached = root->transform()->position();
    // The target still exists during the fifth frame, so the glide gets 5/10 of the way along 10
    // units.
    ASSERT_NEAR(reached.x, 5.f, 1e-3f);
    Frames(2);
    EXPECT_FALSE(rig->chaseTargetRoutine().running());
    EXPECT_EQ(rig->offsetFromTarget(), Vector3(0, 0, 0));
    EXPECT_EQ(rig->Target(), nullptr);
    ExpectNear(root->transform()->position(), reached);  // a gone target is no target

    // Gliding to nothing ends at once too.
    rig->ChaseTargetWithAnim(nullptr, 1.f);
    EXPECT_FALSE(rig->chaseTargetRoutine().running());
}

TEST_F(ChasingCameraUnitTest, InitPlacesTheRootAndAppliesTheFirstPreset) {
    UsePresets();
    rig->ChangeValue("Skin");
    // Init goes back to preset 0 whatever was shown before: height was 1 from Skin and becomes 4.
    rig->Init({3, 4, 5});
    ExpectNear(root->transform()->position(), {3, 4, 5});
    EXPECT_FLOAT_EQ(rig->height, 4.f);  // preset 0, "Far"

    LogCapture log;
    // A repeated name brings a warning but is not refused. Lookup by name then gives the first
    // entry, so the height is 1 and not 2.
    rig->SetValueInfos({Preset("Twin", 1, 1, {}), Preset("Twin", 2, 2, {})});
    EXPECT_TRUE(log.Contains(LogType::Warning, "'Twin' is used twice"));
    rig->ChangeValue("Twin");
    EXPECT_FLOAT_EQ(rig->height, 1.f);
}

}  // namespace
}  // namespace tarnwick
