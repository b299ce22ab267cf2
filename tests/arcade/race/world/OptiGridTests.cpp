// The world grid: which cells a target keeps on, the groups it registers, the pace of switching,
// the passes on a cell change and the single-object queue.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/race/world/OptiGrid.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

using Engine::Vector3;

// The default grid (cells 210 wide along x, 420 deep along z, 11 × 6 of them) at the origin.
struct Grid {
    // The members are built in the order they are declared. The world has to come first, because
    // the grid object and its component are created from it.
    Engine::Testing::TestWorld world;
    Engine::SceneObject& gridObj = world.CreateObject("Grid");
    KQOptiGrid& grid = gridObj.AddComponent<KQOptiGrid>();

    // Cell (1, 0) spans x from 210 to 420 and z from 0 to 420, so its centre is (315, 0, 210).
    // Numbers past the last cell are accepted too, which lets a test stand something just outside
    // the grid.
    static Vector3 Centre(int x, int z) { return {210.0f * static_cast<float>(x) + 105.0f, 0.0f, 420.0f * static_cast<float>(z) + 210.0f}; }

    // The tag is what makes an object a target. A name can be given so that a test can tell later
    // which car was picked.
    Engine::SceneObject& Target(Vector3 at, const std::string& name = "Car") {
        Engine::SceneObject& car = world.CreateObject(name);
        car.GetTransform().SetPosition(at);
        car.AddComponent<KQCharacterTag>();
        return car;
    }
    // A group of `children` objects standing at `at`.
    Engine::SceneObject& Group(Vector3 at, int children, const std::string& name = "Group") {
        // What gets switched, and what Active counts, is the group's children. The group object
        // itself carries the tag and the position that decides its cell.
        Engine::SceneObject& g = world.CreateObject(name);
        g.GetTransform().SetPosition(at);
        g.AddComponent<KQStreamGridTag>();
        for (int i = 0; i < children; ++i) world.CreateObject(name + "_" + std::to_string(i)).GetTransform().SetParent(&g.GetTransform());
        return g;
    }
    // Reads each direct child's own flag, so the state of the group object does not affect the
    // count.
    static int Active(const Engine::SceneObject& group) {
        int n = 0;
        const Engine::Transform& t = group.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) n += t.GetChild(i)->GetSceneObject().ActiveSelf() ? 1 : 0;
        return n;
    }
    // A set drops duplicates and order, so a cell listed twice would go unnoticed here. The table
    // test therefore compares the length of activeZoneList as well.
    std::set<int> Cells() {
        const auto& list = grid.ReturnTargetPositionAndActiveZones();
        return {list.begin(), list.end()};
    }
    // Stops at the first frame that finds the grid ready, and gives up after 600. A failed ASSERT
    // leaves this helper and not the calling test, so the expectations that follow still run.
    void Settle() {
        for (int i = 0; i < 600 && !grid.isInitDone; ++i) world.StepFrame();
        ASSERT_TRUE(grid.isInitDone);
    }
};

// The neighbours are the 3 × 3 block round the target's cell, cut off at the edges. Cell (10, 1)
// is number 21, and 21 + 1 = 22 is (0, 2) at the opposite side of the grid, so neighbours have to
// be limited by column and row and not by number.
TEST(WorldGrid, CellsRoundATargetStayWithinTheGrid) {
    // column 10, row 5: cell number = z × 11 + x.
    struct Case {
        const char* where;
        std::vector<Vector3> targets;
        std::set<int> cells;
    };
    // For x = -50 the column has to come out as -1, whose neighbours include column 0 alone: 11,
    // 22 and 33. Rounding toward zero would give column 0 and bring in 12, 23 and 34.
    const std::vector<Case> cases = {
        {"corner cell (0, 0): no neighbour from the far end of the row", {Grid::Centre(0, 0)}, {0, 1, 11, 12}},
        {"high x edge (10, 1): none from the next row's start", {Grid::Centre(10, 1)}, {9, 10, 20, 21, 31, 32}},
        {"low x edge (0, 2)", {Grid::Centre(0, 2)}, {11, 12, 22, 23, 33, 34}},
        {"top corner (10, 5)", {Grid::Centre(10, 5)}, {53, 54, 64, 65}},
        {"interior (5, 2)", {Grid::Centre(5, 2)}, {15, 16, 17, 26, 27, 28, 37, 38, 39}},
        {"two targets in one interior cell", {Grid::Centre(5, 2), Grid::Centre(5, 2) + Vector3(20, 0, 30)}, {15, 16, 17, 26, 27, 28, 37, 38, 39}},
        {"just beyond the low x end keeps the edge column", {{-50.0f, 0.0f, Grid::Centre(0, 2).z}}, {11, 22, 33}},
        {"far outside the grid", {{-5000.0f, 0.0f, -5000.0f}}, {}},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the targets of one row out of the next.
        Grid g;
        for (std::size_t i = 0; i < c.targets.size(); ++i) g.Target(c.targets[i], "Car" + std::to_string(i));
        g.Settle();
        EXPECT_EQ(g.Cells(), c.cells) << c.where;
        // The two targets in one cell ask for the same nine cells. The length shows that they were
        // merged, which the set comparison cannot.
        EXPECT_EQ(g.grid.activeZoneList.size(), c.cells.size()) << c.where << ": each cell once";
    }
}

