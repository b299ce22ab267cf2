/*
 * Listens for the end of the race while enabled, turns the player's result into a 1-based place,
 * and pays that row through PlayerDataManager and the preferences.
 */
#include "race/scoring/RewardManager.h"

#include <string>

#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/scoring/PlayerDataManager.h"

void RewardManager::OnEnable() {
    if (subscribed_) return;
    listener_ = RaceManager::OnRaceFinish.Subscribe([this] { AwardPlayerCompetitor(); });
    subscribed_ = true;
}

void RewardManager::OnDisable() {
    if (!subscribed_) return;
    RaceManager::OnRaceFinish.Unsubscribe(listener_);
    subscribed_ = false;
}

void RewardManager::AwardPlayerCompetitor() {
    RaceManager* race = RaceManager::instance;
    RaceCompetitor* player = race ? race->GetPlayerCompetitor() : nullptr;
    if (!player) return;
    if (player->disqualified && !awardDNF) return;
    // With target scores the place comes from the target reached, not from the finishing order.
    const int place = race->UsingTargetScores() ? race->GetPositionFromTargetScore() : player->position;
    if (place < 1) {
        Engine::Debug::LogError("[RewardManager] The player has no place (" + std::to_string(place) +
                                    "); no reward is paid.",
                                this);
        return;
    }
    // Places beyond the table earn nothing, without an error: with three rows, place 3 reads index
    // 2 and place 4 returns here.
    if (place > static_cast<int>(rewards.size())) return;
    const RaceRewards& row = rewards[static_cast<std::size_t>(place - 1)];
    // Without a profile owner the currency and experience are skipped, but the preference below is
    // still set.
    if (Client::PlayerDataManager* racer = Client::PlayerDataManager::instance) {
        racer->AddCurrency(row.currency);
        racer->AddXP(row.xp);
    }
    if (!row.playerPref.empty()) Engine::Preferences::SetInt(row.playerPref, 1);
}
