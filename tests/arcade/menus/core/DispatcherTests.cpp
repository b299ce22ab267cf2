/*
 * Runs CallMethods_Pc over lists of entries that target two scene objects, and runs the two step
 * helpers, TwoFlagStep and ThreePhaseStep, through a small component. Probe is both target and
 * witness: its answers list scripts what Answer returns, and its calls list shows what was called,
 * with which argument and in which order. Each test builds its own TestWorld, so no calls carry
 * over between tests. Routines move on only when a test steps a frame, which is how the tests tell
 * a finished run from a waiting one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/menus/core/StepOperations.h"
#include "engine/tasks/Waits.h"
#include "tests/arcade/menus/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts messages, not occurrences: a message holding the fragment twice still adds one. The
// comparison yields a bool, which adds 0 or 1.
std::size_t CountContaining(const Engine::CapturingLogSink& log, Engine::LogType type, const std::string& fragment) {
    std::size_t n = 0;
    for (const std::string& m : log.Messages(type)) n += m.find(fragment) != std::string::npos;
    return n;
}

// Member order matters here: the world must exist before the objects, and the objects before their
// probes. The constructor body runs after all of these, so Probe::Register comes after the probes
// are added but before a test body looks up a method by name.
struct Dispatcher : ::testing::Test {
    Dispatcher() { Probe::Register(); }
    Engine::Testing::TestWorld world;
    Engine::SceneObject& a = world.CreateObject("A");
    Engine::SceneObject& b = world.CreateObject("B");
    Probe& pa = a.AddComponent<Probe>();
    Probe& pb = b.AddComponent<Probe>();
    CallMethods_Pc callMethods;
};

// With nothing to call, a boolean run answers true, so an empty list never holds its caller up,
// and a value run hands back the default it was given.
TEST_F(Dispatcher, EmptyListsGiveTheirNeutralAnswers) {
    const MethodList empty;
    EXPECT_TRUE(callMethods.Call_A_Method_Only_Boolean(empty));
    EXPECT_TRUE(callMethods.Call_A_Method_LoadInfoPlayer(empty, {}));
    EXPECT_EQ(callMethods.Call_A_Method_Only_String(empty, "def"), "def");
    EXPECT_EQ(callMethods.Call_A_Method_Only_Float(empty, 1.5f), 1.5f);
    EXPECT_EQ(callMethods.Call_A_Method_Only_Int(empty, 4), 4);
    bool done = false;
    auto& host = world.CreateObject("Host").AddComponent<Probe>();
    // No frame is stepped before the check: a routine with nothing to wait for ends inside
    // StartRoutine.
    host.StartRoutine(CallMethods_Pc::CallAllTheMethodsOneByOne(empty, done));
    EXPECT_TRUE(done);
}

TEST_F(Dispatcher, CallAMethodPassesTheValueOfTheOperationsKind) {
    auto clip = Engine::AudioClip::Create("horn", 1.0f);
    MethodList list{Entry(&a, "TakeInt"), Entry(&a, "TakeString"), Entry(&a, "TakeFloat"), Entry(&a, "TakeObject"),
                    Entry(&a, "TakeSound"), Entry(&a, "TakeBool"), Entry(nullptr, "Poke"), Entry(&a, "Poke")};
    // Every entry gets all five values, so the recorded call shows which one the dispatcher chose
    // from the parameter's type. TakeInt receives 3 although a string, a float, an object and a
    // clip are set as well.
    for (auto& e : list) {
        e.intValue = 3;
        e.stringValue = "s";
        e.floatValue = 0.5f;
        // Points at B while the target is A, so "TakeObject B" proves the argument was passed and
        // not the target itself.
        e.objValue = Engine::Ref<Engine::SceneObject>(&b);
        e.audioValue = clip;
    }
    callMethods.Call_A_Method(list);
    // The bool parameter has no kind of its own: not called. The entry without target: skipped.
    EXPECT_THAT(pa.calls, ElementsAre("TakeInt 3", "TakeString s", "TakeFloat 5", "TakeObject B", "TakeSound horn", "Poke"));

    pa.calls.clear();
    // Index 1 is the TakeString entry and runs alone. Index 99 lies past the eight entries and
    // must add no call.
    callMethods.Call_A_Specific_Method(list, 1);
    callMethods.Call_A_Specific_Method(list, 99);
    EXPECT_THAT(pa.calls, ElementsAre("TakeString s"));
}

TEST_F(Dispatcher, OnlyBooleanStopsAtTheFirstFalse) {
    // One answer is used up per Answer call. The first gives true, Poke uses none, the second
    // gives false and ends the run, so the last entry is not reached.
    pa.answers = {true, false, true};
    MethodList list{Entry(&a, "Answer"), Entry(&a, "Poke"), Entry(&a, "Answer"), Entry(&a, "Answer")};
    EXPECT_FALSE(callMethods.Call_A_Method_Only_Boolean(list));
    EXPECT_THAT(pa.calls, ElementsAre("Answer", "Answer")); // Poke returns no bool: skipped
}

// An entry that cannot be called, or that returns no bool, answers true, because a caller waiting
// for true would otherwise wait forever. The calls column separates the two situations: Poke did
// run, TakeInt did not.
TEST_F(Dispatcher, OneBoolMethodTable) {
    struct Case {
        const char* name;
        MethodsList entry;
        bool expected;
        std::vector<std::string> calls;
    };
    MethodsList withArg = Entry(&a, "BoolInt");
    withArg.intValue = 2;
    MethodsList noTarget = Entry(nullptr, "Answer");
    const std::vector<Case> cases = {
        {"bool without argument", Entry(&a, "AnswerFalse"), false, {"AnswerFalse"}},
        {"bool with an int argument", withArg, true, {"BoolInt 2"}},
        {"argument but no result: not called", Entry(&a, "TakeInt"), true, {}},
        {"argument of no kind: not called", Entry(&a, "TakeBool"), true, {}},
        {"no target", noTarget, true, {}},
        {"unknown operation", Entry(&a, "NoSuchThing"), true, {}},
        {"target without the component", Entry(&a, "Answer", "Missing"), true, {}},
        {"no bool result: done rather than stuck", Entry(&a, "Poke"), true, {"Poke"}},
    };
    for (const Case& c : cases) {
        // All rows share the one probe, so calls left by an earlier row would spoil the
        // comparison.
        pa.calls.clear();
        MethodList list{c.entry};
        EXPECT_EQ(callMethods.Call_One_Bool_Method(list, 0), c.expected) << c.name;
        EXPECT_EQ(pa.calls, c.calls) << c.name;
    }
    EXPECT_TRUE(callMethods.Call_One_Bool_Method({}, 3));
    EXPECT_TRUE(world.Log().Contains("Answer is not a boolean Method"));
}

// Menus may ask for the same entry every frame, so a repeated failure must not flood the log. Five
// rounds hit both failures, an unknown name and index 7 in a list of one, and each may leave a
// single warning.
TEST_F(Dispatcher, MissingNamesAndIndexesAreLoggedOnce) {
    MethodList list{Entry(&a, "Vanished")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(callMethods.Call_One_Bool_Method(list, 0));
        EXPECT_TRUE(callMethods.Call_One_Bool_Method(list, 7));
    }
    EXPECT_EQ(CountContaining(world.Log(), Engine::LogType::Warning, "Vanished"), 1);
    EXPECT_EQ(CountContaining(world.Log(), Engine::LogType::Warning, "entry 7 is outside"), 1);
}

TEST_F(Dispatcher, TheFirstComponentOfTheTypeIsCalled) {
    // The fixture's reference to the first probe is read again below, so adding a component must
    // not move those already on the object.
    Probe& second = a.AddComponent<Probe>();
    MethodList list{Entry(&a, "Poke")};
    callMethods.Call_A_Method(list);
    callMethods.Call_A_Method(list);
    EXPECT_THAT(pa.calls, ElementsAre("Poke", "Poke"));
    EXPECT_THAT(second.calls, IsEmpty());
    // A type named with its namespace reaches the same component.
    MethodList qualified{Entry(&a, "Poke", "Arcade::Testing::Probe")};
    callMethods.Call_A_Method(qualified);
    // Two unqualified calls plus the qualified one make three.
    EXPECT_EQ(pa.calls.size(), 3u);
}

TEST_F(Dispatcher, LoadInfoPlayerGivesEachEntryTheCodeAtItsOwnPosition) {
    MethodList list{Entry(&a, "Load"), Entry(&a, "Poke"), Entry(&a, "Load"), Entry(&a, "Load")};
    // The record holds fewer codes than the list has entries: the missing one reads as "".
    EXPECT_TRUE(callMethods.Call_A_Method_LoadInfoPlayer(list, {"c0", "c1", "c2"}));
    // Codes go by position, not by order of use: Poke at index 1 takes no code, yet c1 is spent on
    // it, so index 2 gets c2. Index 3 has no code left.
    EXPECT_THAT(pa.calls, ElementsAre("Load c0", "Load c2", "Load "));

    pa.calls.clear();
    MethodList failing{Entry(&a, "LoadFails"), Entry(&a, "Load")};
    // A load that answers false ends the run, so the second entry never sees "y".
    EXPECT_FALSE(callMethods.Call_A_Method_LoadInfoPlayer(failing, {"x", "y"}));
    EXPECT_THAT(pa.calls, ElementsAre("LoadFails x"));
}

TEST_F(Dispatcher, ResultRunsAnswerTheLastCallOrTheDefault) {
    MethodList texts{Entry(&a, "Text"), Entry(&b, "Text"), Entry(&a, "Poke"), Entry(&a, "Text", "")};
    // Each text replaces the one before, so B's wins over A's. Entries 2 and 3 yield no text and
    // leave it standing; called singly below, they give the default.
    EXPECT_EQ(callMethods.Call_A_Method_Only_String(texts, "d"), "text-B");
    EXPECT_EQ(callMethods.Call_One_String_Method(texts, 0, "d"), "text-A");
    EXPECT_EQ(callMethods.Call_One_String_Method(texts, 2, "d"), "d");
    EXPECT_EQ(callMethods.Call_One_String_Method(texts, 3, "d"), "d");
    EXPECT_EQ(callMethods.Call_A_Method_Only_String_SaveData({Entry(&a, "Anything")}, "d"), "saved");
    // The result type has to match exactly. Count returns an int and is passed over here, so 2.5
    // stays although Count comes last; the int run below skips Number in the same way.
    EXPECT_EQ(callMethods.Call_A_Method_Only_Float({Entry(&a, "Number"), Entry(&a, "Count")}, 0.0f), 2.5f);
    EXPECT_EQ(callMethods.Call_A_Method_Only_Int({Entry(&a, "Number"), Entry(&a, "Count")}, 0), 7);

    pa.calls.clear();
    MethodsList e = Entry(&a, "TakeString");
    e.intValue = 5;
    e.stringValue = "own";
    // The argument given to the run takes the place of the entry's own "own".
    callMethods.Call_A_Method_WithSpecificStringArgument({e}, "given");
    // This run calls a method of fixed name: the entry names TakeString, but InitSavedData is what
    // gets called.
    callMethods.Call_A_Method_ObjectLoadData({e}, "record");
    EXPECT_THAT(pa.calls, ElementsAre("TakeString given", "InitSavedData record"));
}

TEST_F(Dispatcher, OneByOneRunWaitsOnEachEntryInTurn) {
    // A's three answers cover the start and the two frames. Once the third is true, both entries
    // of B run within that same frame.
    pa.answers = {false, false, true};
    MethodList list{Entry(&a, "Answer"), Entry(&b, "Poke"), Entry(&b, "Answer")};
    bool done = false;
    auto& host = world.CreateObject("Host").AddComponent<Probe>();
    host.StartRoutine(CallMethods_Pc::CallAllTheMethodsOneByOne(list, done));
    EXPECT_FALSE(done);
    world.StepFrame();
    EXPECT_FALSE(done);
    EXPECT_THAT(pb.calls, IsEmpty());
    world.StepFrame();
    EXPECT_TRUE(done);
    EXPECT_THAT(pa.calls, ElementsAre("Answer", "Answer", "Answer"));
    EXPECT_THAT(pb.calls, ElementsAre("Poke", "Answer"));
}

// A component with both kinds of step operation.
class Loader : public Engine::Component {
public:
    // The step methods are called again and again until they answer true, so their progress has to
    // live in the component between calls.
    bool b_InitInProgress = false;
    bool b_InitDone = false;
    int loadInProgress = 0;
    // With 0 the routine never suspends and ends during the call that starts it, the edge case the
    // tests below depend on.
    int waitFrames = 0;
    int started = 0;

    Engine::Routine Work() {
        // Counted before the first wait, so it tells how many runs were started, finished or not.
        ++started;
        for (int i = 0; i < waitFrames; ++i) co_await Engine::Wait::NextFrame();
    }
    // The work is passed as a callable, so the helper decides whether a call starts a new run or
    // only asks about the current one.
    bool TwoFlag() { return TwoFlagStep(*this, b_InitInProgress, b_InitDone, [this] { return Work(); }); }
    bool ThreePhase() { return ThreePhaseStep(*this, loadInProgress, [this] { return Work(); }); }
};

TEST(StepOperations, TwoFlagWaitsThenReportsOnce) {
    Engine::Testing::TestWorld world;
    Loader& l = world.CreateObject().AddComponent<Loader>();
    l.waitFrames = 2;
    EXPECT_FALSE(l.TwoFlag());
    // The run is still waiting, so this call must not start another; started stays 1.
    EXPECT_FALSE(l.TwoFlag());
    world.StepFrames(2);
    EXPECT_TRUE(l.TwoFlag());
    EXPECT_FALSE(l.b_InitInProgress);
    EXPECT_EQ(l.started, 1);
}

// When the work ends at once, the first call already answers true but the in-progress flag stays
// set. The second call therefore still belongs to that run: it answers true, clears the flag and
// starts nothing.
TEST(StepOperations, TwoFlagRoutineEndingAtOnceLeavesInProgressSet) {
    Engine::Testing::TestWorld world;
    Loader& l = world.CreateObject().AddComponent<Loader>();
    EXPECT_TRUE(l.TwoFlag());
    EXPECT_TRUE(l.b_InitInProgress);
    // The next call reports the old run and starts nothing.
    EXPECT_TRUE(l.TwoFlag());
    EXPECT_EQ(l.started, 1);
    EXPECT_FALSE(l.b_InitInProgress);
}

TEST(StepOperations, ThreePhaseTakesTwoCallsAtLeast) {
    Engine::Testing::TestWorld world;
    Loader& l = world.CreateObject().AddComponent<Loader>();
    EXPECT_FALSE(l.ThreePhase());
    // The work is already over, yet the first call answers false and leaves 2 behind. Only the
    // next call turns that into true and resets the value to 0, which lets a later call start
    // afresh.
    EXPECT_EQ(l.loadInProgress, 2);
    EXPECT_TRUE(l.ThreePhase());
    EXPECT_EQ(l.loadInProgress, 0);
    // Second run, now with a wait: one call starts it, one finds it busy, and after the frame one
    // reports it. That makes two starts in total.
    l.waitFrames = 1;
    EXPECT_FALSE(l.ThreePhase());
    EXPECT_FALSE(l.ThreePhase());
    world.StepFrame();
    EXPECT_TRUE(l.ThreePhase());
    EXPECT_EQ(l.started, 2);
}

} // namespace
} // namespace Arcade::Testing
