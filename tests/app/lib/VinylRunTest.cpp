// `vantor vinyl` over a temporary data folder: the vinyl road from the hub to a kept layer, and a
// second run that finds the first run's layer rebuilt on the car and adds its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/lib/Game.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

class VinylRun : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Vantor::Options RunOptions() const {
        Vantor::Options options;
        options.dataFolder = folder.PersistentDataPath();
        options.frames = 10;
        options.timeLimit = 120.0;
        options.clock = "2024-05-01T10:00:00Z";
        options.vinyl = true;
        return options;
    }

    Engine::Testing::TempFolder folder;
};

TEST_F(VinylRun, TheVinylRoadPlacesBuysAndKeepsALayerAndTheNextRunFindsIt) {
    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(RunOptions()), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[VinylScript] Vinyl screen open: 2 tiles of \"Category A\", 0 layers on the car"));
        EXPECT_TRUE(log.Contains("[VinylScript] Placed at "));
        // The decal lands on the car at the stand: the car rests on the showroom floor, held in x,
        // z and its rotations, rather than falling while the garage is open.
        for (const std::string& line : log.Messages(LogType::Info)) {
            const std::size_t at = line.find("[VinylScript] Placed at (");
            if (at == std::string::npos) continue;
            float x = 0, y = 0, z = 0;
            ASSERT_EQ(std::sscanf(line.c_str() + at, "[VinylScript] Placed at (%f, %f, %f)", &x, &y, &z), 3) << line;
            EXPECT_GT(y, 0.0f) << line;
            EXPECT_LT(y, 2.0f) << line;
        }
        EXPECT_TRUE(log.Has(LogType::Info, "[VinylScript] Turned to 15.0 degrees, scaled to (1.40, 1.70, 1.00)"));
        EXPECT_TRUE(log.Contains("[VinylScript] Recoloured to "));
        EXPECT_TRUE(log.Has(LogType::Info, "[VinylScript] Bought vinyl 0 | coins 1000, gems 10"));
        EXPECT_TRUE(log.Has(LogType::Info, "[VinylScript] After the reload: 1 layers on the car, 1 rows in the layer list"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Vinyl] Save vinyls"));
        EXPECT_FALSE(log.Contains("[VinylScript] Failed"));
    }
    const auto prefs = Engine::Files::ReadAllText(Engine::Files::Combine(folder.PersistentDataPath(), "prefs.json"));
    ASSERT_TRUE(prefs.Ok());
    EXPECT_NE(prefs->find("0_Decals"), std::string::npos);

    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(RunOptions()), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[VinylScript] Vinyl screen open: 2 tiles of \"Category A\", 1 layers on the car"));
    EXPECT_TRUE(log.Has(LogType::Info, "[VinylScript] Bought vinyl 1 | coins 1000, gems 10"));
    EXPECT_TRUE(log.Has(LogType::Info, "[VinylScript] After the reload: 2 layers on the car, 2 rows in the layer list"));
}

// The vinyl screen saves the car's layers over the stored value: a damaged one is kept in a file
// beside the preferences first, and the run says so.
TEST_F(VinylRun, ADamagedStoredLayerListIsKeptBeforeTheScreenSavesOverIt) {
    Engine::Preferences::UseFolder(folder.PersistentDataPath());
    Engine::Preferences::SetString("0_Decals", "[{\"id\":0,\"angle\":");
    ASSERT_TRUE(Engine::Preferences::Save());
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(RunOptions()), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[Vinyl] Save vinyls"));
    const std::string kept = Engine::Files::Combine(folder.PersistentDataPath(), "0_Decals.bad");
    EXPECT_EQ(Engine::Files::ReadAllText(kept).ValueOr("<none>"), "[{\"id\":0,\"angle\":");
    EXPECT_TRUE(log.Contains(LogType::Error, "[GameSession] The damaged decals under \"0_Decals\""));
    EXPECT_TRUE(log.Contains(LogType::Error, "were kept as " + kept));
}

} // namespace
