/*
 * Moves a car over trigger lines and checks whether each pass becomes a queued lap, a penalty or
 * nothing. LineScene sets up the start line, the buffer line behind it, a lap counter and a car
 * whose badge watches the lines through probe points. Drive places the car and moves it step by
 * step; the badge then adds to the counter's list or makes the car explode, and the tests read
 * those two results. The badge's lock, buffer zone flag and last position carry over between
 * drives, so their state decides what the next pass means.
 */
#include <gtest/gtest.h>

#include "arcade/menus/core/LayersRef.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/hud/RaceInterface.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "tests/arcade/race/track/TrackFixture.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;
using Dir = RaceVehicle::CarDirection;

constexpr int kLineLayer = 8;

// A start line across the x axis at x = 0 (racing direction +x) with its buffer line 50 m behind,
// and one car whose lap badge watches `probes` probe points along its length.
struct LineScene : HandTrack {
    Engine::SceneObject& startObj = ctx.CreateObject("StartLine");
    Engine::SceneObject& startLine = ctx.CreateObject("StartLineMarker");
    Engine::SceneObject& buffer = ctx.CreateObject("BufferLine");
    Engine::SceneObject& counterObj = ctx.CreateObject("LapCounter");
    LapCounterAndPosition* counter = nullptr;
    Engine::SceneObject& warning = ctx.CreateObject("WrongWay");
    FakeCar* car = nullptr;
    LapCounterBadge* badge = nullptr;

    explicit LineScene(int probes = 1, bool endOfTrack = false) : HandTrack(DenseSquare(400, 100)) {
        startObj.AddComponent<StartLine>();
        Line(startLine, 0, startObj, {0, 1, 0}, endOfTrack);
        Line(buffer, 1, startLine, {-50, 1, 0}, false);
        auto& ui = ctx.CreateObject("RaceInterface").AddComponent<CanvasInGameUIRef>();
        CanvasInGameUIRef::PlayerUIElements player;
        player.listRectTransform = {nullptr, nullptr, Engine::Ref<Engine::SceneObject>(&warning)};
        ui.listPlayerUIElements.push_back(player);
        warning.SetActive(false);

        car = &AddCar(0, {-20, 0, 0}, true);
        auto& badgeObj = ctx.CreateObject("LapBadge");
        badgeObj.GetTransform().SetParent(&car->GetSceneObject().GetTransform(), false);
        badge = &badgeObj.AddComponent<LapCounterBadge>();
        badge->layerMaskLapCounter = 1 << kLineLayer;
        for (int i = 0; i < probes; ++i) {
            auto& probe = ctx.CreateObject("Probe");
            probe.GetTransform().SetParent(&car->GetSceneObject().GetTransform(), false);
            probe.GetTransform().SetLocalPosition({0, 1, 2.0f - 4.0f * static_cast<float>(i)});
            badge->impactPosList.emplace_back(&probe.GetTransform());
        }
        counter = &counterObj.AddComponent<LapCounterAndPosition>();
        counter->vehicles.emplace_back(&car->GetSceneObject());
        counter->bInitLapCounter();
        EXPECT_TRUE(badge->bInitLapCounterBadge());
        // The start at x = -20 lies between the buffer line and the start line, and the badge
        // begins as if the buffer line had been passed, so the first crossing can count.
        EXPECT_TRUE(badge->bIsPlayerIntoBufferZone);
    }
    void Line(Engine::SceneObject& o, int state, Engine::SceneObject& parent, Vector3 at, bool end) {
        o.GetTransform().SetParent(&parent.GetTransform());
        o.GetTransform().SetPosition(at);
        // The yaw of 90 degrees turns local z to +x, so the 40 m side of the box spans the road
        // and its 0.5 m side lies along it.
        o.GetTransform().SetEulerAngles({0, 90, 0});
        o.SetLayer(kLineLayer);
        auto& l = o.AddComponent<LapCounterStartLine>();
        l.State = state;
        l.TriggerCheckTheEndOfAnonLoopedTrack = end;
        o.AddComponent<Engine::BoxCollider>().SetSize({40, 10, 0.5f});
    }
    // Puts the car at x facing along `facing`, then moves it to `to` over frames of 1 m.
    void Drive(float from, float to, float facing, Dir direction) {
        Engine::Transform& t = car->GetSceneObject().GetTransform();
        car->direction = direction;
        t.SetPosition({from, 0, 0});
        t.SetEulerAngles({0, facing > 0 ? 90.0f : -90.0f, 0});
        // Drops the last probe position, so the jump to the starting point is not taken for a
        // drive over the lines in between. The step that follows gives the badge a new position to
        // start from.
        badge->b_LastPosNull = true;
        ctx.SimulateSingleStep();
        const float step = to > from ? 1.0f : -1.0f;
        for (float x = from; (step > 0 ? x < to : x > to);) {
            x += step;
            t.SetPosition({x, 0, 0});
            ctx.SimulateSingleStep();
        }
    }
    // Handled crossings stay in the list, so this is the number queued since the scene was built,
    // not the number waiting.
    std::size_t Queued() const { return counter->updateLapValueList.size(); }
};

