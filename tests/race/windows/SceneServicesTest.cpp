/*
 * Exercises the respawn system, the world streaming follower, the race audio manager and the
 * camera look input, each in a small world of its own with fakes at its edges. A test sets up the
 * component, drives it by a direct call, a static event or a changed input, steps frames where the
 * work is spread over time, and then reads positions, log lines, counters or mixer state. The
 * spawn, race state and camera events are static and outlive a single world, so the fixtures that
 * use them clear them on teardown. Time matters throughout: many checks hold only at a certain
 * moment after the trigger.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/PostProcessEffect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioMixer.h"
#include "engine/render/AudioMixerSnapshot.h"
#include "engine/render/AudioSource.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tasks/Task.h"
#include "platform/vehiclekit/CarController.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/scene/CameraManager.h"
#include "race/scene/IInputManager.h"
#include "race/windows/AudioManager.h"
#include "race/windows/CameraLookInput.h"
#include "engine/core/World.h"
#include "race/windows/GrivoConnecter.h"
#include "race/windows/OrbitalFollow.h"
#include "race/windows/RespawnSystem.h"
#include "tests/support/PhysicsTestContext.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::LogType;
using Engine::Vector3;

// --- respawn ---------------------------------------------------------------------------------

class RespawnTest : public ::testing::Test {
protected:
    // The car is a one metre cube centred at y 0.5, so it rests on the context's floor, whose top
    // is y 0. It starts at x 50, z 50, away from the points the tests use, so its x alone tells
    // whether it was moved.
    RespawnTest() {
        auto& fx = ctx.CreateObject("PostProcessEffect").AddComponent<PostProcessEffect>();
        // A fade of no length keeps the screen effect from adding time to the few frames the tests
        // run.
        fx.Fader()._duration = 0.0f;
        auto& go = ctx.CreateObject("Respawn");
        respawn = &go.AddComponent<RespawnSystem>();
        respawn->Constructor(fx);
        auto& carObject = ctx.CreateBox("Car", {50.0f, 0.5f, 50.0f}, Vector3::one, 1000.0f);
        car.body = carObject.GetComponent<Engine::Rigidbody>();
        car.car = &carObject.AddComponent<Platform::VehicleKit::CarController>();
        // Outside a game mode the respawn may go ahead; the test that sets this to true shows the
        // refusal.
        car.isCarInGamemode = false;
    }
    // Points are appended in call order, which the tie test relies on. The yaw is in degrees.
    Engine::Transform& Point(Vector3 at, float yaw = 0.0f) {
        auto& go = ctx.CreateObject("Point");
        go.GetTransform().SetPosition(at);
        go.GetTransform().SetRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        respawn->_respawnPoints.emplace_back(&go.GetTransform());
        return go.GetTransform();
    }
    // Three frames of 0.02 s are enough for the car to be placed. Tests that need the release
    // afterwards run the loop for another 0.3 s instead.
    void Run() {
        respawn->StartRespawnAsync(car).Forget();
        ctx.Loop().RunFrames(3, 0.02);
    }

    Engine::Testing::PhysicsTestContext ctx;
    RespawnSystem* respawn = nullptr;
    RespawnCar car;
};

TEST_F(RespawnTest, APointOnTheGroundPutsTheCarHalfAMetreAboveItFacingThePointsWay) {
    Point({0.0f, 0.0f, 0.0f}, 90.0f);
    int respawned = 0;
    respawn->OnRespawned.AddListener([&] { ++respawned; });
    respawn->StartRespawnAsync(car).Forget();
    // After two frames the car is already at the point but not yet released, so both the new pose
    // and the hold can be checked here.
    ctx.Loop().RunFrames(2, 0.02);
    // Held still and out of the player's hands while it is moved.
    EXPECT_EQ(car.body->Constraints(), Engine::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(car.car->canControl);
    EXPECT_NEAR(car.body->Position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(car.body->Position().x, 0.0f, 1e-3f);
    // The angle between the two rotations is compared, not their components, because a quaternion
    // and its negation describe the same rotation.
    EXPECT_NEAR(Engine::Quaternion::Angle(car.body->Rotation(), Engine::Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f);
    // Long enough for the hold to end: constraints and control come back, and the listener has
    // then been called exactly once.
    ctx.Loop().RunFor(0.3, 0.02);
    EXPECT_EQ(car.body->Constraints(), Engine::RigidbodyConstraints::None);
    EXPECT_TRUE(car.car->canControl);
    EXPECT_EQ(respawned, 1);
    EXPECT_TRUE(ctx.Log().Contains(LogType::Info, "[RespawnSystem] Move player to respawn position: "));
}

// The floor's top is 30 m below this point, too far to count as ground, so the height comes from
// the point itself: 30 + 2 = 32. The tolerance is tight enough that a car already falling would
// soon miss it.
TEST_F(RespawnTest, WithoutGroundInReachTheCarGoesTwoMetresAboveThePoint) {
    Point({0.0f, 30.0f, 0.0f});
    Run();
    EXPECT_NEAR(car.body->Position().y, 32.0f, 1e-3f);
}

// From the origin the first two points are both 10 m away, so the one added first must be kept.
// From x 95 the distances are 85, 105 and 5 m, which picks the point at x 100.
TEST_F(RespawnTest, TheNearestPointWinsAndTheFirstListedBreaksATie) {
    Engine::Transform& a = Point({10.0f, 0.0f, 0.0f});
    Point({-10.0f, 0.0f, 0.0f});
    Point({100.0f, 0.0f, 0.0f});
    EXPECT_EQ(respawn->GetClosestRespawnPoint({0.0f, 0.0f, 0.0f}), &a);
    EXPECT_EQ(respawn->GetClosestRespawnPoint({95.0f, 0.0f, 0.0f})->Position().x, 100.0f);
}

// The failed search must not leave the car frozen or without control, since no later step would
// release it.
TEST_F(RespawnTest, NoPointLeavesTheCarWhereItWasAndControllable) {
    Run();
    EXPECT_TRUE(ctx.Log().Has(LogType::Error, "[RespawnSystem] No respawn point found."));
    EXPECT_NEAR(car.body->Position().x, 50.0f, 1e-3f);
    EXPECT_EQ(car.body->Constraints(), Engine::RigidbodyConstraints::None);
    EXPECT_TRUE(car.car->canControl);
}

// A valid point is present, so the game mode flag alone is what keeps the car in place.
TEST_F(RespawnTest, ACarInAGameModeWithoutARaceIsNotMoved) {
    Point({0.0f, 0.0f, 0.0f});
    car.isCarInGamemode = true;
    Run();
    EXPECT_NEAR(car.body->Position().x, 50.0f, 1e-3f);
    EXPECT_TRUE(car.car->canControl);
}

TEST_F(RespawnTest, TheTriggerRespawnsPlayerCarsOnly) {
    Point({0.0f, 0.0f, 0.0f});
    Engine::SceneObject* carObject = &car.body->GetSceneObject();
    // Decides by object identity whether a collider belongs to a player car. An empty result makes
    // the trigger ignore whatever entered.
    respawn->carOf = [&](Engine::SceneObject& go) -> std::optional<RespawnCar> {
        if (&go != carObject) return std::nullopt;
        return car;
    };
    auto& other = ctx.CreateBox("Crate", {5.0f, 0.5f, 5.0f}, Vector3::one, 1.0f);
    // The trigger handler is called directly with the collider, so no physical overlap has to be
    // arranged.
    respawn->OnEnterTrigger(*other.GetComponent<Engine::Collider>());
    EXPECT_FALSE(ctx.Log().Has(LogType::Info, "[RespawnSystem] Respawn trigger entered"));
    respawn->OnEnterTrigger(*carObject->GetComponent<Engine::Collider>());
    ctx.Loop().RunFor(0.3, 0.02);
    EXPECT_TRUE(ctx.Log().Has(LogType::Info, "[RespawnSystem] Respawn trigger entered"));
    EXPECT_NEAR(car.body->Position().x, 0.0f, 1e-3f);
}

// --- world streaming follower -------------------------------------------------------------------


// Initializer and grid answer different "initialised" questions; a second object keeps them apart.
struct FakeInitializer : IWorldStreamingStarter {
    // Changed by the test alone: a start is only counted and never makes the initializer report
    // ready.
    bool ready = false;
    int starts = 0;
    bool IsInitialized() const override { return ready; }
    void StartGradualInitialization() override { ++starts; }
};
struct FakeGrid : IWorldStreamingGrid {
    bool ready = false;
    // Stays null until the grid is handed a transform, so null means that the connecter never
    // called SetPlayer.
    Engine::Transform* follows = nullptr;
    bool IsInitialized() const override { return ready; }
    void SetPlayer(Engine::Transform& proxy) override { follows = &proxy; }
};

class GrivoConnecterTest : public ::testing::Test {
protected:
    GrivoConnecterTest() {
        proxy = &world.CreateObject("Proxy").GetTransform();
        auto& go = world.CreateObject("Grivo");
        // The object stays inactive while its fields are wired, so the component does not go live
        // before the initializer, grid and proxy are in place.
        go.SetActive(false);
        grivo = &go.AddComponent<GrivoConnecter>();
        grivo->_grivoInitializer = &initializer;
        grivo->_activeGrid = &grid;
        grivo->_proxyPlayerTransform = proxy;
        // Replaces the readiness step with a counter and checks that it receives the same
        // initializer the connecter was given.
        grivo->startReadiness = [this](IWorldStreamingInitializer* i) {
            ++readinessSteps;
            EXPECT_EQ(i, &initializer);
        };
        go.SetActive(true);
        player = &world.CreateObject("Player").AddComponent<RaceCompetitor>();
    }
    // Runs before the world member is destroyed, so no listener of this scene remains on the
    // static event for the next test.
    ~GrivoConnecterTest() override { RaceManager::PlayerSpawned.Clear(); }

    Engine::Testing::TestWorld world;
    FakeInitializer initializer;
    FakeGrid grid;
    Engine::Transform* proxy = nullptr;
    GrivoConnecter* grivo = nullptr;
    RaceCompetitor* player = nullptr;
    int readinessSteps = 0;
};

TEST_F(GrivoConnecterTest, TheSpawnStartsTheStreamingAndTheProxyFollowsTheCar) {
    player->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    // The checks up to the next move run without a frame in between: connecting and the first copy
    // of the position happen within the event call.
    RaceManager::PlayerSpawned.Invoke(*player);
    EXPECT_EQ(grid.follows, proxy);
    EXPECT_EQ(initializer.starts, 1);
    EXPECT_EQ(readinessSteps, 1);
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[GRIVO] Success connect GRIVO"));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[GRIVO] Player Spawned"));
    EXPECT_EQ(proxy->Position().x, 3.0f);

    // Parked: sampled every 0.2 s.
    player->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    // 0.15 s is short of the 0.2 s interval; the next 0.1 s brings the total to 0.25 s and passes
    // it.
    world.StepSeconds(0.15);
    EXPECT_EQ(proxy->Position().x, 3.0f);
    world.StepSeconds(0.1);
    EXPECT_EQ(proxy->Position().x, 4.0f);
    // Moved more than 10 m since the last sample: the next one comes after 0.05 s.
    player->GetTransform().SetPosition({40.0f, 0.0f, 0.0f});
    // Stops on the very frame that takes the sample, so the short waits below are measured from a
    // known sampling moment. The limit of 30 frames keeps a follower that never updates from
    // looping forever.
    for (int i = 0; i < 30 && proxy->Position().x != 40.0f; ++i) world.StepFrame();
    ASSERT_EQ(proxy->Position().x, 40.0f);
    player->GetTransform().SetPosition({41.0f, 0.0f, 0.0f});
    // 0.07 s lies between the two intervals: the sample arrives only if the 36 m jump switched the
    // follower to 0.05 s.
    world.StepSeconds(0.07);
    EXPECT_EQ(proxy->Position().x, 41.0f);
    // Then 1 m moved: back to 0.2 s.
    player->GetTransform().SetPosition({42.0f, 0.0f, 0.0f});
    world.StepSeconds(0.1);
    EXPECT_EQ(proxy->Position().x, 41.0f);
    // With the 0.1 s above this makes at least 0.25 s since the last sample, past the 0.2 s
    // interval.
    world.StepSeconds(0.15);
    EXPECT_EQ(proxy->Position().x, 42.0f);
}

// Clients of one room in one process race in worlds of their own and share the spawn event.
TEST_F(GrivoConnecterTest, ACarSpawnedInAnotherWorldIsNotThisScenesPlayer) {
    Engine::World other;
    auto& remote = other.CreateSceneObject("OtherClientsCar").AddComponent<RaceCompetitor>();
    RaceManager::PlayerSpawned.Invoke(remote);
    EXPECT_EQ(grid.follows, nullptr);
    EXPECT_EQ(initializer.starts, 0);
    EXPECT_EQ(readinessSteps, 0);
    // The foreign spawn must not use up the subscription: this scene's own car still connects
    // afterwards.
    RaceManager::PlayerSpawned.Invoke(*player);
    EXPECT_EQ(readinessSteps, 1);
}

// A ready grid is not given the proxy again and a ready initializer is not started again, yet the
// readiness step still runs once.
TEST_F(GrivoConnecterTest, AnInitialisedGridStartsOnlyWhatIsNotRunningYet) {
    grid.ready = true;
    initializer.ready = true;
    grivo->ConnectGrivo(*player);
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[GRIVO] ActiveGrid already initialized, starting proxy tracking..."));
    EXPECT_EQ(grid.follows, nullptr);
    EXPECT_EQ(initializer.starts, 0);
    EXPECT_EQ(readinessSteps, 1);
}

TEST_F(GrivoConnecterTest, ASecondSpawnCancelsTheFirstTracking) {
    RaceManager::PlayerSpawned.Invoke(*player);
    auto& second = world.CreateObject("Player2").AddComponent<RaceCompetitor>();
    second.GetTransform().SetPosition({0.0f, 0.0f, 7.0f});
    RaceManager::PlayerSpawned.Invoke(second);
    // The first tracking notices its cancellation when the loop runs, so the log line is looked
    // for after a frame.
    world.StepFrame();
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[GRIVO] Player tracking cancelled"));
    // The old car is at z 0. If its tracking were still writing to the proxy, z would not stay at
    // 7 through the several samples that fit in 0.5 s.
    player->GetTransform().SetPosition({99.0f, 0.0f, 0.0f});
    world.StepSeconds(0.5);
    EXPECT_EQ(proxy->Position().z, 7.0f);
}

// A destroyed car is a normal end of tracking, distinct from cancellation by a second spawn, so
// neither an error nor the cancelled message may appear.
TEST_F(GrivoConnecterTest, ADestroyedCarEndsTheTrackingQuietly) {
    RaceManager::PlayerSpawned.Invoke(*player);
    Engine::Object::Destroy(&player->GetSceneObject());
    world.StepSeconds(0.5);
    EXPECT_FALSE(world.Log().Contains(LogType::Error, "[GRIVO]"));
    EXPECT_FALSE(world.Log().Has(LogType::Info, "[GRIVO] Player tracking cancelled"));
}

// The grid is required for the whole connection: without it neither the initializer nor the
// readiness step is touched, even though both are available.
TEST_F(GrivoConnecterTest, WithoutAGridNothingStarts) {
    grivo->_activeGrid = nullptr;
    RaceManager::PlayerSpawned.Invoke(*player);
    EXPECT_EQ(readinessSteps, 0);
    EXPECT_EQ(initializer.starts, 0);
}

// --- race audio ------------------------------------------------------------------------------

class AudioManagerTest : public ::testing::Test {
protected:
    // Interior is registered with the mixer but never handed to the manager, which has to find it
    // by the name carried in the camera event.
    AudioManagerTest() {
        mixer = Engine::AudioMixer::Create("AudioMixer");
        mixer->AddGroup("UI");
        defaultSnapshot = mixer->AddSnapshot("Default");
        paused = mixer->AddSnapshot("Paused");
        interior = mixer->AddSnapshot("Interior");
    }
    ~AudioManagerTest() override {
        RaceManager::OnRaceStateChanged.Clear();
        CameraManager::OnCameraChange.Clear();
    }
    // Wires the mixer and snapshots while the object is inactive, so the manager already has them
    // when it is activated and can apply the default mix at once.
    AudioManager& Make(std::string name = "Audio") {
        auto& go = world.CreateObject(std::move(name));
        go.SetActive(false);
        auto& audio = go.AddComponent<AudioManager>();
        audio.builtInMixer = mixer;
        audio.defaultSnapshot = defaultSnapshot;
        audio.gamePausedSnapshot = paused;
        go.SetActive(true);
        return audio;
    }
    std::string Current() const { return mixer->CurrentSnapshot() ? mixer->CurrentSnapshot()->Name() : ""; }

    Engine::Testing::TestWorld world;
    std::shared_ptr<Engine::AudioMixer> mixer;
    std::shared_ptr<Engine::AudioMixerSnapshot> defaultSnapshot, paused, interior;
};

TEST_F(AudioManagerTest, ResumingReturnsToTheMixOfTheCameraInUse) {
    Make();
    EXPECT_EQ(Current(), "Default");
    CameraManager::OnCameraChange.Invoke({"Interior", false});
    EXPECT_EQ(Current(), "Interior");
    // Pausing overrides the camera's mix without forgetting it; going back to Race restores
    // Interior, not the default.
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Pause);
    EXPECT_EQ(Current(), "Paused");
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Race);
    EXPECT_EQ(Current(), "Interior");
    // A camera without a mix of its own goes back to the default.
    CameraManager::OnCameraChange.Invoke({"", false});
    EXPECT_EQ(Current(), "Default");
    // The second pause shows that the remembered camera mix was reset too, not just the one
    // currently playing.
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Pause);
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Race);
    EXPECT_EQ(Current(), "Default");
}

TEST_F(AudioManagerTest, TheInterfaceSourceIsA2DSourceOnTheUiGroup) {
    AudioManager& audio = Make();
    // The source is looked up only after a frame has run, by which time the manager has created
    // it.
    world.StepFrame();
    Engine::AudioSource* source = audio.uiAudioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetSceneObject().Name(), "audiosource ");
    EXPECT_EQ(source->SpatialBlend(), 0.0f);
    EXPECT_EQ(source->DopplerLevel(), 0.0f);
}

TEST_F(AudioManagerTest, WithoutTheMixerTheSourceHasNoGroup) {
    // Built without Make, which would assign the mixer.
    auto& go = world.CreateObject("Audio");
    go.AddComponent<AudioManager>();
    world.StepFrame();
    EXPECT_TRUE(world.Log().Has(LogType::Warning,
                                "AudioMixer not found! Could not assign an output audio mixer group to the audiosource."));
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItsOwnObject) {
    AudioManager& first = Make("First");
    Make("Second");
    // Gives the duplicate's destruction a frame to take effect before the object is searched for
    // by name.
    world.StepFrame();
    EXPECT_EQ(AudioManager::instance, &first);
    EXPECT_EQ(Engine::SceneObject::Find("Second"), nullptr);
    // Only the first one follows the race.
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Pause);
    EXPECT_EQ(Current(), "Paused");
}

// --- look input ----------------------------------------------------------------------------------

struct FakeInput : IInputManager {
    float left = 0, right = 0, back = 0;
    bool isEnabled() const override { return true; }
    void setIsEnabled(bool) override {}
    bool GetButton(int, InputAction) override { return false; }
    bool GetButtonDown(int, InputAction) override { return false; }
    bool GetButtonUp(int, InputAction) override { return false; }
    float GetAxis(int, InputAction action) override {
        // Only the three look axes carry values; any other action reads as zero.
        return action == InputAction::LookLeft ? left : action == InputAction::LookRight ? right : action == InputAction::LookBack ? back : 0.0f;
    }
    ITouchInputManager* touchInputManager() const override { return nullptr; }
};

TEST(CameraLookInputTest, BackWinsOverRightAndRightOverLeft) {
    Engine::Testing::TestWorld world;
    FakeInput input;
    auto& target = world.CreateObject("Car");
    auto& go = world.CreateObject("FollowCamera");
    // The follow target, the orbit and the look input share one object, and the orbit's heading
    // bias is where the result is read.
    go.AddComponent<Engine::VirtualCamera>().SetFollow(&target.GetTransform());
    auto& orbit = go.AddComponent<OrbitalFollow>();
    go.AddComponent<CameraLookInput>().inputManager = &input;
    struct Case {
        float left, right, back, heading;
    };
    // Left gives -90, left with right 90, left with back 180. The last case pushes left only to
    // 0.4, which is too weak to count, and because it follows the 180 case it also shows that the
    // bias returns to 0. One frame per case suffices, so the bias changes at once.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 0, -90}, Case{1, 1, 0, 90}, Case{1, 0, 1, 180}, Case{0.4f, 0, 0, 0}}) {
        input.left = c.left;
        input.right = c.right;
        input.back = c.back;
        world.StepFrame();
        EXPECT_EQ(orbit.headingBias, c.heading) << c.left << " " << c.right << " " << c.back;
    }
}

} // namespace
