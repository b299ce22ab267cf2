// The ambient source along a line: its sampling, the windowed search with its full fallback, the
// move toward the first player and the blend when the second player is nearer.
#include <gtest/gtest.h>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/audio/AudioSourceFollowPath.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioSource.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// A line and the separate object that carries its sound. The line moves that object through
// aSourceRefPos, so the tests read the speaker's position and not the line's. Blend and distance
// get known starting values, against which later changes can be measured.
struct LineRig {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& lineObj = world.CreateObject("Crowd");
    AudioSourceFollowPath& line = lineObj.AddComponent<AudioSourceFollowPath>();
    Engine::SceneObject& speaker = world.CreateObject("CrowdSource");
    Engine::AudioSource& source = speaker.AddComponent<Engine::AudioSource>();
    explicit LineRig(std::vector<Engine::Vector3> points) {
        source.SetMaxDistance(100.0f);
        source.SetSpatialBlend(1.0f);
        line.aSourceRefPos = Engine::Ref<Engine::Transform>(&speaker.GetTransform());
        line.spotPosList = std::move(points);
    }
    // The tag lets the line find the object as a target when no vehicle list is used. The body is
    // kinematic, so the character stays where the test puts it.
    Engine::SceneObject& Character(Engine::Vector3 at) {
        Engine::SceneObject& c = world.CreateObject("Character");
        c.GetTransform().SetPosition(at);
        c.AddComponent<KQCharacterTag>();
        auto& rb = c.AddComponent<Engine::Rigidbody>();
        rb.SetIsKinematic(true);
        return c;
    }
    Engine::Vector3 At() const { return speaker.GetTransform().Position(); }
};

// The first segment is 5 long and gives spots at 0, 2 and 4. The second is 3 long and starts
// afresh at its own first point, giving 0 and 2. The last has no length and adds none, so there
// are five spots and a path of 5 + 3 = 8.
TEST(AudioSourceFollowPath, EachSegmentIsSampledFromItsOwnFirstPointEveryTwoMetres) {
    LineRig rig({{0, 0, 0}, {5, 0, 0}, {5, 0, 3}, {5, 0, 3}});
    // Moves the line's object by 100, which shows that the points are relative to it.
    rig.lineObj.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    rig.line.distanceBetweenTwoSpots = 2.0f;
    rig.line.GenerateSpotPosList();
    ASSERT_EQ(rig.line.spotInfoList.size(), 5u);
    const float xs[] = {100, 102, 104, 105, 105}, zs[] = {0, 0, 0, 0, 2};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(rig.line.spotInfoList[i].pos.x, xs[i]);
        EXPECT_FLOAT_EQ(rig.line.spotInfoList[i].pos.z, zs[i]);
    }
    EXPECT_FLOAT_EQ(rig.line.spotInfoList[4].dir.z, 1.0f);
    EXPECT_FLOAT_EQ(rig.line.PathLength(), 8.0f);
    // A step of nothing would never end: the default step is taken.
    rig.line.distanceBetweenTwoSpots = 0.0f;
    rig.line.GenerateSpotPosList();
    EXPECT_EQ(rig.line.spotInfoList.size(), 5u);

    // One point makes no segment and so no spots. The line must still report itself ready and
    // leave the speaker alone, even with a character close by.
    LineRig single({{0, 0, 0}});
    single.Character({1.0f, 0.0f, 0.0f});
    single.speaker.GetTransform().SetPosition({0.0f, 0.0f, 9.0f});
    single.world.StepSeconds(0.5);
    EXPECT_TRUE(single.line.isInitDone);
    EXPECT_FLOAT_EQ(single.At().z, 9.0f) << "a line of one point never moves its source";
}

