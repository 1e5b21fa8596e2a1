// The player poses the fighter in the window: the mouse (touch 0) presses the right hand's
// handle, drags it up and forward through SDL events and lets go; the arm follows the handle.
// Pixels are checked where the hand went (dark arm, the orange handle over it) and where it was
// before (background again).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/fighter/fighter_builder.h"
#include "content/fighter/handle_set_builder.h"
#include "content/scene/library_root.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture2d.h"
#include "fight/fighter/actor.h"
#include "fight/posing/actor_handle_ui.h"
#include "fight/posing/actor_handle_ui_set.h"
#include "library/screens/logo_screen.h"
#include "library/ui/common_ui.h"
#include "platform/device/device_services.h"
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

class PoseWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fixture::OpenOffscreen(backend_, kWidth, kHeight))
            GTEST_SKIP() << fixture::kNoContext;
        platform::Device::services().localeCountry = "US";
        ASSERT_TRUE(content::BuildLibraryRoot());
        tarnwick::CommonUI::Instance()->logoScreen->gameObject()->SetActive(false);
        camera_ = fixture::BuildFighterStudio(kBackground);

        fighter_ = content::FighterBuilder::Build("Player");
        actor_ = fighter_.actor.get();
        actor_->ResetActor(game::WeaponType::Dagger, game::WeaponType::Dagger, -1);
        GameObject* canvas = content::HandleSetBuilder::BuildCanvas();
        set_ = content::HandleSetBuilder::Build(canvas->transform());
        set_->Setup(actor_);
        for (int i = 0; i < 3; ++i)
            backend_.RunFrame(kStep);
    }

    // A world point in window coordinates (SDL counts from the top left).
    SDL_Point WindowPoint(Vector3 world) const {
        const Vector3 s = camera_->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
    }
    static void Push(Uint32 type, SDL_Point p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x;
            e.motion.y = p.y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = p.x;
            e.button.y = p.y;
            e.button.clicks = 1;
        }
        SDL_PushEvent(&e);
    }

    Picture Screenshot(const std::string& name) {
        return fixture::SaveAndReadScreenshot(backend_, name);
    }
    Color At(const Picture& p, Vector3 world, int half = 2) const {
        const Vector3 s = camera_->WorldToScreenPoint(world);
        return p.Mean(static_cast<int>(s.x), static_cast<int>(s.y), half);
    }
    // The handle's ring, a little off its centre dot.
    Color Ring(const Picture& p, Vector3 world) const {
        const Vector3 s = camera_->WorldToScreenPoint(world);
        return p.Mean(static_cast<int>(s.x) + 13, static_cast<int>(s.y), 1);
    }
    static bool Dark(Color c) { return c.r + c.g + c.b < 0.9f; }
    static bool Orange(Color c) { return c.r > 0.6f && c.b < 0.35f && c.r > c.g + 0.15f; }

    Engine engine_;
    desktop::DesktopBackend backend_{engine_};
    Camera* camera_ = nullptr;
    content::Fighter fighter_;
    fight::Actor* actor_ = nullptr;
    fight::ActorHandleUISet* set_ = nullptr;
};

TEST_F(PoseWindowTest, DraggingTheHandHandleWithTheMousePosesTheArm) {
    fight::ActorControlSet& hand = actor_->handRightControl;
    Transform* wrist = hand.Part.get();
    const Vector3 before = wrist->position();
    Picture rest = Screenshot("pose_rest.png");
    EXPECT_TRUE(Orange(Ring(rest, before))) << Ring(rest, before);

    // Up and forward, within the arm's reach: the hand raised ahead of the shoulder.
    const Vector3 shoulder = hand.Center->position();
    const Vector3 goal = shoulder + Vector3(0.38f, 0.3f, 0);
    const SDL_Point from = WindowPoint(hand.Handle->position());
    const SDL_Point to = WindowPoint({goal.x, goal.y, hand.Handle->position().z});
    Push(SDL_MOUSEMOTION, from);
    backend_.RunFrame(kStep);
    Push(SDL_MOUSEBUTTONDOWN, from);
    backend_.RunFrame(kStep);
    EXPECT_TRUE(set_->handRightHandle->IsDragging());
    constexpr int kMoves = 24;
    for (int i = 1; i <= kMoves; ++i) {
        const float t = static_cast<float>(i) / kMoves;
        Push(SDL_MOUSEMOTION, {from.x + static_cast<int>((to.x - from.x) * t),
                               from.y + static_cast<int>((to.y - from.y) * t)});
        backend_.RunFrame(kStep);
    }
    for (int i = 0; i < 3; ++i)
        backend_.RunFrame(kStep);
    Push(SDL_MOUSEBUTTONUP, to);
    for (int i = 0; i < 3; ++i)
        backend_.RunFrame(kStep);
    EXPECT_FALSE(set_->handRightHandle->IsDragging());

    // The handle went where the mouse took it, within a pixel or two, and the hand with it.
    const float pixel = 2.2f / kHeight;
    EXPECT_LT(Distance(Vector3(hand.Handle->position().x, hand.Handle->position().y, 0),
                       Vector3(goal.x, goal.y, 0)),
              3 * pixel);
    EXPECT_LT(Distance(wrist->position(), hand.Handle->position()), 1e-3f);

    Picture posed = Screenshot("pose_dragged.png");
    EXPECT_TRUE(Orange(Ring(posed, wrist->position()))) << Ring(posed, wrist->position());
    // The forearm leads up to the hand; where the hand hung is empty now.
    Transform* elbow = wrist->parent();
    const Vector3 forearm = (elbow->position() + wrist->position()) * 0.5f;
    EXPECT_TRUE(Dark(At(posed, forearm, 1))) << At(posed, forearm, 1);
    EXPECT_LT(Picture::Distance(At(posed, before), kBackground), 0.08f) << At(posed, before);

    // Without the handles drawn the hand itself shows where the handle is.
    set_->SetVisible(false);
    backend_.RunFrame(kStep);
    Picture bare = Screenshot("pose_dragged_bare.png");
    EXPECT_TRUE(Dark(At(bare, wrist->position()))) << At(bare, wrist->position());
}

}  // namespace
