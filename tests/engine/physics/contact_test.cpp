// Falling, contacts, triggers, filtering and what reports.

#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsTest;

// The ball's lowest point starts 5.5 - 0.5 = 5 m above the ground, which makes the fall last
// sqrt(2 * 5 / 10) = 1 s, or about 100 steps.
TEST_F(ContactTest, DroppedBodyLandsWhenFreeFallSaysItShould) {
    Ground();
    GameObject* ball = Ball({0, 5.5f, 0});
    auto* rec = ball->AddComponent<Recorder>();
    // Free fall over 5 m at g = 10: t = 1 s.
    int landedAt = -1;
    // Stops at the first step that reports an enter. If none comes in 200 steps, landedAt stays -1
    // and the assertion below ends the test before enters[0] is read.
    for (int i = 1; i <= 200 && landedAt < 0; ++i) {
        Step();
        if (!rec->enters.empty()) landedAt = i;
    }
    ASSERT_GT(landedAt, 0);
    EXPECT_NEAR(landedAt * kDt, 1.0f, 0.03f);
    EXPECT_EQ(rec->enters[0].gameObject->name(), "Ground");
    // It hit at about 10 m/s, seen from the ball the ground comes up at it.
    EXPECT_NEAR(rec->enters[0].relativeVelocity.y, 10.f, 0.3f);
    ASSERT_GE(rec->enters[0].contactCount(), 1);
    // The ball's own report has the normal pointing up, from the ground towards the ball.
    EXPECT_NEAR(rec->enters[0].GetContact(0).normal.y, 1.f, 1e-3f);
    Step(100);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, FreeFallMatchesTheFormulaBeforeLanding) {
    // The formula below has g = 10 written into it, so gravity is set here and not left to the
    // fixture.
    Physics::SetGravity({0, -10, 0});
    GameObject* ball = Ball({0, 100, 0});
    Step(50);
    // Semi-implicit Euler: y = h - g dt^2 n (n + 1) / 2.
    float n = 50;
    // With 50 steps of 0.01 s the drop is 10 * 0.0001 * 50 * 51 / 2 = 1.275 m. The continuous
    // formula gives 1.25 m, which the tolerance of 1e-3 would reject, so this pins down the
    // integration scheme as well.
    EXPECT_NEAR(ball->transform()->position().y, 100 - 10 * kDt * kDt * n * (n + 1) / 2, 1e-3f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -5.f, 1e-3f);
}

TEST_F(ContactTest, ContactPairEntersOnceAndExitsOnce) {
    GameObject* ground = Ground();
    GameObject* ball = Ball({0, 1.0f, 0});
    auto* onBall = ball->AddComponent<Recorder>();
    auto* onGround = ground->AddComponent<Recorder>();
    Step(200);  // lands and rests
    EXPECT_EQ(onBall->enters.size(), 1u);
    EXPECT_EQ(onGround->enters.size(), 1u);
    EXPECT_EQ(onGround->enters[0].collider, ball->GetComponent<Collider>());
    EXPECT_EQ(onGround->enters[0].rigidbody, ball->GetComponent<Rigidbody>());
    // The same contact seen from the ground: collider and rigidbody name the ball, and the normal
    // is turned round.
    EXPECT_NEAR(onGround->enters[0].GetContact(0).normal.y, -1.f, 1e-3f);
    EXPECT_TRUE(onBall->exits.empty());
    // Moving the ball away ends the contact. Five steps drop it only about 1.5 cm from there, so
    // it cannot land again and add a second enter to the log.
    ball->transform()->SetPosition({0, 3, 0});
    Step(5);
    EXPECT_EQ(onBall->exits.size(), 1u);
    EXPECT_EQ(onGround->exits.size(), 1u);
    EXPECT_EQ(onBall->log, (std::vector<std::string>{"enter Ground", "exit Ground"}));
}