TEST(WorldGrid, GroupsBelongToTheirCellAndThoseBeyondTheGridAreLeftAlone) {
    Grid g;
    g.Target(Grid::Centre(0, 0));
    Engine::SceneObject& near = g.Group(Grid::Centre(1, 0), 3, "Near");
    Engine::SceneObject& far = g.Group(Grid::Centre(7, 4), 3, "Far");
    // One cell past the high x end of row 0: by number alone it would be cell 11, (0, 1), beside the target.
    Engine::SceneObject& beyond = g.Group(Grid::Centre(11, 0), 3, "Beyond");
    // One child is switched off beforehand as a marker. A grid that handled this group would leave
    // 3 or 0 children on, so a count of 2 shows it was left as it stood.
    beyond.GetTransform().GetChild(1)->GetSceneObject().SetActive(false);
    // z = -10 lies in row -1. Rounding toward zero would put it in row 0, beside the target.
    Engine::SceneObject& below = g.Group({100.0f, 0.0f, -10.0f}, 2, "Below");
    g.Settle();
    EXPECT_EQ(Grid::Active(near), 3);
    EXPECT_EQ(Grid::Active(far), 0);
    EXPECT_EQ(Grid::Active(beyond), 2) << "not registered, not switched";
    EXPECT_EQ(Grid::Active(below), 2);
    ASSERT_EQ(g.grid.steamList.size(), 66u);
    // The group counts as one entry, whatever the number of its children.
    EXPECT_EQ(g.grid.steamList[1].objList.size(), 1u);
    EXPECT_EQ(g.grid.steamList[11].objList.size(), 0u);
    EXPECT_TRUE(g.grid.steamList[1].isEnable);
    // Number 4 × 11 + 7 = 51 is the cell of the far group.
    EXPECT_FALSE(g.grid.steamList[4 * 11 + 7].isEnable);
}

// New objects start active, so a count of 19 after the first call means the other children have
// already been switched off and are waiting their turn.
TEST(WorldGrid, SwitchingPausesForTheEndOfAFrameAtItsPace) {
    Grid g;
    g.Target(Grid::Centre(3, 3));
    Engine::SceneObject& group = g.Group(Grid::Centre(3, 3), 45);
    std::vector<int> seen;
    // Set before the first frame, so that the grid does not start by itself and the test can make
    // the first call by hand.
    g.grid.isInitializedWhenSceneStarts = false;
    g.world.StepFrame();
    // Started outside the frame: each end-of-frame wait ends with the next frame.
    EXPECT_FALSE(g.grid.bInitOptimizationGrid());
    seen.push_back(Grid::Active(group));
    for (int i = 0; i < 3; ++i) {
        g.world.StepFrame();
        seen.push_back(Grid::Active(group));
    }
    // The 45 children come on as 19 before the first wait, 20 after it and the last 6 after the
    // next. The fourth reading shows that nothing changes afterwards.
    EXPECT_EQ(seen, (std::vector<int>{19, 39, 45, 45}));
    EXPECT_TRUE(g.grid.isInitDone);
    EXPECT_TRUE(g.grid.bInitOptimizationGrid()) << "the step reports the end once";
}

