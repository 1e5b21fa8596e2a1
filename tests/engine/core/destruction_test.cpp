// Destruction against hierarchy changes made by its own callbacks, immediate destruction and
// scene loads inside a frame, and the re-entrancy of the frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {
namespace {

// Runs a hook from OnDisable or OnDestroy.
class Hook : public Behaviour {
public:
    // An empty hook does nothing, and `destroyed` counts OnDestroy calls whether or not a hook is
    // set.
    std::function<void(Hook&)> onDisable, onDestroy;
    int destroyed = 0;
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        ++destroyed;
        if (onDestroy) onDestroy(*this);
    }
};

// A tiny pool: effects return to it when they are switched off.
struct Pool {
    GameObject* root = nullptr;
    std::vector<Ref<GameObject>> items;
    // Called from OnDisable, so it changes the hierarchy while the old parent is being destroyed.
    // The list holds Refs, which turn false if a pooled object is destroyed later.
    void Return(GameObject* go) {
        go->transform()->SetParent(root->transform());
        items.emplace_back(go);
    }
};

class DestructionTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(DestructionTest, AnObjectMovedOutByOnDisableSurvivesItsOldParent) {
    Pool pool;
    pool.root = GameObject::Create("pool");
    GameObject* fighter = GameObject::Create("fighter");
    GameObject* effect = GameObject::Create("effect", fighter->transform());
    GameObject* spark = GameObject::Create("spark", effect->transform());
    auto* hook = effect->AddComponent<Hook>();
    // OnDisable runs before OnDestroy, so the effect can still leave the fighter at this point;
    // destruction must then take just what is left under the fighter.
    hook->onDisable = [&pool](Hook& h) { pool.Return(h.gameObject()); };
    // A Ref can be tested after its object is gone, while the raw pointers may be used only once
    // the Ref has shown that the object lives.
    Ref<GameObject> fighterRef(fighter), effectRef(effect), sparkRef(spark);

    Object::Destroy(fighter);
    engine.Step(0.016f);

    EXPECT_FALSE(fighterRef);
    ASSERT_TRUE(effectRef);
    EXPECT_TRUE(sparkRef);  // its children came along
    EXPECT_EQ(effect->transform()->parent(), pool.root->transform());
    EXPECT_TRUE(effect->activeInHierarchy());
    EXPECT_EQ(hook->destroyed, 0);  // it left before OnDestroy
    EXPECT_EQ(GameObject::Find("pool/effect/spark"), spark);
    // The pool, the effect and the spark remain.
    EXPECT_EQ(engine.objectCount(), 3u);
    hook->onDisable = nullptr;  // the pool dies with this test, before the engine
}

TEST_F(DestructionTest, AnObjectMovedOutByOnDestroyOfAnotherSurvives) {
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* a = GameObject::Create("a", doomed->transform());
    GameObject* b = GameObject::Create("b", doomed->transform());
    Ref<GameObject> bRef(b);
    // Here the move comes later, from OnDestroy: `a` is the earlier sibling and takes `b` out
    // before its turn comes. A walk over a list of children copied beforehand would still destroy
    // `b`.
    a->AddComponent<Hook>()->onDestroy = [b, keeper](Hook&) {
        b->transform()->SetParent(keeper->transform());
    };
    Object::Destroy(doomed);
    engine.Step(0.016f);
    ASSERT_TRUE(bRef);
    EXPECT_EQ(b->transform()->parent(), keeper->transform());
    EXPECT_EQ(engine.objectCount(), 2u);
}

TEST_F(DestructionTest, ChildrenCreatedUnderADyingObjectDieWithIt) {
    GameObject* doomed = GameObject::Create("doomed");
    Ref<GameObject> made;
    doomed->AddComponent<Hook>()->onDestroy = [&made](Hook& h) {
        // The new child joins a parent whose destruction is already running. It has to be
        // destroyed along with it, or it would be left with a freed parent; the empty root list
        // shows that it was not moved to the top level either.
        made = GameObject::Create("late", h.transform());
        made->AddComponent<Hook>();
    };
    Object::Destroy(doomed);
    engine.Step(0.016f);
    EXPECT_FALSE(made);
    EXPECT_EQ(engine.objectCount(), 0u);
    EXPECT_TRUE(engine.roots().empty());
}

