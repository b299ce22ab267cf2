// `vantor arcade drive`: the arcade car on its test ground, one and two players.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

TEST(ArcadeDrive, OptionsTakeThePlayerCount) {
    auto two = Vantor::ParseOptions({"arcade", "drive", "--players", "2"});
    ASSERT_TRUE(two.options);
    EXPECT_TRUE(two.options->arcadeDrive);
    EXPECT_EQ(two.options->arcadePlayers, 2);
    EXPECT_FALSE(Vantor::ParseOptions({"arcade", "drive", "--players", "3"}).options);
    EXPECT_FALSE(Vantor::ParseOptions({"arcade", "fly"}).options);
    auto menus = Vantor::ParseOptions({"arcade"});
    ASSERT_TRUE(menus.options);
    EXPECT_FALSE(menus.options->arcadeDrive);
}

TEST(ArcadeDrive, SpawnsDrivesPausesResumesAndHitsTheWall) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    for (const int players : {1, 2}) {
        Engine::Testing::TempFolder folder;
        Vantor::Options options;
        options.dataFolder = folder.PersistentDataPath();
        options.arcade = options.arcadeDrive = true;
        options.arcadePlayers = players;
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(options), 0) << players;
        EXPECT_TRUE(log.Has(LogType::Info, "[Drive] Spawned Player_0 as vehicle 0, grid slot 0, dynamic"));
        EXPECT_EQ(log.Has(LogType::Info, "[Drive] Spawned Player_1 as vehicle 1, grid slot 1, dynamic"), players == 2);
        EXPECT_TRUE(log.Contains("[Drive] 1 s Player_0: ")) << players;
        EXPECT_TRUE(log.Contains(", Forward, Accelerate, IsGround, NoDrift, NoSkid, surface Asphalt, at ("));
        EXPECT_TRUE(log.Contains(", Drift, Skid, surface "));
        EXPECT_TRUE(log.Contains(", Backward, "));
        EXPECT_TRUE(log.Contains("surface Dust")) << "the strips of the test ground";
        EXPECT_TRUE(log.Contains("[Drive] Resumed Player_0 at "));
        EXPECT_TRUE(log.Contains("[Drive] Player_0 hit something at "));
        // The dashboard and the engine sound each second; the hand-over at the end.
        EXPECT_TRUE(log.Contains("[Drive] 1 s Player_0 dashboard 3, ")) << players;
        EXPECT_TRUE(log.Contains(" dashboard N, 0 km/h; engine gear 1, pitch "));
        EXPECT_TRUE(log.Contains(" dashboard R, "));
        EXPECT_TRUE(log.Has(LogType::Info, "[Drive] Player_0 is driven by the computer on a looped track"));
        EXPECT_TRUE(log.Contains("[Drive] Player_0 is computer-driven at "));
        // The camera view cycles past the bypassed top view and is kept for the next run.
        EXPECT_TRUE(log.Has(LogType::Info, "[Drive] Player_0 camera view 1 (Near), CamP1 1"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Drive] 4.0 s: Player_0 camera view 0 (Far), CamP1 0"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Drive] 8.0 s: Player_0 camera view 2 (Bumper), CamP1 2"));
        if (players == 1) {
            Engine::CapturingLogSink again;
            EXPECT_EQ(Vantor::RunGame(options), 0);
            EXPECT_TRUE(again.Has(LogType::Info, "[Drive] Player_0 camera view 2 (Bumper), CamP1 2"));
        }
        if (players == 1) {
            // Over the limit zone by the west wall: the car explodes, comes back on the path as a ghost and drives on.
            EXPECT_TRUE(log.Contains("; engine gear 5, pitch "));
            EXPECT_TRUE(log.Contains("[Drive] Player_0 exploded over the limit at (-109.5, "));
            EXPECT_TRUE(log.Contains("[Drive] Player_0 respawned on the path at distance "));
            EXPECT_TRUE(log.Contains(") as a ghost"));
            EXPECT_TRUE(log.Contains("[Drive] 35 s Player_0: 3"));
        }
        // What the player sees and hears of the cars beyond their motion.
        for (const char* seen : {"[Drive] 0.0 s: the speaker plays Commentary from ", " looks: body pitch -", " skid trails with smoke; sounds skid 0.",
                                 "[Drive] 7.0 s: Player_0 brake lights on", "'s camera shakes, ", " impact sound CarImpact0", ", RollGravel "})
            EXPECT_TRUE(log.Contains(seen)) << players << ": " << seen;
        if (players == 1) {
            EXPECT_TRUE(log.Contains("s: whoosh as Player_0 passes the gate"));
            EXPECT_TRUE(log.Contains("s: Player_0's trails hidden"));
            EXPECT_TRUE(log.Contains("s: Player_0's trails shown again"));
            EXPECT_TRUE(log.Contains("[Drive] 25 s crowd source at (-49")) << "the crowd slid along its line to the car";
            // The latch frees the swing gate just ahead of the car, which pushes it open on its hinge.
            EXPECT_TRUE(log.Contains("[Drive] 0.0 s: SwingGate swings -2 to 2 degrees"));
            EXPECT_TRUE(log.Contains("s: SwingGate swings -100 to 100 degrees"));
            EXPECT_TRUE(log.Contains("s: Player_0 pushes SwingGate open"));
            EXPECT_TRUE(log.Contains("[Drive] 38 s SwingGate at "));
        } else {
            EXPECT_TRUE(log.Contains("s player 1 sees Flag_01 (alpha 0.70)"));
            EXPECT_TRUE(log.Contains("s player 2 sees Flag_00 (alpha 0.70)"));
        }
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    unsetenv("VANTOR_CONTENT_ROOT");
}

} // namespace
