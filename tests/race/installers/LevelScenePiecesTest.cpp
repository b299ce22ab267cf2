// The pieces every race level carries besides the race itself, as the level scene builder places
// them: the catch-up, the racer profile's rewards, the music, the live standings and the progress
// bar, the computer cars' skid marks, the touch layouts, the time-trial ghost, and the race rules
// the manager applies to the vehicle kit and to the drivers' names.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <cmath>
#include <regex>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "race/installers/RaceStartGate.h"
#include "platform/vehiclekit/KitSettings.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/io/Files.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioMixerGroup.h"
#include "engine/render/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/ai/AiCarContrtoller.h"
#include "race/ai/SkidMarksAi.h"
#include "engine/ui/PointerEvents.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "race/hud/MusicPlayer.h"
#include "race/scene/GhostVehicleManager.h"
#include "race/scene/InputManager.h"
#include "race/scene/MobileControlsManager.h"
#include "race/scene/MobileInputManager.h"
#include "race/scene/MobileSteeringWheel.h"
#include "race/scene/MobileTouchAxis.h"
#include "race/scene/MobileTouchButton.h"
#include "race/scene/TrackTriggers.h"
#include "race/TriggerIdentifier.h"
#include "race/hud/RaceProgressBar.h"
#include "race/hud/RaceStandingsPanel.h"
#include "race/scoring/CatchupManager.h"
#include "race/scoring/PlayerDataManager.h"
#include "race/scoring/RewardManager.h"
#include "tests/race/installers/LevelSceneFixture.h"

