// The pause input toggles the race between Race and Pause and stops game time meanwhile.
#include "tests/race/RaceFixture.h"

#include "race/installers/PauseManager.h"
#include "race/scene/IInputManager.h"

namespace RaceTest {
namespace {

struct ScriptedInput : IInputManager {
    bool pausePressed = false;
    bool isEnabled() const override { return true; }
    void setIsEnabled(bool) override {}
    bool GetButton(int, InputAction) override { return false; }
    // Pressed for player 0 only, and only for the frame it was set.
    bool GetButtonDown(int playerId, InputAction action) override {
        // The tests run left to right and stop at the first false, so std::exchange clears the
        // flag only when player 0 asks for Pause. A query for another player or action leaves the
        // press waiting.
        return playerId == 0 && action == InputAction::Pause && std::exchange(pausePressed, false);
    }
    bool GetButtonUp(int, InputAction) override { return false; }
    float GetAxis(int, InputAction) override { return 0.0f; }
    ITouchInputManager* touchInputManager() const override { return nullptr; }
};

class PauseManagerTest : public RaceFixture {
protected:
    // Time scale is global, so a test that ends while paused would leave the next one running at
    // scale 0.
    ~PauseManagerTest() override { Engine::Time::SetTimeScale(1.0f); }

    PauseManager& MakePause() {
        auto& go = world.CreateObject("PauseManager");
        auto& pause = go.AddComponent<PauseManager>();
        pause.inputManager = &input;
        return pause;
    }
    void Press() {
        input.pausePressed = true;
        world.StepFrame();
    }
    ScriptedInput input;
};

TEST_F(PauseManagerTest, PauseInputTogglesRaceAndPause) {
    auto& m = MakeManager(RaceType::Circuit, 0, 1, {});
    auto& pause = MakePause();
    EXPECT_EQ(&pause, PauseManager::instance);
    world.StepFrame();

    Press(); // before the race: nothing to pause
    EXPECT_EQ(RaceState::PreRace, m.raceState);
    EXPECT_FLOAT_EQ(1.0f, Engine::Time::timeScale());

    m.ChangeRaceState(RaceState::Race);
    Press();
    EXPECT_EQ(RaceState::Pause, m.raceState);
    EXPECT_FLOAT_EQ(0.0f, Engine::Time::timeScale());
    // The previous frame's read already reset pausePressed to false, so this frame sees no press
    // and the state stays Pause.
    world.StepFrame(); // held: no toggle without a new press
    EXPECT_EQ(RaceState::Pause, m.raceState);
    Press();
    EXPECT_EQ(RaceState::Race, m.raceState);
    EXPECT_FLOAT_EQ(1.0f, Engine::Time::timeScale());

    // A finished race ignores the press just as PreRace does; the toggle works between Race and
    // Pause.
    m.ChangeRaceState(RaceState::PostRace);
    Press();
    EXPECT_EQ(RaceState::PostRace, m.raceState);
}

TEST_F(PauseManagerTest, TheReplayAndThePausePanelUseTheSameOperations) {
    auto& m = MakeManager(RaceType::Circuit, 0, 1, {});
    auto& pause = MakePause();
    // Both interfaces refer to the same object, so a pause made through one can be lifted through
    // the other. The race was not put into Race first: the direct call still pauses, and
    // UnPauseGame ends in Race.
    IRacePause& replaySide = pause;
    IHudPause& panelSide = pause;
    replaySide.PauseGame();
    EXPECT_EQ(RaceState::Pause, m.raceState);
    EXPECT_FLOAT_EQ(0.0f, Engine::Time::timeScale());
    panelSide.UnPauseGame();
    EXPECT_EQ(RaceState::Race, m.raceState);
    EXPECT_FLOAT_EQ(1.0f, Engine::Time::timeScale());
}

TEST_F(PauseManagerTest, WithoutARaceManagerThePressIsIgnored) {
    MakePause();
    world.StepFrame();
    // No MakeManager call precedes this press, so there is no race to pause and game time must
    // keep running.
    Press();
    EXPECT_FLOAT_EQ(1.0f, Engine::Time::timeScale());
}

} // namespace
} // namespace RaceTest
