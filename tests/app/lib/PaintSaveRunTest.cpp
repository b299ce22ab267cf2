// The paint a `vantor` run reads from the save and writes back at quit: cars nobody painted stay in
// their catalogue colours and cost nothing in the save, painted ones come back as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/lib/Game.h"
#include "core/data/BodyPartsType.h"
#include "core/save/SaveSystem.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Client::BodyPartsType;

class PaintSaveRun : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Vantor::Options RunOptions() const {
        Vantor::Options options;
        options.dataFolder = folder.PersistentDataPath();
        options.frames = 10;
        options.timeLimit = 120.0;
        return options;
    }
    Server::SaveUserData Saved() const {
        Engine::Application::SetPersistentDataPath(folder.PersistentDataPath());
        auto loaded = SaveSystem::Load();
        if (!loaded) {
            ADD_FAILURE() << "no save";
            return {};
        }
        return *loaded;
    }

    Engine::Testing::TempFolder folder;
};

// The shipped catalogue: car 0 white, car 1 red, car 2 blue.
TEST_F(PaintSaveRun, UnpaintedCarsStayOutOfTheSaveAndAPaintedOneComesBackAlone) {
    ASSERT_EQ(Vantor::RunGame(RunOptions()), 0);
    Server::SaveUserData record = Saved();
    const auto& fresh = record.Garage.OptimizedPaint;
    EXPECT_TRUE(fresh.CarColors.Empty()) << "no car was painted";
    EXPECT_TRUE(fresh.CarPartColors.Empty()) << "no part was painted";
    EXPECT_TRUE(fresh.CarPartMaterials.Empty());

    // Car 1 painted blue all over, car 0 with a blue door, as a paint session saves them.
    record.Garage.OptimizedPaint.CarColors.Set(1, "0,0,1");
    record.Garage.OptimizedPaint.CarPartColors[0].Set(BodyPartsType::Door, "0,0,1");
    SaveSystem::Save(record);

    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(RunOptions()), 0);
        EXPECT_TRUE(log.Has(Engine::LogType::Info,
                            "[GameSession] Applied optimized data: 1 car colors, 1 part colors, 0 part materials"));
    }
    const auto paint = Saved().Garage.OptimizedPaint;
    ASSERT_TRUE(paint.CarColors.Contains(1));
    EXPECT_EQ(*paint.CarColors.Find(1), "0,0,1");
    EXPECT_FALSE(paint.CarColors.Contains(2)) << "car 2 was never painted: it keeps its blue, unsaved";
    EXPECT_FALSE(paint.CarColors.Contains(0));
    EXPECT_FALSE(paint.CarPartColors.Contains(1)) << "car 1's parts wear its body colour";
    EXPECT_FALSE(paint.CarPartColors.Contains(2));
    ASSERT_TRUE(paint.CarPartColors.Contains(0));
    EXPECT_EQ(paint.CarPartColors.Find(0)->Size(), 1u) << "the door alone; car 0's other parts are white";
    EXPECT_EQ(*paint.CarPartColors.Find(0)->Find(BodyPartsType::Door), "0,0,1");
}

} // namespace
