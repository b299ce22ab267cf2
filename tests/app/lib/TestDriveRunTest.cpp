// `vantor test-drive`: the car screen's test-drive button takes a car not owned into the free-ride
// scene, the car drives there, and the ride's garage button brings the garage back as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/lib/Game.h"
#include "core/save/SaveSystem.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

// GoogleTest builds a new fixture object for each test, so a test's save data starts in its own
// folder and nothing carries over from another run.
class TestDriveRun : public ::testing::Test {
protected:
    // The last argument, 1, replaces a value already set in the environment. The variable belongs
    // to the whole process, so TearDown removes it before later tests; an earlier value is not
    // restored.
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Engine::Testing::TempFolder folder;
};

TEST_F(TestDriveRun, TheTestDriveDrivesTheFreeRideRoadAndComesBackToTheGarageAsItWas) {
    Vantor::Options options;
    options.dataFolder = folder.PersistentDataPath();
    options.timeLimit = 120.0;
    options.testDrive = true;
    // The sink has to exist before RunGame, since the checks below read the messages logged during
    // that call.
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(options), 0);

    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] The car screen offers Kestrel RS (car 1) for a test drive: 500 coins"));
    EXPECT_FALSE(log.Contains("SceneLoadFailed"));
    EXPECT_EQ(log.Count(LogType::Error), 0u) << "the stand's rims cut off by the scene change are no fault either";
    EXPECT_FALSE(log.Contains("The level did not come up"));
    // The balance ties the log lines together: the offer costs 500, so 500 left here means the run
    // started with 1000, and the (-500) printed back in the garage is that same single payment.
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Test drive scene FreeZone loaded; coins now 500"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] On the road: car 1 at (57.5, 0.6, -106.0)"));
    EXPECT_TRUE(log.Has(LogType::Info, "[FreeRide] Free to drive"));
    EXPECT_TRUE(log.Has(LogType::Info, "[RaceCompetitor] Player: first finish-line crossing, lap counting starts"))
        << "the car drove off along the road";
    EXPECT_TRUE(log.Has(LogType::Info, "[FreeRide] Back to the garage"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Back in the garage: the stand shows Strela GT (car 0), selected car 0, "
                                       "car 1 not owned, coins 500 (-500)"));

    // Load takes no path, so the persistent data path is pointed at the folder given to the run.
    // What follows checks the stored state, not just what was logged.
    Engine::Application::SetPersistentDataPath(folder.PersistentDataPath());
    const auto saved = SaveSystem::Load();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Currency.Coins, 500) << "the drive is paid";
    EXPECT_EQ(saved->Garage.LastActiveCar, 0);
    // One entry means the drive added no second car. It is an ASSERT like the one on the load,
    // which must stop the test before an empty result is dereferenced.
    ASSERT_EQ(saved->Garage.Cars.size(), 1u) << "the test car is not the player's";
}

} // namespace
