#pragma once
// Reputation rewards over the loaded save record. Least form for now: it keeps the record and an
// empty list of reward items; claiming rewards arrives with the reputation screens.
#include <cstddef>

namespace Server {
struct SaveUserData;
}

class ReputationRewardService {
public:
    // `data` is not owned and must outlive the service.
    explicit ReputationRewardService(Server::SaveUserData& data) : _data(&data) {}

    Server::SaveUserData& Data() const { return *_data; }
    std::size_t RewardItemCount() const { return _rewardItemCount; }

private:
    Server::SaveUserData* _data; // not owned
    std::size_t _rewardItemCount = 0;
};
