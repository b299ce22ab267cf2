// Level rewards, opening and completion over an in-memory level save.
#include <gtest/gtest.h>

#include <memory>

#include "core/save/ISaveSystem.h"
#include "race/career/LevelSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using Client::GameMode;

// The level system owns this object, so the data and the save counter live in the test and are
// reached through pointers. The test can then inspect or replace the save, and both targets must
// outlive the system's use of them.
class MemorySaveSystem : public ISaveSystem {
public:
    explicit MemorySaveSystem(std::optional<Client::LevelSaveData>* file, int* saves) : file_(file), saves_(saves) {}
    void Save(const Client::LevelSaveData& data) override {
        *file_ = data;
        ++*saves_;
    }
    // An empty optional plays the part of a missing save file.
    std::optional<Client::LevelSaveData> Load() override { return *file_; }
    void DeleteSaveFile() override { file_->reset(); }

private:
    std::optional<Client::LevelSaveData>* file_;
    int* saves_;
};

// Being open is stored in IsComplete, the same flag that completing a level sets on the next one.
// The recommended value is in thousands: 5 reads back as 5000.
Client::LevelData Level(int id, bool open, int cost = 100, int reputation = 40, int recommended = 5) {
    Client::LevelData level;
    level.LevelId = id;
    level.IsComplete = open;
    level.GameScene = "Level_" + std::to_string(id);
    level.LevelInformation = Client::LevelInformation{cost, 0.0f, recommended, reputation};
    return level;
}

class Levels : public ::testing::Test {
protected:
    void SetUp() override {
        Client::LevelSaveData data;
        data.LevelDatasByMode.Set(GameMode::Circuit, {Level(0, true), Level(1, false), Level(2, false)});
        // Filled before SetSaveSystem, which takes the data over at once; with an empty file the
        // system would start without data.
        file = data;
        system = &world.CreateObject("Levels").AddComponent<LevelSystem>();
        system->SetSaveSystem(std::make_unique<MemorySaveSystem>(&file, &saves));
    }
    // Uses the id as the index, which holds because the levels are stored in id order from 0. The
    // save must exist.
    bool IsOpen(int id) const { return (*file->LevelDatasByMode.Find(GameMode::Circuit))[id].IsComplete; }

    Engine::Testing::TestWorld world;
    std::optional<Client::LevelSaveData> file;
    int saves = 0;
    LevelSystem* system = nullptr;
};

TEST_F(Levels, RewardsByPosition) {
    // Places 1 to 4 pay 100, 60, 40 and 20 percent of the cost, and 100, 75, 50 and 25 percent of
    // the reputation.
    struct Row {
        int cost, reputation, position, coins, rep;
    } rows[] = {
        {100, 40, 1, 100, 40}, {100, 40, 2, 60, 30}, {100, 40, 3, 40, 20}, {100, 40, 4, 20, 10},
        {13, 10, 4, 5, 0}, // 2.6 -> 3 -> 5 coins; 2.5 -> 2 (half to even) -> 0 reputation
    };
    for (const auto& row : rows) {
        (*file->LevelDatasByMode.Find(GameMode::Circuit))[0] = Level(0, true, row.cost, row.reputation);
        // The system works on data it has already loaded, so the edited row reaches it only
        // through a new load.
        system->SetSaveSystem(std::make_unique<MemorySaveSystem>(&file, &saves));
        system->SetLevel(0, GameMode::Circuit);
        const auto rewards = system->CalculateLevelRewards(row.position, 10.0f);
        EXPECT_EQ(rewards.Coins, row.coins) << row.cost << " at " << row.position;
        EXPECT_EQ(rewards.Reputation, row.rep) << row.reputation << " at " << row.position;
        EXPECT_EQ(rewards.Gems, 0);
        EXPECT_EQ(rewards.Position, row.position);
    }
}

TEST_F(Levels, UnknownModeOrLevelPaysNothing) {
    // The save holds just the Circuit list. A missing mode is logged as an error, a missing level
    // in a known mode as a warning, and both pay zero.
    system->SetLevel(0, GameMode::Drift);
    EXPECT_EQ(system->CalculateLevelRewards(1, 0.0f).Coins, 0);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "❌ Режим Drift не найден в данных уровней!"));
    system->SetLevel(9, GameMode::Circuit);
    EXPECT_EQ(system->CalculateLevelRewards(1, 0.0f).Coins, 0);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "⚠️ Данные для уровня 9 режима Circuit не найдены!"));
}

TEST_F(Levels, CompletingOpensTheNextAndOnlyInOrder) {
    system->SetLevel(2, GameMode::Circuit);
    system->CompleteLevel(100.0f);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "Level 2 cannot be completed yet!"));
    // A refused completion writes nothing.
    EXPECT_EQ(saves, 0);

    system->SetLevel(0, GameMode::Circuit);
    system->CompleteLevel(3000.0f);
    // Completing level 0 and opening level 1 go into one write.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(IsOpen(0));
    EXPECT_TRUE(IsOpen(1));
    EXPECT_FALSE(IsOpen(2));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Next level 1 is now available."));

    // A lower score keeps the best one.
    system->CompleteLevel(10.0f);
    EXPECT_EQ((*file->LevelDatasByMode.Find(GameMode::Circuit))[0].LevelInformation->Score, 3000.0f);

    system->SetLevel(1, GameMode::Circuit);
    system->CompleteLevel(1.0f);
    system->SetLevel(2, GameMode::Circuit);
    system->CompleteLevel(1.0f); // the last level: only itself
    EXPECT_TRUE(IsOpen(2));
    // Four accepted completions, one write for each, including the repeat with the lower score;
    // the refused one adds none.
    EXPECT_EQ(saves, 4);
}

TEST_F(Levels, RecommendedScoreAndScore) {
    system->SetLevel(0, GameMode::Circuit);
    EXPECT_EQ(system->GetRecommendedScore(), 5000);
    // Ids run from 0 to 2, so 3 is the first one past the end.
    system->SetLevel(3, GameMode::Circuit);
    EXPECT_EQ(system->GetRecommendedScore(), 0);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "⚠️ Уровень 3 выходит за пределы доступных уровней!"));
    // A zero first argument gives 0 instead of a division; otherwise the quotient is cut off, 5000
    // / 3 = 1666.
    EXPECT_EQ(LevelSystem::CalculateScore(0, 5000), 0);
    EXPECT_EQ(LevelSystem::CalculateScore(3, 5000), 1666);
}

TEST_F(Levels, MissingSaveIsLoadedWhenFirstNeeded) {
    // Copied first, because the reset below empties the very object the save system reads.
    auto later = file;
    file.reset();
    system->SetSaveSystem(std::make_unique<MemorySaveSystem>(&file, &saves));
    EXPECT_EQ(system->Data(), nullptr);
    file = later; // the level list created it meanwhile
    system->SetLevel(0, GameMode::Circuit);
    // The load happens inside this call, as its warning shows; SetLevel alone does not need the
    // data.
    EXPECT_EQ(system->GetRecommendedScore(), 5000);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning,
                                "⚠️ _myData не инициализирован в GetRecommendedScore, загружаем..."));
}

TEST_F(Levels, RewardsWithoutSessionAreNotPaid) {
    LevelSystem::LevelRewards rewards;
    rewards.Coins = 10;
    // No session exists in this world, so the call must end in a warning and not fail.
    system->GiveRewardsToPlayer(rewards);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "⚠️ GameSession.Instance не найден! Награды не начислены."));
}

} // namespace
