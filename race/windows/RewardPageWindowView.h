#pragma once
// What the award page and the stars page share: the stars of the player's result, the level rewards
// (paid once per race through the hub, whichever page comes first) and the award tiles.
#include <vector>

#include "engine/core/Ref.h"
#include "race/windows/RaceWindowSeams.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Transform;
}
class AwardItemPrefab;
class RaceCompetitor;
class RaceFlowServices;
class RaceManager;

class RewardPageWindowView : public BaseWindowView {
public:
    Engine::Ref<AwardItemPrefab> _awardItemPrefab; // template of the award tiles
    Engine::Ref<Engine::Transform> _content;       // parent of the award tiles
    Engine::Ref<Engine::Button> _continueButton;
    Engine::Ref<RaceFlowServices> _services; // the scene's hub when empty
    int _winAward = 0;                       // stars won, 0..3
    int _totalCoinsEarned = 0, _totalGemsEarned = 0, _totalReputationEarned = 0;
    RaceLevelRewards _currentRewards;

    // One tile per star, each showing the rewards.
    void GiveAward(int count);
    const std::vector<Engine::Ref<AwardItemPrefab>>& AwardItems() const { return awardItems_; }

protected:
    RewardPageWindowView() = default;
    RewardPageWindowView(const RewardPageWindowView& other);

    RaceFlowServices* Services() const;
    RaceManager* Manager() const;
    // Stars of the player's result into _winAward (unchanged without a player).
    void CountStars(const RaceManager& manager, const RaceCompetitor* player);
    // The level rewards for _winAward into _currentRewards and the totals; zero on failure.
    void PayRewards(const RaceCompetitor* player);
    // The stars page makes its tiles smaller.
    virtual bool ResizeAwardItems() const { return false; }

    ListenerBinding continueBinding_;

private:
    void ZeroRewards();
    std::vector<Engine::Ref<AwardItemPrefab>> awardItems_;
};
