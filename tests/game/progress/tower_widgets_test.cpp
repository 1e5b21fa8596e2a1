/*
 * Runs the fire gauge, the tower view and the tower progress bar as components on live game
 * objects, then checks which children are active and where the moving parts stand. Fixtures build
 * the small object trees by hand and wire the public fields, as no scene is loaded. Time passes
 * only through the engine's Run, in fixed frames, so a delay or a needle angle can be worked out
 * from a frame count. The last tests go through the saved preferences as well: they store a tower
 * and its broken count, advance one step, and compare the stored result with the marks on the bar.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/app/player_prefs.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "fight/data/player_prefs_manager.h"
#include "game/progress/tower_content.h"
#include "game/progress/tower_progress.h"
#include "game/progress/tower_progress_bar.h"
#include "game/screens/fire_guage.h"

namespace {

using namespace engine;
using game::FireGuage;
using game::TowerContent;
using game::TowerProgressBar;

// A power of two, so frame times add up without rounding: 64 frames are exactly one second.
constexpr float kDt = 1.f / 64.f;

GameObject* Child(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent->transform());
}

// ---- Fire gauge ----

class FireGuageTest : public ::testing::Test {
protected:
    // The root stays inactive until every field is wired, so the component first becomes active
    // with its needle, button and marks in place.
    void SetUp() override {
        GameObject* root = GameObject::Create("FireGuage");
        root->SetActive(false);
        gauge_ = root->AddComponent<FireGuage>();
        gauge_->rotatePart = Child("Needle", root)->transform();
        gauge_->fireButton = Child("Fire", root)->AddComponent<Button>();
        gauge_->perfect = Child("Perfect", root);
        gauge_->cool = Child("Cool", root);
        gauge_->notbad = Child("NotBad", root);
        gauge_->mistake = Child("Mistake", root);
        gauge_->perfectEffect = Child("PerfectEffect", root);
        // Keeps the grade of each shot and the frame of the latest one; the tests count the shots
        // and measure the delay from these.
        gauge_->onFire = [this](bool perfect) {
            fires_.push_back(perfect);
            firedAt_ = engine_.time().frameCount;
        };
        root->SetActive(true);
        gauge_->InitFireGauge();
    }

    // Stops the needle at `angle` as if it had swung there.
    void PressAt(float angle) {
        // No frame runs between placing the needle and firing, so the swing cannot move it off the
        // angle under test.
        gauge_->rotatePart->SetLocalEulerAngles({0, 0, angle});
        gauge_->Fire();
    }
    // Folds angles above 180 to negative ones, so the left end reads as -38 even when the
    // transform reports 322.
    float NeedleZ() const {
        float z = gauge_->rotatePart->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    // The names come in this fixed order, which expected lists must follow: "Perfect" before
    // "PerfectEffect". Only each mark's own flag counts, so the result is the same when the whole
    // gauge is hidden.
    std::vector<std::string> ShownMarks() const {
        std::vector<std::string> out;
        for (const auto* m : {&gauge_->perfect, &gauge_->cool, &gauge_->notbad, &gauge_->mistake,
                              &gauge_->perfectEffect})
            if ((*m)->activeSelf()) out.push_back((*m)->name());
        return out;
    }

    // Googletest builds a new fixture for each test, so every test starts with its own engine and
    // frame count.
    Engine engine_;
    FireGuage* gauge_ = nullptr;
    std::vector<bool> fires_;
    int firedAt_ = -1;
};

TEST_F(FireGuageTest, InitPutsTheNeedleAtTheLeftWithTheMarksHidden) {
    PressAt(0);
    // 80 frames are 1.25 seconds, enough for the perfect shot to fire and the gauge to hide. The
    // second InitFireGauge then has a used gauge to reset.
    engine_.Run(80, kDt);
    gauge_->gameObject()->SetActive(true);
    gauge_->InitFireGauge();
    EXPECT_NEAR(NeedleZ(), -38, 1e-4f);
    EXPECT_TRUE(ShownMarks().empty());
    EXPECT_FALSE(gauge_->IsPerfect());
    EXPECT_FALSE(gauge_->isStopped());
}

TEST_F(FireGuageTest, GradesByTheNeedleAngle) {
    struct Case {
        float angle;
        std::vector<std::string> marks;
        bool perfect;
    };
    // Grades go by the distance from zero, and a limit belongs to the worse grade: below 7 is
    // perfect, below 20 cool, below 32 not bad, and from 32 on a mistake.
    const std::vector<Case> cases = {
        {6.9f, {"Perfect", "PerfectEffect"}, true},
        {-6.9f, {"Perfect", "PerfectEffect"}, true},
        {7, {"Cool"}, false},
        {19.9f, {"Cool"}, false},
        {20, {"NotBad"}, false},
        {31.9f, {"NotBad"}, false},
        {32, {"Mistake"}, false},
        {35, {"Mistake"}, false},
        {-35, {"Mistake"}, false},
    };
    for (const Case& c : cases) {
        gauge_->gameObject()->SetActive(true);
        gauge_->InitFireGauge();
        fires_.clear();
        PressAt(c.angle);
        EXPECT_EQ(ShownMarks(), c.marks) << c.angle;
        EXPECT_EQ(gauge_->IsPerfect(), c.perfect) << c.angle;
        // 70 frames pass the one-second delay, so the shot arrives within its own case. The gauge
        // hides afterwards, which is why each case begins by activating it again.
        engine_.Run(70, kDt);
        ASSERT_EQ(fires_.size(), 1u) << c.angle;
        EXPECT_EQ(fires_[0], c.perfect) << c.angle;
    }
}

TEST_F(FireGuageTest, FiresOnceASecondAfterThePressAndHides) {
    const int pressed = engine_.time().frameCount;
    gauge_->fireButton->onClick.Invoke();  // the button press
    EXPECT_TRUE(gauge_->isStopped());
    const float stoppedAt = NeedleZ();
    engine_.Run(32, kDt);
    gauge_->Fire();  // a second press before it hides
    gauge_->fireButton->onClick.Invoke();
    EXPECT_NEAR(NeedleZ(), stoppedAt, 1e-5f);  // the needle stays put
    // 72 frames have now run since the first press. Had the later presses restarted the delay, it
    // would end at frame 96 and no shot would be recorded here.
    engine_.Run(40, kDt);
    ASSERT_EQ(fires_.size(), 1u);
    // The tolerance of one and a half frames accepts a shot 63 to 65 frames after the press.
    EXPECT_NEAR((firedAt_ - pressed) * kDt, 1.f, 1.5f * kDt);
    EXPECT_FALSE(gauge_->gameObject()->activeSelf());
}

TEST_F(FireGuageTest, NeedleSwingsForthAndBackOnGameTime) {
    engine_.Run(32, kDt);
    // One swing covers 76 degrees, from -38 to 38, in one second. That is 1.1875 degrees a frame,
    // so the tolerance allows the needle to be one frame early or late.
    EXPECT_NEAR(NeedleZ(), 0, 76.f * kDt + 1e-3f);
    engine_.Run(32, kDt);
    EXPECT_NEAR(NeedleZ(), 38, 76.f * kDt + 1e-3f);
    engine_.Run(32, kDt);  // on its way back
    EXPECT_NEAR(NeedleZ(), 0, 76.f * kDt + 1e-3f);
    engine_.Run(32, kDt);
    EXPECT_NEAR(NeedleZ(), -38, 76.f * kDt + 1e-3f);
    // Many swings later it still moves (no end where it sticks).
    engine_.Run(64 * 7 + 32, kDt);
    // Seven and a half swings on, the needle is near the middle. Four frames there move it about
    // 4.75 degrees, with no turn at an end to cancel the movement.
    const float a = NeedleZ();
    engine_.Run(4, kDt);
    EXPECT_GT(std::abs(NeedleZ() - a), 1.f);
    // Half the speed at time scale 0.5.
    engine_.time().timeScale = 0.5f;
    gauge_->InitFireGauge();
    // 64 frames at half speed are half a second of game time, so the needle gets only from the
    // left end to the middle.
    engine_.Run(64, kDt);
    EXPECT_NEAR(NeedleZ(), 0, 76.f * kDt + 1e-3f);
}

TEST_F(FireGuageTest, ZeroSwingTimeFlipsEveryFrameWithoutDividing) {
    gauge_->time = 0;
    gauge_->InitFireGauge();
    engine_.Run(3, kDt);
    const float z = NeedleZ();
    // Either end is accepted, since only the flipping matters. A NaN from a division by zero would
    // fail the comparison.
    EXPECT_TRUE(std::abs(std::abs(z) - 38) < 1e-3f) << z;
}

TEST_F(FireGuageTest, ClearPerfectForgetsAnEarlierPerfectShot) {
    PressAt(0);
    EXPECT_TRUE(gauge_->IsPerfect());
    gauge_->ClearPerfect();
    EXPECT_FALSE(gauge_->IsPerfect());
}

// ---- Tower content ----

class TowerContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* root = GameObject::Create("TowerContent");
        content_ = root->AddComponent<TowerContent>();
        for (int t = 0; t < 3; ++t) {
            game::TowerContentItem item;
            item.Root = Child("Tower" + std::to_string(t), root);
            for (int p = 0; p < 5; ++p)
                item.Parts.emplace_back(Child("Part", item.Root.get()));
            content_->items.push_back(item);
        }
        // Left inactive so that ShowTower itself has to activate the root.
        root->SetActive(false);
    }
    Engine engine_;
    TowerContent* content_ = nullptr;
};

TEST_F(TowerContentTest, ShowsOnlyTheTowerWithItsBrokenParts) {
    content_->ShowTower(1, 2);
    EXPECT_TRUE(content_->gameObject()->activeSelf());
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(content_->items[t].Root->activeSelf(), t == 1);
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(content_->items[1].Parts[p]->activeSelf(), p < 2) << p;
    // The second call on the same tower proves that parts shown earlier are hidden again.
    content_->ShowTower(1, 0);
    for (int p = 0; p < 5; ++p)
        EXPECT_FALSE(content_->items[1].Parts[p]->activeSelf());
}

TEST_F(TowerContentTest, IndexBeyondTheItemsIsAWarningNotACrash) {
    LogCapture log;
    content_->ShowTower(5, 2);
    content_->ShowTower(-1, 2);
    // One warning for each call, for an index past the end and for a negative one; no tower may
    // stay shown.
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    for (auto& item : content_->items)
        EXPECT_FALSE(item.Root->activeSelf());
}

// ---- Tower progress bar ----

class TowerProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* root = GameObject::Create("TowerProgressBar");
        root->SetActive(false);
        bar_ = root->AddComponent<TowerProgressBar>();
        for (int i = 0; i < 5; ++i) {
            bar_->checks.emplace_back(Child("Check" + std::to_string(i), root));
            bar_->nows.emplace_back(Child("Now" + std::to_string(i), root));
        }
        GameObject* chest = GameObject::CreateWith<RectTransform>("Chest", root->transform());
        auto* rect = static_cast<RectTransform*>(chest->transform());
        // Set before the root is activated, because the chest's home is expected to hold this
        // position before any ShowProgress call.
        rect->SetAnchoredPosition({120, -40});
        bar_->chest = rect;
        bar_->chestClose = Child("Close", chest);
        bar_->chestOpen = Child("Open", chest);
        root->SetActive(true);
    }
    // Draws the bar as text, checks before the line and current marks after it: "ccc..|...nn"
    // means slots 0 to 2 were broken before and 3 and 4 are new.
    std::string Marks() const {
        std::string s;
        for (int i = 0; i < 5; ++i)
            s += bar_->checks[i]->activeSelf() ? 'c' : '.';
        s += '|';
        for (int i = 0; i < 5; ++i)
            s += bar_->nows[i]->activeSelf() ? 'n' : '.';
        return s;
    }
    Engine engine_;
    TowerProgressBar* bar_ = nullptr;
};

TEST_F(TowerProgressBarTest, MarksTheBrokenBeforeAndTheBrokenNow) {
    struct Case {
        int before;
        bool perfect;
        const char* marks;
    };
    // A perfect shot marks two slots, a plain one marks one. With four already broken only the
    // last slot is left, so the second mark is dropped.
    for (const Case& c :
         {Case{3, true, "ccc..|...nn"}, Case{4, true, "cccc.|....n"}, Case{0, false, ".....|n...."},
          Case{2, false, "cc...|..n.."}, Case{0, true, ".....|nn..."}}) {
        bar_->ShowProgress(c.before, c.perfect);
        EXPECT_EQ(Marks(), c.marks) << c.before;
    }
}

TEST_F(TowerProgressBarTest, ChestGoesHomeClosedAndOpens) {
    EXPECT_EQ(bar_->chestHome, Vector2(120, -40));
    // Moves, enlarges and opens the chest first, so that ShowProgress has a position, a scale and
    // a lid to put back.
    bar_->Chest()->SetAnchoredPosition({0, 0});
    bar_->Chest()->SetLocalScale({4, 4, 4});
    bar_->OpenChest();
    bar_->ShowProgress(1, false);
    EXPECT_EQ(bar_->Chest()->anchoredPosition(), Vector2(120, -40));
    EXPECT_EQ(bar_->Chest()->localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(bar_->chestClose->activeSelf());
    EXPECT_FALSE(bar_->chestOpen->activeSelf());
    bar_->OpenChest();
    EXPECT_FALSE(bar_->chestClose->activeSelf());
    EXPECT_TRUE(bar_->chestOpen->activeSelf());
}

// ---- The progress step of the result screen ----

TEST_F(TowerProgressBarTest, StepMovesTheSavedCountOnAndFinishesATower) {
    using P = game::PlayerPrefsManager;
    // The count is static and outlives the fixture, so a test that depends on it sets its own
    // value.
    P::towerCount = 3;
    struct Case {
        int tower, before;
        bool perfect;
        int towerAfter, breakAfter;
        bool completed;
        const char* marks;
    };
    // The fifth part finishes a tower and the count restarts at 0 with no carry: 4 plus a perfect
    // 2 still gives 0. After tower 2, the last of three, the saved tower goes back to 0.
    for (const Case& c :
         {Case{0, 0, false, 0, 1, false, ".....|n...."},
          Case{1, 3, true, 2, 0, true, "ccc..|...nn"}, Case{2, 4, true, 0, 0, true, "cccc.|....n"},
          Case{2, 4, false, 0, 0, true, "cccc.|....n"},
          Case{1, 2, true, 1, 4, false, "cc...|..nn."}}) {
        P::SetTowerNum(c.tower);
        P::SetTowerBreakNum(c.before);
        const game::TowerProgressStep step = game::TowerProgress::Advance(c.perfect, bar_, nullptr);
        EXPECT_EQ(step.completed, c.completed) << c.tower << c.before;
        // The step reports the count from before the shot, which the bar also draws from, while
        // the preferences already hold the new one.
        EXPECT_EQ(step.brokenBefore, c.before);
        EXPECT_EQ(P::GetTowerNum(), c.towerAfter) << c.tower << c.before;
        EXPECT_EQ(P::GetTowerBreakNum(), c.breakAfter) << c.tower << c.before;
        EXPECT_EQ(Marks(), c.marks);
    }
}

// Before the tower count is known the saved tower is kept as it is; at the int limit a finished
// tower leaves it there instead of wrapping it negative.
TEST_F(TowerProgressBarTest, AFinishedTowerAtTheIntLimitWithNoTowerCountStaysAtTheLimit) {
    using P = game::PlayerPrefsManager;
    P::towerCount = 0;
    engine::PlayerPrefs::SetInt(P::kTowerNum, INT_MAX);
    // Four broken parts plus one plain shot make five, so this step finishes the tower and has to
    // deal with the number after INT_MAX.
    P::SetTowerBreakNum(4);
    const game::TowerProgressStep step = game::TowerProgress::Advance(false, bar_, nullptr);
    EXPECT_TRUE(step.completed);
    EXPECT_EQ(step.tower, INT_MAX);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(P::kTowerNum), INT_MAX);
    EXPECT_EQ(P::GetTowerBreakNum(), 0);
}

}  // namespace