TEST_F(ContactTest, CallbacksReachTheBodyObjectForChildColliders) {
    Ground();
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 2, 0});
    // The only Rigidbody is on the parent. Foot has just a collider, which therefore counts as
    // part of this body.
    body->AddComponent<Rigidbody>();
    GameObject* foot = GameObject::Create("Foot", body->transform());
    foot->transform()->SetLocalPosition({0, -0.5f, 0});
    foot->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* onBody = body->AddComponent<Recorder>();
    auto* onFoot = foot->AddComponent<Recorder>();
    Step(150);
    ASSERT_EQ(onBody->enters.size(), 1u);
    ASSERT_EQ(onFoot->enters.size(), 1u);
    // Both objects hear the contact, and thisCollider tells the listener on the body which of its
    // parts touched.
    EXPECT_EQ(onBody->enters[0].thisCollider, foot->GetComponent<Collider>());
}

TEST_F(ContactTest, TriggerReportsToTheEnteringBodyAndDoesNotPush) {
    GameObject* area = Box({0, 2, 0}, {4, 1, 4}, false, "Area");
    area->GetComponent<Collider>()->SetIsTrigger(true);
    auto* onArea = area->AddComponent<Recorder>();
    GameObject* ball = Ball({0, 4, 0}, 0.25f);
    auto* onBall = ball->AddComponent<Recorder>();
    Step(100);  // falls through the area (y 1.5 to 2.5)
    // One second of free fall takes the ball about 5 m down, from 4 to about -1. Had the area held
    // it up, it would still be above 2.
    EXPECT_LT(ball->transform()->position().y, 1.0f);
    ASSERT_EQ(onBall->triggerEnters.size(), 1u);
    EXPECT_EQ(onBall->triggerEnters[0], area->GetComponent<Collider>());
    EXPECT_EQ(onBall->triggerExits.size(), 1u);
    ASSERT_EQ(onArea->triggerEnters.size(), 1u);
    EXPECT_EQ(onArea->triggerEnters[0], ball->GetComponent<Collider>());
    // A trigger pair is reported through the trigger callbacks alone, never as a collision.
    EXPECT_TRUE(onBall->enters.empty());
    // A trigger still has bounds: a width of 4 centred on x = 0 starts at -2.
    EXPECT_NEAR(area->GetComponent<Collider>()->bounds().min().x, -2.f, 1e-5f);
}

// None is the control case: the ball must rest there, which shows that the fall in the other two
// comes from the filter.
enum class Filter { None, Layers, Pair };
struct FilterCase {
    const char* name;
    Filter filter;
    // Stands for two expectations, since a filtered pair neither holds the ball up nor reports an
    // enter.
    bool fallsThrough;
};
class FilterTest : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTest, LayerMatrixAndPairIgnoresFilter) {
    GameObject* ground = Ground();
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    GameObject* ball = Ball({0, 1, 0});
    ball->SetLayer(LayerMask::NameToLayer("Ragdoll"));
    auto* rec = ball->AddComponent<Recorder>();
    switch (GetParam().filter) {
        case Filter::Layers:
            Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Ground"),
                                          LayerMask::NameToLayer("Ragdoll"));
            // Set as Ground with Ragdoll and read back the other way round, so the layer matrix
            // has to be symmetric.
            EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Ragdoll"),
                                                         LayerMask::NameToLayer("Ground")));
            break;
        case Filter::Pair:
            Physics::IgnoreCollision(ball->GetComponent<Collider>(),
                                     ground->GetComponent<Collider>());
            break;
        case Filter::None:
            break;
    }
    Step(100);
    // A ball held by the ground rests at y = 0.5, while an unhindered one falls from 1 to about -4
    // in these 100 steps, so -1 separates the two clearly.
    EXPECT_EQ(ball->transform()->position().y < -1.f, GetParam().fallsThrough);
    EXPECT_EQ(rec->enters.empty(), GetParam().fallsThrough);
}