TEST_F(DestructionTest, ReparentingOntoADyingObjectIsRefused) {
    GameObject* outsider = GameObject::Create("outsider");
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", doomed->transform());
    // `child` is merely a descendant of the destroyed object and is only being disabled, yet it
    // already refuses new children. Otherwise the outsider would be destroyed with the rest.
    child->AddComponent<Hook>()->onDisable = [outsider](Hook& h) {
        outsider->transform()->SetParent(h.transform());
    };
    Ref<GameObject> outsiderRef(outsider);
    // The capture is set up before the step so that it sees the error logged during it.
    LogCapture log;
    Object::Destroy(doomed);
    engine.Step(0.016f);
    ASSERT_TRUE(outsiderRef);
    // A refused SetParent leaves the outsider as it was, a root that can still be found by name.
    EXPECT_EQ(outsider->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "being destroyed"));
    EXPECT_EQ(GameObject::Find("outsider"), outsider);
}

TEST_F(DestructionTest, DestroyingFromOnDestroyIsServedAndDestroyingAgainIsHarmless) {
    GameObject* other = GameObject::Create("other");
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", doomed->transform());
    Ref<GameObject> otherRef(other), childRef(child);
    auto* hook = doomed->AddComponent<Hook>();
    // Three requests arrive while `doomed` is being destroyed: one for an unrelated object, one
    // for itself and one for a child that is due to go anyway. Each object must be freed once, and
    // `other` has to be gone by the end of the same step.
    hook->onDestroy = [other, child, doomed](Hook&) {
        Object::Destroy(other);
        Object::Destroy(doomed);  // again: harmless
        Object::DestroyImmediate(child);
    };
    Object::Destroy(doomed);
    engine.Step(0.016f);
    EXPECT_FALSE(otherRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(DestructionTest, DestroyingTheParentFromAChildsOnDisableFreesBoth) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* doomed = GameObject::Create("doomed", parent->transform());
    // The leaf's callback destroys the parent of the object whose destruction is under way, so the
    // outer call finds its own target caught up in a second destruction.
    GameObject::Create("leaf", doomed->transform())->AddComponent<Hook>()->onDisable =
        [parent](Hook&) { Object::DestroyImmediate(parent); };
    Ref<GameObject> parentRef(parent);
    Object::DestroyImmediate(doomed);  // outside a frame: at once
    // No step runs in this test, so both objects must be gone by the time the outer call returns.
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(DestructionTest, DeactivatingWhileAChildsOnDisableDestroysTheParentAtOnceIsSafe) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* mid = GameObject::Create("mid", parent->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    // The callback destroys the whole chain from the top, including `mid`, whose SetActive is
    // still running further up the call stack.
    leaf->AddComponent<Hook>()->onDisable = [parent](Hook&) { Object::DestroyImmediate(parent); };
    // This object lies below the one whose callback destroys everything, so going on down the
    // hierarchy must not touch freed objects.
    GameObject::Create("after", leaf->transform())->AddComponent<Hook>();
    Ref<GameObject> parentRef(parent);
    mid->SetActive(false);  // outside a frame: the destruction is immediate
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(engine.objectCount(), 0u);
}

// Frees its own object from its Update, or loads a scene from it.
class SelfDestroyer : public Behaviour {
public:
    // The flags choose what Update does: `loadScene` comes first, then `stepAgain`, and with
    // neither set the object destroys itself.
    bool loadScene = false;
    bool stepAgain = false;
    int updates = 0;
    std::string after;
    void Update() override {
        // Counted before anything else, so a nested step that did run would show up as a second
        // update.
        ++updates;
        if (loadScene) {
            Engine::Current()->LoadSceneNow("next");
        } else if (stepAgain) {
            Engine::Current()->Step(0.1f);
        } else {
            DestroyImmediate(gameObject());
        }
        after = name();  // still alive: freed at the end of the frame
    }
};

namespace {
// A null entry becomes "<null>", so a hole left in a list shows up as a readable mismatch instead
// of a crash.
std::vector<std::string> Names(const std::vector<Transform*>& list) {
    std::vector<std::string> out;
    for (Transform* t : list)
        out.push_back(t ? t->name() : "<null>");
    return out;
}
// Every transform of `list` reports its place in it.
bool IndicesMatch(const std::vector<Transform*>& list) {
    // The position an object reports is checked against its real place, which would expose an
    // index not renewed after a removal.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->GetSiblingIndex() != static_cast<int>(i)) return false;
    }
    return true;
}
}  // namespace

TEST_F(DestructionTest, RootAndSiblingOrderSurviveManyDestroysInOneFrame) {
    Transform* parent = GameObject::Create("p")->transform();
    std::vector<GameObject*> roots, children;
    for (int i = 0; i < 12; ++i) {
        roots.push_back(GameObject::Create("r" + std::to_string(i)));
        children.push_back(GameObject::Create("c" + std::to_string(i), parent));
    }
    // The last root to go looks at the roots while it is destroyed.
    std::vector<std::string> seenByLast;
    // r11 still sees itself in the list, but the seven roots destroyed before it are already gone
    // and have left no holes, so callbacks can read the roots in the middle of a destruction.
    roots[11]->AddComponent<Hook>()->onDestroy = [&](Hook&) {
        seenByLast = Names(engine.scene().roots());
    };
    for (int i = 0; i < 12; ++i) {
        // Roots 1, 4, 7 and 10 have remainder 1 and stay; the other eight go. Of the children, the
        // odd ones stay. Both patterns leave gaps throughout the lists, not just at one end.
        if (i % 3 != 1) Object::Destroy(roots[static_cast<size_t>(i)]);
        if (i % 2 == 0) Object::Destroy(children[static_cast<size_t>(i)]);
    }
    engine.Step(0.1f);

    using Names_ = std::vector<std::string>;
    EXPECT_EQ(seenByLast, (Names_{"p", "r1", "r4", "r7", "r10", "r11"}));
    EXPECT_EQ(Names(engine.scene().roots()), (Names_{"p", "r1", "r4", "r7", "r10"}));
    EXPECT_EQ(Names(parent->children()), (Names_{"c1", "c3", "c5", "c7", "c9", "c11"}));
    EXPECT_TRUE(IndicesMatch(engine.scene().roots()));
    EXPECT_TRUE(IndicesMatch(parent->children()));
    EXPECT_EQ(parent->childCount(), 6);
    EXPECT_EQ(parent->GetChild(2)->name(), "c5");
    EXPECT_EQ(GameObject::Find("r0"), nullptr);

    // The lists go on working in order after the holes.
    Transform* fresh = GameObject::Create("new")->transform();
    // The new root is added at the end and then moved to index 1, which shifts r1 and those after
    // it by one.
    fresh->SetSiblingIndex(1);
    // Detaching c1 puts it at the end of the roots and makes c3 the first child, so both lists
    // have to be numbered again.
    parent->GetChild(0)->SetParent(nullptr);
    EXPECT_EQ(Names(engine.scene().roots()), (Names_{"p", "new", "r1", "r4", "r7", "r10", "c1"}));
    EXPECT_EQ(Names(parent->children()), (Names_{"c3", "c5", "c7", "c9", "c11"}));
    EXPECT_TRUE(IndicesMatch(engine.scene().roots()));
    EXPECT_TRUE(IndicesMatch(parent->children()));
}

TEST_F(DestructionTest, DestroyImmediateInsideAFrameWaitsForTheEndOfTheFrame) {
    auto* s = GameObject::Create("self")->AddComponent<SelfDestroyer>();
    Ref<SelfDestroyer> ref(s);
    LogCapture log;
    // Update calls DestroyImmediate and then reads its own name, so the object has to outlive the
    // call. It is gone once the step returns, and the warning tells the caller that the request
    // was put off.
    engine.Step(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.Contains(LogType::Warning, "DestroyImmediate"));
}

TEST_F(DestructionTest, LoadSceneNowInsideAFrameLoadsAtTheEndOfTheFrame) {
    int built = 0;
    engine.RegisterScene("next", [&built] {
        ++built;
        GameObject::Create("level");
    });
    auto* s = GameObject::Create("loader")->AddComponent<SelfDestroyer>();
    // Update asks for the scene and then goes on using its object, so the load, which destroys the
    // loader, has to wait until the updates are done.
    s->loadScene = true;
    Ref<SelfDestroyer> ref(s);
    LogCapture log;
    engine.Step(0.016f);
    // The builder must run exactly once for the one request.
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(ref);
    EXPECT_NE(GameObject::Find("level"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "LoadSceneNow"));
}

TEST_F(DestructionTest, ANestedStepIsRefused) {
    auto* s = GameObject::Create("stepper")->AddComponent<SelfDestroyer>();
    s->stepAgain = true;
    LogCapture log;
    engine.Step(0.016f);
    // The inner Step returns without running a frame: one update and a frame count of 1. The
    // refusal must not end the outer frame early or leave the engine marked as stepping.
    EXPECT_EQ(s->updates, 1);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "refused"));
    EXPECT_FALSE(engine.stepping());
}

