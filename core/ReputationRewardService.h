#pragma once
// The claimed reputation awards of the loaded save record, and the rules that go with them: an
// award's id, the level a reputation reaches, and a claim that grants and marks in one step.
#include <cstddef>
#include <functional>
#include <optional>

struct PlayerReputationData;
namespace Server {
struct SaveUserData;
}

class ReputationRewardService {
public:
    // `data` is not owned and must outlive the service.
    explicit ReputationRewardService(Server::SaveUserData& data) : _data(&data) {}

    Server::SaveUserData& Data() const { return *_data; }
    std::size_t RewardItemCount() const { return _rewardItemCount; }

    // The id of the award at `position` (0-based) of `level` (1-based): level × 1000 + position.
    static int AwardId(int level, int position) { return level * 1000 + position; }
    // The 0-based level of `reputation`: the first level whose amount is above it, else the last.
    static int LevelOf(const PlayerReputationData& table, int reputation);

    bool IsClaimed(int awardId) const;
    // Adds the id to the claimed set and asks the session for a save.
    void MarkClaimed(int awardId);
    // Runs `grant` for an award not claimed yet and marks it claimed when the grant went through,
    // under one save. False when it was claimed before or the grant failed (nothing is marked).
    bool Claim(int awardId, const std::function<bool()>& grant);

private:
    Server::SaveUserData* _data; // not owned
    std::size_t _rewardItemCount = 0;
};