namespace LevelSceneTest {
namespace {

class LevelPieces : public LevelSceneFixture {
protected:
    // Both halves are needed: there may be no installer yet, and an installer has no car until its
    // assembly has ended.
    bool CarAssembled() { return GameInstaller::Instance() && GameInstaller::Instance()->PlayerCar(); }
    // Loads the level, waits for the grid and gives the start signal; true once the race runs.
    bool StartedRace(const std::string& key) {
        if (!Load(key)) return false;
        // At the fixture's step of 0.02 s, the two seconds allow about 100 frames for the
        // assembly.
        if (!RunUntil([&] { return CarAssembled(); }, 2.0f)) return false;
        ctx.SimulateSingleStep();
        // The gate is looked up one frame after the car is there. If there is none, the caller
        // gets a plain false instead of a null dereference.
        if (!IRaceStartGate::Current()) return false;
        IRaceStartGate::Current()->RaiseGrivoIsReady();
        return RunUntil([&] { return RaceManager::instance && RaceManager::instance->raceStarted; }, 4.0f);
    }
    // Finds the first T, inactive objects included, in the same scene as the current race manager.
    // Inactive ones matter because a drift race hides its standings and the test still has to
    // reach them. The scene comparison keeps out objects of other loaded scenes, and without a
    // race manager the result is null.
    template <typename T>
    T* InLevel() {
        for (T* found : Engine::Object::FindAllInScene<T>(true))
            if (RaceManager::instance && &found->GetSceneObject().GetScene() == &RaceManager::instance->GetSceneObject().GetScene())
                return found;
        return nullptr;
    }
};

TEST_F(LevelPieces, TheCatchUpSlowsTheLeaderAsTheFieldSpreads) {
    levels().SetLevel(0, Client::GameMode::Circuit);
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    RaceManager& race = *RaceManager::instance;
    CatchupManager* catchup = InLevel<CatchupManager>();
    ASSERT_NE(catchup, nullptr) << "every race level keeps its field together";
    // Counted over all scenes, unlike InLevel, so a second catch-up manager anywhere would fail
    // here.
    EXPECT_EQ(1u, Engine::Object::FindAllInScene<CatchupManager>(true).size());
    // No input is given in this test, so the player's car needs the autopilot to move at all.
    race.EnableAIForPlayerVehicle();
    // Close together at the start: nobody is slowed.
    ctx.Simulate(2.0f);
    EXPECT_EQ(catchup->slowedLeader.Get(), nullptr);
    // The autopilot pulls away from the computer drivers; once it leads the last car by more than
    // the catch-up's lower range it is held back by the share of the range the gap covers.
    ASSERT_TRUE(RunUntil([&] { return catchup->slowedLeader.Get() != nullptr; }, 60.0f));
    RaceCompetitor* leader = race.GetCompetitorInPosition(1);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(catchup->slowedLeader.Get(), leader);
    // Measured afresh from the two cars, while the catch-up's own gap may come from another moment
    // of the frame; hence the tolerance of 2 in the comparison below.
    const float gap = leader->totalDistance - race.GetCompetitorInLastPosition()->totalDistance;
    EXPECT_GT(gap, catchup->minCatchupRange);
    EXPECT_NEAR(catchup->gap, gap, 2.0f);
    // Fed with the catch-up's own stored gap rather than the one measured here, so the two values
    // must agree almost exactly.
    EXPECT_NEAR(catchup->slowdown, catchup->SlowdownFor(catchup->gap), 1e-5f);
    EXPECT_GT(catchup->slowdown, 0.0f);
    EXPECT_LE(catchup->slowdown, catchup->catchupStrength + 1.0f);
}

TEST_F(LevelPieces, TheFinishPaysThePlayersPlaceIntoTheRacerProfile) {
    levels().SetLevel(0, Client::GameMode::PointToPoint);
    ASSERT_TRUE(StartedRace("PointToPoint_Level_0"));
    RewardManager* rewards = InLevel<RewardManager>();
    ASSERT_NE(rewards, nullptr) << "every race level pays its places";
    ASSERT_GE(rewards->rewards.size(), 4u) << "a row for every place of the catalogue's fields";
    RaceManager& race = *RaceManager::instance;
    race.EnableAIForPlayerVehicle();
    // The time is simulated, not real: 150 seconds are about 7500 steps of 0.02 s.
    ASSERT_TRUE(RunUntil([&] { return race.raceFinished; }, 150.0f));
    const RaceCompetitor* player = race.GetPlayerCompetitor();
    ASSERT_NE(player, nullptr);
    // Checked before the place is used as an index. Places count from 1, so first place reads
    // rewards[0]; a place of 0 would wrap round to a huge unsigned index.
    ASSERT_GE(player->position, 1);
    const RaceRewards& row = rewards->rewards[static_cast<std::size_t>(player->position - 1)];
    // A row that paid nothing would equal an untouched profile, and the comparisons below would
    // then prove nothing.
    EXPECT_GT(row.currency, 0);

    // In memory and in "savefile.dat".
    ASSERT_NE(Client::PlayerDataManager::instance, nullptr);
    // Exact equality demands a profile that starts at zero and a single payment: paying the row
    // twice would give twice its currency.
    EXPECT_EQ(row.currency, Client::PlayerDataManager::instance->playerData.currency);
    EXPECT_EQ(row.xp, Client::PlayerDataManager::instance->playerData.xpPoints);
    auto bytes = Engine::Files::ReadAllBytes(Client::PlayerDataManager::FilePath());
    ASSERT_TRUE(bytes);
    // The file is decoded into a separate object, so the values checked below come from the bytes
    // on disk and not from the live profile.
    Client::PlayerDataManager::PlayerData profile;
    std::string error;
    ASSERT_TRUE(Client::PlayerDataManager::Deserialize(*bytes, profile, error)) << error;
    EXPECT_EQ(row.currency, profile.currency);
    EXPECT_EQ(row.xp, profile.xpPoints);
}

TEST_F(LevelPieces, TheRacesMusicPlaysOnTheMusicGroupAndPausesWithTheRace) {
    // Created before the level is loaded, so that the button presses below have a source in the
    // loop from the first frame of the race.
    Engine::InputSource input(ctx.Loop());
    levels().SetLevel(0, Client::GameMode::Circuit);
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    MusicPlayer* music = InLevel<MusicPlayer>();
    ASSERT_NE(music, nullptr) << "every race level plays its playlist";
    ASSERT_GE(music->musicTracks.size(), 2u);
    Engine::AudioSource* source = music->musicAudioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(music->musicTracks[0]->Name(), source->ClipName());
    ASSERT_NE(source->OutputAudioMixerGroup(), nullptr) << "routed through the race's mixer";
    EXPECT_EQ("Music", source->OutputAudioMixerGroup()->Name());
    EXPECT_EQ(0.0f, source->SpatialBlend());

    // The player's pause holds the music; resuming plays it on.
    input.PressButton("Pause");
    // The press has to be held over a frame to be noticed. It is released afterwards so that the
    // next PressButton counts as a new press and toggles the pause back.
    ctx.SimulateSingleStep();
    input.ReleaseButton("Pause");
    ASSERT_EQ(RaceState::Pause, RaceManager::instance->raceState);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(music->IsPaused());
    const float at = source->GetTime();
    ctx.Simulate(0.5f);
    // Compared exactly: during half a second of simulation a held source may not advance at all.
    EXPECT_EQ(at, source->GetTime());
    input.PressButton("Pause");
    ctx.SimulateSingleStep();
    input.ReleaseButton("Pause");
    ASSERT_EQ(RaceState::Race, RaceManager::instance->raceState);
    EXPECT_TRUE(source->IsPlaying());
    // Still the first track: a source silent because of the pause must not be taken for a track
    // that has ended, which would move the playlist on.
    EXPECT_EQ(music->musicTracks[0]->Name(), source->ClipName());
    // The time scale is global, so it is put back to 1 rather than left as the pause and resume
    // set it for whatever runs next.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(LevelPieces, TheRacePanelShowsTheLiveStandingsWithGapsAndAProgressIconPerCar) {
    levels().SetLevel(0, Client::GameMode::Circuit);
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    RaceManager& race = *RaceManager::instance;
    race.EnableAIForPlayerVehicle();
    RaceStandingsPanel* standings = InLevel<RaceStandingsPanel>();
    RaceProgressBar* bar = InLevel<RaceProgressBar>();
    ASSERT_NE(standings, nullptr) << "the race panel carries the live standings";
    ASSERT_NE(bar, nullptr) << "the race panel carries the progress bar";
    ASSERT_EQ(4u, race.raceCompetitors.size());
    // Twenty seconds let the field spread, so there are gaps to print and every car has made some
    // progress along the bar.
    ctx.Simulate(20.0f);
    ASSERT_TRUE(standings->GetSceneObject().ActiveInHierarchy());

    // One row per car in race order, the player's with its place and the others with their gaps.
    const std::regex gapText(R"([+-]?[0-9]+\.[0-9])");
    int shown = 0;
    // Slots may be empty or switched off, so only the active ones are counted as shown.
    for (const auto& row : standings->entries)
        if (row && row->ActiveSelf()) ++shown;
    EXPECT_EQ(4, shown);
    ASSERT_GE(standings->entryElements.size(), 4u);
    // Row i is compared with raceCompetitors[i], which relies on the manager keeping that list in
    // race order.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const RaceCompetitor& c = *race.raceCompetitors[i];
        const EntryElements& row = standings->entryElements[i];
        ASSERT_NE(row.competitorName.Get(), nullptr);
        ASSERT_NE(row.realtimeGap.Get(), nullptr);
        if (c.IsPlayer()) {
            // The player's row takes its name from the session's nickname; the other rows use the
            // name in the competitor's information.
            EXPECT_EQ(session().GetPlayerNickname(), row.competitorName->GetText());
            EXPECT_EQ("", row.realtimeGap->GetText());
            EXPECT_TRUE(row.position->GetSceneObject().ActiveSelf());
        } else {
            EXPECT_EQ(c.competitorInformation.name, row.competitorName->GetText());
            // regex_match has to cover the whole text: "+1.3" and "0.4" pass, while "1.25" and an
            // empty text do not.
            EXPECT_TRUE(std::regex_match(row.realtimeGap->GetText(), gapText)) << row.realtimeGap->GetText();
            EXPECT_TRUE(row.realtimeGap->GetSceneObject().ActiveSelf());
        }
    }

