// Lifecycle order, activation, destruction and references.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {
namespace {

// Recorders are created inside AddComponent, which takes no trace argument, so they reach the
// running test's event list through this pointer. Null switches recording off. Whoever points it
// at a vector must reset it before that vector dies, because destroying an engine still fires
// OnDestroy on the objects left in it.
std::vector<std::string>* g_trace = nullptr;

// Writes one "tag.Event" string per lifecycle callback, so a test can compare a whole sequence of
// calls with a literal list.
class Recorder : public Behaviour {
public:
    // On an active object Awake and OnEnable run before AddComponent returns, so a tag assigned to
    // the returned pointer comes too late for them and they are recorded under "?".
    std::string tag = "?";
    void Say(const char* what) {
        // The fixture's engine outlives TearDown, so callbacks from its destruction arrive here
        // with the pointer already null and must be ignored.
        if (g_trace) g_trace->push_back(tag + "." + what);
    }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

// Adds a second recorder from its own Awake: both must wake before either starts.
class Spawner : public Recorder {
public:
    void Awake() override {
        // The base call comes first so that the spawner's own Awake is recorded ahead of the Awake
        // of the recorder it adds.
        Recorder::Awake();
        auto* r = gameObject()->AddComponent<Recorder>();
        // The added recorder has already woken as "?" at this point; the new name shows from its
        // Start on. A spawner still tagged "?" yields "?-child".
        r->tag = tag + "-child";
    }
};

// Gives each test a fresh engine and an empty trace. GoogleTest constructs the members before
// SetUp and destroys them after TearDown, so the engine exists throughout both.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace = &trace;
        Time::SetFixedDeltaTime(1.0f);  // no physics steps unless a test asks for them
    }
    void TearDown() override { g_trace = nullptr; }
    // Hands over the events gathered since the last call and leaves the list empty, so each
    // expectation covers just the steps since the one before. The clear() is needed because a
    // moved-from vector has no guaranteed content. g_trace points at the member itself and stays
    // valid across the move.
    std::vector<std::string> Take() {
        auto t = std::move(trace);
        trace.clear();
        return t;
    }
    // Declared before the engine, so it is destroyed after it.
    std::vector<std::string> trace;
    Engine engine;
};

using Trace = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    Time::SetFixedDeltaTime(0.1f);
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->tag = "a";
    // Awake ran before the tag was set; OnEnable too: both inside the call.
    EXPECT_EQ(Take(), (Trace{"?.Awake", "?.OnEnable"}));
    // The frame is exactly one fixed step long, so one FixedUpdate is due, and Start must come
    // before that as well as before Update.
    engine.Step(0.1f);
    EXPECT_EQ(Take(), (Trace{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    // Half a fixed step has gathered: no FixedUpdate this time, and Start is not repeated.
    engine.Step(0.05f);
    EXPECT_EQ(Take(), (Trace{"a.Update", "a.LateUpdate"}));
}

// Creates objects from its first Update, in the middle of a frame.
class Creator : public Recorder {
public:
    // Limits the spawning to the first Update. Without it the second frame would create three more
    // recorders and the count of "?.Awake" would be six.
    bool done = false;
    void Update() override {
        Recorder::Update();
        if (done) return;
        done = true;
        // This spawner is never given a tag, so its events stay "?.…" and those of its child
        // become "?-child.…".
        GameObject::Create("s")->AddComponent<Spawner>();
        GameObject::Create("o")->AddComponent<Recorder>()->tag = "o";
    }
};

TEST_F(LifecycleTest, EveryAwakeOfAFrameRunsBeforeAnyStart) {
    auto* creator = GameObject::Create("c")->AddComponent<Creator>();
    creator->tag = "c";
    // Drops the creator's own "?.Awake", which would otherwise make the count below four.
    Take();
    engine.Step(0.016f);  // the creator starts, and makes the others during its Update
    engine.Step(0.016f);
    Trace t = Take();
    // Index of the first matching event, or t.size() if there is none.
    auto at = [&t](const std::string& what) {
        return std::find(t.begin(), t.end(), what) - t.begin();
    };
    // Each new recorder wakes still tagged "?": the spawner, the one it adds, and "o".
    EXPECT_EQ(std::count(t.begin(), t.end(), "?.Awake"), 3);
    // Index of the last "?.Awake", found from the back. With five events and the last match at
    // index 3, the reverse search stops one past rbegin, rend minus that is 4, and taking off 1
    // gives 3.
    const auto lastAwake = t.rend() - std::find(t.rbegin(), t.rend(), "?.Awake") - 1;
    for (const char* start : {"?.Start", "?-child.Start", "o.Start"}) {
        // A missing event has index t.size(), which would satisfy both "greater than" checks
        // below, so its presence has to be asserted first.
        ASSERT_LT(at(start), static_cast<long>(t.size())) << start;
        EXPECT_GT(at(start), lastAwake) << start;
        EXPECT_GT(at(start), at("c.Update")) << start;  // not started within the creating frame
    }
    // Started before their first Update, in the frame after the one that made them.
    EXPECT_LT(at("o.Start"), at("o.Update"));
    // Two frames ran but "o" was made during the first one's Update, so it is updated in the
    // second alone.
    EXPECT_EQ(std::count(t.begin(), t.end(), "o.Update"), 1);
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivation) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child's own active flag is untouched; it is inactive only through its parent, which is
    // what activeInHierarchy() reports.
    GameObject* child = GameObject::Create("c", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    // Nothing has woken yet, so here the tag is in place in time for Awake and the later trace
    // reads "c.Awake", not "?.Awake".
    r->tag = "c";
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    engine.Step(0.016f);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"c.Awake", "c.OnEnable"}));
    // Start waited for a frame after the activation; it is not part of SetActive.
    engine.Step(0.016f);
    EXPECT_EQ(Take(), (Trace{"c.Start", "c.Update", "c.LateUpdate"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Trace{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"c.OnEnable"}));  // Awake and Start only once
}

