/*
 * Drives objects through creation, enabling, start, frame updates and destruction, and checks
 * which callbacks run and in what order. A Recorder appends each callback to an EventLog as
 * name.event, and most tests clear the log after the set-up so that the expected list covers one
 * action. Adding a component to an active object runs OnCreate and OnEnable at once, whereas Start
 * waits for the next stepped frame. Destroy waits for the end of the frame, whereas
 * DestroyImmediate acts within the call. A log is declared before its world, because tearing down
 * the world still writes to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/Ref.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Lifecycle, ComponentOfInactiveObjectIsCreatedOnFirstActivation) {
    EventLog log;
    TestWorld world;
    SceneObject& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& child = world.CreateObject("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    // The child's recorder is added before the parent's on purpose, so that the order of adding
    // differs from the order of the hierarchy.
    child.AddComponent<Recorder>(log, "child");
    parent.AddComponent<Recorder>(log, "parent");
    world.StepFrames(3);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    parent.SetActive(true);
    // Activation walks down the tree, parent before child, and finishes create and enable for one
    // component before going to the next.
    EXPECT_THAT(log, ElementsAre("parent.OnCreate", "parent.OnEnable", "child.OnCreate", "child.OnEnable"));
    log.clear();
    world.StepFrame();
    // Start and the updates follow the order in which the components were added, so here the child
    // comes first, unlike during activation.
    EXPECT_THAT(log, ElementsAre("child.Start", "parent.Start", "child.Update", "parent.Update", "child.LateUpdate",
                                 "parent.LateUpdate"));

    // A second activation enables again, but neither creates nor starts again.
    parent.SetActive(false);
    parent.SetActive(true);
    world.StepFrame();
    // The log was last cleared before the first stepped frame, so this list spans that frame, the
    // switch off and on, and one more frame. Start appears once and OnCreate not at all.
    EXPECT_THAT(EventsOf(log, "parent"),
                ElementsAre("Start", "Update", "LateUpdate", "OnDisable", "OnEnable", "Update", "LateUpdate"));
}

// An enable callback that switches other objects on and off: the inner activations run to the end
// and the outer one goes on with the objects and components it had not reached.
TEST(Lifecycle, ActivationInsideAnEnableCallbackLeavesTheOuterOneWhole) {
    // Notes its own OnEnable first and then switches the two others, so the events it causes
    // follow first.OnEnable in the log. Both pointers must be set before it is enabled, since
    // OnEnable uses them unchecked.
    class Switcher : public Recorder {
    public:
        using Recorder::Recorder;
        SceneObject* on = nullptr;
        SceneObject* off = nullptr;
        void OnEnable() override {
            Recorder::OnEnable();
            on->SetActive(true);
            off->SetActive(false);
        }
    };
    EventLog log;
    TestWorld world;
    SceneObject& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& first = world.CreateObject("First");
    SceneObject& second = world.CreateObject("Second");
    SceneObject& other = world.CreateObject("Other");
    SceneObject& lit = world.CreateObject("Lit");
    first.GetTransform().SetParent(&parent.GetTransform());
    second.GetTransform().SetParent(&parent.GetTransform());
    other.SetActive(false);
    // The parent is still inactive, so adding the switcher does not enable it yet, and there is
    // time to set on and off.
    auto& switcher = first.AddComponent<Switcher>(log, "first");
    switcher.on = &other;
    switcher.off = &lit;
    first.AddComponent<Recorder>(log, "first2");
    second.AddComponent<Recorder>(log, "second");
    for (int i = 0; i < 3; ++i) other.AddComponent<Recorder>(log, "other" + std::to_string(i));
    lit.AddComponent<Recorder>(log, "lit");
    // Has lit created, enabled and started as usual, so that the activation below adds nothing for
    // it except OnDisable.
    world.StepFrame();
    log.clear();

    parent.SetActive(true);
    // The inner activation of other completes all three recorders, then lit is disabled, and after
    // that the outer one resumes with first2 on the same object and second on the next.
    EXPECT_THAT(log, ElementsAre("first.OnCreate", "first.OnEnable", "other0.OnCreate", "other0.OnEnable",
                                 "other1.OnCreate", "other1.OnEnable", "other2.OnCreate", "other2.OnEnable",
                                 "lit.OnDisable", "first2.OnCreate", "first2.OnEnable", "second.OnCreate",
                                 "second.OnEnable"));
}

TEST(Lifecycle, EnableComesBeforeStartAndStartBeforeTheFirstUpdate) {
    EventLog log;
    TestWorld world;
    // The flag is set after OnCreate and OnEnable have run, which is early enough because physics
    // steps come with the frame.
    world.CreateObject().AddComponent<Recorder>(log, "r").notePhysicsStep = true;
    EXPECT_THAT(log, ElementsAre("r.OnCreate", "r.OnEnable"));
    world.StepFrame(0.02); // one physics step
    EXPECT_THAT(log, ElementsAre("r.OnCreate", "r.OnEnable", "r.Start", "r.PhysicsStep", "r.Update", "r.LateUpdate"));
}

class Target : public Component {};

// Runs the same search in both callbacks, so the two flags show which of them ran early enough to
// miss the target.
class Finder : public Component {
public:
    void OnCreate() override { foundInAwake = FindInScene<Target>() != nullptr; }
    void Start() override { foundInStart = FindInScene<Target>() != nullptr; }
    bool foundInAwake = false;
    bool foundInStart = false;
};

TEST(Lifecycle, StartRunsAfterEveryObjectCreatedWithItExists) {
    TestWorld world;
    // The finder is created before the target exists, so its search in OnCreate finds nothing.
    // Start runs in the stepped frame, when both are there.
    Finder& finder = world.CreateObject("Finder").AddComponent<Finder>();
    world.CreateObject("Target").AddComponent<Target>();
    EXPECT_FALSE(finder.foundInAwake);
    world.StepFrame();
    EXPECT_TRUE(finder.foundInStart);
}

TEST(Lifecycle, CreationBatchDefersAwakeUntilTheWholeSceneExists) {
    TestWorld world;
    Finder* finder = nullptr;
    {
        // While the batch is alive, added components are not created. When it goes out of scope
        // the waiting OnCreate calls run, so the finder sees a target that was added after it.
        World::CreationBatch batch(world.GetWorld());
        finder = &world.CreateObject("Finder").AddComponent<Finder>();
        EXPECT_FALSE(finder->IsCreated());
        world.CreateObject("Target").AddComponent<Target>();
    }
    EXPECT_TRUE(finder->IsCreated());
    EXPECT_TRUE(finder->foundInAwake);
}

class Spawner : public Component {
public:
    explicit Spawner(EventLog& log) : log_(&log) {}
    void Update() override {
        // Update runs in both stepped frames, and this guard keeps the second one from spawning
        // another object.
        if (spawned_) return;
        spawned_ = true;
        SceneObject::Create("Spawned").AddComponent<Recorder>(*log_, "spawned");
    }

private:
    EventLog* log_;
    bool spawned_ = false;
};

TEST(Lifecycle, ComponentAddedDuringAFrameStartsBeforeItsFirstUpdate) {
    EventLog log;
    TestWorld world;
    world.CreateObject().AddComponent<Spawner>(log);
    world.StepFrames(2);
    const auto events = EventsOf(log, "spawned");
    // Four events mean the three checked next and at least one more. The test leaves open whether
    // the first Update falls in the spawning frame or in the next. ASSERT stops the test here, as
    // the range below needs three elements.
    ASSERT_GE(events.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(events.begin(), events.begin() + 3), ElementsAre("OnCreate", "OnEnable", "Start"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "Start"), 1);
}

// Execution order is set per type, so the test needs distinct types with the same recording
// behaviour.
class Early : public Recorder {
    using Recorder::Recorder;
};
class Late : public Recorder {
    using Recorder::Recorder;
};

TEST(Lifecycle, ExecutionOrderPerTypeRunsLowerFirst) {
    // The order is static state shared by all worlds, so it is set before the components are added
    // and cleared again once the frame has run. A plain Recorder has no entry and runs between
    // -100 and 100.
    ExecutionOrder::Set<Late>(100);
    ExecutionOrder::Set<Early>(-100);
    EventLog log;
    TestWorld world;
    // Added in the reverse of the expected order, so that the order of adding cannot give the
    // right result by chance.
    world.CreateObject().AddComponent<Late>(log, "late");
    world.CreateObject().AddComponent<Recorder>(log, "plain");
    world.CreateObject().AddComponent<Early>(log, "early");
    log.clear();
    world.StepFrame();
    ExecutionOrder::Clear();
    EXPECT_THAT(log, ElementsAre("early.Start", "plain.Start", "late.Start", "early.Update", "plain.Update",
                                 "late.Update", "early.LateUpdate", "plain.LateUpdate", "late.LateUpdate"));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdatesAndIsNotStartedTwice) {
    EventLog log;
    TestWorld world;
    Recorder& r = world.CreateObject().AddComponent<Recorder>(log, "r");
    // Uses up Start, so that a second one after enabling again would show in the cleared log.
    world.StepFrame();
    log.clear();
    r.SetEnabled(false);
    // This frame adds no event at all: the expected list goes from OnDisable straight to OnEnable.
    world.StepFrame();
    r.SetEnabled(true);
    world.StepFrame();
    EXPECT_THAT(log, ElementsAre("r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"));
}

TEST(Lifecycle, ComponentDisabledBeforeItsStartStartsWhenEnabledAgain) {
    EventLog log;
    TestWorld world;
    Recorder& r = world.CreateObject().AddComponent<Recorder>(log, "r");
    // Disabled before any frame has run, so Start is still due. It is put off rather than dropped,
    // and runs in the first frame after enabling.
    r.SetEnabled(false);
    world.StepFrame();
    EXPECT_FALSE(r.HasStarted());
    r.SetEnabled(true);
    world.StepFrame();
    EXPECT_THAT(log, ElementsAre("r.OnCreate", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update",
                                 "r.LateUpdate"));
}

// Destroys another object from its Update, and checks what it can still see in the same frame.
class Destroyer : public Component {
public:
    Ref<SceneObject> victim;
    bool victimAliveAfterDestroy = false;
    void Update() override {
        // A handle to a destroyed object tests false, so later frames would do nothing here.
        if (!victim) return;
        Destroy(victim.Get());
        // Right after Destroy the handle still reads as alive, since the object goes at the end of
        // the frame.
        victimAliveAfterDestroy = static_cast<bool>(victim);
    }
};

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesThenReadNull) {
    EventLog log;
    TestWorld world;
    SceneObject& victim = world.CreateObject("Victim");
    victim.AddComponent<Recorder>(log, "victim");
    SceneObject& child = world.CreateObject("VictimChild");
    child.GetTransform().SetParent(&victim.GetTransform());
    // Nothing destroys the child directly. Its handle shows that children go together with their
    // parent.
    Ref<SceneObject> childRef = &child;
    Ref<Recorder> recorderRef = victim.GetComponent<Recorder>();
    Destroyer& destroyer = world.CreateObject("Destroyer").AddComponent<Destroyer>();
    destroyer.victim = &victim;
    log.clear();

    world.StepFrame();
    EXPECT_TRUE(destroyer.victimAliveAfterDestroy);
    // The victim was destroyed after its late update, with OnDisable before OnDestroy.
    EXPECT_THAT(log, ElementsAre("victim.Start", "victim.Update", "victim.LateUpdate", "victim.OnDisable",
                                 "victim.OnDestroy"));
    EXPECT_TRUE(destroyer.victim == nullptr);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    EXPECT_EQ(world.GetWorld().Find("Victim"), nullptr);
    // Victim and child are gone, which leaves the object that carries the destroyer.
    EXPECT_EQ(world.GetWorld().ObjectCount(), 1u);

    // Ids are not reused: a newcomer does not answer an old handle.
    for (int i = 0; i < 4; ++i) world.CreateObject("New");
    EXPECT_FALSE(childRef);
}

TEST(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    TestWorld world;
    Ref<SceneObject> ref = &world.CreateObject("Shortlived");
    Object::Destroy(ref.Get(), 0.5f);
    // The delay is 0.5 seconds: at 0.4 the object is still there, and at 0.55 it is gone.
    world.StepSeconds(0.4);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.15);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyImmediateOfAComponentKeepsItsObject) {
    EventLog log;
    TestWorld world;
    SceneObject& go = world.CreateObject();
    Recorder& r = go.AddComponent<Recorder>(log, "r");
    world.StepFrame();
    log.clear();
    Object::DestroyImmediate(&r);
    EXPECT_THAT(log, ElementsAre("r.OnDisable", "r.OnDestroy"));
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    // A further frame must add nothing for the removed component, so the log stays at the two
    // events above.
    world.StepFrame();
    EXPECT_EQ(log.size(), 2u);
}

TEST(Lifecycle, NeverCreatedComponentGetsNoDestroyCallbacks) {
    EventLog log;
    TestWorld world;
    SceneObject& go = world.CreateObject();
    // Switched off before the recorder is added, so OnCreate never runs. Without it there is no
    // OnDisable or OnDestroy either, even though the object is destroyed.
    go.SetActive(false);
    go.AddComponent<Recorder>(log, "r");
    Object::Destroy(&go);
    world.StepFrame();
    EXPECT_THAT(log, IsEmpty());
}

TEST(Lifecycle, DestroyingTheTransformIsRefused) {
    TestWorld world;
    SceneObject& go = world.CreateObject("Keeper");
    // The request is turned down with an error naming the object, and the object itself stays
    // alive.
    Object::DestroyImmediate(&go.GetTransform());
    EXPECT_TRUE(world.Log().Has(LogType::Error,
                                "Destroying the Transform of 'Keeper' is not allowed; destroy the game object instead"));
    EXPECT_FALSE(go.IsDestroyed());
}

TEST(Lifecycle, UnloadingASceneDestroysItsObjectsButNotTheKeptOnes) {
    EventLog log;
    TestWorld world;
    World& w = world.GetWorld();
    Scene& level = w.CreateScene("Level", 2);
    // Objects made through the TestWorld go to the active scene, so Level must be active before
    // Local and Kept are created.
    ASSERT_TRUE(w.SetActiveScene(level));
    SceneObject& local = world.CreateObject("Local");
    local.AddComponent<Recorder>(log, "local");
    SceneObject& kept = world.CreateObject("Kept");
    kept.AddComponent<Recorder>(log, "kept");
    // Moves the object out of Level into the persistent scene, which is what spares it from the
    // unloading below.
    Object::KeepAcrossScenes(&kept);
    EXPECT_EQ(&kept.GetScene(), &w.PersistentScene());
    log.clear();

    w.UnloadScene(level);
    EXPECT_THAT(log, ElementsAre("local.OnDisable", "local.OnDestroy"));
    EXPECT_NE(w.Find("Kept"), nullptr);
    EXPECT_EQ(w.Find("Local"), nullptr);
    EXPECT_EQ(w.FindScene("Level"), nullptr);
    // The unloaded scene was the active one, so the world must have made another loaded scene
    // active.
    EXPECT_TRUE(w.ActiveScene().IsLoaded());
}

TEST(Lifecycle, KeepAcrossScenesOfAChildIsRefusedWithAWarning) {
    TestWorld world;
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& child = world.CreateObject("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    // The child is not a root object, so the call logs a warning and leaves it in its scene.
    Object::KeepAcrossScenes(&child);
    EXPECT_TRUE(world.Log().Has(LogType::Warning,
                                "KeepAcrossScenes only works for root objects or components on root objects."));
    EXPECT_EQ(&child.GetScene(), &world.GetWorld().ActiveScene());
}

TEST(Lifecycle, PauseAndQuitReachEveryCreatedComponent) {
    EventLog log;
    TestWorld world;
    world.CreateObject().AddComponent<Recorder>(log, "a");
    SceneObject& inactive = world.CreateObject();
    // Inactive before the recorder is added, so that one is never created and gets none of the
    // application callbacks.
    inactive.SetActive(false);
    inactive.AddComponent<Recorder>(log, "never");
    log.clear();
    world.Loop().SendApplicationPause(true);
    world.Loop().SendApplicationPause(false);
    world.Loop().Quit();
    EXPECT_THAT(log, ElementsAre("a.Pause:true", "a.Pause:false", "a.Quit"));
    EXPECT_TRUE(world.Loop().IsQuitRequested());
}

TEST(Lifecycle, WorldShutdownDestroysEverything) {
    EventLog log;
    {
        TestWorld world;
        world.CreateObject().AddComponent<Recorder>(log, "r");
        // Cleared inside the scope, so what remains comes from the world's destructor at the
        // closing brace.
        log.clear();
    }
    EXPECT_THAT(log, ElementsAre("r.OnDisable", "r.OnDestroy"));
}

// OnDestroy that destroys itself, its object and a sibling again must not run twice or touch freed memory.
class Reentrant : public Component {
public:
    explicit Reentrant(int& destroys) : destroys_(&destroys) {}
    Ref<SceneObject> other;
    void OnDestroy() override {
        // Counted before the nested calls, so a repeated OnDestroy would show up as a higher
        // total.
        ++*destroys_;
        DestroyImmediate(this);
        DestroyImmediate(&GetSceneObject());
        DestroyImmediate(other.Get());
    }

private:
    int* destroys_;
};

TEST(Lifecycle, DestroyCallbacksThatDestroyAgainRunOnce) {
    TestWorld world;
    int destroys = 0;
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    b.GetTransform().SetParent(&a.GetTransform());
    // The two point at each other, so destroying either one asks for the other as well, which in
    // turn asks for the first again.
    a.AddComponent<Reentrant>(destroys).other = &b;
    b.AddComponent<Reentrant>(destroys).other = &a;
    Ref<SceneObject> ra = &a;
    Object::DestroyImmediate(&a);
    // One OnDestroy for each of the two components. The nested requests for objects already being
    // destroyed add none.
    EXPECT_EQ(destroys, 2);
    EXPECT_FALSE(ra);
    EXPECT_EQ(world.GetWorld().ObjectCount(), 0u);
}

} // namespace
} // namespace Engine::Testing
