/*
 * Exercises calling component methods by name. Methods are published once in a process-wide
 * registry while static objects are constructed, then reached either by sending a message to an
 * object or by asking the registry directly. The horn components append a line of text for the
 * recorded calls, so a test can compare the number of receivers returned with what arrived and in
 * which order. The world's log shows whether a failed delivery was reported or stayed quiet.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/MethodRegistry.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// Reverse is negative so that a signed value is seen to survive the way from int argument to enum
// and back to text.
enum class Gear { Reverse = -1, Neutral = 0, First = 1 };

class Horn : public Component {
public:
    std::vector<std::string> heard;
    void Honk() { heard.push_back("Honk"); }
    // Ten times the volume, cut to an integer, keeps float formatting out of the comparison: 0.5
    // is recorded as 5 and 1 as 10.
    void SetVolume(float v) { heard.push_back("SetVolume " + std::to_string(static_cast<int>(v * 10))); }
    void Say(const std::string& text) { heard.push_back("Say " + text); }
    void Shift(Gear g) { heard.push_back("Shift " + std::to_string(static_cast<int>(g))); }
    void Follow(SceneObject* target) { heard.push_back(std::string("Follow ") + (target ? target->Name() : "null")); }
    bool IsLoud() const { return true; }
    // Not const, unlike IsLoud, so the registry is given both kinds of member function pointer.
    int Count() { return static_cast<int>(heard.size()); }
};

// Inherits the published methods of its base and adds its own.
class AirHorn : public Horn {
public:
    void Honk2() { heard.push_back("Honk2"); }
};

// Publishes nothing, so it must not add to a receiver count even when it sits beside horns.
class Silent : public Component {};

struct Registration {
    Registration() {
        MethodRegistry::Register("Honk", &Horn::Honk);
        MethodRegistry::Register("SetVolume", &Horn::SetVolume);
        MethodRegistry::Register("Say", &Horn::Say);
        MethodRegistry::Register("Shift", &Horn::Shift);
        MethodRegistry::Register("Follow", &Horn::Follow);
        MethodRegistry::Register("IsLoud", &Horn::IsLoud);
        MethodRegistry::Register("Count", &Horn::Count);
        MethodRegistry::Register("Honk2", &AirHorn::Honk2);
    }
};
// Constructing this object does the publishing. It happens during static initialization, so
// Register has to work before main runs.
const Registration registration;

TEST(Messages, SendMessageReachesEveryComponentThatPublishesTheMethod) {
    TestWorld world;
    SceneObject& car = world.CreateObject("Car");
    Horn& horn = car.AddComponent<Horn>();
    car.AddComponent<Silent>();
    AirHorn& air = car.AddComponent<AirHorn>();

    // Horn and AirHorn both answer and Silent does not, hence 2.
    EXPECT_EQ(car.SendMessage("Honk"), 2);
    EXPECT_EQ(car.SendMessage("Honk2"), 1);
    EXPECT_EQ(car.SendMessage("SetVolume", 0.5f, SendMessageOptions::DontRequireReceiver), 2);
    EXPECT_EQ(car.SendMessage("SetVolume", 1, SendMessageOptions::DontRequireReceiver), 2); // int for a float
    EXPECT_EQ(car.SendMessage("Say", "бип 🚗", SendMessageOptions::DontRequireReceiver), 2);
    // The int -1 arrives as Gear::Reverse and is written back as -1.
    EXPECT_EQ(car.SendMessage("Shift", -1, SendMessageOptions::DontRequireReceiver), 2);
    // Sent through one component, yet the other horn on the same object receives it too, so the
    // count is 2 and not 1.
    EXPECT_EQ(horn.SendMessage("Follow", MethodValue(static_cast<Object*>(&car)), SendMessageOptions::DontRequireReceiver), 2);
    // A method without parameters takes any argument.
    EXPECT_EQ(car.SendMessage("Honk", 3, SendMessageOptions::DontRequireReceiver), 2);
    EXPECT_THAT(horn.heard, ElementsAre("Honk", "SetVolume 5", "SetVolume 10", "Say бип 🚗", "Shift -1", "Follow Car",
                                        "Honk"));
    EXPECT_THAT(air.heard, ElementsAre("Honk", "Honk2", "SetVolume 5", "SetVolume 10", "Say бип 🚗", "Shift -1",
                                       "Follow Car", "Honk"));
    // The conversions and the surplus argument were accepted without any log entry.
    EXPECT_EQ(world.Log().Size(), 0u);
}

TEST(Messages, MissingReceiverIsQuietUnlessRequired) {
    TestWorld world;
    SceneObject& go = world.CreateObject("Lonely");
    go.AddComponent<Silent>();
    // With the default options a missing receiver gives 0 and logs nothing.
    EXPECT_EQ(go.SendMessage("Honk"), 0);
    EXPECT_EQ(world.Log().Size(), 0u);
    EXPECT_EQ(go.SendMessage("Honk", {}, SendMessageOptions::RequireReceiver), 0);
    EXPECT_TRUE(world.Log().Has(LogType::Error, "SendMessage Honk has no receiver!"));
}

TEST(Messages, WrongArgumentKindIsAnErrorAndNotACall) {
    TestWorld world;
    SceneObject& go = world.CreateObject();
    Horn& horn = go.AddComponent<Horn>();
    EXPECT_EQ(go.SendMessage("SetVolume", "loud", SendMessageOptions::DontRequireReceiver), 0);
    // An empty argument does not satisfy a method that has a parameter, although a surplus
    // argument is ignored by one that has none.
    EXPECT_EQ(go.SendMessage("Say", {}, SendMessageOptions::DontRequireReceiver), 0);
    EXPECT_TRUE(horn.heard.empty());
    // One error for each refused call: DontRequireReceiver quiets a missing receiver, not a wrong
    // argument.
    EXPECT_EQ(world.Log().Count(LogType::Error), 2u);
    EXPECT_TRUE(world.Log().Contains(LogType::Error, "Failed to call function SetVolume of class"));
}

TEST(Messages, InactiveObjectsReceiveNothing) {
    TestWorld world;
    SceneObject& parent = world.CreateObject();
    SceneObject& child = world.CreateObject();
    child.GetTransform().SetParent(&parent.GetTransform());
    Horn& parentHorn = parent.AddComponent<Horn>();
    Horn& childHorn = child.AddComponent<Horn>();
    EXPECT_EQ(parent.BroadcastMessage("Honk", {}, SendMessageOptions::DontRequireReceiver), 2);
    child.SetActive(false);
    EXPECT_EQ(parent.BroadcastMessage("Honk", {}, SendMessageOptions::DontRequireReceiver), 1);
    // Addressing the inactive child directly gets no further than the broadcast did.
    EXPECT_EQ(child.SendMessage("Honk"), 0);
    // The parent heard both broadcasts, the child only the one sent before it was deactivated.
    EXPECT_EQ(parentHorn.heard.size(), 2u);
    EXPECT_EQ(childHorn.heard.size(), 1u);
}

TEST(Messages, RegistryDescribesAndInvokesWithResults) {
    TestWorld world;
    AirHorn& air = world.CreateObject().AddComponent<AirHorn>();
    // SetVolume was published for Horn, so finding it on an AirHorn goes through the base class.
    const MethodInfo* info = MethodRegistry::Find(air, "SetVolume");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->argument, MethodKind::Float);
    EXPECT_EQ(info->result, MethodKind::Void);
    EXPECT_EQ(MethodRegistry::Find(air, "Follow")->argument, MethodKind::Object);
    // An enum parameter is described as Int, which fits Shift accepting a plain -1.
    EXPECT_EQ(MethodRegistry::Find(air, "Shift")->argument, MethodKind::Int);
    EXPECT_EQ(MethodRegistry::Find(air, "honk"), nullptr); // exact names only

    MethodValue result;
    EXPECT_EQ(MethodRegistry::Invoke(air, "IsLoud", {}, &result), InvokeStatus::Invoked);
    EXPECT_EQ(result.Kind(), MethodKind::Bool);
    EXPECT_TRUE(result.AsBool());
    air.Honk();
    // Count returns the size of heard, and the direct Honk just before left one entry.
    EXPECT_EQ(MethodRegistry::Invoke(air, "Count", {}, &result), InvokeStatus::Invoked);
    EXPECT_EQ(result.AsInt(), 1);
    Silent& silent = air.GetSceneObject().AddComponent<Silent>();
    EXPECT_EQ(MethodRegistry::Invoke(silent, "Honk"), InvokeStatus::NotFound);
}

// Method lists keep the entry Find gave them; other types publishing the same name later leave it
// where it is.
class Bell : public Component {
public:
    int rung = 0;
    void Ring() { ++rung; }
};
// Each N makes a distinct type, so one template supplies as many publishers of the same name as a
// test needs.
template <int N>
class OtherBell : public Component {
public:
    void Ring() {}
};

TEST(Messages, AnEntryFoundStaysInPlaceWhenOtherTypesPublishTheSameName) {
    TestWorld world;
    MethodRegistry::Register("Ring", &Bell::Ring);
    auto& bell = world.CreateObject("Bell").AddComponent<Bell>();
    const MethodInfo* found = MethodRegistry::Find(bell, "Ring");
    ASSERT_NE(found, nullptr);
    // Five further entries under one name would force a contiguous list of entries to grow and so
    // could move the first one.
    MethodRegistry::Register("Ring", &OtherBell<1>::Ring);
    MethodRegistry::Register("Ring", &OtherBell<2>::Ring);
    MethodRegistry::Register("Ring", &OtherBell<3>::Ring);
    MethodRegistry::Register("Ring", &OtherBell<4>::Ring);
    MethodRegistry::Register("Ring", &OtherBell<5>::Ring);
    EXPECT_EQ(MethodRegistry::Find(bell, "Ring"), found);
    // Calling through the pointer taken earlier shows that it still leads to Bell::Ring and not to
    // one of the empty methods.
    found->call(bell, {});
    EXPECT_EQ(bell.rung, 1);
}

} // namespace
} // namespace Engine::Testing