// From (2, 2) the car keeps columns 1 to 3 on, and from (3, 2) columns 2 to 4. West in column 1
// therefore leaves and East in column 4 joins, while the columns between them stay on.
TEST(WorldGrid, ACellChangeSwitchesTheCellsThatLeftAndJoined) {
    Grid g;
    Engine::SceneObject& car = g.Target(Grid::Centre(2, 2));
    Engine::SceneObject& west = g.Group(Grid::Centre(1, 2), 2, "West");
    Engine::SceneObject& east = g.Group(Grid::Centre(4, 2), 2, "East");
    g.Settle();
    g.world.StepFrames(2);
    // Settling may already have counted passes, so later checks compare with this figure and not
    // with zero.
    const int passes = g.grid.zonePasses;
    EXPECT_EQ(Grid::Active(west), 2);
    EXPECT_EQ(Grid::Active(east), 0);

    // The centre is (525, 1050), so the car goes to (615, 1200). That is still short of the cell's
    // ends at x = 630 and z = 1260.
    car.GetTransform().SetPosition(Grid::Centre(2, 2) + Vector3(90, 0, 150));
    g.world.StepFrames(3);
    EXPECT_EQ(g.grid.zonePasses, passes) << "a move within the cell switches nothing";

    car.GetTransform().SetPosition(Grid::Centre(3, 2));
    g.world.StepFrames(3);
    // One pass handles both the cells that left and those that joined.
    EXPECT_EQ(g.grid.zonePasses, passes + 1);
    EXPECT_EQ(Grid::Active(west), 0);
    EXPECT_EQ(Grid::Active(east), 2);
    EXPECT_TRUE(g.grid.isUpdateZoneProcessDone);
}

// The car moves twice, the second time while the first switch is still running. The later change
// must not get lost: column 3 is wanted by the first move and dropped by the second, and Big in
// column 4 is wanted by both.
TEST(WorldGrid, CellsLeftDuringALongPassAreSwitchedOffAfterIt) {
    Grid g;
    Engine::SceneObject& car = g.Target(Grid::Centre(2, 2));
    Engine::SceneObject& mid = g.Group(Grid::Centre(3, 2), 2, "Mid");
    Engine::SceneObject& big = g.Group(Grid::Centre(4, 2), 60, "Big");
    g.Settle();
    g.world.StepFrames(2);
    EXPECT_EQ(Grid::Active(mid), 2);
    car.GetTransform().SetPosition(Grid::Centre(3, 2));
    g.world.StepFrame();
    // If the pass were already over here, the second move would be an ordinary cell change and the
    // test would prove nothing, hence the ASSERT.
    ASSERT_FALSE(g.grid.isUpdateZoneProcessDone) << "sixty switches take a few frames";
    car.GetTransform().SetPosition(Grid::Centre(5, 2)); // on again before the pass is over
    g.world.StepFrames(10);
    EXPECT_EQ(Grid::Active(big), 60);
    EXPECT_EQ(Grid::Active(mid), 0) << "cell (3, 2) is no longer beside the car";
    EXPECT_EQ(g.Cells(), (std::set<int>{15, 16, 17, 26, 27, 28, 37, 38, 39}));
    // Compares each cell's flag with the wanted set, so a cell left on or off by the interrupted
    // change shows up even when no group stands in it.
    for (int cell = 0; cell < g.grid.CellCount(); ++cell)
        EXPECT_EQ(g.grid.steamList[static_cast<std::size_t>(cell)].isEnable, g.Cells().count(cell) == 1) << cell;
}

