// `vantor` boots the project container, and a second run finds the save of the first.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/lib/Game.h"
#include "core/save/SaveSystem.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

// Boots the game twice over one temporary data folder and checks, through the log and the save
// file, that the first run creates the default data and the second loads it. The content root is
// handed over in the environment, while the data folder and frame count go in through the options.
class GameBoot : public ::testing::Test {
protected:
    // The final 1 replaces a value already set in the environment, so the tests use the source
    // tree's content whatever the caller exported.
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Vantor::Options RunOptions() const {
        Vantor::Options options;
        options.dataFolder = folder.PersistentDataPath();
        options.frames = 30;
        return options;
    }

    Engine::Testing::TempFolder folder;
};

TEST_F(GameBoot, FirstRunCreatesTheSaveAndSecondRunLoadsIt) {
    {
        // The block ends this sink before the second run gets its own; otherwise the first run's
        // "defaults created" line could spoil the check that it is absent later.
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(RunOptions()), 0);
        EXPECT_TRUE(log.Has(Engine::LogType::Info, "[PlayerDataController] Созданы дефолтные данные"));
        EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    }
    const std::string save = Engine::Files::Combine(folder.PersistentDataPath(), SaveSystem::FileName);
    ASSERT_TRUE(Engine::Files::Exists(save));

    Engine::CapturingLogSink log;
    EXPECT_EQ(Vantor::RunGame(RunOptions()), 0);
    EXPECT_TRUE(log.Has(Engine::LogType::Info, "[PlayerDataController] Загружены локальные данные"));
    EXPECT_FALSE(log.Contains("Созданы дефолтные данные"));
    // The quit path wrote the local save again.
    EXPECT_TRUE(log.Has(Engine::LogType::Info, "[PlayerDataController] Локальное сохранение (без Fyrlo)"));

    // Load takes no path, so the data folder is set here before the save is read back.
    Engine::Application::SetPersistentDataPath(folder.PersistentDataPath());
    auto loaded = SaveSystem::Load();
    ASSERT_TRUE(loaded.has_value());
    // Fatal, because the next line indexes the first car.
    ASSERT_EQ(loaded->Garage.Cars.size(), 1u);
    EXPECT_EQ(loaded->Garage.Cars[0].RimIndexes, (std::vector<int>{0, 136, 272, 408}));
    EXPECT_EQ(loaded->Currency.Coins, 1000);
}

} // namespace
