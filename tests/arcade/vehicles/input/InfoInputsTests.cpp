// The player input tables: the poll of keys, axes and method sources, the edges and the shared-key
// rule, the saved text and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade/menus/core/SaveManager.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "engine/core/MethodRegistry.h"
#include "engine/input/InputSource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using Engine::KeyCode;

// A touch stick read through a slot's method list.
class TouchStick : public Engine::Component {
public:
    // The poll reads this as the touch strength; each test sets it before stepping a frame.
    float value = 0.0f;
    // Goes up once for each read, so a test can tell whether the poll reached the method source at
    // all, not just what it made of the value.
    int asked = 0;
    float Read() {
        ++asked;
        return value;
    }
    // The name given here is the one BindStick puts in methodInfoName; the two must stay the same
    // or the slot's source is not found.
    void OnCreate() override { Engine::MethodRegistry::Register("Read", &TouchStick::Read); }
};

// Members are built in declaration order: the input source needs the world's loop, and the
// components need the world, so neither can move above it.
struct Tables {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Engine::InputSource input{world.Loop()};
    SaveManager& store = world.CreateObject("Saves").AddComponent<SaveManager>();
    Engine::SceneObject& obj = world.CreateObject("Inputs");
    InfoInputs& inputs = obj.AddComponent<InfoInputs>();
    TouchStick& stick = world.CreateObject("Stick").AddComponent<TouchStick>();

    // Two keyboard players with `slots` slots each: player one on the arrows, player two on WASD.
    explicit Tables(int slots = 11) {
        // The position in the array is the slot number that the tests use: 3 is left, 4 is right,
        // 5 is up and 8 is Space.
        const KeyCode p1[] = {KeyCode::Escape, KeyCode::Return, KeyCode::P, KeyCode::LeftArrow, KeyCode::RightArrow,
                              KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::R, KeyCode::Space, KeyCode::V, KeyCode::N};
        const KeyCode p2[] = {KeyCode::Backspace, KeyCode::Tab, KeyCode::O, KeyCode::A, KeyCode::D,
                              KeyCode::W, KeyCode::S, KeyCode::F, KeyCode::LeftShift, KeyCode::B, KeyCode::M};
        // The arrays decay to plain pointers here, so their length is lost: `slots` must not
        // exceed the eleven keys listed.
        for (const KeyCode* keys : {p1, p2}) {
            InfoInputs::ListOfInputs p;
            for (int i = 0; i < slots; ++i) {
                InfoInputs::ButtonKey k;
                k._Keycode = keys[i];
                p.listOfButtons.push_back(std::move(k));
            }
            // One float and one bool for each player. 0.5 and true are also the values that the
            // load tests expect back when a saved item can't be read.
            p.listOfFloat.push_back({"Sensitivity", 0.5f});
            p.listOfBool.push_back({"Vibration", true});
            inputs.ListOfInputsForEachPlayer.push_back(std::move(p));
        }
    }
    // Dereferences the result without a check, so both indices must name a configured slot.
    InfoInputs::ButtonKey& Slot(int p, int b) { return *inputs.Slot(p, b); }
    // Makes the stick the slot's only method source, replacing what the list held. The object, the
    // type name and the registered method name together identify the call.
    void BindStick(InfoInputs::ButtonKey& slot) {
        MethodsList entry;
        entry.obj = Engine::Ref<Engine::SceneObject>(&stick.GetSceneObject());
        entry.scriptRef = "TouchStick";
        entry.methodInfoName = "Read";
        slot.methodsListMobile = {entry};
    }
    // Counts of the four events of one slot.
    struct Counts {
        int received = 0, down = 0, up = 0, released = 0;
    };
    // Subscribes one counter to each of the slot's events. The lambdas keep a raw pointer to the
    // Counts, which therefore has to live as long as the slot can still fire.
    Counts& Watch(InfoInputs::ButtonKey& slot) {
        watched.push_back(std::make_unique<Counts>());
        Counts* c = watched.back().get();
        slot.OnGetKeyReceived.Add([c] { ++c->received; });
        slot.OnGetKeyDownReceived.Add([c] { ++c->down; });
        slot.OnGetKeyUpReceived.Add([c] { ++c->up; });
        slot.OnGetKeyReleasedReceived.Add([c] { ++c->released; });
        return *c;
    }
    // Each Counts sits in its own allocation, so a second Watch can grow this vector without
    // moving the object that earlier lambdas and references point to.
    std::vector<std::unique_ptr<Counts>> watched;
};

