// The tutorial: its start fires the steps marked for it, in order, and records it as done.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arcade/race/hud/Tutorial.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

// A step's event: the assistant's brake line, logged once per call.
MethodList BrakeLine(Engine::SceneObject& obj) {
    // The class and the method are given as strings and looked up on the object when the step
    // fires, so the object must carry a TutoAssistant.
    MethodsList e;
    e.obj = Engine::Ref<Engine::SceneObject>(&obj);
    e.scriptRef = "TutoAssistant";
    e.methodInfoName = "BrakeKeyDown";
    return {e};
}

// Counts exact matches in the whole log of the world since it was made. The counts therefore add
// up over a test and do not start again after a check.
int BrakeLines(Engine::Testing::TestWorld& world) {
    int n = 0;
    for (const std::string& line : world.Log().Messages(Engine::LogType::Info)) n += line == "Brake button is pressed" ? 1 : 0;
    return n;
}

TEST(Tutorial, TheStartFiresTheMarkedStepsThenRecordsTheTutorial) {
    struct Case {
        const char* what;
        bool autoSave;
        // A function and not a ready list, because the steps refer to the object that the loop
        // makes anew for each case. The lambdas capture nothing, which lets them convert to this
        // plain pointer.
        std::vector<TutoManager::StepParams> (*steps)(Engine::SceneObject&);
        int lines;
        bool recorded;
    };
    const std::vector<Case> cases = {
        {"auto, not auto, auto",
         true,
         [](Engine::SceneObject& o) {
             // Three steps log two lines: the unmarked one in the middle is skipped, and it does
             // not stop the marked one behind it.
             return std::vector<TutoManager::StepParams>{{true, BrakeLine(o)}, {false, BrakeLine(o)}, {true, BrakeLine(o)}};
         },
         2, true},
        {"an automatic step without an event is passed over",
         true,
         [](Engine::SceneObject& o) { return std::vector<TutoManager::StepParams>{{true, {}}, {true, BrakeLine(o)}}; }, 1, true},
        {"no automatic save", false, [](Engine::SceneObject& o) { return std::vector<TutoManager::StepParams>{{true, BrakeLine(o)}}; }, 1,
         false},
    };
    for (const Case& c : cases) {
        // The cases share the key Tuto_3, and the last one expects it to be absent after two cases
        // that wrote it. So each turn needs its own folder, made before the world and outliving
        // it.
        Engine::Testing::TempFolder folder;
        Engine::Testing::TestWorld world;
        Engine::SceneObject& obj = world.CreateObject("Tutorial");
        obj.AddComponent<TutoAssistant>();
        auto& tuto = obj.AddComponent<TutoManager>();
        // The ID becomes the end of the preference key.
        tuto.ID = 3;
        tuto.bTutoCompleteAutoSave = c.autoSave;
        tuto.tutoList = c.steps(obj);
        tuto.InitTuto();
        EXPECT_EQ(BrakeLines(world), c.lines) << c.what;
        EXPECT_EQ(Engine::Preferences::HasKey("Tuto_3"), c.recorded) << c.what;
        if (c.recorded) {
            EXPECT_EQ(Engine::Preferences::GetString("Tuto_3"), "Done") << c.what;
        }
        // Completing the tutorial by hand writes the record whatever the automatic save says,
        // which matters for the third case, where nothing was recorded before.
        tuto.TutoComplete();
        EXPECT_EQ(Engine::Preferences::GetString("Tuto_3"), "Done") << c.what << ": the tutorial's own events may record it";
    }
}

TEST(Tutorial, TheBrakeHintListensToTheFirstPlayersBrakeButtonUntilItGoes) {
    Engine::Testing::TestWorld world;
    auto& inputs = world.CreateObject("Inputs").AddComponent<InfoInputs>();
    inputs.ListOfInputsForEachPlayer.resize(1);
    // The brake button has index 8, so nine buttons are needed. The resizing is finished before
    // the reference below is taken, since a later one could move the buttons and leave it
    // dangling.
    inputs.ListOfInputsForEachPlayer[0].listOfButtons.resize(9);
    auto& brake = inputs.ListOfInputsForEachPlayer[0].listOfButtons[8].OnGetKeyDownReceived;
    Engine::SceneObject& obj = world.CreateObject("Hint");
    auto& hint = obj.AddComponent<TutoAssistant>();
    brake.Invoke();
    EXPECT_EQ(BrakeLines(world), 0) << "nothing listens before the hint starts";
    hint.InitBrake();
    // The second start must not add a second listener; otherwise one press would log two lines.
    hint.InitBrake();
    brake.Invoke();
    EXPECT_EQ(BrakeLines(world), 1) << "one subscription however often it starts";
    // The frame after the destruction lets it take effect. A listener left behind would then be
    // called on a component that is gone. The count stays at 1 because the earlier line is still
    // in the log.
    world.GetWorld().Destroy(&obj);
    world.StepFrame();
    brake.Invoke();
    EXPECT_EQ(BrakeLines(world), 1) << "removed with the hint";
}

} // namespace
} // namespace Arcade