// The lambda turns the name field into the test's suffix. gtest needs these suffixes to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FilterTest,
                         ::testing::Values(FilterCase{"Nothing", Filter::None, false},
                                           FilterCase{"Layers", Filter::Layers, true},
                                           FilterCase{"Pair", Filter::Pair, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// A body of two child colliders, one of them told to ignore the ground: only the other one
// holds the body up, touches the ground and is reported.
TEST_F(ContactTest, AnIgnoredChildOfACompoundBodyPassesWhileItsSiblingRests) {
    GameObject* ground = Ground();
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 1, 0});
    body->AddComponent<Rigidbody>();
    // Builds a sphere under the body without a Rigidbody of its own, so both spheres belong to the
    // one body and move with it.
    auto child = [&](const char* name, float x) {
        GameObject* go = GameObject::Create(name, body->transform());
        go->transform()->SetLocalPosition({x, 0, 0});
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(0.25f);
        return c;
    };
    SphereCollider* left = child("Left", -0.5f);
    SphereCollider* right = child("Right", 0.5f);
    // The ignore holds for this pair of colliders and not for the whole body, so the right sphere
    // still collides.
    Physics::IgnoreCollision(left, ground->GetComponent<Collider>());
    auto* onBody = body->AddComponent<Recorder>();
    Step(150);
    EXPECT_NEAR(right->transform()->position().y, 0.25f, 0.03f);
    EXPECT_LT(left->transform()->position().y, 0.1f);  // the body tips over its ignored side
    ASSERT_FALSE(onBody->enters.empty());
    for (const Collision& c : onBody->enters) {
        // The ignored side must be absent at both levels, from the collision as a whole and from
        // each contact point in it.
        EXPECT_EQ(c.thisCollider, right);
        for (int i = 0; i < c.contactCount(); ++i)
            EXPECT_EQ(c.GetContact(i).thisCollider, right);
    }
}

// Whether a component hears contacts is asked of every component on a touching object; one
// added after contacts were already seen there hears the next ones.
TEST_F(ContactTest, AListenerAddedAfterEarlierContactsHearsTheNextOnes) {
    GameObject* ground = Ground();
    GameObject* ball = Ball({0, 1, 0});
    Step(100);  // lands with no one listening
    // The listeners arrive while the pair is already touching. No enter is made up for that old
    // contact, so the first thing each one hears is the exit caused by the jump to y = 2.
    auto* onBall = ball->AddComponent<Recorder>();
    auto* onGround = ground->AddComponent<Recorder>();
    ball->transform()->SetPosition({0, 2, 0});
    Step(150);
    EXPECT_EQ(onBall->log, (std::vector<std::string>{"exit Ground", "enter Ground"}));
    EXPECT_EQ(onGround->log, (std::vector<std::string>{"exit Ball", "enter Ball"}));
}

TEST_F(ContactTest, PairIgnoreSurvivesDisablingTheCollider) {
    GameObject* ground = Ground();
    GameObject* ball = Ball({0, 1, 0});
    auto* collider = ball->GetComponent<Collider>();
    Physics::IgnoreCollision(collider, ground->GetComponent<Collider>());
    // Switching the collider off and on must not lose the ignored pair, or the ball would come to
    // rest on the ground.
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    Step(100);
    EXPECT_LT(ball->transform()->position().y, -1.f);
}

TEST_F(ContactTest, LayerChangeFiltersAtOnce) {
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Ground"),
                                  LayerMask::NameToLayer("DropWeapon"));
    GameObject* ground = Ground();
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    GameObject* ball = Ball({0, 0.5f, 0});
    Step(50);  // resting, in contact
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // The pair is touching at this point, so the new layer has to end a live contact and not
    // merely keep new ones from forming.
    ball->SetLayer(LayerMask::NameToLayer("DropWeapon"));
    Step(50);
    EXPECT_LT(ball->transform()->position().y, 0.f);
    // And back: falling through the ignored ground, it is caught once the layer changes again.
    ball->transform()->SetPosition({0, 0.2f, 0});
    // The fall has built up several metres per second. Left in place, that speed could carry the
    // ball on through the ground before it is pushed out.
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.f));
    ball->SetLayer(0);
    Step(100);
    // The ball was put back at 0.2, sunk 0.3 into the ground, so a height above 0.3 means it was
    // pushed up towards its rest height of 0.5.
    EXPECT_GT(ball->transform()->position().y, 0.3f);
}

