/*
 * Builds small object trees in a TestWorld, copies them with Instantiate and compares the copy
 * with its source. Run-time field values carry over, handles into the copied tree point at the
 * copy's own parts, and handles to the outside stay as they were. Fields and pose are in place
 * before OnCreate runs on the copy, so helper components note in OnCreate what they saw and the
 * tests read that note afterwards. Where callbacks matter, a Recorder writes them to an EventLog
 * that is empty when the copy is made.
 */
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Wheel : public Component {
public:
    float pressure = 2.0f;
};

// Holds handles into its own tree and out of it; OnCreate records the state it was created with.
class CarBody : public Component {
public:
    int level = 0;
    // No test sets level to -1, so reading it back would mean that OnCreate has not run.
    int levelSeenInAwake = -1;
    Ref<Wheel> front;
    Ref<SceneObject> frontObject;
    Ref<Transform> road;
    std::vector<Ref<Wheel>> wheels;
    void OnCreate() override { levelSeenInAwake = level; }
};

// The unique_ptr member deletes the copy constructor, while default construction, which
// AddComponent needs here, still works.
class Unclonable : public Component {
public:
    std::unique_ptr<int> owned = std::make_unique<int>(1);
};

// The world must stay the first member: the references below are initialised from it in
// declaration order, and it is destroyed last.
struct CarFixture {
    TestWorld world;
    SceneObject& road = world.CreateObject("Road");
    SceneObject& car = world.CreateObject("Car");
    SceneObject& wheelFront = world.CreateObject("WheelFront");
    SceneObject& wheelRear = world.CreateObject("WheelRear");
    CarBody* body = nullptr;

    CarFixture() {
        // The order of these two calls fixes the child indices the tests rely on: front is child
        // 0, rear is child 1.
        wheelFront.GetTransform().SetParent(&car.GetTransform());
        wheelRear.GetTransform().SetParent(&car.GetTransform());
        wheelFront.GetTransform().SetLocalPosition({0, 0, 1.5f});
        Wheel& front = wheelFront.AddComponent<Wheel>();
        Wheel& rear = wheelRear.AddComponent<Wheel>();
        // The car is active, so OnCreate runs inside AddComponent, while level is still 0 and the
        // handles are empty. The template's levelSeenInAwake therefore stays 0.
        body = &car.AddComponent<CarBody>();
        body->front = &front;
        body->frontObject = &wheelFront;
        body->road = &road.GetTransform();
        body->wheels = {&front, &rear};
    }
};

TEST(Instantiate, CopyKeepsRunTimeStateAndRemapsHandlesInsideTheTree) {
    CarFixture f;
    f.world.StepFrame();
    f.body->level = 5; // changed at run time, after creation
    f.wheelFront.GetComponent<Wheel>()->pressure = 3.5f;

    SceneObject& copy = Object::Instantiate(f.car);
    EXPECT_EQ(copy.Name(), "Car(Clone)");
    ASSERT_EQ(copy.GetTransform().ChildCount(), 2);
    SceneObject& copyFront = copy.GetTransform().GetChild(0)->GetSceneObject();
    EXPECT_EQ(copyFront.Name(), "WheelFront");
    EXPECT_EQ(copyFront.GetTransform().LocalPosition(), Vector3(0, 0, 1.5f));

    CarBody* body = copy.GetComponent<CarBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, f.body);
    EXPECT_EQ(body->level, 5);
    // The template recorded 0 here, so 5 can come only from the copy's own OnCreate running after
    // the fields were copied.
    EXPECT_EQ(body->levelSeenInAwake, 5);
    EXPECT_FLOAT_EQ(copyFront.GetComponent<Wheel>()->pressure, 3.5f);
    // Inside the tree: the copy's own parts.
    EXPECT_EQ(body->front.Get(), copyFront.GetComponent<Wheel>());
    EXPECT_EQ(body->frontObject.Get(), &copyFront);
    ASSERT_EQ(body->wheels.size(), 2u);
    EXPECT_EQ(body->wheels[0].Get(), copyFront.GetComponent<Wheel>());
    EXPECT_EQ(body->wheels[1].Get(), copy.GetTransform().GetChild(1)->GetComponent<Wheel>());
    // Outside the tree: unchanged.
    EXPECT_EQ(body->road.Get(), &f.road.GetTransform());
    // The template's handles are untouched.
    EXPECT_EQ(f.body->front.Get(), f.wheelFront.GetComponent<Wheel>());
}

TEST(Instantiate, CopyOfACopyIsCopiedAgain) {
    CarFixture f;
    f.body->level = 2;
    SceneObject& first = Object::Instantiate(f.car);
    // The car keeps level 2, so the 7 expected below shows that the second copy took its state
    // from the first copy.
    first.GetComponent<CarBody>()->level = 7;
    SceneObject& second = Object::Instantiate(first);
    EXPECT_EQ(second.Name(), "Car(Clone)(Clone)");
    EXPECT_EQ(second.GetComponent<CarBody>()->level, 7);
    EXPECT_EQ(second.GetComponent<CarBody>()->front.Get(),
              second.GetTransform().GetChild(0)->GetComponent<Wheel>());
}

