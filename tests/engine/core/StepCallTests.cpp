#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// The world leaves out the steps a class does not have of its own: every way of having one must still
// be called, every frame, in execution order.
std::vector<std::string>* calls = nullptr;
void Note(const char* who, const char* step) { calls->push_back(std::string(who) + "." + step); }

class Plain : public Component {};

class Public : public Component {
public:
    void Update() override { Note("Public", "Update"); }
    void PhysicsStep() override { Note("Public", "PhysicsStep"); }
    void LateUpdate() override { Note("Public", "LateUpdate"); }
};

class Private : public Component {
    void Update() override { Note("Private", "Update"); }
};

class Protected : public Component {
protected:
    void LateUpdate() override { Note("Protected", "LateUpdate"); }
};

class Base : public Component {
public:
    void PhysicsStep() override { Note("Base", "PhysicsStep"); }
};
class FromBase : public Base {};

class Overloaded : public Component {
public:
    void Update() override { Note("Overloaded", "Update"); }
    void Update(int times) { (void)times; }
};

class ImplicitOverride : public Component {
public:
    virtual void LateUpdate() { Note("ImplicitOverride", "LateUpdate"); } // an override without the keyword
};

TEST(StepCalls, EveryOwnStepIsCalledAndOnlyThose) {
    std::vector<std::string> log;
    calls = &log;
    TestWorld world;
    SceneObject& go = world.CreateObject("Steps");
    go.AddComponent<Plain>();
    go.AddComponent<Public>();
    go.AddComponent<Private>();
    go.AddComponent<Protected>();
    go.AddComponent<FromBase>();
    go.AddComponent<Overloaded>();
    go.AddComponent<ImplicitOverride>();
    world.StepFrame(0.02); // one physics step, one update
    const auto expected = ElementsAre("Public.PhysicsStep", "Base.PhysicsStep", "Public.Update", "Private.Update",
                                      "Overloaded.Update", "Public.LateUpdate", "Protected.LateUpdate",
                                      "ImplicitOverride.LateUpdate");
    EXPECT_THAT(log, expected);

    // A copy of the object is called the same way as the original.
    log.clear();
    SceneObject& copy = world.GetWorld().Instantiate(go);
    world.GetWorld().Destroy(&go);
    world.StepFrame(0.02);
    log.clear();
    world.StepFrame(0.02);
    EXPECT_THAT(log, expected);
    EXPECT_EQ(copy.ComponentCount(), 8u);
    calls = nullptr;
}

} // namespace
} // namespace Engine::Testing