// Sets a key, an axis and a touch source on one slot and checks which of them decides the press,
// which gives the analog value and whether the touch source was read.
TEST(InputPoll, KeysAxesAndMethodSources) {
    struct Case {
        const char* name;
        bool key;
        float axis;
        int sign;
        float touch;
        bool pressed;
        float analog;
        bool touchAsked;
    };
    // The axis at 0.1 is too weak for a press, yet the touch at 0.9 is not asked: the method
    // source is read only in the two cases where the axis rests at 0. With sign 1 an axis at -0.6
    // does not press, but its value is still reported; sign 0 accepts either direction.
    const Case cases[] = {
        {"key and axis: the key decides, the axis gives the value", true, 0.5f, 1, 0.0f, true, 0.5f, false},
        {"axis at 0.1 with sign 1", false, 0.1f, 1, 0.9f, false, 0.0f, false},
        {"axis at -0.6 with sign 0", false, -0.6f, 0, 0.0f, true, -0.6f, false},
        {"axis at -0.6 with sign 1", false, -0.6f, 1, 0.0f, false, -0.6f, false},
        {"axis at -0.6 with sign -1", false, -0.6f, -1, 0.0f, true, -0.6f, false},
        // A touch press carries its strength, so a touch-driven car moves.
        {"touch source at 0.7", false, 0.0f, 1, 0.7f, true, 0.7f, true},
        {"touch source at 0.2", false, 0.0f, 1, 0.2f, false, 0.0f, true},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps held keys, axis values and the read counter from
        // leaking into the next one.
        Tables t;
        auto& slot = t.Slot(0, 5);
        slot._AxisName = "Joystick1Axis2";
        slot._AxisPositiveOrNegative = c.sign;
        t.BindStick(slot);
        t.stick.value = c.touch;
        t.input.SetAxis("Joystick1Axis2", c.axis);
        if (c.key) t.input.PressKey(KeyCode::UpArrow);
        // Everything is set before the step because the poll reads the sources during the frame.
        t.world.StepFrame();
        EXPECT_EQ(slot.b_GetKeyDown, c.pressed) << c.name;
        EXPECT_FLOAT_EQ(slot._AxisCurrentValue, c.analog) << c.name;
        // Compares only whether a read happened, so the test doesn't depend on how often one poll
        // calls the source.
        EXPECT_EQ(t.stick.asked > 0, c.touchAsked) << c.name;
    }
}

// Down and up fire once per edge, while received and released repeat on every frame in which the
// slot is held or idle.
TEST(InputPoll, EdgesOfATapAndAnIdleSlot) {
    Tables t;
    auto& left = t.Watch(t.Slot(0, 3));
    t.world.StepFrames(3);
    EXPECT_EQ(left.released, 3);
    EXPECT_EQ(left.up, 0) << "an idle slot never releases";
    t.input.PressKey(KeyCode::LeftArrow);
    t.world.StepFrames(4);
    t.input.ReleaseKey(KeyCode::LeftArrow);
    t.world.StepFrames(2);
    EXPECT_EQ(left.down, 1);
    EXPECT_EQ(left.received, 4);
    EXPECT_EQ(left.up, 1);
    // Three idle frames before the press and two after it make 5, so the frame of the release
    // counts as released as well as up.
    EXPECT_EQ(left.released, 5);
}

// When two keyboard players bind the same key to the same slot, the lower index gets the press and
// the other's flag and down event are held back.
TEST(InputPoll, TheLowerPlayerKeepsASharedKeyboardKey) {
    Tables t;
    t.Slot(1, 5)._Keycode = KeyCode::UpArrow; // player two binds player one's key in the same slot
    auto& one = t.Watch(t.Slot(0, 5));
    auto& two = t.Watch(t.Slot(1, 5));
    t.input.PressKey(KeyCode::UpArrow);
    t.world.StepFrames(3);
    EXPECT_EQ(one.down, 1);
    EXPECT_TRUE(t.Slot(0, 5).b_GetKeyDown);
    // Received still fires on all three frames for the player held back; only the down event and
    // the flag are suppressed.
    EXPECT_EQ(two.received, 3);
    EXPECT_EQ(two.down, 0);
    EXPECT_FALSE(t.Slot(1, 5).b_GetKeyDown);
    // A gamepad player is not held back.
    t.inputs.ListOfInputsForEachPlayer[1].currentSelectedInputMode = 1;
    t.world.StepFrame();
    // The key has been held since the first step, so changing the mode is enough to let the flag
    // through on the next frame, with no new press.
    EXPECT_TRUE(t.Slot(1, 5).b_GetKeyDown);
    // Both players hold slot 5 at this point, and the shared key is the source for both, so the
    // one release below turns the answer to false.
    EXPECT_TRUE(t.inputs.checkSpecificInputAllPlayers(5));
    t.input.ReleaseKey(KeyCode::UpArrow);
    t.world.StepFrame();
    EXPECT_FALSE(t.inputs.checkSpecificInputAllPlayers(5));
}

