/*
 * Checks both kinds of listener an event can hold: run-time callables, known by an id, and
 * persistent ones, stored as a target component and a method name. The first tests change the
 * listener list, also from inside a running call. The later ones need the names registered up
 * front, then check copying, arguments and the logged failures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

class Counter : public Component {
public:
    std::vector<std::string> calls;
    void Bump() { calls.push_back("Bump"); }
    // Cuts the value to a whole number so that the recorded text stays short: 3.0 becomes "Take
    // 3".
    void Take(float v) { calls.push_back("Take " + std::to_string(static_cast<int>(v))); }
};

struct Registration {
    Registration() {
        MethodRegistry::Register("Bump", &Counter::Bump);
        MethodRegistry::Register("Take", &Counter::Take);
    }
};
// Built during static initialisation, so both names are known before a test invokes a listener by
// name.
const Registration registration;

TEST(UiEvent, ListenersRunInOrderAndRemovedOnesStop) {
    UiEvent<int> e;
    std::vector<int> seen;
    const ListenerId a = e.AddListener([&](int v) { seen.push_back(v); });
    e.AddListener([&](int v) { seen.push_back(v * 10); });
    e.Invoke(1);
    e.RemoveListener(a);
    e.RemoveListener(999); // unknown ids are ignored
    e.Invoke(2);
    // The first call gives 1 and 1 x 10; after the removal only the second listener is left, and 2
    // gives 20.
    EXPECT_THAT(seen, ElementsAre(1, 10, 20));
}

TEST(UiEvent, ListenerMayRemoveItselfAndOthersDuringInvoke) {
    UiEvent<> e;
    std::vector<std::string> seen;
    // Declared before the lambdas, which capture them by reference: the ids are known only once
    // AddListener has returned.
    ListenerId self = 0, later = 0;
    self = e.AddListener([&] {
        seen.push_back("self");
        // The lambda goes on using its captures after removing itself, so the event must keep it
        // alive until it returns.
        e.RemoveListener(self);
        e.RemoveListener(later);
        // A listener added during a call waits for the next one, so a listener that adds others
        // cannot make the call endless.
        e.AddListener([&] { seen.push_back("added"); });
    });
    later = e.AddListener([&] { seen.push_back("later"); });
    e.Invoke();
    // The later listener was removed before its turn, so it is skipped even though the call had
    // already begun.
    EXPECT_THAT(seen, ElementsAre("self"));
    e.Invoke();
    EXPECT_THAT(seen, ElementsAre("self", "added"));
}

TEST(UiEvent, RemoveAllDuringInvokeStopsTheRestOfTheCall) {
    UiEvent<> e;
    int calls = 0;
    e.AddListener([&] { ++calls; e.RemoveAllListeners(); });
    e.AddListener([&] { ++calls; });
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(UiEvent, PersistentListenersNameMethodsAndFollowInstantiatedCopies) {
    TestWorld world;
    SceneObject& root = world.CreateObject("Panel");
    auto& counter = root.AddComponent<Counter>();
    auto& button = root.AddComponent<Button>();
    // Names the counter on the same object. Instantiating the panel must turn this target into the
    // copy's own counter.
    button.OnClick().AddPersistentListener(&counter, "Bump");
    int runtime = 0;
    button.OnClick().AddListener([&] { ++runtime; });

    SceneObject& copy = world.GetWorld().Instantiate(root);
    copy.GetComponent<Button>()->Press();
    EXPECT_TRUE(counter.calls.empty()); // the copy calls its own counter
    EXPECT_THAT(copy.GetComponent<Counter>()->calls, ElementsAre("Bump"));
    EXPECT_EQ(runtime, 0); // run-time listeners are not copied

    button.Press();
    EXPECT_THAT(counter.calls, ElementsAre("Bump"));
    EXPECT_EQ(runtime, 1);
}

TEST(UiEvent, PersistentListenerPassesTheEventArgumentOrItsOwn) {
    TestWorld world;
    auto& counter = world.CreateObject().AddComponent<Counter>();
    UiEvent<float> e;
    // With no value of its own, this listener gets the event's argument, 3. The next one has a
    // stored 7 and ignores the 3.
    e.AddPersistentListener(&counter, "Take");
    e.AddPersistentListener(&counter, "Take", MethodValue(7.0f));
    e.Invoke(3.0f);
    EXPECT_THAT(counter.calls, ElementsAre("Take 3", "Take 7"));
}

TEST(UiEvent, PersistentListenerWithUnknownMethodOrDeadTargetIsLoggedAndSkipped) {
    TestWorld world;
    SceneObject& go = world.CreateObject();
    auto& counter = go.AddComponent<Counter>();
    UiEvent<> e;
    e.AddPersistentListener(&counter, "Nope");
    e.Invoke();
    // A wrong name costs an error in the log, not an exception out of Invoke.
    EXPECT_TRUE(world.Log().Contains(LogType::Error, "has no method \"Nope\""));
    // Takes the counter with it while the event still names it, so the next call must notice the
    // dead target before calling.
    Object::DestroyImmediate(&go);
    e.Invoke();
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[UI] The listener's target is gone; \"Nope\" is not called"));
}

} // namespace
} // namespace Engine::Testing
