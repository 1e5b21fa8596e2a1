/*
 * Checks the arithmetic of a thrown flight, the catapult that uses it and the tower that breaks
 * into fragments. The solver tests compare the apex, time and start velocity with worked numbers
 * and then fly the arc to its end. The catapult tests count frames from Launch to the release
 * callback, with a frame length that makes those counts exact. The tower tests call SetupTower to
 * hide the broken parts and prepare fragments, then BreakTower to swap the fragments in, and look
 * at which objects are active.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "fight/tower/catapult.h"
#include "fight/tower/tower.h"

namespace {

using namespace engine;
using fight::Catapult;
using fight::Tower;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- The flight solver ----

struct FlightCase {
    Vector3 start, end;
    // The point passed at half the flight time: the middle of the line from start to end, raised
    // by 0.3 of its length. It needn't be the highest point. In the jump onto the seat the length
    // is 2.5, so it lies at 0.75 + 0.75 = 1.5, level with the end, and the flight is still rising
    // there.
    Vector3 apex;
    float time;
    Vector3 velocity;
};

class FlightSolverTest : public ::testing::TestWithParam<FlightCase> {};

TEST_P(FlightSolverTest, ArcThroughTheApexReachesTheEnd) {
    const FlightCase& c = GetParam();
    const Vector3 apex = Catapult::GetArcApex(c.start, c.end);
    ExpectNear(apex, c.apex, 1e-3f);
    // Starts at a value no flight can have, so a time that isn't written shows up.
    float time = -1;
    const Vector3 v = Catapult::GetStartVelocity(c.start, apex, c.end, -10, time);
    EXPECT_NEAR(time, c.time, 1e-3f);
    ExpectNear(v, c.velocity, 1e-3f);

    // Flown under g = -10: at the apex at half the time, at the end at the time.
    auto at = [&](float t) { return c.start + v * t + Vec3::up * (-5.f * t * t); };
    ExpectNear(at(time * 0.5f), apex, 1e-3f);
    ExpectNear(at(time), c.end, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedCases, FlightSolverTest,
    ::testing::Values(
        // The reference flight.
        FlightCase{{0, 0, 0}, {10, 0, 0}, {5, 3, 0}, 1.5492f, {6.455f, 7.746f, 0}},
        // The jump onto the seat.
        FlightCase{{6, 0, 0}, {8, 1.5f, 0}, {7, 1.5f, 0}, 0.7746f, {2.582f, 5.809f, 0}},
        // The throw at a part.
        FlightCase{{8, 3, 0}, {25, 2.5f, 0}, {16.5f, 7.852f, 0}, 2.0203f, {8.414f, 9.854f, 0}}));

TEST(FlightSolverTest, GeneralTimeMatchesTheReferenceCase) {
    // The flight starts at the origin here, so just the apex and the end are passed.
    EXPECT_NEAR(Catapult::GetMoveFromZeroTime({5, 3, 0}, {10, 0, 0}, -10), std::sqrt(2.4f), 1e-4f);
}

TEST(FlightSolverTest, ArcTimeSquaredIsAQuarterOfTheDistanceForRandomFlights) {
    RandomSource random(7);
    for (int i = 0; i < 200; ++i) {
        const Vector3 start(random.Range(-20.f, 20.f), random.Range(-5.f, 5.f), 0);
        const Vector3 end(random.Range(-20.f, 20.f), random.Range(-5.f, 5.f),
                          random.Range(-1.f, 1.f));
        float time = 0;
        Catapult::GetStartVelocity(start, Catapult::GetArcApex(start, end), end, -10, time);
        // In half the time T a body falls 5 (T / 2)^2, which must equal the 0.3 d by which the
        // apex is raised over the middle. So T^2 = 0.8 x 0.3 d = 0.24 d, whatever the direction;
        // for d 10 that is 2.4 and T is 1.549.
        EXPECT_NEAR(time * time, 0.24f * Magnitude(end - start), 1e-4f) << i;
    }
}

TEST(FlightSolverTest, TargetStraightAboveOrBelowGivesAFiniteFlight) {
    // One end is 4 above the start and one 4 below. With no distance along x, a formula that
    // divides by it would give infinity or NaN.
    for (Vector3 end : {Vector3(8, 7, 0), Vector3(8, -1, 0)}) {
        const Vector3 start(8, 3, 0);
        float time = 0;
        const Vector3 v =
            Catapult::GetStartVelocity(start, Catapult::GetArcApex(start, end), end, -10, time);
        ASSERT_TRUE(std::isfinite(time));
        EXPECT_NEAR(time * time, 0.24f * Magnitude(end - start), 1e-4f);
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_FLOAT_EQ(v.x, 0);
        // It comes back down onto the target.
        EXPECT_NEAR(start.y + v.y * time - 5.f * time * time, end.y, 1e-3f);
    }
}

TEST(FlightSolverTest, DegenerateFlightsTakeNoTimeInsteadOfNaN) {
    LogCapture log;
    // Through the origin's own x: the general form divides by zero.
    EXPECT_EQ(Catapult::GetMoveFromZeroTime({0, 3, 0}, {0, 5, 0}, -10), 0.f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "no flight"));
    // An end on the start: nothing to fly.
    float time = -1;
    const Vector3 v = Catapult::GetStartVelocity({1, 1, 0}, {1, 1, 0}, {1, 1, 0}, -10, time);
    EXPECT_EQ(time, 0.f);
    // The tolerance of 0 asks for exact zeros; a NaN would fail as well.
    ExpectNear(v, Vector3(0.f), 0);
}

// ---- The catapult's throw ----

class CatapultTest : public ::testing::Test {
protected:
    // 64 such steps add up to 1 s without rounding, so a phase of 1 s ends on exactly its 64th
    // frame and the frame counts below can be compared for equality.
    static constexpr float kDt = 1.f / 64.f;  // exact in binary

    void SetUp() override {
        GameObject* root = GameObject::Create("Catapult");
        catapult_ = root->AddComponent<Catapult>();
        GameObject* arm = GameObject::Create("Arm", root->transform());
        GameObject* seat = GameObject::Create("Seat", arm->transform());
        // Two units out from the arm's pivot, so the seat swings along an arc as the arm turns
        // about its X axis.
        seat->transform()->SetLocalPosition({0, 0, 2});
        catapult_->movePart = arm->transform();
        catapult_->bulletPoint = seat->transform();
        catapult_->initRotX = -10;
        catapult_->loadRotX = 20;
        catapult_->fireRotX = -100;
        passenger_ = GameObject::Create("Passenger")->transform();
        engine_.Step(kDt);
    }

    // True when the arm stands at `angle` about its local X: both axes it turns agree.
    bool ArmAt(float angle) const {
        // Compares turned axes and not the quaternions' numbers, since q and -q are the same
        // rotation. Two axes together fix the whole rotation.
        const Quaternion q = catapult_->movePart->localRotation();
        const Quaternion e = Euler(angle, 0, 0);
        for (Vector3 axis : {Vec3::forward, Vec3::up})
            if (Magnitude(q * axis - e * axis) > 1e-4f) return false;
        return true;
    }

    // Frames until the release, counting from the launch; -1 when it never comes.
    void LaunchAndCount(int maxFrames) {
        catapult_->Launch(passenger_, {20, 2, 0}, [this](Vector3 v, float t) {
            // Releases add up over calls and releaseFrame_ keeps its last value, so a test that
            // launches again and wants fresh numbers has to reset both first.
            ++releases_;
            releaseFrame_ = frame_;
            velocity_ = v;
            time_ = t;
        });
        // The loop counts in the member, so the callback can note the frame during which it was
        // called.
        for (frame_ = 1; frame_ <= maxFrames; ++frame_)
            engine_.Step(kDt);
    }

    Engine engine_;
    Catapult* catapult_ = nullptr;
    Transform* passenger_ = nullptr;
    int frame_ = 0;
    int releases_ = 0;
    int releaseFrame_ = -1;
    Vector3 velocity_{0, 0, 0};
    float time_ = 0;
};

TEST_F(CatapultTest, ResetPutsTheArmAtRest) {
    catapult_->movePart->SetLocalRotation(Euler(45, 0, 0));
    catapult_->ResetCatapult();
    EXPECT_TRUE(ArmAt(-10));
}

TEST_F(CatapultTest, LaunchSeatsThePassenger) {
    passenger_->SetPosition({-3, 0, 0});
    catapult_->Launch(passenger_, {20, 2, 0}, {});
    // Seating happens within Launch itself; no frame has run yet. The empty callback is accepted.
    EXPECT_EQ(passenger_->parent(), catapult_->bulletPoint.get());
    ExpectNear(passenger_->localPosition(), Vector3(0.f), 1e-6f);
}

TEST_F(CatapultTest, ReleasesOnceInTheFirstFramePastTheRatio) {
    // The swing ends at frame 128; the six frames after it would show a second release.
    LaunchAndCount(64 + 70);
    EXPECT_EQ(releases_, 1);
    // 64 load frames, then the 52nd throw frame: 51/64 < 0.8 < 52/64.
    EXPECT_EQ(releaseFrame_, 64 + 52);
    EXPECT_FALSE(catapult_->isThrowing());
    EXPECT_TRUE(ArmAt(-100));
    // The passenger must leave the seat, or the arm would keep carrying it along.
    EXPECT_EQ(passenger_->parent(), nullptr);
    // The flight goes from the seat to the target along the arc.
    EXPECT_TRUE(Approximately(catapult_->releaseEnd, Vector3(20, 2, 0)));
    // The flight starts from the place noted at the release, not from where the seat stands now
    // that the swing has run to its end.
    ExpectNear(catapult_->releaseApex,
               Catapult::GetArcApex(catapult_->releaseStart, catapult_->releaseEnd), 1e-5f);
    EXPECT_NEAR(time_ * time_, 0.24f * Magnitude(catapult_->releaseEnd - catapult_->releaseStart),
                1e-4f);
}

TEST_F(CatapultTest, ArmSwingsThroughTheLoadAndTheThrowAngles) {
    catapult_->Launch(passenger_, {20, 2, 0}, {});
    // Halfway from -10 to 20 is 5; halfway through the throw, from 20 to -100, is -40.
    engine_.Run(32, kDt);  // half the load, linear curve
    EXPECT_TRUE(ArmAt(5));
    engine_.Run(32, kDt);  // the load has ended
    EXPECT_TRUE(ArmAt(20));
    engine_.Run(32, kDt);  // half the throw
    EXPECT_TRUE(ArmAt(-40));
}

TEST_F(CatapultTest, RatioOfOneOrMoreStillReleasesAtTheEndOfTheSwing) {
    // The progress of the swing ends at 1 and so can't go past these ratios. The end of the swing
    // must release by itself, or the passenger would stay on the seat.
    for (float ratio : {1.f, 1.5f}) {
        catapult_->releaseRatio = ratio;
        releases_ = 0;
        releaseFrame_ = -1;
        LaunchAndCount(64 + 70);
        EXPECT_EQ(releases_, 1) << ratio;
        EXPECT_EQ(releaseFrame_, 64 + 64) << ratio;
        EXPECT_GT(time_, 0) << ratio;
    }
}

TEST_F(CatapultTest, ReleaseFrameMayBeTheLastOfTheSwing) {
    // Frame 63 of the throw stands at 63/64, just short of the ratio, and frame 64 at 1, past it.
    // The release and the end of the swing fall in one frame and must still give one release.
    catapult_->releaseRatio = 63.5f / 64.f;
    LaunchAndCount(64 + 70);
    EXPECT_EQ(releases_, 1);
    EXPECT_EQ(releaseFrame_, 64 + 64);
}

TEST_F(CatapultTest, NoLoadTimeGoesStraightToTheThrow) {
    catapult_->loadTime = 0;
    LaunchAndCount(70);
    // The load takes up no frame at all: the count is that of the throw alone, 52/64 being the
    // first step past 0.8.
    EXPECT_EQ(releaseFrame_, 52);
}

TEST_F(CatapultTest, NewLaunchReplacesARunningThrow) {
    // Adds 100 so that a call of the replaced callback can't be mistaken for the new one.
    catapult_->Launch(passenger_, {20, 2, 0}, [this](Vector3, float) { releases_ += 100; });
    // 64 load frames and 16 of the throw, a progress of 0.25, so the first launch is stopped
    // before its release.
    engine_.Run(80, kDt);
    LaunchAndCount(64 + 70);
    EXPECT_EQ(releases_, 1);
    // The full count again: the new launch starts from the load and doesn't go on from where the
    // arm was.
    EXPECT_EQ(releaseFrame_, 64 + 52);
}

// ---- The tower ----

class TowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(3);
        GameObject* root = GameObject::Create("Tower");
        tower_ = root->AddComponent<Tower>();
        tower_->fragmentInnerMateral = std::make_shared<Material>("Inside");
        for (int i = 0; i < 5; ++i) {
            GameObject* part = GameObject::Create("Part" + std::to_string(i), root->transform());
            // Unit boxes stacked without gaps, with centres at y 0.5 to 4.5; part i is centred at
            // i + 0.5.
            part->transform()->SetLocalPosition({0, 0.5f + i, 0});
            part->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Box({1, 1, 1}));
            part->AddComponent<MeshRenderer>()->SetSharedMaterial(
                std::make_shared<Material>("Part"));
            tower_->parts.emplace_back(part);
        }
        // Moved after the parts were attached, so they come along, and target points must be in
        // world space: x 24, not 0.
        root->transform()->SetPosition({24, 0, 0});
        tower_->crashEffect = Prefab("Crash", [](GameObject&) {});
        engine_.Step(0.02f);
    }

    bool Shown(int part) const { return tower_->parts[part]->activeSelf(); }

    Engine engine_;
    Tower* tower_ = nullptr;
};

TEST_F(TowerTest, SetupHidesTheBrokenPartsAndPreparesTheNextTwo) {
    tower_->SetupTower(3);
    EXPECT_EQ(tower_->currentPart, 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Shown(i), i >= 3) << i;
    ASSERT_EQ(tower_->preparedParts.size(), 2u);
    for (const auto& set : tower_->preparedParts) {
        ASSERT_TRUE(set.root);
        // The fragments are made ahead but kept inactive, so they don't show or collide while the
        // whole part still stands.
        EXPECT_FALSE(set.root->activeSelf());
        EXPECT_GE(set.fragments.size(), 2u);
        for (const auto& f : set.fragments)
            EXPECT_EQ(f->transform()->parent(), set.root->transform());
        EXPECT_EQ(set.fragments.front()->GetComponent<MeshRenderer>() != nullptr, true);
    }
    // A perfect throw aims at the centre of the part above the current one, a normal throw at the
    // current part.
    ExpectNear(tower_->GetTargetPoint(true), {24, 4.5f, 0}, 1e-4f);
    ExpectNear(tower_->GetTargetPoint(false), {24, 3.5f, 0}, 1e-4f);
}

TEST_F(TowerTest, PerfectBreakBurstsBothPartsAfterRaisingOnBreak) {
    tower_->SetupTower(3);
    int breaks = 0;
    bool rootsHiddenAtBreak = false;
    tower_->onBreak = [&] {
        ++breaks;
        // Read inside the callback to catch the order: listeners run while part 3 is still shown
        // and both fragment sets are hidden.
        rootsHiddenAtBreak = !tower_->preparedParts[0].root->activeSelf() &&
                             !tower_->preparedParts[1].root->activeSelf() && Shown(3);
    };
    tower_->BreakTower(true);
    EXPECT_EQ(breaks, 1);
    EXPECT_TRUE(rootsHiddenAtBreak);
    EXPECT_FALSE(Shown(3));
    EXPECT_FALSE(Shown(4));
    for (const auto& set : tower_->preparedParts) {
        EXPECT_TRUE(set.root->activeInHierarchy());
        for (const auto& f : set.fragments) {
            ASSERT_NE(f->GetComponent<Rigidbody>(), nullptr);
            ASSERT_NE(f->GetComponent<MeshCollider>(), nullptr);
            EXPECT_TRUE(f->GetComponent<MeshCollider>()->convex());
        }
    }
    EXPECT_EQ(tower_->crashEffects().size(), 2u);
    // Breaking doesn't move on to the next part; that number comes from SetupTower.
    EXPECT_EQ(tower_->currentPart, 3);
}

TEST_F(TowerTest, TopPartAloneIsPreparedAimedAtAndBroken) {
    tower_->SetupTower(4);
    // Nothing stands above part 4, so there is one set in place of two, and even a perfect throw
    // aims at the current part.
    ASSERT_EQ(tower_->preparedParts.size(), 1u);
    ExpectNear(tower_->GetTargetPoint(true), {24, 4.5f, 0}, 1e-4f);
    tower_->BreakTower(true);
    EXPECT_FALSE(Shown(4));
    EXPECT_TRUE(tower_->preparedParts[0].root->activeSelf());
    EXPECT_EQ(tower_->crashEffects().size(), 1u);
}

TEST_F(TowerTest, NormalBreakLeavesThePartAbove) {
    tower_->SetupTower(0);
    tower_->BreakTower(false);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    // The set for part 1 was prepared too, but it must stay hidden while that part still stands.
    EXPECT_FALSE(tower_->preparedParts[1].root->activeSelf());
}

TEST_F(TowerTest, SetupAgainRebuildsTheFragmentsAndClearsTheWreck) {
    tower_->SetupTower(1);
    tower_->BreakTower(true);
    // Copies of the references, since the setup below fills the lists anew. A Ref turns false once
    // its object is destroyed, which the checks use.
    const Ref<GameObject> oldRoot = tower_->preparedParts[0].root;
    const Ref<GameObject> oldEffect = tower_->crashEffects()[0];
    engine_.Step(0.02f);
    tower_->SetupTower(1);  // the same visit again
    // Destroyed objects may live on until the frame ends, so a step comes before the check.
    engine_.Step(0.02f);
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(oldEffect);
    EXPECT_TRUE(tower_->crashEffects().empty());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Shown(i), i >= 1) << i;
    ASSERT_EQ(tower_->preparedParts.size(), 2u);
    EXPECT_FALSE(tower_->preparedParts[0].root->activeSelf());
}

TEST_F(TowerTest, OutOfRangeBreakCountIsClampedWithAWarning) {
    LogCapture log;
    tower_->SetupTower(7);
    // The highest index of the five parts is 4, so 7 becomes 4 and -2 becomes 0, where no part is
    // hidden.
    EXPECT_EQ(tower_->currentPart, 4);
    EXPECT_TRUE(log.Contains(LogType::Warning, "out of range"));
    tower_->SetupTower(-2);
    EXPECT_EQ(tower_->currentPart, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Shown(i));
}

}  // namespace