TEST(WorldGrid, TargetsAreTheTaggedCarsThatPassTheCondition) {
    // The selection is shared by the whole test program, so it is set here and put back to 1 at
    // the end.
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
    {
        Grid g;
        g.Target({10, 0, 10}, "A");
        g.Target({20, 0, 10}, "B");
        g.Settle();
        EXPECT_EQ(g.grid.targetsList.size(), 2u) << "without a condition every tag is a target";
    }
    Grid g;
    // The assistant brings in the condition. With it a tag is no longer enough: the car also needs
    // a VehicleInfo whose number belongs to a human player.
    g.gridObj.AddComponent<OptiGridAssistant>();
    for (int player : {0, 1, 2}) {
        Engine::SceneObject& car = g.Target({10.0f * static_cast<float>(player), 0, 10}, "Car" + std::to_string(player));
        car.AddComponent<VehicleInfo>().playerNumber = player;
    }
    // This car has the tag but no VehicleInfo, so it must be passed over.
    g.Target({50, 0, 50}, "Untracked");
    g.Settle();
    ASSERT_EQ(g.grid.targetsList.size(), 1u) << "one human player: car 0 only";
    EXPECT_EQ(g.grid.targetsList[0].target->GetSceneObject().Name(), "Car0");
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 2;
    // Init is called again so that the targets are picked under the new player count. Two are
    // expected, out of three numbered cars and one without a number.
    g.grid.Init();
    g.Settle();
    EXPECT_EQ(g.grid.targetsList.size(), 2u);
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
}

TEST(WorldGrid, EventsBeforeAndAfterMustBeValidated) {
    Grid g;
    g.Target(Grid::Centre(0, 0));
    // The call is described by object, component name and method name. Here it leads back to the
    // grid's own ValidateAction, so the event confirms itself as soon as it is run.
    MethodsList validate;
    validate.obj = Engine::Ref<Engine::SceneObject>(&g.gridObj);
    validate.scriptRef = "KQOptiGrid";
    validate.methodInfoName = "ValidateAction";
    validate.intValue = 1;
    // Two events at the start and one at the end: the grid has to get past each of them before
    // Settle sees it ready.
    g.grid.ActionWhenProcessStart = {{validate}, {validate}};
    g.grid.ActionWhenProcessEnded = {{validate}};
    g.Settle();

    Grid stuck;
    // An event with no calls in it has nothing that could validate it.
    stuck.grid.ActionWhenProcessEnded = {MethodList{}};
    stuck.world.StepFrames(30);
    EXPECT_FALSE(stuck.grid.isInitDone) << "an event that never validates holds the grid";
    // The same method called from outside releases the wait, and one frame is then enough to
    // finish.
    stuck.grid.ValidateAction(true);
    stuck.world.StepFrame();
    EXPECT_TRUE(stuck.grid.isInitDone);
}

TEST(WorldGrid, TheSingleObjectQueueTakesTheLastAddedFirstAtThePace) {
    Grid g;
    g.grid.howManyObjectUpdatedByFrame = 3;
    // The grid finishes its own start first, so that the frames below show the queue's work alone.
    g.Settle();
    std::vector<Engine::SceneObject*> objs;
    for (int i = 0; i < 8; ++i) {
        objs.push_back(&g.world.CreateObject("Single" + std::to_string(i)));
        g.grid.AddObjToList(objs.back(), false);
    }
    g.world.StepFrame();
    // Two switches in the frame's update, the pause for its end, three more, then the next frame's
    // end: the last added went first.
    std::vector<bool> active;
    for (auto* o : objs) active.push_back(o->ActiveSelf());
    // Two and three switches make five, taken from the back: objects 7 down to 3 are off, and 0 to
    // 2 are still waiting.
    EXPECT_EQ(active, (std::vector<bool>{true, true, true, false, false, false, false, false}));
    g.world.StepFrames(2);
    for (auto* o : objs) EXPECT_FALSE(o->ActiveSelf());
    EXPECT_TRUE(g.grid.objsDistanceList.empty());
}

TEST(WorldGrid, DegenerateSizesAndPaceStillSettle) {
    Grid g;
    // The sizes are changed before the first frame, so the grid is built from them.
    g.grid.column = 0;
    g.grid.terrainZ = 5;
    g.grid.row = 3;
    g.grid.terrainX = 2;
    // A pace of 0 must still let the switching go forward, or Settle would use up its 600 frames
    // and fail.
    g.grid.howManyObjectUpdatedByFrame = 0;
    g.Target({0.5f, 0, 0.5f});
    Engine::SceneObject& group = g.Group({0.2f, 0, 0.2f}, 4);
    g.Settle();
    EXPECT_EQ(g.grid.CellCount(), 4);
    EXPECT_EQ(Grid::Active(group), 4);
}

} // namespace
} // namespace Arcade
