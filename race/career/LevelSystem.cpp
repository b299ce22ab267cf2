/*
 * Holds the current level and mode and answers questions about them from the saved level data.
 * SetLevel chooses the level that the reward, completion and recommended score methods then work
 * on, so it has to be called before them. The data comes from a LevelSaveStore that is created on
 * demand; CompleteLevel changes it in memory and writes it at the end. Rewards are calculated and
 * paid in two separate calls.
 */
#include "race/career/LevelSystem.h"

#include <cmath>
#include <exception>

#include "core/GameSession.h"
#include "core/save/ISaveSystem.h"
#include "core/save/LevelSaveStore.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Debug.h"

namespace {

using Client::GameMode;

std::string ModeName(GameMode mode) {
    switch (mode) {
    case GameMode::Circuit: return "Circuit";
    case GameMode::Elimination: return "Elimination";
    case GameMode::TimeAttack: return "TimeAttack";
    case GameMode::Duel: return "Duel";
    case GameMode::Drift: return "Drift";
    case GameMode::PointToPoint: return "PointToPoint";
    case GameMode::Test: return "Test";
    case GameMode::Parking: return "Parking";
    }
    // Reached only by a value outside the listed modes, which is then shown as its number.
    return std::to_string(static_cast<int>(mode));
}

std::string FloatText(float value) { return Engine::NumberFormat::RoundTrip(value); }

// Single-precision product rounded to the nearest whole number, halves to even, then to the
// nearest multiple of 5 the same way.
int RoundReward(int base, float factor) {
    // For example, 130 * 0.25 = 32.5 goes to the even 32, then 32 / 5 = 6.4 goes to 6, giving 30.
    // Only the first rounding can meet a tie, since a fifth of a whole number never ends in .5.
    const float product = static_cast<float>(base) * factor;
    const float whole = std::nearbyint(product);
    const float fifths = std::nearbyint(whole / 5.0f);
    return static_cast<int>(fifths) * 5;
}

constexpr const char* kNoData = "❌ Не удалось загрузить данные уровней!";

std::string ModeMissing(GameMode mode) { return "❌ Режим " + ModeName(mode) + " не найден в данных уровней!"; }

} // namespace

LevelSystem::LevelSystem() = default;

// The save store is not copied: the copy starts without one and creates its own on first use.
LevelSystem::LevelSystem(const LevelSystem& other)
    : Engine::Component(other), LevelChanged(other.LevelChanged), _currentLevelId(other._currentLevelId),
      _currentLevelMode(other._currentLevelMode) {}

LevelSystem::~LevelSystem() = default;

// Loads early, because CanCompleteLevel only looks at data that is already there.
void LevelSystem::OnCreate() { LevelSave().Get(); }

LevelSaveStore& LevelSystem::LevelSave() {
    if (!_levelSave) _levelSave = std::make_unique<LevelSaveStore>();
    return *_levelSave;
}

// Never creates the store, unlike LevelSave(), which lets const methods use it. Null means there
// is nothing to read yet.
const Client::LevelSaveData* LevelSystem::Data() const { return _levelSave ? _levelSave->Peek() : nullptr; }

// Replaces the store and loads from the new one at once. The previous store is destroyed without
// being written here, and level pointers obtained earlier should not be kept across this call.
void LevelSystem::SetSaveSystem(std::unique_ptr<ISaveSystem> saveSystem) {
    _levelSave = std::make_unique<LevelSaveStore>(std::move(saveSystem));
    _levelSave->Get();
}

// Logs the caller's warning when the data was not yet there, then tries to load it. The result can
// still be null, after an error has been logged, so callers have to check it.
Client::LevelSaveData* LevelSystem::EnsureData(const char* warning) {
    if (!Data()) Engine::Debug::LogWarning(warning);
    Client::LevelSaveData* data = LevelSave().Get();
    if (!data) Engine::Debug::LogError(kNoData);
    return data;
}

// Matches by LevelId, not by position, and returns the first match. The pointer refers into the
// vector and is valid only while the vector is not resized.
Client::LevelData* LevelSystem::FindLevel(std::vector<Client::LevelData>& levels, int levelId) const {
    for (auto& level : levels)
        if (level.LevelId == levelId) return &level;
    return nullptr;
}