TEST_F(LifecycleTest, DisabledComponentWaitsForStartUntilEnabled) {
    GameObject* go = GameObject::Create("a");
    // Deactivating first holds back Awake and OnEnable, which leaves room to set the tag and
    // disable the component before anything runs. On an active object OnEnable would already have
    // fired inside AddComponent.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->tag = "a";
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"a.Awake"}));  // Awake even when disabled, no OnEnable
    // While disabled the component gets no Start and no updates, although its object is active and
    // it has woken.
    engine.Step(0.016f);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Trace{"a.OnEnable"}));
    engine.Step(0.016f);
    EXPECT_EQ(Take(), (Trace{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("a");
    GameObject* child = GameObject::Create("b", go->transform());
    auto* r = go->AddComponent<Recorder>();
    r->tag = "a";
    auto* rc = child->AddComponent<Recorder>();
    rc->tag = "b";
    // A Ref tests false and returns null once its object is destroyed, so it can be checked
    // afterwards where the raw pointers go and rc can not be used.
    Ref<GameObject> ref(go);
    Ref<Recorder> childRef(rc);
    // Gets Start out of the way, so the next frame's trace holds only updates and the destruction.
    engine.Step(0.016f);
    Take();
    Object::Destroy(go);
    Object::Destroy(go);  // twice is harmless
    EXPECT_TRUE(ref);     // still there until the end of the frame
    EXPECT_TRUE(Take().empty());
    // The destruction goes over the whole tree twice, parent before child each time: first every
    // OnDisable, then every OnDestroy. The two Destroy calls give a single set of events.
    engine.Step(0.016f);
    // Updated during the frame, then disabled and destroyed at its end.
    EXPECT_EQ(Take(), (Trace{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable",
                             "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_FALSE(ref);
    // Destroying the parent took the child and its component along, though Destroy was never
    // called on them.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(engine.objectCount(), 0u);
    // Another frame shows that the second request left nothing behind to run later.
    engine.Step(0.016f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    Ref<GameObject> ref(GameObject::Create("a"));
    Object::Destroy(ref.get(), 0.5f);
    // Four frames of 0.1 s bring game time to 0.4 s, short of the 0.5 s delay.
    engine.Run(4, 0.1f);
    EXPECT_TRUE(ref);
    // At scale 0 game time stands still, so ten more frames, a full second of real time, do not
    // bring the destruction closer.
    Time::SetTimeScale(0);
    engine.Run(10, 0.1f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    // With the scale back at 1 this frame takes game time from 0.4 s to 0.5 s, and the object goes
    // at its end.
    engine.Step(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestructionsDueInOneFrameRunInRequestOrderEachObjectDisabledFirst) {
    // Objects without children, two behaviours each: every behaviour of an object is disabled
    // before any of its OnDestroy, and objects due in the same frame go in the order asked.
    auto make = [](const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Recorder>()->tag = name + "1";
        go->AddComponent<Recorder>()->tag = name + "2";
        return go;
    };
    GameObject* d = make("d");
    GameObject* a = make("a");
    GameObject* c = make("c");
    GameObject* b = make("b");
    // Uses up Start for all eight recorders before the requests are made.
    engine.Step(0.1f);
    Take();
    // Two requests are due at once and two after 0.25 s, interleaved. Since d is asked for before
    // c, sorting by name would fail the last comparison.
    Object::Destroy(d, 0.25f);
    Object::Destroy(a);
    Object::Destroy(c, 0.25f);
    Object::Destroy(b);
    // The events expected when one object goes: both behaviours disabled, then both destroyed.
    auto gone = [](const std::string& x) {
        return Trace{x + "1.OnDisable", x + "2.OnDisable", x + "1.OnDestroy", x + "2.OnDestroy"};
    };
    // Keeps the events that contain the given text. ".On" selects OnEnable, OnDisable and
    // OnDestroy and leaves out the updates, which surviving objects go on producing.
    auto only = [](const Trace& t, const char* what) {
        Trace out;
        for (const auto& e : t) {
            if (e.find(what) != std::string::npos) out.push_back(e);
        }
        return out;
    };
    // 0.1 s after the requests: a and b go, d and c stay, hence the object count of 2.
    engine.Step(0.1f);
    Trace first = gone("a"), second = gone("b");
    first.insert(first.end(), second.begin(), second.end());
    Trace t = Take();
    EXPECT_EQ(only(t, ".On"), first);
    EXPECT_EQ(engine.objectCount(), 2u);
    // 0.2 s is still below the delay of 0.25 s.
    engine.Step(0.1f);
    EXPECT_TRUE(only(Take(), ".On").empty());
    // 0.3 s is past the delay, so d and c fall due in the same frame.
    engine.Step(0.1f);
    first = gone("d"), second = gone("c");
    first.insert(first.end(), second.begin(), second.end());
    EXPECT_EQ(only(Take(), ".On"), first);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->tag = "a";
    Take();
    Ref<Recorder> ref(r);
    Object::Destroy(r);
    engine.Step(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // Only the component is gone; the object and its transform live on, so go is still usable
    // here.
    EXPECT_NE(go->transform(), nullptr);
    Trace t = Take();
    // Only the last event is compared, which leaves open what else the recorder did in that frame.
    EXPECT_EQ(t.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, InstantiateWakesTheWholeTemplateAfterItIsBuilt) {
    Prefab prefab("Enemy", [](GameObject& root) {
        auto* a = root.AddComponent<Recorder>();
        a->tag = "root";
        GameObject* arm = GameObject::Create("Arm", root.transform());
        arm->AddComponent<Recorder>()->tag = "arm";
    });
    // Defining a prefab wakes nothing; the events come with Instantiate.
    EXPECT_TRUE(Take().empty());
    GameObject* go = Instantiate(prefab);
    EXPECT_EQ(go->name(), "Enemy(Clone)");
    // The tags are assigned inside the builder after each AddComponent, yet Awake is recorded
    // under "root" and "arm". So waking is held back until the builder has finished, unlike a
    // plain AddComponent on an active object.
    EXPECT_EQ(Take(), (Trace{"root.Awake", "root.OnEnable", "arm.Awake", "arm.OnEnable"}));
    ASSERT_NE(go->transform()->Find("Arm"), nullptr);
    // A template built inactive stays asleep until activated.
    Prefab hidden("Hidden", [](GameObject& root) {
        root.AddComponent<Recorder>()->tag = "hidden";
        // The recorder is added while the root is still active; only the held-back waking lets
        // this later call keep it asleep.
        root.SetActive(false);
    });
    // The parent is active, so the new object sleeps because of its own flag alone.
    GameObject* h = hidden.Instantiate(Vector3(1, 2, 3), QuatIdentity(), go->transform());
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(h->transform()->position(), Vector3(1, 2, 3));
    h->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"hidden.Awake", "hidden.OnEnable"}));
}

// The scene is a > x (a1) > x, followed by a second root x (b). Recorders sit on a1 and b.
TEST_F(LifecycleTest, SceneSearchIsDepthFirstPreOrder) {
    GameObject* a = GameObject::Create("a");
    GameObject* a1 = GameObject::Create("x", a->transform());
    GameObject::Create("x", a1->transform());
    GameObject* b = GameObject::Create("x");
    auto* ra = a1->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    // Going depth first, a1 is met before b. A search level by level would look at both roots
    // first and return b.
    EXPECT_EQ(GameObject::Find("x"), a1);
    EXPECT_EQ(GameObject::Find("a/x"), a1);
    // A path names one level per part, so this reaches the grandchild, whose parent is a1.
    EXPECT_EQ(GameObject::Find("a/x/x")->transform()->parent(), a1->transform());
    EXPECT_EQ(FindObjectOfType<Recorder>(), ra);
    // This makes a1 inactive through its parent, and the searches now pass over it unless called
    // with true.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("x"), b);
    EXPECT_EQ(FindObjectOfType<Recorder>(), rb);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), ra);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    // The search upwards begins at the object itself, so it returns a1's own transform and not
    // that of a.
    EXPECT_EQ(a1->GetComponentInParent<Transform>(true), a1->transform());
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), ra);
}

TEST_F(LifecycleTest, LoadSceneKeepsOnlyDontDestroyOnLoadObjects) {
    int built = 0;
    engine.RegisterScene("Game", [&built] {
        ++built;
        GameObject::Create("level");
    });
    GameObject* keep = GameObject::Create("keep");
    GameObject* keepChild = GameObject::Create("child", keep->transform());
    DontDestroyOnLoad(keepChild);  // marks its root
    Ref<GameObject> gone(GameObject::Create("gone"));
    // A true result means that the scene is known and the load accepted; the switch itself waits
    // for the end of the frame, when the builder runs.
    EXPECT_TRUE(engine.LoadScene("Game"));
    EXPECT_TRUE(gone);  // at the end of the frame
    engine.Step(0.016f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(built, 1);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(GameObject::Find("level"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "Game");
    // Must exist before the failing call in order to catch its message.
    LogCapture log;
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Nowhere"));
}

// Registers its handler in Awake, so on an active object it can receive messages as soon as
// AddComponent returns. The handler captures this and is meant for use while the component lives.
class Receiver : public Behaviour {
public:
    std::vector<std::string> got;
    void Awake() override {
        RegisterMessage("OnAnswer", [this](const std::string& text) { got.push_back(text); });
    }
};

TEST_F(LifecycleTest, SendMessageByObjectNameArrivesNextFrameOnTheMainThread) {
    auto* r = GameObject::Create("Bridge")->AddComponent<Receiver>();
    engine.SendMessage("Bridge", "OnAnswer", "hello");
    // SendMessage only queues the text, even when called from the main thread.
    EXPECT_TRUE(r->got.empty());
    engine.Step(0.016f);
    EXPECT_EQ(r->got, std::vector<std::string>{"hello"});
    LogCapture log;
    // Two different misses, an unknown object and a known object without that handler. Each gives
    // one warning, and only when the messages are delivered in the next Step.
    engine.SendMessage("Nobody", "OnAnswer", "x");
    engine.SendMessage("Bridge", "OnOther", "x");
    engine.Step(0.016f);
    EXPECT_EQ(log.Count(LogType::Warning), 2);
}

// Notes the argument of each hook as a word, so that one list shows both the order and the
// direction of the changes.
class PauseRecorder : public Behaviour {
public:
    std::vector<std::string> got;
    void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { got.push_back("quit"); }
};

TEST_F(LifecycleTest, ApplicationHooksReachActiveBehavioursAndQuitCanBeRefused) {
    auto* a = GameObject::Create("a")->AddComponent<PauseRecorder>();
    GameObject* hidden = GameObject::Create("b");
    auto* b = hidden->AddComponent<PauseRecorder>();
    hidden->SetActive(false);
    engine.SetApplicationPaused(true);
    engine.SetApplicationFocused(false);
    engine.SetApplicationPaused(false);
    bool allow = false;
    // The callback reads allow by reference, so changing the variable below changes its answer
    // without registering another.
    engine.wantsToQuit().push_back([&allow] { return allow; });
    EXPECT_FALSE(engine.RequestQuit());
    allow = true;
    EXPECT_TRUE(engine.RequestQuit());
    EXPECT_TRUE(engine.quitRequested());
    // The single "quit" shows that the refused request did not reach OnApplicationQuit.
    EXPECT_EQ(a->got, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
    EXPECT_TRUE(b->got.empty());
}

// After a restart of the fixed steps, which frames take a physics step no longer depends on how
// much of a step the frames before had gathered.
TEST(FixedStepTest, RestartedFixedStepsFallOnTheSameFramesWhateverCameBefore) {
    // Runs some frames, restarts the fixed steps and returns one digit for each of the next twelve
    // frames: the number of FixedUpdate calls in it. Every call builds its own engine, so runs
    // share no time.
    auto framesWithSteps = [](int framesBefore) {
        Engine engine;
        Time::SetFixedDeltaTime(0.02f);
        std::vector<std::string> trace;
        g_trace = &trace;
        auto* r = GameObject::Create("R")->AddComponent<Recorder>();
        engine.Run(framesBefore, 1.f / 60.f);
        Time::RestartFixedSteps();
        std::string pattern;
        for (int frame = 0; frame < 12; ++frame) {
            trace.clear();
            engine.Step(1.f / 60.f);
            pattern += std::to_string(std::count(trace.begin(), trace.end(), "?.FixedUpdate"));
        }
        // The local trace is destroyed before the local engine, whose teardown still fires
        // OnDestroy. Clearing the pointer keeps that event out of a dead vector.
        g_trace = nullptr;
        (void)r;
        return pattern;
    };
    const std::string fresh = framesWithSteps(0);
    // A frame adds about 0.0167 s and a step takes 0.02 s. The first frame falls short; the second
    // reaches 0.0333, takes a step and keeps 0.0133. The remainder shrinks by 0.0033 a frame and
    // is used up in the sixth, so the seventh falls short again: five steps in every six frames.
    EXPECT_EQ(fresh, "011111011111");
    // These counts leave different remainders, such as 0.0167 s after one frame, 0.0133 after two
    // and 0.0033 after five.
    for (int before : {1, 2, 5, 7})
        EXPECT_EQ(framesWithSteps(before), fresh) << before << " frames before";
}

TEST(EngineTest, DestroyingTheEngineRunsOnDestroyAndRestoresThePreviousOne) {
    std::vector<std::string> trace;
    g_trace = &trace;
    Engine outer;
    {
        Engine inner;
        EXPECT_EQ(Engine::Current(), &inner);
        GameObject::Create("x")->AddComponent<Recorder>()->tag = "x";
    }
    // Reset before the outer engine and the local vector go at the end of the test.
    g_trace = nullptr;
    EXPECT_EQ(Engine::Current(), &outer);
    EXPECT_EQ(trace.back(), "x.OnDestroy");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PhaseHandlerTest, HandlersChangedWhileRunningTakeEffectAfterTheRun) {
    Engine engine;
    std::vector<std::string> ran;
    int first = 0, third = 0;
    first = engine.AddPhaseHandler(FramePhase::UI, [&](float) { ran.push_back("first"); });
    engine.AddPhaseHandler(FramePhase::UI, [&](float) {
        ran.push_back("second");
        engine.RemovePhaseHandler(first);  // an earlier one: the later ones must still run
        // Adds the handler once only, since a stored id is no longer zero.
        if (!third)
            third = engine.AddPhaseHandler(
                FramePhase::UI, [&](float) { ran.push_back("third"); }, -1);
    });
    engine.AddPhaseHandler(FramePhase::UI, [&](float) { ran.push_back("last"); });
    engine.Step(0.016f);
    // The removal and the addition both wait for the end of the run: "last" is not skipped and
    // "third" does not join in.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "last"}));
    ran.clear();
    engine.Step(0.016f);
    // "third" was added last but leads, because its order argument of -1 puts it before the
    // handlers added without one.
    EXPECT_EQ(ran, (std::vector<std::string>{"third", "second", "last"}));
    engine.RemovePhaseHandler(third);
    ran.clear();
    engine.Step(0.016f);
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "last"}));
}

// What a handler holds, watched from outside it: a handler that removes itself is still
// running and must not lose what it holds until it returns.
std::weak_ptr<int> g_held;
// After removing itself the handler uses only this and g_held, both global, so the check does not
// depend on the captures whose lifetime it tests.
std::vector<std::string> g_seen;

TEST(PhaseHandlerTest, AHandlerThatRemovesItselfKeepsItsCapturesUntilItReturns) {
    Engine engine;
    g_seen.clear();
    auto held = std::make_shared<int>(7);
    g_held = held;
    int self = 0;
    self = engine.AddPhaseHandler(FramePhase::Animation, [&engine, &self, held](float) {
        engine.RemovePhaseHandler(self);
        g_seen.push_back(g_held.expired() ? "released while running" : "held");
    });
    // Gives up the test's own share, so that from here on only the handler keeps the value alive.
    held.reset();
    engine.Step(0.016f);
    // A second frame shows that the handler is really gone: g_seen still has one entry.
    engine.Step(0.016f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"held"}));
    EXPECT_TRUE(g_held.expired());  // and let go of once the run is over
}

}  // namespace
}  // namespace engine
