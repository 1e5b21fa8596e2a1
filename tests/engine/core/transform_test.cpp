// Transform poses, hierarchy and the Euler read-back.
#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace engine {
namespace {

// Compares each component within a tolerance, for values that went through rotation or scale
// arithmetic. Values that must come back exactly as stored are compared with EXPECT_EQ instead.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Googletest builds a new fixture object for each test, so each one starts with its own Engine and
// sees no objects left by another.
class TransformTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(TransformTest, LocalEulerReadsBackWhatWasSetUntilTheRotationChanges) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetLocalEulerAngles({-30, 400, 10});
    EXPECT_EQ(t->localEulerAngles(), Vector3(-30, 400, 10));
    t->SetLocalPosition({1, 2, 3});  // not a rotation change
    EXPECT_EQ(t->localEulerAngles(), Vector3(-30, 400, 10));
    // Turning by zero leaves the pose alone but still counts as a write: -30 comes back as 330 and
    // 400 as 40.
    t->Rotate({0, 0, 0});  // any rotation write derives the angles again, normalised
    ExpectNear(t->localEulerAngles(), {330, 40, 10});
    t->SetLocalRotation(Euler(0, -90, 0));
    ExpectNear(t->localEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    // The world position follows from scale, then rotation, then translation: (0, 0, 1) doubles to
    // (0, 0, 2), turns to (2, 0, 0) and moves by (10, 0, 0).
    c->SetLocalPosition({0, 0, 1});
    ExpectNear(c->position(), {12, 0, 0});  // forward of a parent turned right, scaled by 2
    ExpectNear(c->forward(), {1, 0, 0});
    ExpectNear(c->lossyScale(), {2, 2, 2});
    ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1});
    // A direction is turned but not scaled, while the vector on the next line takes the parent's
    // scale of 2 as well.
    ExpectNear(p->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(p->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    // Moving the parent moves the child's cached world pose.
    p->SetPosition({0, 5, 0});
    ExpectNear(c->position(), {2, 5, 0});
    // The world origin lies 5 below the parent, which the parent's scale of 2 turns into a local
    // offset of -2.5. The turn about y does not affect it.
    c->SetPosition({0, 0, 0});
    ExpectNear(c->localPosition(), {0, -2.5f, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    Transform* p = GameObject::Create("p")->transform();
    // A quarter turn about z takes x to y, so the local (1, 0, 0) given to b below ends at (1, 2,
    // 3) + (0, 1, 0) = (1, 3, 3).
    p->SetPositionAndRotation({1, 2, 3}, Euler(0, 0, 90));
    Transform* a = GameObject::Create("a")->transform();
    a->SetPosition({5, 5, 5});
    a->SetParent(p, true);
    ExpectNear(a->position(), {5, 5, 5});
    ExpectNear(a->eulerAngles(), {0, 0, 0});
    Transform* b = GameObject::Create("b")->transform();
    b->SetLocalPosition({1, 0, 0});
    b->SetParent(p, false);
    EXPECT_EQ(b->localPosition(), Vector3(1, 0, 0));
    ExpectNear(b->position(), {1, 3, 3});
    // Without the second argument the world pose is kept, and the detached transform goes to the
    // end of the roots.
    b->SetParent(nullptr);
    ExpectNear(b->position(), {1, 3, 3});
    EXPECT_EQ(engine.roots().back(), b);
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    LogCapture log;
    // Accepting this would close a loop between p and c, and a walk up the parents would not end.
    // Both refused calls log one error and leave p a root.
    p->SetParent(c);
    p->SetParent(p);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(TransformTest, SiblingOrderAndLookups) {
    Transform* p = GameObject::Create("p")->transform();
    Transform* a = GameObject::Create("a", p)->transform();
    Transform* b = GameObject::Create("b", p)->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    GameObject::Create("deep", b);
    // The order goes from a, b, c to c, a, b. The index 99 below is then clamped to the last
    // place, giving c, b, a.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetSiblingIndex(99);
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(p->Find("b/deep")->name(), "deep");
    EXPECT_EQ(p->Find("deep"), nullptr);  // direct children only
    LogCapture log;
    // Three children have the indices 0 to 2, so 3 is the first one out of range; it yields null
    // and an error in the log.
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "out of bounds"));
    EXPECT_TRUE(b->Find("deep")->IsChildOf(p));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* hidden = GameObject::Create("hidden");
    // The object's own flag and its effective state are separate: a hidden parent switches off the
    // second and leaves the first, so detaching brings the object back without another SetActive.
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("go");
    go->transform()->SetParent(hidden->transform());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform()->SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    Transform* t = GameObject::Create("t")->transform();
    t->LookAt(Vector3(0, 0, -5));
    ExpectNear(t->forward(), {0, 0, -1});
    t->SetPosition({1, 0, 0});
    t->SetRotation(QuatIdentity());
    // A quarter turn about y takes x to -z, and the object turns along with its position. Its
    // forward is then x, which is why the local step below adds 1 to x.
    t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t->position(), {0, 0, -1});
    ExpectNear(t->eulerAngles(), {0, 90, 0});
    t->Translate({0, 0, 1});  // along its own forward
    ExpectNear(t->position(), {1, 0, -1});
    t->Translate({0, 1, 0}, Space::World);
    ExpectNear(t->position(), {1, 1, -1});
}

TEST(EventTest, HandlersMayRemoveThemselvesWhileTheEventRuns) {
    Event<int> e;
    std::vector<std::string> got;
    // Declared before the handler because the lambda captures it by reference; Add returns the
    // token only after the lambda exists, and Invoke runs later still.
    EventToken self = 0;
    self = e.Add([&](int v) {
        got.push_back("once" + std::to_string(v));
        e.Remove(self);
    });
    e.Add([&](int v) {
        got.push_back("always" + std::to_string(v));
        e.Add([&](int) { got.push_back("late"); });  // joins from the next invocation
    });
    e.Invoke(1);
    EXPECT_EQ(got, (std::vector<std::string>{"once1", "always1"}));
    got.clear();
    // The handler that removed itself is gone, and the "late" one added in the first round now
    // runs. This round adds another "late", so three handlers remain: "always" and two of "late".
    e.Invoke(2);
    EXPECT_EQ(got, (std::vector<std::string>{"always2", "late"}));
    EXPECT_EQ(e.Count(), 3);
    // Assign drops the handlers held so far and leaves this one alone.
    e.Assign([&](int) { got.push_back("only"); });
    got.clear();
    e(3);
    EXPECT_EQ(got, (std::vector<std::string>{"only"}));
    e.Clear();
    e(4);
    EXPECT_FALSE(e);
    EXPECT_FALSE(e.Remove(12345));
}

TEST(EventTest, AHandlerRemovedByAnEarlierOneStillRunsInThatInvocation) {
    Event<> e;
    int second = 0;
    EventToken t2 = 0;
    // An invocation works on the handlers present when it began. The second handler therefore runs
    // once although it is removed just before its turn, and the next call skips it.
    e.Add([&] { e.Remove(t2); });
    t2 = e.Add([&] { ++second; });
    e();
    e();
    EXPECT_EQ(second, 1);
}

TEST(RefTest, RefsOutliveTheirObjectsAndCompareLikePointers) {
    Engine engine;
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> r1(go);
    // A reference to a derived type converts to one of its base, and it must become null together
    // with the others when the object is destroyed.
    Ref<Object> r2 = r1;
    Ref<GameObject> r3;
    EXPECT_TRUE(r1 == go);
    EXPECT_TRUE(r3 == nullptr);
    r3 = r1;
    Object::DestroyImmediate(go);
    EXPECT_FALSE(r1);
    EXPECT_FALSE(r2);
    EXPECT_FALSE(r3);
    // Both refer to the destroyed object and read as null, so they compare equal to each other.
    EXPECT_TRUE(r1 == r3);
}

}  // namespace
}  // namespace engine