TEST(Instantiate, InactiveTemplateGivesAnInactiveCopyThatIsNotCreated) {
    EventLog log;
    TestWorld world;
    SceneObject& original = world.CreateObject("Template");
    original.AddComponent<Recorder>(log, "r");
    // The recorder was already created and enabled while the object was active. The copy must not
    // inherit that created state, as IsCreated shows below.
    original.SetActive(false);
    log.clear();
    SceneObject& copy = Object::Instantiate(original);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_FALSE(copy.GetComponent<Recorder>()->IsCreated());
    world.StepFrame();
    EXPECT_THAT(log, IsEmpty());
    copy.SetActive(true);
    EXPECT_THAT(log, ElementsAre("r.OnCreate", "r.OnEnable"));
}

TEST(Instantiate, DisabledComponentStaysDisabledInTheCopy) {
    EventLog log;
    TestWorld world;
    SceneObject& original = world.CreateObject("Template");
    // The template's recorder is enabled on being added and then disabled. The copy takes over the
    // disabled flag, so it is created but gets no OnEnable.
    original.AddComponent<Recorder>(log, "r").SetEnabled(false);
    log.clear();
    SceneObject& copy = Object::Instantiate(original);
    EXPECT_FALSE(copy.GetComponent<Recorder>()->Enabled());
    EXPECT_THAT(log, ElementsAre("r.OnCreate"));
}

TEST(Instantiate, TemplatesInTheTemplateStoreAreNeverCreatedNorFound) {
    EventLog log;
    TestWorld world;
    World& w = world.GetWorld();
    SceneObject& prefab = w.CreateSceneObject("Prefab", &w.TemplateScene());
    prefab.AddComponent<Recorder>(log, "r");
    world.StepFrame();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(w.Find("Prefab"), nullptr);
    // Passing true includes inactive objects in the search, and even then the template is not
    // found.
    EXPECT_EQ(w.FindInScene<Recorder>(true), nullptr);
    EXPECT_FALSE(prefab.ActiveInHierarchy());

    // The copy goes to the active scene rather than to the scene of its template, which is why it
    // becomes active and is created.
    SceneObject& copy = w.Instantiate(prefab);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(&copy.GetScene(), &w.ActiveScene());
    world.StepFrame();
    EXPECT_THAT(log, ElementsAre("r.OnCreate", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

class PoseProbe : public Component {
public:
    Vector3 positionInAwake;
    void OnCreate() override { positionInAwake = GetTransform().Position(); }
};

TEST(Instantiate, PlacementOverloadsSetThePoseBeforeCreation) {
    TestWorld world;
    SceneObject& original = world.CreateObject("Probe");
    original.AddComponent<PoseProbe>();
    original.GetTransform().SetLocalPosition({1, 0, 0});
    SceneObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});

    // The template stands at (1, 0, 0). Had the pose been applied after creation, OnCreate would
    // have recorded that instead of (5, 6, 7).
    SceneObject& placed = Object::Instantiate(original, Vector3(5, 6, 7), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(placed.GetComponent<PoseProbe>()->positionInAwake, Vector3(5, 6, 7));

    // Without the flag the local position is kept: parent 10 plus local 1 gives 11 in the world.
    SceneObject& local = Object::Instantiate(original, &parent.GetTransform());
    EXPECT_EQ(local.GetTransform().Position(), Vector3(11, 0, 0));
    // With true the world position is kept: the copy stays at 1 although its parent stands at 10.
    SceneObject& world_ = Object::Instantiate(original, &parent.GetTransform(), true);
    EXPECT_EQ(world_.GetTransform().Position(), Vector3(1, 0, 0));
    EXPECT_EQ(world_.GetTransform().Parent(), &parent.GetTransform());
}

TEST(Instantiate, ComponentTemplateReturnsTheCopysComponent) {
    CarFixture f;
    f.body->level = 3;
    // Given a component, Instantiate copies the whole object it sits on and returns the matching
    // component of the copy.
    CarBody& copy = Object::Instantiate(*f.body);
    EXPECT_NE(&copy, f.body);
    EXPECT_EQ(copy.level, 3);
    EXPECT_EQ(copy.GetSceneObject().Name(), "Car(Clone)");
}

TEST(Instantiate, ComponentThatCannotBeCopiedIsLeftOutWithAnError) {
    TestWorld world;
    SceneObject& original = world.CreateObject("Odd");
    original.AddComponent<Unclonable>();
    // Added after the component that cannot be copied, so finding it in the copy shows that
    // copying went on past the failure.
    original.AddComponent<Wheel>();
    SceneObject& copy = Object::Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Unclonable>(), nullptr);
    EXPECT_NE(copy.GetComponent<Wheel>(), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogType::Error, "cannot be copied; the copy goes without it"));
}

} // namespace
} // namespace Engine::Testing
