/*
 * Checks the recording and replaying of car motion, and the time-trial ghost that runs on recorded
 * laps. The rigs put cars at known x positions before each physics step, so a position read back
 * later tells which recorded frame was applied. Tests then drive the managers through direct calls
 * and static race or replay events, step the simulation, and compare positions, states and event
 * counts. The time scale and the event objects are static, so a scale or subscription left behind
 * would reach later tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/scene/GhostVehicleManager.h"
#include "race/scene/ReplayManager.h"
#include "race/vehicle/TestTracks.h"
#include "tests/support/PhysicsTestContext.h"

using Engine::Vector3;

namespace {

// Two bodies recorded for `frames` physics steps by a replay manager.
struct ReplayRig {
    Engine::Testing::PhysicsTestContext ctx;
    ReplayManager* replay = nullptr;
    std::vector<Engine::SceneObject*> cars;
    std::vector<int> restarts;

    explicit ReplayRig(int frames = 20, int maximumReplayTime = 0) {
        replay = &ctx.CreateObject("Replay").AddComponent<ReplayManager>();
        replay->maximumReplayTime = maximumReplayTime;
        for (int i = 0; i < 2; ++i) {
            auto& car = ctx.CreateBox("Car", Vector3(static_cast<float>(i) * 5.0f, 0.5f, 0), Vector3::one, 1.0f);
            car.GetComponent<Engine::Rigidbody>()->SetUseGravity(false);
            replay->AddRecordableObject(car.GetTransform());
            cars.push_back(&car);
        }
        // Both cars are registered before recording starts, and each step below adds one frame per
        // car, so the default 20 steps fill indices 0 to 19.
        replay->StartRecording();
        for (int f = 0; f < frames; ++f) {
            // Each frame's position names its index: x = index (plus the car's offset).
            for (std::size_t i = 0; i < cars.size(); ++i)
                cars[i]->GetTransform().SetPosition(Vector3(static_cast<float>(i) * 5.0f + static_cast<float>(f), 0.5f, 0));
            ctx.SimulateSingleStep();
        }
    }
    // A test can end while the replay is paused at scale 0, so the static scale goes back to 1
    // here, even when a failed ASSERT leaves the test early.
    ~ReplayRig() { Engine::Time::SetTimeScale(1.0f); }
    // Car 0 has no offset, so its x is the frame index itself. Callers add 0.5 before casting to
    // int, because a plain cast would turn 6.9999 into 6.
    float X() const { return cars[0]->GetTransform().Position().x; }
};

} // namespace

TEST(Replay, SpeedControlsToggleBackToNormalPlay) {
    ReplayRig rig;
    rig.replay->StartReplay();
    ASSERT_TRUE(rig.replay->playback);
    // totalFrames holds the last frame index rather than the count, so 20 recorded steps give 19.
    EXPECT_EQ(rig.replay->totalFrames, 19);
    std::vector<int> speeds;
    auto id = ReplayManager::OnAdjustPlaybackSpeed.Subscribe([&](int s) { speeds.push_back(s); });
    rig.replay->AdjustPlaybackSpeed(2);
    // Requesting the speed that is already set falls back to normal play, so 2 followed by 2 ends
    // at 1.
    rig.replay->AdjustPlaybackSpeed(2);
    EXPECT_EQ(rig.replay->playbackSpeed, 1);
    rig.replay->PlayPauseReplay();
    EXPECT_EQ(rig.replay->playbackSpeed, 0);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    rig.replay->PlayPauseReplay();
    EXPECT_EQ(rig.replay->playbackSpeed, 1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    rig.replay->AdjustPlaybackSpeed(2);
    rig.replay->PlayPauseReplay();
    EXPECT_EQ(rig.replay->playbackSpeed, 0);
    // The subscription came after StartReplay, so the list starts with the first adjustment.
    // Pausing reports 0 and resuming reports 1, just like the other speed changes.
    EXPECT_EQ(speeds, (std::vector<int>{2, 1, 0, 1, 2, 0}));
    ReplayManager::OnAdjustPlaybackSpeed.Unsubscribe(id);
}

TEST(Replay, RewindingSwitchesToNormalPlayAtTheStartAndNeverReadsBeforeIt) {
    // Rewinding at -2 from frame 7 applies 7, 5 and 3. Frame 1 comes next, but another step of two
    // would pass the start, so normal play takes over there. From frame 1 the next index would be
    // -1, so play resumes at 0 instead.
    struct Case {
        int from;
        std::vector<int> rewound; // frames applied while rewinding
        int resumesAt;            // the first frame of normal play
    } cases[] = {{7, {7, 5, 3}, 1}, {6, {6, 4, 2}, 0}, {2, {2}, 0}, {1, {1}, 0}};
    for (const Case& c : cases) {
        ReplayRig rig;
        rig.replay->StartReplay();
        rig.replay->GoToFrame(c.from);
        rig.replay->AdjustPlaybackSpeed(-2);
        std::vector<int> applied;
        // The limit of 10 steps ends the loop even if the rewind never returns to speed 1; the
        // checks below then report it.
        for (int k = 0; k < 10 && rig.replay->playbackSpeed != 1; ++k) {
            rig.ctx.SimulateSingleStep();
            applied.push_back(static_cast<int>(rig.X() + 0.5f));
        }
        EXPECT_EQ(applied, c.rewound) << c.from;
        EXPECT_EQ(rig.replay->playbackSpeed, 1) << c.from;
        EXPECT_EQ(rig.replay->currentFrame, c.resumesAt) << c.from;
        // One more step shows that the resume frame is really applied to the car and not just
        // stored in currentFrame.
        rig.ctx.SimulateSingleStep();
        EXPECT_EQ(static_cast<int>(rig.X() + 0.5f), c.resumesAt) << c.from;
    }
}

TEST(Replay, PlaybackLoopsAtTheEnd) {
    ReplayRig rig(10);
    int starts = 0;
    auto id = ReplayManager::OnReplayStart.Subscribe([&] { ++starts; });
    rig.replay->StartReplay();
    EXPECT_EQ(starts, 1);
    // Ten steps apply frames 0 to 9. The restart happens inside the tenth step, after frame 9 has
    // been applied, so the car still stands at 9 while currentFrame is already 0.
    for (int k = 0; k < 10; ++k) rig.ctx.SimulateSingleStep();
    EXPECT_EQ(static_cast<int>(rig.X() + 0.5f), 9);
    EXPECT_EQ(starts, 2); // frame 10 = totalFrames + 1 restarts at 0
    EXPECT_EQ(rig.replay->currentFrame, 0);
    EXPECT_TRUE(rig.replay->playback);
    ReplayManager::OnReplayStart.Unsubscribe(id);
}

TEST(Replay, StartReplayWithoutFramesDoesNothing) {
    Engine::Testing::PhysicsTestContext ctx;
    auto& replay = ctx.CreateObject("Replay").AddComponent<ReplayManager>();
    // No object is registered yet; the second attempt below covers the other empty case, a
    // registered object that was never recorded.
    replay.StartReplay();
    EXPECT_FALSE(replay.playback);
    auto& car = ctx.CreateBox("Car", Vector3(0, 0.5f, 0), Vector3::one, 1.0f);
    replay.AddRecordableObject(car.GetTransform());
    EXPECT_EQ(replay.GetTotalFrames(), 0); // an object without frames is not a recording
    replay.StartReplay();
    EXPECT_FALSE(replay.playback);
}

TEST(Replay, TheSlidingWindowKeepsTheNewestFrames) {
    Engine::Testing::PhysicsTestContext ctx;
    auto& replay = ctx.CreateObject("Replay").AddComponent<ReplayManager>();
    replay.maximumReplayTime = 10;
    auto& car = ctx.CreateBox("Car", Vector3(0, 0.5f, 0), Vector3::one, 1.0f);
    replay.AddRecordableObject(car.GetTransform());
    replay.StartRecording();
    // The window holds 500 frames for a maximum time of 10, so 520 steps run 20 frames past it.
    for (int k = 0; k < 520; ++k) ctx.SimulateSingleStep();
    EXPECT_EQ(replay.recordableObjects[0].frameData.size(), 500u);
}

TEST(Replay, GoingToAFrameIsClampedToTheRecording) {
    ReplayRig rig;
    rig.replay->StartReplay();
    int pans = 0;
    auto id = ReplayManager::OnReplayPan.Subscribe([&] { ++pans; });
    // The requests become frames 0, 19 and 7. Clamped requests still raise the pan event, hence
    // three pans, and the position checked at the end belongs to the last one.
    for (int frame : {-5, 500, 7}) {
        rig.replay->GoToFrame(frame);
        rig.ctx.SimulateSingleStep();
    }
    EXPECT_EQ(pans, 3);
    EXPECT_EQ(static_cast<int>(rig.X() + 0.5f), 7);
    ReplayManager::OnReplayPan.Unsubscribe(id);
}

TEST(Replay, AFrameAnObjectDoesNotHoldIsSkipped) {
    ReplayRig rig(5);
    Recorder& recorder = *rig.replay;
    // Car 1 now holds only frames 0 and 1, while the shared index below is 3. Playback must leave
    // that car where it is and still move car 0, which recording left at x 4, to x 3.
    recorder.recordableObjects[1].frameData.resize(2); // shorter than the others
    recorder.totalFrames = 4;
    recorder.currentFrame = 3;
    const Vector3 before = rig.cars[1]->GetTransform().Position();
    recorder.Playback();
    EXPECT_EQ(rig.cars[1]->GetTransform().Position(), before);
    EXPECT_EQ(static_cast<int>(rig.X() + 0.5f), 3);
    recorder.currentFrame = 5; // beyond the recording: playback stops
    recorder.playback = true;
    recorder.Playback();
    EXPECT_FALSE(recorder.playback);
}

TEST(Replay, KinematicExactlyOffNormalSpeed) {
    ReplayRig rig;
    rig.replay->StartReplay();
    rig.ctx.SimulateSingleStep();
    auto* body = rig.cars[0]->GetComponent<Engine::Rigidbody>();
    EXPECT_FALSE(body->IsKinematic());
    // At speed 1 the body stays dynamic, and at other speeds it becomes kinematic. The change is
    // checked after a physics step.
    rig.replay->AdjustPlaybackSpeed(2);
    rig.ctx.SimulateSingleStep();
    EXPECT_TRUE(body->IsKinematic());
}

namespace {

// A time-trial race with the player's car and a ghost manager.
struct GhostRig {
    Engine::Testing::PhysicsTestContext ctx;
    RaceManager* race = nullptr;
    RaceCompetitor* player = nullptr;
    GhostVehicleManager* ghosts = nullptr;

    // Sets up the scene, runs one step and then raises the race start event, so the ghost manager
    // already exists when the event arrives.
    explicit GhostRig(RaceType type = RaceType::TimeTrial) {
        Client::TestTracks::EnsureRaceLayers();
        auto& raceObject = ctx.CreateObject("Race");
        // The object stays inactive until raceType is set, so the manager is never active with a
        // type other than the requested one.
        raceObject.SetActive(false);
        race = &raceObject.AddComponent<RaceManager>();
        race->raceType = type;
        raceObject.SetActive(true);
        auto& car = ctx.CreateBox("Car", Vector3(0, 0.5f, 0), Vector3::one, 1.0f);
        car.GetComponent<Engine::Rigidbody>()->SetUseGravity(false);
        car.SetTag("Player");
        player = &car.AddComponent<RaceCompetitor>();
        race->raceCompetitors.push_back(player);
        race->raceState = RaceState::Race;
        ghosts = &ctx.CreateObject("Ghosts").AddComponent<GhostVehicleManager>();
        ctx.SimulateSingleStep();
        RaceManager::OnRaceStart.Invoke();
    }
    // Each pass moves the car first and then steps, so a recorder sees startX, startX + 1 and so
    // on. The car ends at startX + steps - 1.
    void Drive(int steps, float startX) {
        for (int k = 0; k < steps; ++k) {
            player->GetTransform().SetPosition(Vector3(startX + static_cast<float>(k), 0.5f, 0));
            ctx.SimulateSingleStep();
        }
    }
    // The times are written before the event because listeners read them from the competitor.
    // Equal last and best times mark the lap as a new best, while a last time above the best marks
    // a slower one.
    void Lap(float lastLapTime, float bestLapTime) {
        player->raceStarted = true;
        player->lastLapTime = lastLapTime;
        player->bestLapTime = bestLapTime;
        RaceCompetitor::OnLapCompleted.Invoke(*player);
    }
    Engine::SceneObject* Ghost() const { return ghosts->ghostVehicle.Get(); }
};

} // namespace

TEST(Ghost, ATimeTrialGhostRunsTheBestLapSoFar) {
    GhostRig rig;
    ASSERT_NE(rig.Ghost(), nullptr);
    EXPECT_EQ(rig.Ghost()->Name(), "Car(Clone)- Ghost");
    EXPECT_TRUE(rig.Ghost()->HasTag("Untagged"));
    EXPECT_TRUE(rig.ghosts->record);
    rig.ctx.Simulate(0.6f); // hidden half a second after the start
    EXPECT_FALSE(rig.Ghost()->ActiveSelf());
    EXPECT_EQ(rig.Ghost()->GetComponent<RaceCompetitor>(), nullptr);

    rig.Lap(0.0f, 0.0f); // first crossing: the run to the line becomes the ghost's first run
    EXPECT_TRUE(rig.Ghost()->ActiveSelf());
    EXPECT_TRUE(rig.ghosts->isGhostActive);
    rig.Drive(10, 100.0f); // lap 1: x 100..109
    rig.Lap(60.0f, 60.0f); // lap 1 is the best: the ghost takes it
    ASSERT_TRUE(rig.ghosts->ghostVehicleRecordable);
    EXPECT_EQ(rig.ghosts->ghostVehicleRecordable->frameData.size(), 10u);
    // The ghost starts its lap again at the crossing, so three steps apply its frames 100, 101 and
    // 102.
    rig.Drive(3, 200.0f);
    EXPECT_NEAR(rig.Ghost()->GetTransform().Position().x, 102.0f, 1e-3f);
    rig.Drive(17, 200.0f); // lap 2 slower
    // At 62 against a best of 60 the lap is not taken, so the ghost's first frame stays at x 100.
    rig.Lap(62.0f, 60.0f);
    EXPECT_NEAR(rig.ghosts->ghostVehicleRecordable->frameData.front().position.x, 100.0f, 1e-3f);
    rig.Drive(12, 300.0f); // the ghost's lap ran out after 10 steps: hidden
    EXPECT_FALSE(rig.Ghost()->ActiveSelf());
    // The lap time equals the best again, so the 12 steps just driven from x 300 replace the old
    // ghost lap.
    rig.Lap(58.0f, 58.0f);
    EXPECT_NEAR(rig.ghosts->ghostVehicleRecordable->frameData.front().position.x, 300.0f, 1e-3f);
    RaceManager::OnPlayerFinish.Invoke();
    EXPECT_FALSE(rig.ghosts->record);
    EXPECT_FALSE(rig.Ghost()->ActiveSelf());
}

TEST(Ghost, PausingFreezesAndHidesTheGhost) {
    GhostRig rig;
    rig.ctx.Simulate(0.6f);
    rig.Lap(0.0f, 0.0f);
    // A pause has to stop playback as well as hide the ghost, and returning to Race must undo
    // both.
    rig.race->ChangeRaceState(RaceState::Pause);
    EXPECT_FALSE(rig.Ghost()->ActiveSelf());
    EXPECT_FALSE(rig.ghosts->playback);
    rig.race->ChangeRaceState(RaceState::Race);
    EXPECT_TRUE(rig.Ghost()->ActiveSelf());
    EXPECT_TRUE(rig.ghosts->playback);
}

TEST(Ghost, AnEmptyGhostLapIsNeverReadPastItsEnd) {
    GhostRig rig;
    rig.ctx.Simulate(0.6f);
    // The ghost is started by hand before any lap event, so it has no frames to play. It must
    // switch itself off within the following steps.
    rig.ghosts->StartGhost(); // no lap cached yet
    rig.ctx.Simulate(0.1f);
    EXPECT_FALSE(rig.ghosts->isGhostActive);
}

TEST(Ghost, OtherRacesHaveNoGhost) {
    GhostRig rig(RaceType::Circuit);
    EXPECT_EQ(rig.Ghost(), nullptr);
    EXPECT_FALSE(rig.ghosts->record);
    rig.Drive(5, 0.0f);
    EXPECT_TRUE(rig.ghosts->recordableObjects.empty());
}

TEST(Replay, ExitingDuringTheRacePutsTheCarsBackAndRecordsOn) {
    for (bool finished : {false, true}) {
        GhostRig rig(RaceType::Circuit); // a race with the player's car; its ghost manager stays idle
        auto& replay = rig.ctx.CreateObject("Replay").AddComponent<ReplayManager>();
        rig.ctx.SimulateSingleStep();
        // GhostRig raised this event before the replay manager existed, so it is raised again for
        // the new listener.
        RaceManager::OnRaceStart.Invoke(); // the replay records every competitor from here
        rig.player->raceStarted = true;
        rig.player->finished = finished;
        rig.Drive(8, 0.0f); // x 0..7
        ASSERT_EQ(replay.GetTotalFrames(), 7);
        replay.StartReplay();
        EXPECT_EQ(rig.race->raceState, RaceState::Replay);
        EXPECT_FALSE(replay.record);
        // Two replay steps take the car away from x 7, where the recording ended, so the position
        // check after the exit proves that it was put back.
        rig.ctx.SimulateSingleStep();
        rig.ctx.SimulateSingleStep();
        int exits = 0;
        auto id = ReplayManager::OnReplayExit.Subscribe([&] { ++exits; });
        if (finished) replay.PlayPauseReplay(); // left while paused
        replay.ExitReplay();
        EXPECT_EQ(exits, 1);
        if (!finished) {
            EXPECT_EQ(rig.race->raceState, RaceState::Pause);
            EXPECT_NEAR(rig.player->GetTransform().Position().x, 7.0f, 1e-3f);
            EXPECT_TRUE(replay.record);
            EXPECT_FALSE(replay.playback);
            // The state is set back to Race so that driving is recorded again. Two more steps
            // extend the last index from 7 to 9.
            rig.race->raceState = RaceState::Race;
            rig.Drive(2, 50.0f);
            EXPECT_EQ(replay.GetTotalFrames(), 9); // the recording continues after the old frames
        } else {
            EXPECT_EQ(rig.race->raceState, RaceState::PostRace);
            // After the race nothing pauses the game: the cars behind the results drive on.
            EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
            EXPECT_EQ(replay.playbackSpeed, 1);
        }
        Engine::Time::SetTimeScale(1.0f);
        ReplayManager::OnReplayExit.Unsubscribe(id);
    }
}
