/*
 * Runs the helper functions for scene objects, components, transforms and timed actions inside a
 * small test world. Each test creates its objects there, calls a helper and, where the effect
 * needs time, steps the world before checking. Stepping matters because destruction and delayed
 * work complete during frames, not at the call. Objects expected to disappear are tracked by
 * instance id, since a reference to them can no longer be used afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utils/BehaviourExtensions.h"
#include "core/utils/ComponentExtensions.h"
#include "core/utils/CorvuExtensions.h"
#include "core/utils/CorvuObjectExtensions.h"
#include "core/utils/SceneObjectExtensions.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using namespace HelvarExtensions;
using Engine::SceneObject;
using Engine::Object;
using Engine::Vector3;

namespace {

// Not derived from Component, so finding it on an object means testing what each component also
// implements.
struct IScore {
    virtual ~IScore() = default;
    virtual int Score() const = 0;
};

class Scored : public Engine::Component, public IScore {
public:
    int Score() const override { return 7; }
};

// Three fields of different types, with defaults unlike the values set in the copy test, so a
// field that was not copied shows.
class Tuning : public Engine::Component {
public:
    int Gears = 5;
    float Grip = 1.0f;
    std::string Label = "stock";
};

// Adds no fields: only its runtime type differs from Tuning, which is what the copy and removal
// tests rely on.
class RaceTuning : public Tuning {};

// Records where its object stood when it was created.
class PoseProbe : public Engine::Component {
public:
    // Runs during creation, so a copy that is moved to its place only afterwards would record the
    // wrong position.
    void OnCreate() override { AwakePosition = GetTransform().Position(); }
    Vector3 AwakePosition;
};

} // namespace

TEST(CorvuExtensionsTest, ReNameWithIdAppendsTheInstanceId) {
    Engine::Testing::TestWorld world;
    SceneObject& car = world.CreateObject("Car");
    const std::string id = std::to_string(car.InstanceId());
    // A name of spaces counts as no name: the object keeps its own and gets the id appended.
    CorvuExtensions::ReNameWithID(car, "   ");
    EXPECT_EQ(car.Name(), "Car" + id);
    CorvuExtensions::ReNameWithID(car);
    // The id is appended again on every call, with no check for one already there. Only a new name
    // replaces the whole text.
    EXPECT_EQ(car.Name(), "Car" + id + id);
    CorvuExtensions::ReNameWithID(car, "Bolt");
    EXPECT_EQ(car.Name(), "Bolt" + id);
}

TEST(CorvuExtensionsTest, FirstTouchWinsOverTheMouse) {
    Engine::InputSource input;
    input.SetMousePosition({3, 4, 0});
    input.BeginFrame();
    EXPECT_TRUE(CorvuExtensions::GetFirstTouchOrMousePosition() == Engine::Vector2(3, 4));
    input.BeginTouch(1, {10, 20});
    input.BeginTouch(2, {50, 60});
    // Both touches are down and the mouse still rests at (3, 4); the touch that began first
    // decides.
    input.BeginFrame();
    EXPECT_TRUE(CorvuExtensions::GetFirstTouchOrMousePosition() == Engine::Vector2(10, 20));
}

TEST(CorvuExtensionsTest, ComponentLookups) {
    Engine::Testing::TestWorld world;
    SceneObject& plain = world.CreateObject("Plain");
    SceneObject& holder = world.CreateObject("Holder");
    Scored& scored = holder.AddComponent<Scored>();

    // The lookup takes an object or any of its components. It gives null when nothing on the
    // object implements the interface, and also when it is passed null.
    EXPECT_EQ(CorvuExtensions::GetInterfaceType<IScore>(&plain), nullptr);
    EXPECT_EQ(CorvuExtensions::GetInterfaceType<IScore>(&holder), &scored);
    EXPECT_EQ(CorvuExtensions::GetInterfaceType<IScore>(&scored), &scored);
    EXPECT_EQ(CorvuExtensions::GetInterfaceType<IScore>(&plain.GetTransform()), nullptr);
    EXPECT_EQ(CorvuExtensions::GetInterfaceType<IScore>(nullptr), nullptr);

    // Existing components are reused, missing ones added once.
    EXPECT_EQ(&CorvuExtensions::GetOrAddComponent<Scored>(holder), &scored);
    Tuning& added = CorvuExtensions::GetOrAddComponent<Tuning>(plain.GetTransform());
    // The second helper has to find the component the first one added, or the object would end up
    // with two.
    EXPECT_EQ(&SceneObjectExtensions::TryGetOrAddComponent<Tuning>(plain), &added);
    EXPECT_EQ(plain.GetComponents<Tuning>().size(), 1u);

    // Starts as null, so the reference can only be filled by a lookup on the object.
    Scored* validated = nullptr;
    CorvuExtensions::ValidateComponent(holder, validated);
    EXPECT_EQ(validated, &scored);

    // Descendants, inactive ones only on request.
    SceneObject& child = world.CreateObject("Child");
    child.GetTransform().SetParent(&holder.GetTransform());
    child.AddComponent<Scored>();
    child.SetActive(false);
    // The holder's own component counts as well: 1 without the inactive child, 2 with it.
    EXPECT_EQ(CorvuExtensions::GetChildren<Scored>(holder).size(), 1u);
    EXPECT_EQ(CorvuExtensions::GetChildren<Scored>(scored, true).size(), 2u);
}

TEST(CorvuExtensionsTest, FindNearWithPicksTheFirstNearest) {
    Engine::Testing::TestWorld world;
    SceneObject& target = world.CreateObject("Target");
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    SceneObject& c = world.CreateObject("C");
    // The target stays at the origin, so the distances are 5 for A and 2 for both B and C. The tie
    // goes to whichever comes first in the list: B in the first call, C in the second. Null
    // entries are skipped, and an empty list gives null.
    a.GetTransform().SetPosition({5, 0, 0});
    b.GetTransform().SetPosition({0, 2, 0});
    c.GetTransform().SetPosition({-2, 0, 0});

    EXPECT_EQ(CorvuExtensions::FindNearWith(std::vector<Engine::Transform*>{}, target.GetTransform()), nullptr);
    EXPECT_EQ(CorvuExtensions::FindNearWith({&a.GetTransform(), nullptr, &b.GetTransform(), &c.GetTransform()},
                                            target.GetTransform()),
              &b.GetTransform());
    EXPECT_EQ(CorvuExtensions::FindNearWith(std::vector<SceneObject*>{&a, &c, &b}, target.GetTransform()),
              &c.GetTransform());
}

TEST(CorvuExtensionsTest, SetRectPlacesTheCornersWhateverThePivot) {
    using Engine::Vector2;
    Engine::Testing::TestWorld world;
    SceneObject& panel = world.CreateObject("Panel");
    Engine::RectTransform& parentRect = panel.AddComponent<Engine::RectTransform>();
    parentRect.SetSizeDelta({200, 100});
    // The same corners are expected for each pivot, because the pivot changes only how position
    // and size are expressed.
    for (const Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{1, 0.25f}}) {
        SCOPED_TRACE(pivot.x * 10 + pivot.y);
        SceneObject& item = world.CreateObject("Item");
        item.GetTransform().SetParent(&panel.GetTransform());
        Engine::RectTransform& rect = item.AddComponent<Engine::RectTransform>();
        rect.SetPivot(pivot);
        // An offset that is not zero, so the reset by SetFullSizeOfParent can be seen.
        rect.SetAnchoredPosition({7, -3});
        CorvuExtensions::SetFullSizeOfParent(rect);
        EXPECT_TRUE(rect.AnchoredPosition() == Vector2::zero);
        EXPECT_EQ(rect.GetRect().width, 200.0f);

        CorvuExtensions::SetRect(rect, 10, 20, 30, 40); // left, top, right, bottom
        // Works the corners back out of position, size and pivot, as offsets from the parent's
        // corners. With pivot (0.5, 0.5) the size delta is (-40, -60) and the position (-10, 10),
        // so the lower left is (-10 + 20, 10 + 30) = (10, 40) and the upper right (-10 - 20, 10 -
        // 30) = (-30, -20).
        const Vector2 lowerLeft = rect.AnchoredPosition() - rect.SizeDelta() * pivot;
        const Vector2 upperRight = rect.AnchoredPosition() + rect.SizeDelta() * (Vector2::one - pivot);
        EXPECT_TRUE(lowerLeft == Vector2(10, 40));
        EXPECT_TRUE(upperRight == Vector2(-30, -20));
        // The parent's 200 by 100 less the margins: 200 - 10 - 30 = 160 and 100 - 20 - 40 = 40.
        EXPECT_EQ(rect.GetRect().width, 160.0f);
        EXPECT_EQ(rect.GetRect().height, 40.0f);

        // A single value insets all four sides, so each dimension shrinks by twice 5.
        CorvuExtensions::SetRect(rect, 5);
        EXPECT_TRUE(rect.SizeDelta() == Vector2(-10, -10));
    }
}

TEST(CorvuExtensionsTest, DelayActionWaitsScaledTimeAndStopsWithItsOwner) {
    Engine::Testing::TestWorld world;
    SceneObject& host = world.CreateObject("Host");
    Tuning& owner = host.AddComponent<Tuning>();
    int calls = 0;
    CorvuExtensions::DelayAction(owner, 0.5f, [&] { ++calls; });
    world.StepSeconds(0.2);
    EXPECT_EQ(calls, 0);
    // A second passes at time scale 0 and adds nothing to the wait. Only 0.2 + 0.4 = 0.6 seconds
    // count, which is past the 0.5 asked for.
    Engine::Time::SetTimeScale(0.0f);
    world.StepSeconds(1.0);
    EXPECT_EQ(calls, 0); // scaled time stood still
    Engine::Time::SetTimeScale(1.0f);
    world.StepSeconds(0.4);
    EXPECT_EQ(calls, 1);

    CorvuExtensions::DelayAction(owner, 0.5f, nullptr); // nothing to call: just ends
    CorvuExtensions::DelayAction(owner, 0.5f, [&] { ++calls; });
    // Only the component is destroyed and its object lives on, yet the pending call must not run:
    // the delay belongs to the component it was started on.
    Object::Destroy(&owner);
    world.StepSeconds(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

TEST(CorvuExtensionsTest, DoVirtualFloatRisesToTheEndThenCompletes) {
    struct Case {
        float duration;
        std::vector<float> expected; // values reported before the completion
    };
    // Steps of 0.25 over one second raise the value by 2.5 each, reaching 10 on the fourth; the
    // end value is then reported twice more before completion. A duration of zero or less skips
    // the rise and reports just the end value, twice.
    const Case cases[] = {
        {1.0f, {2.5f, 5.0f, 7.5f, 10.0f, 10.0f, 10.0f}},
        {0.0f, {10.0f, 10.0f}},
        {-1.0f, {10.0f, 10.0f}}, // would otherwise never reach the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        Engine::Testing::TestWorld world;
        Tuning& owner = world.CreateObject("Host").AddComponent<Tuning>();
        world.StepFrame(0.25); // the first step reads this frame's delta
        std::vector<float> values;
        std::size_t valuesAtCompletion = 0;
        bool completed = false;
        CorvuExtensions::DoVirtualFloat(owner, 0.0f, 10.0f, c.duration, [&](float v) { values.push_back(v); },
                                        [&] {
                                            completed = true;
                                            // Counted inside the completion callback, so a value
                                            // reported after completion would make this count
                                            // differ from the final list.
                                            valuesAtCompletion = values.size();
                                        });
        // More frames than any case needs, which would expose values still arriving after the end.
        world.StepFrames(10, 0.25);
        EXPECT_TRUE(completed);
        EXPECT_EQ(values, c.expected);
        EXPECT_EQ(valuesAtCompletion, c.expected.size());
    }
}

TEST(CorvuObjectExtensionsTest, DestroyWithCompletionRunsWhileTheObjectIsStillThere) {
    Engine::Testing::TestWorld world;
    SceneObject& doomed = world.CreateObject("Doomed");
    const Engine::ObjectId id = doomed.InstanceId();
    bool presentDuringCallback = false;
    // The callback runs within the Destroy call itself, while the object can still be found; it is
    // gone only after the next frame.
    CorvuObjectExtensions::Destroy(&doomed, [&] { presentDuringCallback = Object::FindById(id) != nullptr; });
    EXPECT_TRUE(presentDuringCallback);
    world.StepFrame();
    EXPECT_EQ(Object::FindById(id), nullptr);

    SceneObject& later = world.CreateObject("Later");
    const Engine::ObjectId laterId = later.InstanceId();
    CorvuObjectExtensions::Destroy(&later, 0.5f);
    // At 0.3 seconds the object is still there, and at 0.6 the delay of 0.5 has run out.
    world.StepSeconds(0.3);
    EXPECT_NE(Object::FindById(laterId), nullptr);
    world.StepSeconds(0.3);
    EXPECT_EQ(Object::FindById(laterId), nullptr);
}

TEST(CorvuObjectExtensionsTest, InstantiateAtAPoseIsPlacedBeforeCreation) {
    Engine::Testing::TestWorld world;
    SceneObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetPosition({100, 0, 0});
    SceneObject& prefab = world.CreateObject("Prefab");
    PoseProbe& probe = prefab.AddComponent<PoseProbe>();

    // The position is in world space although a parent is given. Taken as local to the parent at x
    // = 100, it would put the copy at (101, 2, 3).
    PoseProbe& copy = CorvuObjectExtensions::Instantiate(probe, Vector3{1, 2, 3}, &parent.GetTransform());
    EXPECT_NE(&copy, &probe);
    EXPECT_TRUE(copy.AwakePosition == Vector3(1, 2, 3));
    EXPECT_TRUE(copy.GetTransform().Position() == Vector3(1, 2, 3));
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());

    SceneObject& objectCopy = CorvuObjectExtensions::Instantiate(prefab, Vector3{4, 5, 6});
    EXPECT_TRUE(objectCopy.GetTransform().Position() == Vector3(4, 5, 6));
    EXPECT_NE(objectCopy.GetComponent<PoseProbe>(), nullptr);
    SceneObject& plainCopy = CorvuObjectExtensions::Instantiate(prefab);
    // Copying without a pose follows the engine's naming, with "(Clone)" added to the original
    // name.
    EXPECT_EQ(plainCopy.Name(), "Prefab(Clone)");
}

TEST(ComponentExtensionsTest, CopyComponentCopiesStateOfTheExactType) {
    Engine::Testing::TestWorld world;
    SceneObject& source = world.CreateObject("Source");
    SceneObject& destination = world.CreateObject("Destination");
    Tuning& tuning = source.AddComponent<Tuning>();
    tuning.Gears = 6;
    tuning.Grip = 1.4f;
    tuning.Label = "race";

    // The copy is a new component on the destination; the source keeps its own.
    Tuning* copy = ComponentExtensions::CopyComponent(tuning, destination);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->GetSceneObject(), &destination);
    EXPECT_EQ(copy->Gears, 6);
    EXPECT_EQ(copy->Grip, 1.4f);
    EXPECT_EQ(copy->Label, "race");
    EXPECT_EQ(source.GetComponents<Tuning>().size(), 1u);

    // Copying a subclass through its base would lose the subclass: refused.
    const Tuning& asBase = source.AddComponent<RaceTuning>();
    EXPECT_EQ(ComponentExtensions::CopyComponent(asBase, destination), nullptr);
    // The refusal must leave nothing half done: the destination still has only the component from
    // the first copy.
    EXPECT_EQ(destination.GetComponents<Tuning>().size(), 1u);
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Error, "[CopyComponent]"));
}

TEST(ComponentExtensionsTest, DestroyAllTakesWholeObjectsOncePerObject) {
    Engine::Testing::TestWorld world;
    SceneObject& shared = world.CreateObject("Shared");
    SceneObject& single = world.CreateObject("Single");
    SceneObject& kept = world.CreateObject("Kept");
    const Engine::ObjectId sharedId = shared.InstanceId();
    const Engine::ObjectId singleId = single.InstanceId();
    // Two components share one object and one entry is null. The list leads to two objects being
    // destroyed, each once, with no error logged for the repeat.
    std::vector<Tuning*> components{&shared.AddComponent<Tuning>(), nullptr, &shared.AddComponent<Tuning>(),
                                    &single.AddComponent<Tuning>()};
    ComponentExtensions::DestroyAll(components);
    world.StepFrame();
    EXPECT_EQ(Object::FindById(sharedId), nullptr);
    EXPECT_EQ(Object::FindById(singleId), nullptr);
    EXPECT_NE(Object::FindById(kept.InstanceId()), nullptr);
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

TEST(ComponentExtensionsTest, SwitchesAndPoses) {
    Engine::Testing::TestWorld world;
    SceneObject& a = world.CreateObject("A");
    SceneObject& point = world.CreateObject("Point");
    point.GetTransform().SetPosition({1, 2, 3});
    point.GetTransform().SetEulerAngles({0, 90, 0});
    Tuning& tuning = a.AddComponent<Tuning>();

    // Returns the component it was given, so calls can be chained.
    EXPECT_EQ(&ComponentExtensions::SetPositionAndRotation(tuning, point.GetTransform()), &tuning);
    EXPECT_TRUE(a.GetTransform().Position() == Vector3(1, 2, 3));
    // Compared with a tolerance, because the angle is stored as a rotation and converted back.
    EXPECT_NEAR(a.GetTransform().EulerAngles().y, 90.0f, 1e-3f);

    ComponentExtensions::Deactivate(tuning);
    EXPECT_FALSE(a.ActiveSelf());
    ComponentExtensions::SetActive(tuning, true);
    EXPECT_TRUE(a.ActiveSelf());

    // Given a transform, the switch looks the component up and returns it, or null if the object
    // has none, as with Scored below. It changes the component's own flag, not whether the object
    // is active.
    EXPECT_EQ(BehaviourExtensions::Disable<Tuning>(a.GetTransform()), &tuning);
    EXPECT_FALSE(tuning.Enabled());
    EXPECT_EQ(BehaviourExtensions::Enable<Scored>(a.GetTransform()), nullptr);
    BehaviourExtensions::Enable(tuning);
    EXPECT_TRUE(tuning.Enabled());

    SceneObject& b = world.CreateObject("B");
    // A null entry in the list is skipped, and the objects after it are still switched.
    SceneObjectExtensions::SetActive({&a, nullptr, &b}, false);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
}

TEST(SceneObjectExtensionsTest, RemoveComponentsSparesInactiveDescendants) {
    Engine::Testing::TestWorld world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& active = world.CreateObject("Active");
    SceneObject& hidden = world.CreateObject("Hidden");
    active.GetTransform().SetParent(&root.GetTransform());
    hidden.GetTransform().SetParent(&root.GetTransform());
    root.AddComponent<Tuning>();
    // A subclass, which has to be removed too when its base type is asked for.
    active.AddComponent<RaceTuning>();
    hidden.AddComponent<Tuning>();
    hidden.SetActive(false);

    SceneObjectExtensions::RemoveComponents<Tuning>(root);
    // Removal is complete only after a frame. The component on the inactive child survives it, so
    // callers cannot count on the whole hierarchy being cleared.
    world.StepFrame();
    EXPECT_EQ(root.GetComponent<Tuning>(), nullptr);
    EXPECT_EQ(active.GetComponent<Tuning>(), nullptr);
    EXPECT_NE(hidden.GetComponent<Tuning>(), nullptr);
}