TEST(LapLines, DrivingForwardOverTheLineQueuesOneCrossingAndLocksForThreeSeconds) {
    for (int probes : {1, 3}) {
        LineScene s(probes);
        // The probes sit at local z 2, -2 and -6, so with three of them the line at 0 is met at
        // car positions -2, 2 and 6, in separate steps, and only one of these may count.
        s.Drive(-10, 10, 1, Dir::Forward);
        EXPECT_EQ(s.Queued(), 1u) << probes << " probes count one lap";
        EXPECT_TRUE(s.badge->Lock);
        EXPECT_FALSE(s.badge->bIsPlayerIntoBufferZone);
        EXPECT_TRUE(s.ctx.Log().Has(Engine::LogType::Info, "New Lap"));
        s.ctx.Simulate(2.5f);
        EXPECT_TRUE(s.badge->Lock);
        s.ctx.Simulate(0.7f);
        EXPECT_FALSE(s.badge->Lock);
        EXPECT_EQ(s.car->explosions, 0);
    }
}

TEST(LapLines, TheDirectionOverTheLineDecidesBetweenALapAndAPenalty) {
    struct Case {
        const char* what;
        float from, to, facing;
        Dir direction;
        bool endOfTrack;
        std::size_t queued;
        int penalties;
    };
    // Facing and reported direction together tell which way the car moves. Facing -1 with Backward
    // moves along +x and is a lap, while facing 1 with Backward moves against the race and is a
    // penalty. On the end line of an open track that same backward move counts as a lap.
    const Case cases[] = {
        {"facing the race, reversing back over it", 10, -10, 1, Dir::Backward, false, 0, 1},
        {"facing against the race, reversing forward over it", -10, 10, -1, Dir::Backward, false, 1, 0},
        {"facing against the race, driving back over it", 10, -10, -1, Dir::Forward, false, 0, 1},
        {"a standing car nudged over it", -10, 10, -1, Dir::Stop, false, 1, 0},
        {"the end line of a track that is not a loop, any way", 10, -10, 1, Dir::Backward, true, 1, 0},
    };
    for (const Case& c : cases) {
        LineScene s(1, c.endOfTrack);
        s.Drive(c.from, c.to, c.facing, c.direction);
        EXPECT_EQ(s.Queued(), c.queued) << c.what;
        EXPECT_EQ(s.car->explosions, c.penalties) << c.what;
    }
}

TEST(LapLines, ACarStandingOnTheLineIsLeftAlone) {
    LineScene s;
    // Start and end are equal, so Drive places the car and runs one step without moving it. Facing
    // -1 with Forward would bring a penalty if this were taken for a crossing.
    s.Drive(0, 0, -1, Dir::Forward);
    s.ctx.Simulate(1.0f);
    EXPECT_EQ(s.Queued(), 0u);
    EXPECT_EQ(s.car->explosions, 0);
}