// With spots 2 apart, 400 metres give 200 of them, the last at 398. The nearest one to x = 20 is
// therefore number 10.
TEST(AudioSourceFollowPath, TheSourceSlidesToTheNearestSpotAndAJumpIsFoundByTheFullSearch) {
    LineRig rig({{0, 0, 0}, {400, 0, 0}});
    Engine::SceneObject& car = rig.Character({20.0f, 0.0f, 5.0f});
    rig.world.StepFrame();
    rig.world.StepFrame();
    ASSERT_TRUE(rig.line.isInitDone);
    EXPECT_EQ(rig.line.spotInfoList.size(), 200u);
    EXPECT_EQ(rig.line.closestPoint, 10);
    const float before = rig.At().x;
    rig.world.StepFrame();
    // A frame is 1/60 s, so the source covers 3/60 of what is left: a gap of 10 shrinks by 0.5.
    // The step gets smaller as the source comes closer, which is why the next check allows three
    // seconds and a tolerance.
    EXPECT_NEAR(rig.At().x - before, (20.0f - before) * 3.0f / 60.0f, 1e-3f) << "at rest it closes 3 dt of the gap";
    rig.world.StepSeconds(3.0);
    EXPECT_NEAR(rig.At().x, 20.0f, 0.1f);

    car.GetTransform().SetPosition({300.0f, 0.0f, 0.0f}); // a respawn far along the line
    rig.world.StepFrame();
    // Spot 150 is 140 spots from the last one found, too far for the window, so the search has to
    // go over the whole line.
    EXPECT_EQ(rig.line.closestPoint, 150);
    car.GetTransform().SetPosition({302.0f, 0.0f, 0.0f});
    rig.world.StepFrame();
    EXPECT_EQ(rig.line.closestPoint, 151) << "found again in the window";

    car.GetTransform().SetPosition({300.0f, 0.0f, 400.0f}); // beyond 316 m of every spot
    const Engine::Vector3 still = rig.At();
    // A blend other than the starting 1 makes any write to it visible. With no spot in reach, both
    // position and blend must stay as they are, even though the source was still on its way to x =
    // 300.
    rig.source.SetSpatialBlend(0.6f);
    rig.world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(rig.At().x, still.x);
    EXPECT_FLOAT_EQ(rig.source.SpatialBlend(), 0.6f);
}

TEST(AudioSourceFollowPath, WithTheSecondPlayerNearerTheSourceStaysAndTurnsPartlyFlat) {
    LineRig rig({{0, 0, 0}, {200, 0, 0}});
    VehicleGlobalData data;
    // The current game mode, 0, is put in the list of modes that wait for the vehicles. The line
    // may then not start until the spawner reports that it is done.
    data.gameModeThatWaitVehicleRefInitList = {0};
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 2;
    InfoRememberMainMenuSelection::Selection().currentGameMode = 0;
    auto& spawner = rig.world.CreateObject("Vehicles").AddComponent<VehiclesRef>();
    spawner.vehicleGlobalData = &data;
    std::vector<Engine::SceneObject*> cars;
    // Both cars stand beside the same spot, at 40 and 10 metres from the line, so the second one
    // in the list is the nearer.
    for (float z : {40.0f, 10.0f}) {
        Engine::SceneObject& car = rig.world.CreateObject("Car");
        car.GetTransform().SetPosition({50.0f, 0.0f, z});
        car.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        spawner.listVehicles.emplace_back(&car.AddComponent<VehicleInfo>());
        cars.push_back(&car);
    }
    rig.world.StepFrames(3);
    EXPECT_FALSE(rig.line.isInitDone) << "it waits for the vehicles";
    spawner.b_InitDone = true;
    rig.world.StepFrames(2);
    ASSERT_TRUE(rig.line.isInitDone);
    ASSERT_EQ(rig.line.targetList.size(), 2u);
    EXPECT_EQ(rig.line.closestTargetID, 1);
    const Engine::Vector3 still = rig.At();
    rig.world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(rig.At().x, still.x);
    // Half a second at a rate of 1 per second takes the blend from 1 to 0.5.
    EXPECT_NEAR(rig.source.SpatialBlend(), 0.5f, 0.02f) << "toward the floor by at most dt a frame";
    rig.world.StepSeconds(1.0);
    // The floor of 0.25 is reached after 0.75 s in total. The rest of the second shows that the
    // blend stops there.
    EXPECT_NEAR(rig.source.SpatialBlend(), 0.25f, 1e-4f) << "no lower than the two-player floor";
    // The player count is shared with other tests, so it goes back to 1.
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
}

} // namespace
} // namespace Arcade::Testing