    // The icons were made at the green light, one per car, each along the bar by its race progress.
    ASSERT_EQ(4u, bar->icons.size());
    // With a width of 0 the position formula below would hold for icons all lying in the middle.
    EXPECT_GT(bar->width, 0.0f);
    int playerIcons = 0;
    for (const ProgressBarIcon& icon : bar->icons) {
        ASSERT_NE(icon.competitor.Get(), nullptr);
        ASSERT_NE(icon.icon.Get(), nullptr);
        playerIcons += icon.competitor->IsPlayer() ? 1 : 0;
        // raceProgress is a percentage, so this brings it to a share from 0 to 1.
        const float p = std::fabs(icon.competitor->raceProgress / 100.0f);
        EXPECT_GT(p, 0.0f);
        // The bar's middle is x = 0 and its start is minus half the width. On a bar 400 wide, a
        // car at 25 percent belongs at 400 * 0.25 - 200 = -100.
        EXPECT_NEAR(bar->width * p - bar->width / 2.0f, icon.icon->GetTransform().LocalPosition().x, 2.0f);
    }
    EXPECT_EQ(1, playerIcons);
}

TEST_F(LevelPieces, EveryWheelOfEveryComputerCarLeavesASkidTrailWhenItSlides) {
    levels().SetLevel(1, Client::GameMode::Circuit);
    ASSERT_TRUE(StartedRace("Circuit_Level_1"));
    RaceManager& race = *RaceManager::instance;
    race.EnableAIForPlayerVehicle();
    std::vector<Dorvex::SkidMarksAi*> trails;
    for (const RaceCompetitor* c : race.raceCompetitors) {
        if (c->IsPlayer()) continue;
        SCOPED_TRACE(c->competitorInformation.name);
        // One component per wheel, found below the car, so a wheel without its trail shows up as a
        // count under four.
        const auto wheels = c->GetComponentsInChildren<Dorvex::SkidMarksAi>();
        ASSERT_EQ(4u, wheels.size());
        // The cars on the grid are copies, and each wheel must point at the driver of its own car.
        // A reference left on the template or on another car would make the trail follow the wrong
        // driving.
        const auto* driver = c->GetComponent<Dorvex::AiCarContrtoller>();
        for (Dorvex::SkidMarksAi* wheel : wheels) {
            EXPECT_EQ(wheel->carController.Get(), driver) << "the copy's own driver";
            EXPECT_TRUE(wheel->trailVisible);
            // The height is relative to the wheel's parent: 0.03 - 0.34 = -0.31, so the trail lies
            // below it.
            EXPECT_NEAR(0.03f - 0.34f, wheel->GetTransform().LocalPosition().y, 1e-4f) << "on the road under the wheel";
            trails.push_back(wheel);
        }
    }
    // Three computer cars with four wheels each.
    ASSERT_EQ(12u, trails.size());
    // The winding circuit's bends: the cars slide now and then, the trails and their smoke with them.
    bool smoke = false;
    // 60 * 50 is 3000 steps, a minute of racing at 0.02 s a step.
    for (int k = 0; k < 60 * 50; ++k) {
        ctx.SimulateSingleStep();
        for (const auto* t : trails) {
            // Checked for every wheel in every frame, so smoke that starts late or outlasts its
            // trail fails at once.
            EXPECT_EQ(t->trailEmitting, t->smokePlaying);
            // Remembers that any wheel smoked at any time; without it the equality above would
            // also pass if no car ever slid.
            smoke = smoke || t->smokePlaying;
        }
    }
    // Summed over all wheels, because no single wheel is required to have slid.
    float emitted = 0.0f;
    for (const auto* t : trails) emitted += t->emittedSeconds;
    EXPECT_TRUE(smoke);
    EXPECT_GT(emitted, 0.0f);
}

TEST_F(LevelPieces, TheTouchLayoutOfTheChosenSteeringTypeFeedsTheRaceInput) {
    using Platform::VehicleKit::KitSettings;
    // Modes 0 and 3 both end in the touch layout, so three layouts cover four modes.
    const struct {
        int controlMode;
        const char* shown;
    } cases[] = {{0, "TouchSteerLayout"}, {1, "TiltSteerLayout"}, {2, "WheelSteerLayout"}, {3, "TouchSteerLayout"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shown);
        // Set before the level is loaded, so that the layouts come up with the chosen mode already
        // in place.
        KitSettings::SetControlMode(k.controlMode);
        levels().SetLevel(0, Client::GameMode::Circuit);
        ASSERT_TRUE(StartedRace("Circuit_Level_0"));
        MobileControlsManager* controls = InLevel<MobileControlsManager>();
        ASSERT_NE(controls, nullptr) << "every race level carries the touch layouts";
        ASSERT_NE(InputManager::instance(), nullptr);
        // The cast gives null when the race input's touch source is of another kind, so the check
        // below tests the type as well as the presence.
        auto* touch = dynamic_cast<MobileInputManager*>(InputManager::instance()->touchInputManager());
        ASSERT_NE(touch, nullptr) << "the race input's touch source";
        EXPECT_EQ(controls->inputManager.Get(), touch);
        // Comparing the two truth values covers shown and hidden layouts alike. In mode 1 the tilt
        // layout gives true == true and the other two false == false.
        for (const auto* layout : {&controls->touchSteerLayout, &controls->tiltSteerLayout, &controls->wheelSteerLayout})
            EXPECT_EQ((*layout)->Name() == k.shown, (*layout)->ActiveSelf()) << (*layout)->Name();
        EXPECT_FALSE(controls->manualTransmissionControls->ActiveSelf()) << "an automatic gearbox by default";
        // _actions is optional and is dereferenced below, so an empty one has to end the test
        // here.
        ASSERT_TRUE(touch->_actions.has_value());
        for (InputAction action : {InputAction::Throttle, InputAction::Brake, InputAction::Steer, InputAction::Nitro,
                                   InputAction::Pause})
            EXPECT_EQ(1u, (*touch->_actions)[0].count(action)) << static_cast<int>(action);

        // The steering of the layout reaches the race input.
        const auto steer = [&] { return InputManager::instance()->GetAxis(0, InputAction::Steer); };
        Engine::Transform& shown = *controls->GetTransform().Find(k.shown);
        // Mode 1 enters neither branch: for the tilt layout only its visibility, its registered
        // actions and its pause button are tested.
        if (k.controlMode == 2) {
            MobileSteeringWheel* wheel = shown.GetComponentInChildren<MobileSteeringWheel>();
            ASSERT_NE(wheel, nullptr);
            Engine::PointerEvent press;
            // The press lies straight above the origin and the drag ends straight to its right,
            // which is 90 degrees clockwise. The expected steering is that angle as a share of
            // maxAngle; with a maxAngle of 180 it would be 0.5.
            press.Position = {0.0f, 100.0f};
            ASSERT_NE(Engine::PointerEvents::Down(wheel->GetSceneObject(), press), nullptr);
            Engine::PointerEvent drag;
            drag.Position = {100.0f, 0.0f};
            ASSERT_NE(Engine::PointerEvents::Drag(wheel->GetSceneObject(), drag), nullptr);
            ctx.SimulateSingleStep();
            EXPECT_NEAR(90.0f / wheel->maxAngle, steer(), 1e-3f) << "a quarter turn to the right";
            Engine::PointerEvents::Up(wheel->GetSceneObject(), drag);
            // The wheel gets a second to turn back, after which the axis must be exactly 0, with
            // no remainder left to pull the car aside.
            ctx.Simulate(1.0f);
            EXPECT_EQ(0.0f, steer()) << "the released wheel returns to the centre";
        } else if (k.controlMode != 1) {
            MobileTouchButton* right = shown.Find("Steer/SteerRight")->GetComponent<MobileTouchButton>();
            ASSERT_NE(right, nullptr);
            Engine::PointerEvent press;
            Engine::PointerEvents::Down(right->GetSceneObject(), press);
            // The button stays down for this half second; the axis has to reach its full 1 within
            // it, and to be back at 0 within the half second after the release.
            ctx.Simulate(0.5f);
            EXPECT_EQ(1.0f, steer());
            Engine::PointerEvents::Up(right->GetSceneObject(), press);
            ctx.Simulate(0.5f);
            EXPECT_EQ(0.0f, steer());
        }

        // The layout's pause button pauses the race in the frame it is pressed, and resumes it.
        MobileTouchButton* pause = shown.Find("Pause")->GetComponentInChildren<MobileTouchButton>();
        ASSERT_NE(pause, nullptr);
        // The same button is tapped twice: the first tap must pause the running race, the second
        // must resume it.
        for (RaceState expected : {RaceState::Pause, RaceState::Race}) {
            Engine::PointerEvent tap;
            Engine::PointerEvents::Down(pause->GetSceneObject(), tap);
            // The state is checked after a single frame and before the release, so a button that
            // only acted on letting go would fail.
            ctx.SimulateSingleStep();
            EXPECT_EQ(expected, RaceManager::instance->raceState);
            Engine::PointerEvents::Up(pause->GetSceneObject(), tap);
            // A frame with the button up separates the two taps, so that the second is seen as a
            // new press.
            ctx.SimulateSingleStep();
        }
        // The next case loads another level in the same process, and the global time scale must
        // not carry over into it.
        Engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(LevelPieces, ATimeTrialOnALevelTrackDrivesTheBestLapsGhostBesideThePlayer) {
    // The catalogue's modes play no time trial: the level scene builder makes one on level 0's track.
    const LevelScenes::Level trial{"TimeTrial_Level_0", Client::GameMode::TimeAttack, 0, 1, 0, RaceType::TimeTrial};
    // The description is captured by value because the registered builder stays in the registry
    // after this local variable is gone.
    content.Registry().RegisterScene(trial.SceneKey, [trial](Engine::Scene& scene) { LevelScenes::BuildRaceLevel(scene, trial); });
    // The level system is only told TimeAttack; the race type comes from the description's last
    // field, which the assertion on raceType confirms.
    levels().SetLevel(0, Client::GameMode::TimeAttack);
    ASSERT_TRUE(StartedRace(trial.SceneKey));
    RaceManager& race = *RaceManager::instance;
    ASSERT_EQ(RaceType::TimeTrial, race.raceType);
    GhostVehicleManager* ghosts = InLevel<GhostVehicleManager>();
    ASSERT_NE(ghosts, nullptr) << "every race level has its ghost beside the replay";
    RaceCompetitor* player = race.GetPlayerCompetitor();
    ASSERT_NE(player, nullptr);
    race.EnableAIForPlayerVehicle();

    // Made at the start, hidden until a lap is done, recording the player's car.
    Engine::SceneObject* ghost = ghosts->ghostVehicle.Get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghosts->record);
    EXPECT_TRUE(ghost->Name().ends_with("- Ghost")) << ghost->Name();
    // Without the player's tag, the ghost cannot be picked up by a search for the player.
    EXPECT_EQ("Untagged", ghost->Tag());
    // Solid colliders must be on the layer kept out of collisions, or the ghost could push the car
    // it drives beside. Triggers are left out of the check.
    for (const Engine::Collider* collider : ghost->GetComponentsInChildren<Engine::Collider>(true))
        if (!collider->IsTrigger()) {
            EXPECT_EQ(Engine::LayerMask::NameToLayer("IgnoreCollision"), collider->GetSceneObject().Layer());
        }
    // The second of simulation comes before the check so that a component whose removal takes
    // effect a frame later is gone by then.
    ctx.Simulate(1.0f);
    EXPECT_EQ(nullptr, ghost->GetComponent<RaceCompetitor>());
    EXPECT_EQ(1u, race.raceCompetitors.size()) << "the ghost is no competitor";

    // A whole lap: from the next one on, the ghost drives it beside the player.
    ASSERT_TRUE(RunUntil([&] { return player->lap >= 2 && player->lastLapTime > 0.0f; }, 90.0f));
    // Taken when the first lap has just ended, so it is the time of the lap that the ghost now
    // replays.
    const float bestLap = player->bestLapTime;
    // Being longer than the ten seconds simulated next, the lap leaves the ghost with recording
    // still to play when it is checked.
    EXPECT_GT(bestLap, 20.0f);
    ctx.Simulate(10.0f);
    EXPECT_TRUE(ghosts->isGhostActive);
    EXPECT_TRUE(ghost->ActiveSelf());
    // totalFrames is the index of the last frame, not the count: frames 0 to N make N + 1 records.
    EXPECT_EQ(ghosts->totalFrames + 1, static_cast<int>(ghosts->ghostVehicleRecordable->frameData.size()));
    // A lap of 30 s would give 30 / 0.02 = 1500 frames; up to three more or fewer are accepted for
    // where the recording starts and ends.
    EXPECT_NEAR(bestLap / 0.02f, static_cast<float>(ghosts->totalFrames), 3.0f) << "one frame a physics step of the lap";
    const float apart = (ghost->GetTransform().Position() - player->GetTransform().Position()).Magnitude();
    EXPECT_LT(apart, 40.0f) << "the ghost drives the same road, close to the player";
    EXPECT_LT(ghost->GetTransform().Position().y, 20.0f) << "down on the road, not parked above it";

    // Pausing hides and holds it; resuming shows it again where it stopped.
    const Engine::Vector3 at = ghost->GetTransform().Position();
    // No frame is stepped between the two state changes, so the exact comparison of positions
    // shows that neither hiding nor showing moves the ghost.
    race.ChangeRaceState(RaceState::Pause);
    EXPECT_FALSE(ghost->ActiveSelf());
    race.ChangeRaceState(RaceState::Race);
    EXPECT_TRUE(ghost->ActiveSelf());
    EXPECT_EQ(at, ghost->GetTransform().Position());
}

TEST_F(LevelPieces, OtherRacesHaveNoGhost) {
    levels().SetLevel(0, Client::GameMode::Circuit);
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    GhostVehicleManager* ghosts = InLevel<GhostVehicleManager>();
    // The manager is present in every kind of race, so the missing ghost below follows from the
    // race type and not from a missing component.
    ASSERT_NE(ghosts, nullptr);
    // Gives a ghost made a little after the start the time to appear before its absence is
    // checked.
    ctx.Simulate(1.0f);
    EXPECT_EQ(nullptr, ghosts->ghostVehicle.Get());
    EXPECT_FALSE(ghosts->record);
    EXPECT_TRUE(ghosts->recordableObjects.empty());
}

TEST_F(LevelPieces, ADriftRaceShowsNoStandings) {
    levels().SetLevel(0, Client::GameMode::Drift);
    ASSERT_TRUE(StartedRace("Drift_Level_0"));
    RaceManager::instance->EnableAIForPlayerVehicle();
    ctx.Simulate(5.0f);
    RaceStandingsPanel* standings = InLevel<RaceStandingsPanel>();
    ASSERT_NE(standings, nullptr);
    // Asks for the state in the hierarchy, so the panel counts as hidden also when a parent object
    // is the one switched off.
    EXPECT_FALSE(standings->GetSceneObject().ActiveInHierarchy());
    RaceProgressBar* bar = InLevel<RaceProgressBar>();
    ASSERT_NE(bar, nullptr);
    // The player drives this race alone, so the bar carries a single icon.
    EXPECT_EQ(1u, bar->icons.size());
}

TEST_F(LevelPieces, TheRaceClearsTheKitsBehaviourOverrideAndADriftRaceSetsIt) {
    using Platform::VehicleKit::KitSettings;
    // Every case first sets the override to the opposite of what it expects, with index 3, so a
    // race that left the settings alone would fail.
    const struct {
        const char* scene;
        Client::GameMode mode;
        bool overridden;
    } cases[] = {{"Drift_Level_0", Client::GameMode::Drift, true},
                 {"Circuit_Level_0", Client::GameMode::Circuit, false},
                 {"TimeAttack_Level_0", Client::GameMode::TimeAttack, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.scene);
        // As the garage's car stand or an earlier race may leave it.
        KitSettings::SetBehaviorOverride(!k.overridden, 3);
        levels().SetLevel(0, k.mode);
        // Only loaded, without the start signal: the rules must already be in force when the scene
        // is there, before the race runs.
        ASSERT_NE(Load(k.scene), nullptr);
        ASSERT_NE(RaceManager::instance, nullptr);
        EXPECT_EQ(k.overridden, KitSettings::BehaviorOverride());
        if (k.overridden) {
            // Has to change from the 3 set above. In the other cases the index is not checked, as
            // the override is off.
            EXPECT_EQ(0, KitSettings::BehaviorIndex());
        }
    }
}

TEST_F(LevelPieces, AFieldLargerThanTheDriversNamesGetsLoggedStandIns) {
    // Seven computer drivers and five names in the scene's identity asset.
    const LevelScenes::Level wide{"Circuit_Wide", Client::GameMode::Circuit, 0, 1, 7};
    // Captured by value for the registry, which keeps the builder longer than this function's
    // local variable lives.
    content.Registry().RegisterScene(wide.SceneKey, [wide](Engine::Scene& scene) { LevelScenes::BuildRaceLevel(scene, wide); });
    levels().SetLevel(0, Client::GameMode::Circuit);
    ASSERT_TRUE(StartedRace(wide.SceneKey));
    std::vector<std::string> names;
    for (const RaceCompetitor* c : RaceManager::instance->raceCompetitors)
        if (!c->IsPlayer()) names.push_back(c->competitorInformation.name);
    ASSERT_EQ(7u, names.size());
    // The manager's list follows the race order, so the names are sorted to make the comparison
    // independent of who is ahead.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Anna", "Boris", "Carla", "Dmitri", "Elena", "Opponent 6", "Opponent 7"}), names);
    for (const char* driver : {"6", "7"})
        EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, std::string("[AICompetitors] No computer driver identity left for driver ") +
                                                              driver + "; add identities to the scene's AICompetitors. Using \"Opponent " +
                                                              driver + "\"."))
            << driver;
}

TEST_F(LevelPieces, TheFinishLineHangsUnderTheTrackTriggersThatKeepItOutOfRayCasts) {
    levels().SetLevel(0, Client::GameMode::Circuit);
    ASSERT_TRUE(StartedRace("Circuit_Level_0"));
    TriggerIdentifier* line = InLevel<TriggerIdentifier>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(TriggerType::FinishLine, line->triggerType);
    Engine::Transform* parent = line->GetTransform().Parent();
    // Checked first because the next line reads the parent's scene object.
    ASSERT_NE(parent, nullptr);
    EXPECT_NE(nullptr, parent->GetSceneObject().GetComponent<TrackTriggers>());
    // The layer is read from the line's own object and not from the parent, since it is the line's
    // collider that ray casts would meet.
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Ignore Raycast"), line->GetSceneObject().Layer());
}

} // namespace
} // namespace LevelSceneTest