TEST(LapLines, ALineMovedOrGivenItsColliderAfterTheRaceStartedIsStillCrossed) {
    // The line checks skip the scene query away from every line's box: the boxes must follow the
    // lines as they are now, not as the first check saw them.
    {
        LineScene s;
        s.Drive(-30, -25, 1, Dir::Forward);
        s.startLine.GetTransform().SetPosition({30, 1, 0}); // the buffer line, its child, goes to -20
        s.Drive(-10, 10, 1, Dir::Forward);
        EXPECT_EQ(s.Queued(), 0u) << "where the line was";
        s.Drive(25, 35, 1, Dir::Forward);
        EXPECT_EQ(s.Queued(), 1u) << "where the line is";
    }
    {
        LineScene s;
        auto& late = s.ctx.CreateObject("LateLine");
        late.GetTransform().SetPosition({30, 1, 0});
        late.GetTransform().SetEulerAngles({0, 90, 0});
        late.SetLayer(kLineLayer);
        late.AddComponent<LapCounterStartLine>();
        s.Drive(-30, -25, 1, Dir::Forward);
        late.AddComponent<Engine::BoxCollider>().SetSize({40, 10, 0.5f});
        // Drive drops the last position, so the jump from -25 to 25 over the start line adds
        // nothing and the one crossing is the late line's.
        s.Drive(25, 35, 1, Dir::Forward);
        EXPECT_EQ(s.Queued(), 1u) << "a collider added after the first checks";
    }
}

TEST(LapLines, TheBufferLineTwiceTheOtherWayExplodesTheCarButOnePassOfSeveralProbesDoesNot) {
    LineScene s(3);
    s.badge->bIsPlayerIntoBufferZone = false;
    s.Drive(-60, -40, 1, Dir::Forward);
    EXPECT_TRUE(s.badge->bIsPlayerIntoBufferZone);
    EXPECT_EQ(s.car->explosions, 0) << "three probes over the buffer line in one pass";
    // The first pass left the buffer zone flag set. The car now faces back and meets the line at
    // -50 with the flag still set, which brings the penalty.
    s.Drive(-40, -60, -1, Dir::Forward);
    EXPECT_EQ(s.car->explosions, 1) << "turned and crossed it again";
    EXPECT_TRUE(s.badge->isRespawnInProgress);
    EXPECT_TRUE(s.badge->Lock);
}

TEST(LapLines, CrossingsDuringARespawnAreIgnoredAndTheRespawnEndsFourFramesOn) {
    LineScene s;
    s.car->b_IsRespawn = true;
    s.Drive(-10, 10, 1, Dir::Forward);
    EXPECT_EQ(s.Queued(), 0u);
    EXPECT_TRUE(s.badge->bIsPlayerIntoBufferZone);
    s.car->b_IsRespawn = false;

    // Set by hand here, while in the buffer line test the penalty sets it. Part 1 locks the badge
    // and drops the last position, so moving the car is no crossing, and part 2 takes four steps
    // to clear the lock and this flag.
    s.badge->isRespawnInProgress = true;
    s.badge->VehicleRespawnPart1();
    EXPECT_TRUE(s.badge->Lock);
    EXPECT_TRUE(s.badge->b_LastPosNull);
    s.badge->VehicleRespawnPart2();
    for (int i = 0; i < 3; ++i) s.ctx.SimulateSingleStep();
    EXPECT_TRUE(s.badge->isRespawnInProgress);
    s.ctx.SimulateSingleStep();
    EXPECT_FALSE(s.badge->isRespawnInProgress);
    EXPECT_FALSE(s.badge->Lock);
    EXPECT_TRUE(s.ctx.Log().Has(Engine::LogType::Info, "Resp PArt 2"));
}