// Counts its fixed steps; the first one makes a second counter.
class FixedCounter : public Behaviour {
public:
    std::vector<int>* steps = nullptr;
    bool spawn = false;
    FixedCounter* spawned = nullptr;
    int fixed = 0;
    void FixedUpdate() override {
        ++fixed;
        // Adds a component while fixed updates are being run. The check on `spawned` limits it to
        // one, and the new counter has `spawn` off, so it adds none itself.
        if (spawn && !spawned) spawned = gameObject()->AddComponent<FixedCounter>();
    }
};

TEST(FrameLoopTest, AComponentMadeDuringAFixedStepGetsTheRemainingFixedStepsOfTheFrame) {
    Engine engine;
    Time::SetFixedDeltaTime(0.01f);
    auto* first = GameObject::Create("a")->AddComponent<FixedCounter>();
    first->spawn = true;
    engine.Step(0.05f);  // five fixed steps
    EXPECT_EQ(first->fixed, 5);
    ASSERT_NE(first->spawned, nullptr);
    // Made during the first of the five steps, the new component misses that one and runs in the
    // other four.
    EXPECT_EQ(first->spawned->fixed, 4);
}

// Waits and records; counts how far it got.
Routine LongWait(std::vector<std::string>* trace) {
    trace->push_back("begin");
    co_await WaitForSeconds(1.0f);
    trace->push_back("end");
}

// Adds nothing of its own; it only gives the routine a component to run on.
class Waiter : public Behaviour {};

TEST(FrameLoopTest, DeactivatingAnAncestorStopsTheRoutinesOfItsDescendants) {
    Engine engine;
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid", top->transform());
    auto* deep = GameObject::Create("deep", mid->transform())->AddComponent<Waiter>();
    std::vector<std::string> trace;
    Coroutine c = deep->StartCoroutine(LongWait(&trace));
    EXPECT_TRUE(c.running());
    // The routine belongs to an object two levels further down, so it stops because its object is
    // no longer active in the hierarchy, not because its own flag was changed.
    top->SetActive(false);
    EXPECT_FALSE(c.running());
    EXPECT_EQ(deep->runningRoutineCount(), 0);
    top->SetActive(true);
    // Three seconds are well past the 1 s wait, so a routine that had only been paused would have
    // added "end" by now; activating the object again does not bring a stopped one back.
    engine.Run(30, 0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"}));
}

}  // namespace
}  // namespace engine