// Pins the order of the saved items: the input mode, the keys, the axis names, the axis signs, the
// floats and the bools. With two slots, the two empty axis names show up as the two extra colons
// after RightArrow.
TEST(InputSave, TheTextOfOnePlayerInTheExampleForm) {
    Tables t(2);
    // Drops player two, whose items would otherwise follow in the same text.
    t.inputs.ListOfInputsForEachPlayer.resize(1);
    auto& p = t.inputs.ListOfInputsForEachPlayer[0];
    p.listOfButtons[0]._Keycode = KeyCode::LeftArrow;
    p.listOfButtons[1]._Keycode = KeyCode::RightArrow;
    EXPECT_EQ(t.inputs.BuildSaveText(), "0:LeftArrow:RightArrow:::1:1:0.5:True:");
}

TEST(InputSave, TwoPlayersRoundTripThroughTheStore) {
    std::string text;
    {
        Tables t;
        t.Slot(1, 3)._AxisName = "Joystick2Axis1";
        t.Slot(1, 3)._AxisPositiveOrNegative = -1;
        t.Slot(0, 8)._Keycode = KeyCode::Joystick1Button3;
        t.inputs.ListOfInputsForEachPlayer[1].currentSelectedInputMode = 1;
        // 0.125 is an exact binary fraction, so writing it as text and reading it back can't
        // change it by rounding.
        t.inputs.ListOfInputsForEachPlayer[1].listOfFloat[0]._Value = 0.125f;
        t.inputs.ListOfInputsForEachPlayer[0].listOfBool[0].b_State = false;
        ASSERT_TRUE(t.inputs.Bool_SaveAllInputs());
        text = t.store.LoadDAT("GP");
    }
    std::size_t colons = 0;
    for (char c : text) colons += c == ':';
    // For each player there is one mode, then 11 slots with a key, an axis name and a sign (33
    // items), one float and one bool: 36 items, so 72 colons for two players. No further separator
    // stands between the players.
    EXPECT_EQ(colons, 2u * (1 + 33 + 1 + 1)) << "the items, each followed by a colon";
    EXPECT_EQ(text.back(), ':');
    {
        Tables fresh;
        // The new fixture has its own store, so the text is carried over in a string and written
        // there before the load.
        ASSERT_TRUE(fresh.store.saveAndReturnTrueAFterSaveProcess(text, "GP"));
        ASSERT_TRUE(fresh.inputs.Bool_LoadAllInputs());
        // Comparing the rebuilt text covers all items at once; the checks after it name a few
        // fields to make a failure easier to place.
        EXPECT_EQ(fresh.inputs.BuildSaveText(), text);
        EXPECT_EQ(fresh.Slot(0, 8)._Keycode, KeyCode::Joystick1Button3);
        EXPECT_EQ(fresh.Slot(1, 3)._AxisName, "Joystick2Axis1");
        EXPECT_EQ(fresh.inputs.ListOfInputsForEachPlayer[1].currentSelectedInputMode, 1);
    }
}

// An item that can't be read keeps its configured value and the reading goes on with the next one,
// so one bad entry doesn't cost the player the rest.
TEST(InputSave, ForeignCultureAndDamagedTextsReadItemByItem) {
    struct Case {
        const char* name;
        std::string text;
        float sensitivity;
        KeyCode left;
        bool vibration;
    };
    // Q stands in slot 3, where the configured key is LeftArrow, so the result shows whether the
    // text or the default was used.
    const std::string keys = "Escape:Return:P:Q:RightArrow:UpArrow:DownArrow:R:Space:V:N:";
    // Eleven empty axis names followed by eleven signs of 1, to match the eleven keys.
    const std::string rest = ":::::::::::1:1:1:1:1:1:1:1:1:1:1:";
    // In the third case NoSuchKey leaves LeftArrow and abc leaves 0.5, but the False after them is
    // still read. The substr resumes at RightArrow, so the number of items stays right. In the
    // fourth case the text ends after Q: that key is taken, and the float and bool keep their
    // defaults.
    const Case cases[] = {
        {"decimal comma of the device", "0:" + keys + rest + "0,25:False:", 0.25f, KeyCode::Q, false},
        {"invariant", "0:" + keys + rest + "0.25:True:", 0.25f, KeyCode::Q, true},
        {"a float and a key that do not read", "0:Escape:Return:P:NoSuchKey:" + keys.substr(keys.find("RightArrow")) + rest +
                                                   "abc:False:", 0.5f, KeyCode::LeftArrow, false},
        {"cut short", "0:Escape:Return:P:Q:", 0.5f, KeyCode::Q, true},
        {"no text at all", "", 0.5f, KeyCode::LeftArrow, true},
    };
    for (const Case& c : cases) {
        Tables t;
        // For the empty case nothing is written, so the load meets a store without an entry.
        if (!c.text.empty()) {
            ASSERT_TRUE(t.store.saveAndReturnTrueAFterSaveProcess(c.text, "GP"));
        }
        EXPECT_TRUE(t.inputs.Bool_LoadAllInputs()) << c.name << ": the boot step never stops";
        EXPECT_FLOAT_EQ(t.inputs.ListOfInputsForEachPlayer[0].listOfFloat[0]._Value, c.sensitivity) << c.name;
        EXPECT_EQ(t.Slot(0, 3)._Keycode, c.left) << c.name;
        EXPECT_EQ(t.inputs.ListOfInputsForEachPlayer[0].listOfBool[0].b_State, c.vibration) << c.name;
        // Each text describes one player only, so the load must leave the second table as
        // configured.
        EXPECT_EQ(t.Slot(1, 3)._Keycode, KeyCode::A) << c.name << ": player two untouched";
    }
}