// Static has no Rigidbody, Kinematic has one that is moved by MovePosition, and Dynamic has one
// that is driven by its velocity.
enum class Kind { Static, Kinematic, Dynamic };
struct PairCase {
    const char* name;
    Kind mover;
    Kind target;
    // In the table below this is true exactly when at least one of the two is Dynamic.
    bool reports;
};
class ReportTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ReportTest, PairReportsOnlyWithANonKinematicBody) {
    Physics::SetGravity(Vector3(0.f));
    auto make = [&](Kind kind, Vector3 at, const char* name) {
        GameObject* go = Box(at, {1, 1, 1}, kind != Kind::Static, name);
        if (kind == Kind::Kinematic) go->GetComponent<Rigidbody>()->SetIsKinematic(true);
        return go;
    };
    GameObject* mover = make(GetParam().mover, {-3, 0, 0}, "Mover");
    GameObject* target = make(GetParam().target, {0, 0, 0}, "Target");
    auto* rec = target->AddComponent<Recorder>();
    // The boxes are 1 wide and touch when their centres are 1 apart. At 0.1 m a step the mover
    // gets from -3 to -1 in about 20 steps, so 40 leave ample room.
    for (int i = 0; i < 40; ++i) {
        Vector3 p = mover->transform()->position() + Vector3(0.1f, 0, 0);
        if (auto* rb = mover->GetComponent<Rigidbody>(); rb && rb->isKinematic()) {
            rb->MovePosition(p);
        } else if (auto* body = mover->GetComponent<Rigidbody>()) {
            // 10 m/s over 0.01 s is the same 0.1 m per step as the kinematic move. It is set again
            // before every step because a contact would slow the body down.
            body->SetVelocity({10, 0, 0});
        }
        Step();
    }
    EXPECT_EQ(!rec->enters.empty(), GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTest,
    ::testing::Values(PairCase{"KinematicIntoStatic", Kind::Kinematic, Kind::Static, false},
                      PairCase{"KinematicIntoKinematic", Kind::Kinematic, Kind::Kinematic, false},
                      PairCase{"KinematicIntoDynamic", Kind::Kinematic, Kind::Dynamic, true},
                      PairCase{"DynamicIntoStatic", Kind::Dynamic, Kind::Static, true},
                      PairCase{"DynamicIntoKinematic", Kind::Dynamic, Kind::Kinematic, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ContactTest, ColliderOnAMovingChildBoneMovesWithItAndIsTheOneHit) {
    Physics::SetGravity(Vector3(0.f));
    GameObject* target = Box({2, 1, 0}, {0.5f, 0.5f, 0.5f}, false, "Target");
    auto* onTarget = target->AddComponent<Recorder>();
    GameObject* body = GameObject::Create("Body");
    auto* rb = body->AddComponent<Rigidbody>();
    // Holds the body in place, so the hand's collider moves only because its bone does. A frozen
    // body is still not kinematic, which is why its contact with a static box is reported.
    rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    // A second collider on the body itself, so that a report naming the body's own box instead of
    // the hand would be noticed.
    body->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    GameObject* arm = GameObject::Create("Arm", body->transform());
    GameObject* hand = GameObject::Create("Hand", arm->transform());
    hand->transform()->SetLocalPosition({0, 1, 0});
    auto* handCollider = hand->AddComponent<SphereCollider>();
    handCollider->SetRadius(0.2f);
    // Puts the hand into the simulation at its starting pose before the arm begins to move.
    Step();
    // The arm swings the hand towards the target, as an animation would.
    for (int i = 0; i < 40 && onTarget->enters.empty(); ++i) {
        // The target's near face is at x = 2 - 0.25 = 1.75, so a hand of radius 0.2 reaches it at
        // about x = 1.55, when i is 31 and still within the 40 steps.
        arm->transform()->SetLocalPosition({0.05f * static_cast<float>(i), 0, 0});
        Step();
    }
    ASSERT_EQ(onTarget->enters.size(), 1u);
    EXPECT_EQ(onTarget->enters[0].collider, handCollider);
    // The report gives the transform of the bone that holds the collider, while rigidbody gives
    // the body further up the hierarchy.
    EXPECT_EQ(onTarget->enters[0].transform, hand->transform());
    EXPECT_EQ(onTarget->enters[0].rigidbody, rb);
    // Queries see the bone where it is now.
    RaycastHit hit;
    Vector3 handPos = hand->transform()->position();
    ASSERT_TRUE(Physics::Raycast(handPos + Vector3(0, 3, 0), Vec3::down, &hit));
    EXPECT_EQ(hit.collider, handCollider);
    EXPECT_EQ(hit.transform, hand->transform());
    // The ray comes straight down on the middle of the sphere, so it hits at the centre's height
    // plus the radius of 0.2.
    EXPECT_NEAR(hit.point.y, handPos.y + 0.2f, 1e-3f);
}

TEST_F(ContactTest, HiddenObjectsLeaveAndComeBackAtTheirPose) {
    GameObject* ground = Ground();
    GameObject* ball = Ball({0, 0.5f, 0});
    Step(20);
    // The ball was resting on the ground, so taking the ground away has to set it falling.
    ground->SetActive(false);
    Step(50);
    EXPECT_LT(ball->transform()->position().y, 0.f);
    ball->SetActive(false);
    // Written while the ball is inactive. The steps that follow must leave this pose alone, and
    // the simulation must resume from here and not from where the ball was hidden.
    ball->transform()->SetPosition({5, 3, 0});
    ground->SetActive(true);
    Step(10);
    EXPECT_EQ(ball->transform()->position(), Vector3(5, 3, 0));
    ball->SetActive(true);
    // Clears the speed of the earlier fall, so the ball drops from rest and lands straight below
    // at x = 5.
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.f));
    Step(200);
    EXPECT_NEAR(ball->transform()->position().x, 5.f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    Physics::SetGravity(Vector3(0.f));
    Box({0, 0, 0}, {0.05f, 4, 4}, false, "Wall");
    GameObject* bullet = Ball({-1, 0, 0}, 0.05f, "Bullet");
    auto* rb = bullet->GetComponent<Rigidbody>();
    rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    // One step would take the bullet from x = -1 to 2. It would never overlap the 0.05 thick wall
    // at the end of a step, so only a sweep along its path can find the hit.
    rb->SetVelocity({300, 0, 0});  // 3 m per step
    Step(5);
    EXPECT_LT(bullet->transform()->position().x, 0.f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Changes the scene from inside its collision callback.
enum class InCallback {
    DestroySelf,
    DestroyImmediateSelf,
    DestroyOther,
    DeactivateSelf,
    DeactivateOther,
    SwitchKinematic
};

// Makes one chosen change to the scene from inside OnCollisionEnter, while the contacts of that
// step are still being reported, and counts how often it was called.
class Reactor : public Behaviour, public CollisionListener {
public:
    InCallback action = InCallback::DestroySelf;
    int enters = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        switch (action) {
            case InCallback::DestroySelf:
                Destroy(gameObject());
                break;
            case InCallback::DestroyImmediateSelf:
                DestroyImmediate(gameObject());  // inside the frame: at its end
                break;
            case InCallback::DestroyOther:
                // The other object is the ground, which all three balls share, so several
                // callbacks of one step may ask to destroy the same object.
                Destroy(c.gameObject);
                break;
            case InCallback::DeactivateSelf:
                gameObject()->SetActive(false);
                break;
            case InCallback::DeactivateOther:
                c.gameObject->SetActive(false);
                break;
            case InCallback::SwitchKinematic:
                GetComponent<Rigidbody>()->SetIsKinematic(true);
                break;
        }
    }
};

class CallbackChangeTest : public PhysicsTest, public ::testing::WithParamInterface<InCallback> {};

TEST_P(CallbackChangeTest, ChangesInsideACollisionCallbackAreSafeAndOthersStillHearTheirs) {
    Ground();
    // Three balls land in the same step; the first one's reaction must not disturb the others'
    // callbacks of that step.
    std::vector<Ref<GameObject>> balls;
    // These raw pointers do not notice a destroyed ball. They are read only in the SwitchKinematic
    // case, after the Ref in balls has been checked.
    std::vector<Reactor*> reactors;
    for (int i = 0; i < 3; ++i) {
        // Centres at x = -2, 0 and 2 leave gaps of 1 m, so the balls never touch each other. Each
        // has 0.1 m to fall and lands after about 14 steps, all in the same one.
        GameObject* b = Ball({static_cast<float>(i) * 2.f - 2.f, 0.6f, 0}, 0.5f, "Ball");
        auto* r = b->AddComponent<Reactor>();
        r->action = GetParam();
        reactors.push_back(r);
        balls.emplace_back(b);
    }
    // A plain ball that only listens, hit by nothing but the ground.
    GameObject* watcher = Ball({6, 0.6f, 0}, 0.5f, "Watcher");
    auto* heard = watcher->AddComponent<Recorder>();
    Step(30);
    // This matters most when a reaction removes the ground: the watcher landed in the same step
    // and must still get its own enter.
    EXPECT_EQ(heard->enters.size(), 1u);
    const InCallback a = GetParam();
    for (size_t i = 0; i < balls.size(); ++i) {
        switch (a) {
            case InCallback::DestroySelf:
            case InCallback::DestroyImmediateSelf:
                // The Ref reads as false once its object is destroyed, so the ball can be asked
                // about after it is gone.
                EXPECT_FALSE(balls[i]) << i;
                break;
            case InCallback::DestroyOther:  // the ground went with the first contact
                EXPECT_TRUE(balls[i]) << i;
                EXPECT_EQ(GameObject::Find("Ground"), nullptr);
                break;
            case InCallback::DeactivateSelf:
                ASSERT_TRUE(balls[i]);
                EXPECT_FALSE(balls[i]->activeInHierarchy()) << i;
                break;
            case InCallback::DeactivateOther:
                // Find passes over inactive objects, so a ground that was only switched off is not
                // found either.
                EXPECT_EQ(GameObject::Find("Ground"), nullptr);
                break;
            case InCallback::SwitchKinematic:
                ASSERT_TRUE(balls[i]);
                EXPECT_TRUE(balls[i]->GetComponent<Rigidbody>()->isKinematic());
                // The ball goes on touching the ground after it turns kinematic, and that change
                // must not produce a second enter.
                EXPECT_EQ(reactors[i]->enters, 1) << i;
                break;
        }
    }
    Step(100);  // and the world keeps stepping
}

// No name generator is given here, so gtest numbers the cases, in the same order as the enum.
INSTANTIATE_TEST_SUITE_P(Cases, CallbackChangeTest,
                         ::testing::Values(InCallback::DestroySelf,
                                           InCallback::DestroyImmediateSelf,
                                           InCallback::DestroyOther, InCallback::DeactivateSelf,
                                           InCallback::DeactivateOther,
                                           InCallback::SwitchKinematic));

}  // namespace
}  // namespace physics_test