void LevelSystem::SetLevel(int levelId, GameMode gameMode) {
    _currentLevelId = levelId;
    _currentLevelMode = gameMode;
    // Invoked after both fields are set, so a listener that asks this object sees the new level
    // and mode. The id is not checked against the data.
    LevelChanged.Invoke(levelId);
}

// Only calculates; nothing is paid until GiveRewardsToPlayer. If the data, mode or level is
// missing, the result carries just the position and score, with the amounts left at their
// defaults.
LevelSystem::LevelRewards LevelSystem::CalculateLevelRewards(int position, float score) {
    LevelRewards rewards;
    rewards.Position = position;
    rewards.Score = score;
    Client::LevelSaveData* data = EnsureData("⚠️ _myData не инициализирован, загружаем...");
    if (!data) return rewards;
    auto* levels = data->LevelDatasByMode.Find(_currentLevelMode);
    if (!levels) {
        Engine::Debug::LogError(ModeMissing(_currentLevelMode));
        return rewards;
    }
    Client::LevelData* level = FindLevel(*levels, _currentLevelId);
    if (!level || !level->LevelInformation) {
        Engine::Debug::LogWarning("⚠️ Данные для уровня " + std::to_string(_currentLevelId) + " режима " +
                                  ModeName(_currentLevelMode) + " не найдены!");
        return rewards;
    }
    const auto& info = *level->LevelInformation;
    // These values hold for any position other than 1 to 3, including 0. As an example, second
    // place on a level with Cost 500 and a maximum reputation of 90 earns 300 coins and 65
    // reputation (63 rounded to a multiple of 5).
    float coinFactor = 0.2f;
    float reputationFactor = 0.25f;
    switch (position) {
    case 1: coinFactor = 1.0f; reputationFactor = 1.0f; break;
    case 2: coinFactor = 0.6f; reputationFactor = 0.7f; break;
    case 3: coinFactor = 0.4f; reputationFactor = 0.5f; break;
    default: break;
    }
    rewards.Coins = RoundReward(info.Cost, coinFactor);
    rewards.Reputation = RoundReward(info.HowMaxReputationWeGiveFromThisLevel, reputationFactor);
    Engine::Debug::Log("💰 Награды за уровень " + std::to_string(_currentLevelId) + " (" + ModeName(_currentLevelMode) +
                       "): " + std::to_string(rewards.Coins) + " Coin, " + std::to_string(rewards.Gems) + " Gem, " +
                       std::to_string(rewards.Reputation) + " Reputation");
    return rewards;
}

// Adds only positive amounts to the session's balances. No record of the payment is kept, so a
// second call with the same rewards pays them again.
void LevelSystem::GiveRewardsToPlayer(const LevelRewards& rewards) {
    GameSession* session = GameSession::Instance();
    if (!session) {
        Engine::Debug::LogWarning("⚠️ GameSession.Instance не найден! Награды не начислены.");
        return;
    }
    if (rewards.Coins > 0) {
        session->SetCoins(session->Coins() + rewards.Coins);
        Engine::Debug::Log("💰 Добавлено " + std::to_string(rewards.Coins) +
                           " Coin. Текущий баланс: " + std::to_string(session->Coins()));
    }
    if (rewards.Gems > 0) {
        session->SetGems(session->Gems() + rewards.Gems);
        Engine::Debug::Log("💎 Добавлено " + std::to_string(rewards.Gems) +
                           " Gem. Текущий баланс: " + std::to_string(session->Gems()));
    }
    if (rewards.Reputation >= 1) {
        session->SetReputations(session->Reputations() + rewards.Reputation);
        Engine::Debug::Log("⭐ Добавлено " + std::to_string(rewards.Reputation) +
                           " Reputation. Текущая репутация: " + std::to_string(session->Reputations()));
    }
}

bool LevelSystem::CanCompleteLevel(int levelId, GameMode gameMode) const {
    const Client::LevelSaveData* data = Data();
    if (!data) {
        Engine::Debug::LogWarning("⚠️ _myData не инициализирован в CanCompleteLevel!");
        return false;
    }
    const auto* levels = data->LevelDatasByMode.Find(gameMode);
    if (!levels) {
        Engine::Debug::LogWarning("⚠️ Режим " + ModeName(gameMode) + " не найден в данных уровней!");
        return false;
    }
    // Level 0 has no predecessor and is open as soon as its mode exists in the data.
    if (levelId == 0) return true;
    // Level 3 is open when the entry with id 2 is complete. If that entry is missing, the level
    // stays closed.
    for (const Client::LevelData& previous : *levels)
        if (previous.LevelId == levelId - 1) return previous.IsComplete;
    return false;
}