TEST(InputReset, BackToTheFirstLoadWithTheEventsOffForAQuarterSecond) {
    std::string saved;
    {
        Tables t;
        // This fixture only serves to build a text that differs from the defaults in slot 3.
        t.Slot(0, 3)._Keycode = KeyCode::Q;
        saved = t.inputs.BuildSaveText();
    }
    Tables u;
    u.store.saveAndReturnTrueAFterSaveProcess(saved, "GP");
    u.inputs.Bool_LoadAllInputs(); // the snapshot holds the configured defaults
    EXPECT_EQ(u.Slot(0, 3)._Keycode, KeyCode::Q);
    u.Slot(0, 4)._Keycode = KeyCode::E; // remapped since
    // If the reset used this later snapshot, slot 3 would come back as Q and slot 4 as E, so the
    // two checks below tell the snapshots apart.
    u.inputs.Bool_LoadAllInputs();      // a second load appends, the first snapshot stays
    auto& left = u.Watch(u.Slot(0, 3));
    u.inputs.ResetAllInputs();
    EXPECT_EQ(u.Slot(0, 3)._Keycode, KeyCode::LeftArrow);
    EXPECT_EQ(u.Slot(0, 4)._Keycode, KeyCode::RightArrow);
    // An idle slot fires released on each polled frame, so a count of zero after 0.2 seconds means
    // the events are off; at 0.3 seconds they have to be back.
    u.world.StepSeconds(0.2);
    EXPECT_EQ(left.released, 0);
    u.world.StepSeconds(0.1);
    EXPECT_GT(left.released, 0);
}

// Players 0 to 1 and slots 0 to 10 exist, so 2 and 11 are the first indices past the end. Both
// answer None and leave a log line instead of failing.
TEST(InputTables, KeyCodeOutsideTheTables) {
    Tables t;
    EXPECT_EQ(t.inputs.ReturnInputKeyCode(0, 5), KeyCode::UpArrow);
    EXPECT_EQ(t.inputs.ReturnInputKeyCode(2, 0), KeyCode::None);
    EXPECT_EQ(t.inputs.ReturnInputKeyCode(0, 11), KeyCode::None);
    EXPECT_TRUE(t.world.Log().Has(Engine::LogType::Info, "Keycode doesn't exist"));
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

TEST(InputTables, SubscribersStayWhenTheTablesGrowAndCopiesStartWithout) {
    Tables t;
    int downs = 0;
    // Subscribed before the tables move, so the handler has to travel with its slot.
    t.Slot(0, 3).OnGetKeyDownReceived.Add([&] { ++downs; });
    // A third player configured later moves the existing tables.
    t.inputs.ListOfInputsForEachPlayer.reserve(16);
    t.inputs.ListOfInputsForEachPlayer.push_back({});
    // The slot is fetched anew because a reference taken before the reallocation would dangle. A
    // copy takes the settings but no subscribers, or one press would reach them through both
    // slots.
    InfoInputs::ButtonKey copy = t.Slot(0, 3);
    EXPECT_EQ(copy.OnGetKeyDownReceived.Count(), 0u);
    t.input.PressKey(Engine::KeyCode::LeftArrow);
    t.world.StepFrame();
    // Exactly one call shows that the move neither lost the handler nor doubled it.
    EXPECT_EQ(downs, 1);
}

} // namespace
} // namespace Arcade::Testing
