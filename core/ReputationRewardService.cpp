/*
 * Works on the claimed-award set of a save record it does not own. A claim checks, grants, marks,
 * then has the session, if there is one, save.
 */
#include "core/ReputationRewardService.h"

#include "core/GameSession.h"
#include "core/catalog/AwardItemsData.h"
#include "core/data/SaveUserData.h"

// With amounts 100, 300 and 600, reputation 300 gives 2 because an amount must be strictly above
// it; 600 also gives 2, the last index.
int ReputationRewardService::LevelOf(const PlayerReputationData& table, int reputation) {
    const auto& levels = table.ReputationDatas;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].ReputationAmount > reputation) return static_cast<int>(i);
    return levels.empty() ? 0 : static_cast<int>(levels.size()) - 1;
}

bool ReputationRewardService::IsClaimed(int awardId) const {
    return _data->ReputationAward.ClaimedReputationRewardIds.Contains(awardId);
}

void ReputationRewardService::MarkClaimed(int awardId) {
    _data->ReputationAward.ClaimedReputationRewardIds.Add(awardId);
    if (GameSession* session = GameSession::Instance()) session->RequestSave();
}

bool ReputationRewardService::Claim(int awardId, const std::function<bool()>& grant) {
    if (IsClaimed(awardId)) return false;
    GameSession* session = GameSession::Instance();
    std::optional<GameSession::SaveHold> hold;
    if (session) hold.emplace(*session);
    if (grant && !grant()) return false;
    // Marking comes after the grant, so an award whose grant failed can be claimed again.
    MarkClaimed(awardId);
    return true;
}