TEST(LapLines, TheWrongWayWarningShowsWhileThePlayerFacesTheLineAgainstTheRace) {
    LineScene s;
    Engine::Transform& t = s.car->GetSceneObject().GetTransform();
    t.SetPosition({30, 0, 0});
    t.SetEulerAngles({0, -90, 0});
    s.ctx.SimulateSingleStep();
    EXPECT_TRUE(s.warning.ActiveSelf());
    t.SetEulerAngles({0, 90, 0});
    s.ctx.SimulateSingleStep();
    EXPECT_FALSE(s.warning.ActiveSelf());
}

TEST(LapLines, TheLineChecksTakeTheirLayersFromTheSceneLayerTable) {
    struct Case {
        bool table;
        bool named;
        std::int32_t mask;
        std::size_t laps;
    };
    // Without a table the badge keeps its scene mask; with one, its choices name the layers, and a
    // choice on a layer without a name adds nothing.
    for (const Case c : {Case{false, true, 0, 0}, Case{true, true, 1 << kLineLayer, 1}, Case{true, false, 0, 0}}) {
        // Layer names are static, so they are cleared before each case and once more after the
        // loop.
        Engine::LayerMask::ResetLayerNames();
        if (c.named) Engine::LayerMask::SetLayerName(kLineLayer, "LapLine");
        LineScene s;
        if (c.table) {
            auto& layers = s.ctx.CreateObject("Layers").AddComponent<LayersRef>();
            layers.layersListData.listLayerInfo = {{"Vehicle", 9}, {"LapLine", kLineLayer}};
        }
        // LineScene has set the mask to the line layer. Without clearing it, the case with no
        // table would count a lap.
        s.badge->layerMaskLapCounter = 0;
        // Choice 1 is the second table entry, LapLine on layer 8, which gives the mask 1 << 8 =
        // 256.
        s.badge->listLayersUsedBylayerMask = {1};
        EXPECT_TRUE(s.badge->bInitLapCounterBadge());
        EXPECT_TRUE(s.badge->bInitLapCounterBadge());
        EXPECT_EQ(s.badge->layerMaskLapCounter, c.mask) << c.table << c.named;
        s.Drive(-10, 10, 1, Dir::Forward);
        EXPECT_EQ(s.Queued(), c.laps) << c.table << c.named;
    }
    Engine::LayerMask::ResetLayerNames();
}


TEST(LapLines, ARespawnAcrossTheLineHeardOnTheCarsDamageCountsNoLap) {
    // The respawn moves the car over the line between its two halves: heard, the move is no
    // crossing; unheard (no damage component), it would count as a lap.
    for (bool heard : {true, false}) {
        LineScene s;
        // LineScene already ran the badge's init with no damage component on the car, so init is
        // run again below to pick this one up.
        VehicleDamage* damage = heard ? &s.car->GetSceneObject().AddComponent<VehicleDamage>() : nullptr;
        EXPECT_TRUE(s.badge->bInitLapCounterBadge());
        EXPECT_TRUE(s.badge->bInitLapCounterBadge());
        // Gives the badge a last position at x = -20, so that the unheard jump to 20 is seen as
        // one move over the line.
        s.ctx.SimulateSingleStep();
        if (damage) damage->VehicleRespawnPart1.Invoke();
        EXPECT_EQ(s.badge->Lock, heard);
        s.car->GetSceneObject().GetTransform().SetPosition({20, 0, 0});
        if (damage) damage->VehicleRespawnPart2.Invoke();
        // Six steps cover the four that part 2 needs, so a heard respawn has released the lock by
        // the end. Unheard, the lap itself may still hold it, which is why the last check looks at
        // the heard case alone.
        for (int i = 0; i < 6; ++i) s.ctx.SimulateSingleStep();
        EXPECT_EQ(s.Queued(), heard ? 0u : 1u) << heard;
        EXPECT_FALSE(heard && s.badge->Lock);
    }
}

} // namespace
} // namespace Arcade::Testing
