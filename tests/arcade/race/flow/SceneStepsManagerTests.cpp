#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/race/flow/SceneStepsManager.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"
#include "tests/arcade/menus/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An operation per step that records the step it belongs to and answers as told.
class StepProbe : public Engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::vector<bool> answers; // true once empty
    std::function<void()> onCall;
    bool Op() {
        journal->push_back(GetSceneObject().Name());
        if (onCall) onCall();
        if (answers.empty()) return true;
        bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

struct Steps : ::testing::Test {
    Engine::Testing::TestWorld world;
    SceneStepsManager& steps = world.CreateObject("Steps").AddComponent<SceneStepsManager>();
    std::vector<std::string> journal;

    Steps() { Engine::MethodRegistry::Register("Op", &StepProbe::Op); }

    StepProbe& Op(const std::string& name) {
        auto& p = world.CreateObject(name).AddComponent<StepProbe>();
        p.journal = &journal;
        return p;
    }
    // One sequence; each step a list of operation names, with its bypass and auto-start switches.
    struct StepSpec {
        std::vector<std::string> ops;
        bool bypass = false;
        bool autoStart = false;
    };
    void Sequence(const std::vector<StepSpec>& spec) {
        SceneStepsManager::C_SceneStepsList seq;
        for (const StepSpec& s : spec) {
            SceneStepsManager::C_MethodLists lists;
            for (const std::string& op : s.ops) {
                Engine::SceneObject* obj = Engine::SceneObject::Find(op);
                if (!obj) obj = &Op(op).GetSceneObject();
                lists.methodsList.push_back(Entry(obj, "Op", "StepProbe"));
            }
            seq.SceneStepsMultiList.push_back(lists);
            seq.b_Bypass.push_back(s.bypass);
            seq.B_AutoStart.push_back(s.autoStart);
        }
        steps.SceneStepsList.push_back(seq);
    }
    StepProbe& Probe(const std::string& name) { return *Engine::SceneObject::Find(name)->GetComponent<StepProbe>(); }
};

TEST_F(Steps, AnAutoStartStepFollowsInTheSameFrameWhileTheFlagReadsFalse) {
    Sequence({{{"s0a", "s0b"}}, {{"s1a"}, false, true}, {{"s2a"}}});
    Probe("s0b").answers = {false};
    Probe("s1a").answers = {false};
    steps.NextStep(0, 0);
    EXPECT_THAT(journal, ElementsAre("s0a", "s0b"));
    EXPECT_TRUE(steps.b_IsSceneStepManagerRunning);
    world.StepFrame();
    EXPECT_THAT(journal, ElementsAre("s0a", "s0b", "s0b", "s1a"));
    EXPECT_EQ(steps.currentStep, 1);
    EXPECT_FALSE(steps.b_IsSceneStepManagerRunning);
    world.StepFrame();
    // Step 1 finished; step 2 is neither: the sequence waits on it.
    EXPECT_EQ(steps.currentStep, 2);
    world.StepFrames(3);
    EXPECT_EQ(journal.size(), 5u);
    steps.NextStep(SceneStepsManager::kKeep, SceneStepsManager::kKeep);
    EXPECT_EQ(journal.back(), "s2a");
    EXPECT_EQ(steps.currentStep, 3);
    // Past the end: only sets and clears the flag.
    steps.NextStep(SceneStepsManager::kKeep, SceneStepsManager::kKeep);
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_FALSE(steps.b_IsSceneStepManagerRunning);
}

TEST_F(Steps, BypassedStepsArePassedThrough) {
    Sequence({{{"a"}}, {{"b"}, true}, {{"c"}}});
    steps.NextStep(0, 0);
    EXPECT_THAT(journal, ElementsAre("a"));
    EXPECT_EQ(steps.currentStep, 2);

    journal.clear();
    steps.SceneStepsList.clear();
    Sequence({{{"a"}}, {{"b"}, true}, {{"c"}, false, true}});
    Probe("c").answers = {false, false};
    steps.NextStep(0, 0);
    // Started once by the inner run of the bypassed step and again by the outer run.
    EXPECT_THAT(journal, ElementsAre("a", "c", "c"));
    EXPECT_EQ(steps.currentStep, 2);
}

TEST_F(Steps, AnEmptyAutoStartStepPassesAtOnce) {
    Sequence({{{"a"}}, {{}, false, true}, {{"c"}}});
    steps.NextStep(0, 0);
    EXPECT_EQ(steps.currentStep, 2);
    EXPECT_THAT(journal, ElementsAre("a"));
}

TEST_F(Steps, ARestartWhileWaitingBeginsTheStepAgain) {
    Sequence({{{"a", "b", "c"}}});
    Probe("c").answers = {false, false, false};
    steps.NextStep(0, 0);
    world.StepFrame();
    EXPECT_THAT(journal, ElementsAre("a", "b", "c", "c"));
    steps.NextStep(SceneStepsManager::kKeep, SceneStepsManager::kKeep);
    EXPECT_THAT(journal, ElementsAre("a", "b", "c", "c", "a", "b", "c"));
    world.StepFrames(2);
    EXPECT_EQ(steps.currentStep, 1);
    // The abandoned run is gone: each frame polled c once, not twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c"), 4);
}

TEST_F(Steps, AnOperationThatCallsNextStepEndsItsRunThere) {
    Sequence({{{"a", "b"}}, {{"c"}}, {{"d"}}});
    Probe("a").onCall = [this] {
        Probe("a").onCall = nullptr;
        steps.NextStep(SceneStepsManager::kKeep, 2);
    };
    steps.NextStep(0, 0);
    // b is never called; the new run went straight to step 2.
    EXPECT_THAT(journal, ElementsAre("a", "d"));
    EXPECT_EQ(steps.currentStep, 3);
}

TEST_F(Steps, HandOverWaitsForTheRunToEnd) {
    Sequence({{{"a", "hand"}}, {{"b"}}});
    auto& assistant = Engine::SceneObject::Find("hand")->AddComponent<SceneStepsManagerAssistant>();
    (void)assistant;
    steps.SceneStepsList[0].SceneStepsMultiList[0].methodsList[1] =
        Entry(Engine::SceneObject::Find("hand"), "Step2", "SceneStepsManagerAssistant");
    steps.NextStep(0, 0);
    EXPECT_THAT(journal, ElementsAre("a"));
    EXPECT_EQ(steps.currentStep, 1);
    world.StepFrame();
    EXPECT_THAT(journal, ElementsAre("a", "b"));
}

TEST_F(Steps, ASequenceThatDoesNotExistEndsTheRun) {
    steps.NextStep(3, 0);
    EXPECT_FALSE(steps.b_IsSceneStepManagerRunning);
    EXPECT_TRUE(world.Log().Contains("there is no sequence 3"));
}

// The assistant's music and engine-sound operations, as the race steps call them.
TEST(StepOperations, MusicChangesAndTheEngineSoundRisesAndFadesAtTheirRates) {
    Engine::Testing::TestWorld world;
    FakeVehicleSide side;
    auto& assistant = world.CreateObject("Assistant").AddComponent<SceneStepsManagerAssistant>();
    EXPECT_TRUE(assistant.PlayMusic(1));
    EXPECT_TRUE(assistant.PlayMusic(-1));
    EXPECT_TRUE(assistant.PlayMusic(3)); // one past the list: nothing
    EXPECT_THAT(side.log, ElementsAre("crossfade Race at -1", "fadeout"));

    float v = 1.0f;
    EXPECT_TRUE(assistant.DisableAudioMixerCarEngine());
    side.mixer->GetFloat("CarEngineVol", v);
    EXPECT_EQ(v, -80.0f);
    // The rise: 200 dB a second toward +6, ending on the first level at or above 0.
    EXPECT_TRUE(assistant.EnableAudioMixerCarEngine());
    world.StepFrame();
    side.mixer->GetFloat("CarEngineVol", v);
    EXPECT_GT(v, -80.0f);
    EXPECT_LE(v, -80.0f + 2.0f * 200.0f / 60.0f + 1e-3f);
    world.StepSeconds(0.6);
    side.mixer->GetFloat("CarEngineVol", v);
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 200.0f / 60.0f);
    // The fade: 20 dB a second down to -80, four seconds from 0.
    side.mixer->SetFloat("CarEngineVol", 0.0f);
    EXPECT_TRUE(assistant.FadeOutAudioMixerCarEngine());
    world.StepSeconds(2.0);
    side.mixer->GetFloat("CarEngineVol", v);
    EXPECT_NEAR(v, -40.0f, 1.0f);
    world.StepSeconds(2.1);
    side.mixer->GetFloat("CarEngineVol", v);
    EXPECT_EQ(v, -80.0f);
}

} // namespace
} // namespace Arcade::Testing
