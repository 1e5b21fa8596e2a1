// The stick figure in the window, side on as the fight shows it: its rest pose, then a pose
// recorded from a fighting stance and applied again. Pixels are checked where the rig puts the
// head and both feet (dark body on a light background) and where nothing of it should be.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/fighter/stick_figure.h"
#include "engine/animation/animator.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture2d.h"
#include "fight/fighter/posable_actor.h"
#include "fight/posing/pose_editor.h"
#include "tests/engine/desktop_backend/fighter_studio.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace {

using namespace engine;
using fixture::Picture;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kStep = 1.f / 60.f;
constexpr Color kBackground{0.86f, 0.89f, 0.93f, 1};

class Fighter : public fight::PosableActor {};

class RigWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fixture::OpenOffscreen(backend_, kWidth, kHeight))
            GTEST_SKIP() << fixture::kNoContext;
        camera_ = fixture::BuildFighterStudio(kBackground);

        figure_ = content::StickFigureBuilder::Build("Player");
        figure_.root->transform()->SetLocalEulerAngles({0, 90, 0});  // facing +x
        fighter_ = figure_.root->AddComponent<Fighter>();
        figure_.animator->SetEnabled(false);
        content::StickFigureBuilder::ConfigureControls(*fighter_, figure_);
        for (fight::ActorControlSet* c : fighter_->controls())
            c->Init(fighter_);
    }

    Picture Screenshot(const std::string& name) {
        return fixture::SaveAndReadScreenshot(backend_, name);
    }

    // The picture's colour where a world point lands on the screen.
    Color At(const Picture& p, Vector3 world, int half = 2) const {
        const Vector3 s = camera_->WorldToScreenPoint(world);
        return p.Mean(static_cast<int>(s.x), static_cast<int>(s.y), half);
    }
    static bool Dark(Color c) { return c.r + c.g + c.b < 0.9f; }

    // Head, both feet and the hands are drawn; around the figure is background.
    void ExpectFigure(const Picture& p, const char* what) {
        SCOPED_TRACE(what);
        for (const char* bone : {"Head_M", "Ankle_L", "Ankle_R", "Wrist_L", "Wrist_R", "Neck_M"})
            EXPECT_TRUE(Dark(At(p, figure_.Bone(bone)->position())))
                << bone << ": " << At(p, figure_.Bone(bone)->position());
        const Vector3 head = figure_.Bone("Head_M")->position();
        for (Vector3 off : {Vector3(0, 0.3f, 0), Vector3(0.5f, 0.1f, 0), Vector3(-0.5f, 0.1f, 0)})
            EXPECT_LT(Picture::Distance(At(p, head + off), kBackground), 0.05f)
                << "beside the head " << off.x << "," << off.y;
        // A figure of thin limbs: most of the window is background.
        EXPECT_GT(p.FractionNear(0, 0, kWidth, kHeight, kBackground, 0.05f), 0.85f);
    }

    Engine engine_;
    desktop::DesktopBackend backend_{engine_};
    Camera* camera_ = nullptr;
    content::StickFigure figure_;
    Fighter* fighter_ = nullptr;
};

TEST_F(RigWindowTest, TheRigDrawsAsAStickFigureAtRestAndInARecordedPose) {
    backend_.RunFrame(kStep);
    Picture rest = Screenshot("rig_rest.png");
    ASSERT_EQ(rest.width, kWidth);
    ExpectFigure(rest, "rest");
    // At rest the head is near the top of the figure, the feet on the floor line.
    EXPECT_NEAR(figure_.Bone("Head_M")->position().y, 1.58f, 1e-4f);
    EXPECT_NEAR(figure_.Bone("Ankle_L")->position().y, 0.158f, 0.01f);

    // A fighting stance: lunge forward, the right hand raised ahead, the head forward.
    fight::PoseEditor* rest_pose = figure_.poseEditor.get();
    rest_pose->RecordPose(fighter_);
    Transform* targets = figure_.targets.get();
    auto move = [&](int i, Vector3 local) { targets->GetChild(i)->SetLocalPosition(local); };
    figure_.Bone("Root_M")->SetLocalPosition({0, 0.85f, 0.05f});
    move(0, {0, 1.28f, 0.15f});
    move(1, {-0.14f, 0.95f, -0.25f});
    move(2, {0.14f, 1.55f, 0.45f});
    move(5, {-0.1f, 0.15f, 0.45f});
    move(6, {0.1f, 0.15f, -0.4f});
    auto* stance = GameObject::Create("Stance")->AddComponent<fight::PoseEditor>();
    stance->RecordPose(fighter_);
    rest_pose->ApplyPose(fighter_, false, 0);  // back to rest, then the recorded stance
    backend_.RunFrame(kStep);
    stance->ApplyPose(fighter_, false, 0);
    backend_.RunFrame(kStep);
    backend_.RunFrame(kStep);

    // The effectors sit on the pose's targets.
    EXPECT_LT(Distance(figure_.Bone("Ankle_L")->position(), targets->GetChild(5)->position()),
              1e-3f);
    EXPECT_LT(Distance(figure_.Bone("Wrist_R")->position(), targets->GetChild(2)->position()),
              1e-3f);
    Picture posed = Screenshot("rig_posed.png");
    ExpectFigure(posed, "posed");
    // The feet are far apart now: the floor between them is background.
    const Vector3 mid =
        (figure_.Bone("Ankle_L")->position() + figure_.Bone("Ankle_R")->position()) * 0.5f;
    EXPECT_LT(Picture::Distance(At(posed, mid), kBackground), 0.05f);
}

TEST_F(RigWindowTest, AnimatedStatesDrawTheFigureWhereTheClipsPutIt) {
    // Fighting: the solvers are off and the clips alone move the bones.
    for (fight::ActorControlSet* c : fighter_->controls())
        c->SetIkEnabled(false);
    figure_.animator->SetEnabled(true);
    for (const char* state : {"Run", "Jump", "Sitdown", "Death"}) {
        SCOPED_TRACE(state);
        figure_.animator->SetTrigger(state);
        for (int i = 0; i < 40; ++i)
            backend_.RunFrame(kStep);
        const Picture p = Screenshot(std::string("rig_") + state + ".png");
        for (const char* bone : {"Head_M", "Ankle_L", "Ankle_R"})
            EXPECT_TRUE(Dark(At(p, figure_.Bone(bone)->position())))
                << bone << ": " << At(p, figure_.Bone(bone)->position());
        EXPECT_GT(p.FractionNear(0, 0, kWidth, kHeight, kBackground, 0.05f), 0.85f);
    }
}

}  // namespace
