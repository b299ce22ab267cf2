// The replay controls: times from the frame counter, the held slider, buttons bound once, auto-hide.
#include "tests/race/hud/HudFixture.h"

#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "race/hud/RaceHudBuilder.h"
#include "race/hud/ReplayPanel.h"
#include "race/hud/ReplaySliderEvents.h"
#include "race/scene/ReplayManager.h"

namespace HudTest {
namespace {

// Runs the replay controls against a hand-filled replay of 1500 frames, published through
// ReplayManager::instance. State that the panel's first frame must see is set before Shown(),
// which builds and activates the panel and steps once; tests then use the pointer, buttons or keys
// and check the widgets and the replay. The instance and the time scale are global, so the
// destructor resets them.
class ReplayPanelTest : public HudFixture {
protected:
    ReplayPanelTest() {
        Engine::SceneObject& holder = world.CreateObject("Replay");
        holder.SetActive(false);
        replay = &holder.AddComponent<ReplayManager>();
        ReplayManager::instance = replay;
        replay->recordableObjects.emplace_back();
        replay->recordableObjects.back().frameData.resize(1501); // 1500 playable frames
        replay->totalFrames = 1500;
    }
    ~ReplayPanelTest() override {
        // A test may have cleared the instance itself. This runs before the base fixture, and with
        // it the world holding the manager, is destroyed.
        if (ReplayManager::instance == replay) ReplayManager::instance = nullptr;
        Engine::Time::SetTimeScale(1.0f);
    }
    ReplayPanel& Shown() {
        ReplayPanel& panel = RaceHudBuilder::BuildReplayPanel();
        panel.GetSceneObject().SetActive(true);
        world.StepFrame();
        return panel;
    }
    ReplayManager* replay = nullptr;
    Engine::InputSource input{world.Loop()};
};

TEST_F(ReplayPanelTest, TimesFollowTheFrameCounter) {
    // 1500 frames × 0.02 s = 30 s in total, and frame 750 lies at 15 s. The slider counts frames,
    // not seconds.
    Engine::Time::SetFixedDeltaTime(0.02f);
    replay->currentFrame = 750;
    ReplayPanel& panel = Shown();
    EXPECT_EQ("00:30", TextOf(panel.totalTimeText));
    EXPECT_EQ("00:15", TextOf(panel.currentTimeText));
    EXPECT_FLOAT_EQ(1500.0f, panel.replaySlider->MaxValue());
    EXPECT_FLOAT_EQ(750.0f, panel.replaySlider->Value());
}

TEST_F(ReplayPanelTest, AHeldSliderStaysWhereThePlayerPutsIt) {
    ReplayPanel& panel = Shown();
    Engine::SceneObject& slider = panel.replaySlider->GetSceneObject();
    Engine::PointerEvent data;
    ASSERT_NE(nullptr, Engine::PointerEvents::Down(slider, data));
    EXPECT_TRUE(panel.isSliderDown);
    panel.replaySlider->SetValue(400.7f);
    // The counter moves to 900 while the slider is held, and the next frame must not pull the
    // slider there. 400.7 becomes frame 401, which the release writes back to the counter.
    replay->currentFrame = 900;
    world.StepFrame();
    EXPECT_FLOAT_EQ(401.0f, panel.replaySlider->Value()); // whole frames
    Engine::PointerEvents::Up(slider, data);
    EXPECT_FALSE(panel.isSliderDown);
    EXPECT_EQ(401, replay->currentFrame);
}

TEST_F(ReplayPanelTest, ButtonsActOnceHoweverOftenThePanelWasShown) {
    ReplayPanel& panel = Shown();
    // Showing the panel again must not bind again: two listeners would toggle the speed twice per
    // press, leaving it at 1 instead of 0.
    panel.GetSceneObject().SetActive(false);
    panel.GetSceneObject().SetActive(true);
    replay->playbackSpeed = 1;
    panel.playButton->Press();
    EXPECT_EQ(0, replay->playbackSpeed);
    panel.playButton->Press();
    EXPECT_EQ(1, replay->playbackSpeed);
    panel.fastForwardButton->Press();
    EXPECT_EQ(2, replay->playbackSpeed);
    panel.rewindButton->Press();
    EXPECT_EQ(-2, replay->playbackSpeed);
    EXPECT_EQ(1u, panel.playButton->OnClick().ListenerCount());
    // No race camera manager: the car buttons do nothing.
    EXPECT_EQ(0u, panel.nextVehicleButton->OnClick().ListenerCount());
}

TEST_F(ReplayPanelTest, ControlsHideAfterTenIdleSecondsOfRealTime) {
    ReplayPanel& panel = Shown();
    panel.autoHideControlPanel = true;
    // With scaled time stopped, only a real-time timer can advance: 9.9 s is short of the limit,
    // 9.9 + 0.2 = 10.1 s is past it.
    Engine::Time::SetTimeScale(0.0f);
    world.StepSeconds(9.9);
    EXPECT_TRUE(panel.controlPanel->ActiveSelf());
    world.StepSeconds(0.2);
    EXPECT_FALSE(panel.controlPanel->ActiveSelf());
    input.PressKey("space");
    world.StepFrame();
    EXPECT_TRUE(panel.controlPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(0.0f, panel.autoHideTimer);
}

TEST_F(ReplayPanelTest, WithoutAReplayNothingMoves) {
    // Cleared before Shown(), so the panel comes up without a replay: both texts stay empty and
    // the slider gets no ReplaySliderEvents.
    ReplayManager::instance = nullptr;
    ReplayPanel& panel = Shown();
    world.StepFrame();
    EXPECT_EQ("", TextOf(panel.totalTimeText));
    EXPECT_EQ("", TextOf(panel.currentTimeText));
    EXPECT_EQ(nullptr, panel.replaySlider->GetComponent<ReplaySliderEvents>());
}

} // namespace
} // namespace HudTest