// Checks run from data to mode to level to permission, and a failure at any of them returns before
// anything is changed or written.
void LevelSystem::CompleteLevel(float score) {
    Client::LevelSaveData* data = EnsureData("⚠️ _myData не инициализирован, загружаем...");
    if (!data) return;
    auto* levels = data->LevelDatasByMode.Find(_currentLevelMode);
    if (!levels) {
        Engine::Debug::LogError(ModeMissing(_currentLevelMode));
        return;
    }
    Client::LevelData* level = FindLevel(*levels, _currentLevelId);
    if (!level) {
        Engine::Debug::LogError("❌ Уровень " + std::to_string(_currentLevelId) + " режима " +
                                ModeName(_currentLevelMode) + " не найден!");
        return;
    }
    if (!CanCompleteLevel(_currentLevelId, _currentLevelMode)) {
        Engine::Debug::LogWarning("Level " + std::to_string(_currentLevelId) + " cannot be completed yet!");
        return;
    }
    level->IsComplete = true;
    // Keeps the best score: a replay with a lower one leaves the stored value. A level without
    // LevelInformation is still marked complete, just without a score.
    if (level->LevelInformation && score > level->LevelInformation->Score) level->LevelInformation->Score = score;
    Engine::Debug::Log("Level " + std::to_string(_currentLevelId) + " completed with score: " + FloatText(score));
    // Comes before the write, so that one save covers both levels.
    UnlockNextLevel();
    // The store exists here because EnsureData created it if needed.
    _levelSave->Write();
}

void LevelSystem::UnlockNextLevel() {
    Client::LevelSaveData* data = _levelSave ? _levelSave->Get() : nullptr;
    if (!data) {
        Engine::Debug::LogWarning("⚠️ _myData не инициализирован в UnlockNextLevel!");
        return;
    }
    auto* levels = data->LevelDatasByMode.Find(_currentLevelMode);
    if (!levels) {
        Engine::Debug::LogWarning("⚠️ Режим " + ModeName(_currentLevelMode) + " не найден в данных уровней!");
        return;
    }
    // After the last level of a mode no entry has the next id, and nothing changes. Saving is left
    // to the caller.
    if (Client::LevelData* next = FindLevel(*levels, _currentLevelId + 1)) {
        next->IsComplete = true;
        Engine::Debug::Log("Next level " + std::to_string(next->LevelId) + " is now available.");
    }
}

int LevelSystem::GetRecommendedScore() {
    Client::LevelSaveData* data = EnsureData("⚠️ _myData не инициализирован в GetRecommendedScore, загружаем...");
    if (!data) return 0;
    auto* levels = data->LevelDatasByMode.Find(_currentLevelMode);
    if (!levels) {
        Engine::Debug::LogError(ModeMissing(_currentLevelMode));
        return 0;
    }
    // Here the id serves as an index, which relies on the list holding the levels in id order
    // starting at 0. The negative test comes first because the cast would turn a negative id into
    // a huge number.
    if (_currentLevelId < 0 || static_cast<std::size_t>(_currentLevelId) >= levels->size()) {
        Engine::Debug::LogWarning("⚠️ Уровень " + std::to_string(_currentLevelId) +
                                  " выходит за пределы доступных уровней!");
        return 0;
    }
    const Client::LevelData& level = (*levels)[static_cast<std::size_t>(_currentLevelId)];
    if (!level.LevelInformation) {
        Engine::Debug::LogWarning("⚠️ Данные для уровня " + std::to_string(_currentLevelId) + " не найдены!");
        return 0;
    }
    // The stored value counts thousands: 12 becomes 12000.
    return level.LevelInformation->RecommendedScore * 1000;
}

int LevelSystem::CalculateScore(int position, int recommendedPoints) {
    // Guards the division below, which drops the remainder: 10000 points in third place give 3333.
    if (position == 0) return 0;
    return recommendedPoints / position;
}
