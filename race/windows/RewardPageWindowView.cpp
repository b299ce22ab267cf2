/*
 * Shared base of the reward pages: turns the player's result into stars, the stars into level
 * rewards, and the rewards into tiles. A page calls CountStars, then PayRewards, then GiveAward,
 * since each step reads what the one before stored in _winAward and _currentRewards. The services
 * remember what was paid, which lets a second page show the same sums.
 */
#include "race/windows/RewardPageWindowView.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/windows/AwardItemPrefab.h"
#include "race/windows/PostRaceResult.h"
#include "race/windows/RaceFlowServices.h"

using Engine::Debug;

// Tiles already made and the continue button's binding are not copied; a copy starts without them.
RewardPageWindowView::RewardPageWindowView(const RewardPageWindowView& other)
    : BaseWindowView(other), _awardItemPrefab(other._awardItemPrefab), _content(other._content),
      _continueButton(other._continueButton), _services(other._services), _winAward(other._winAward),
      _totalCoinsEarned(other._totalCoinsEarned), _totalGemsEarned(other._totalGemsEarned),
      _totalReputationEarned(other._totalReputationEarned), _currentRewards(other._currentRewards) {}

RaceFlowServices* RewardPageWindowView::Services() const {
    if (RaceFlowServices* set = _services.Get()) return set;
    return RaceFlowServices::Find();
}

// Services, when there are any, decide the manager, even if they give null; the static instance
// serves only scenes without them.
RaceManager* RewardPageWindowView::Manager() const {
    if (RaceFlowServices* services = Services()) return services->Manager();
    return RaceManager::instance;
}

void RewardPageWindowView::CountStars(const RaceManager& manager, const RaceCompetitor* player) {
    if (player != nullptr)
        _winAward = PostRaceResult::Stars(manager.raceType, *player, manager.driftTargets, manager.timeAttackTargets);
}

void RewardPageWindowView::ZeroRewards() {
    _currentRewards = {};
    _totalCoinsEarned = _totalGemsEarned = _totalReputationEarned = 0;
}

void RewardPageWindowView::PayRewards(const RaceCompetitor* player) {
    RaceFlowServices* services = Services();
    // Asked first, so a race already paid never reaches the payment below.
    if (services != nullptr && services->RewardsPaid()) {
        // The other page paid this race already: show the same rewards, pay nothing more.
        _currentRewards = services->PaidRewards();
    } else if (services == nullptr || services->levels == nullptr) {
        Debug::LogWarning("⚠️ LevelSystem не найден!", this);
        ZeroRewards();
        return;
    } else {
        try {
            // Thrown so that a missing player ends like a failed payment: logged, with all rewards
            // zero.
            if (player == nullptr) throw std::runtime_error("the player's competitor is missing");
            _currentRewards = services->PayLevelRewardsOnce(PostRaceResult::TierForStars(_winAward), player->totalPoints);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("❌ Ошибка при расчете наград: ") + e.what(), this);
            ZeroRewards();
            return;
        }
    }
    _totalCoinsEarned = _currentRewards.Coins;
    _totalGemsEarned = _currentRewards.Gems;
    _totalReputationEarned = _currentRewards.Reputation;
}

// Adds `count` tiles under _content; zero or less adds none. Earlier tiles are kept, so a second
// call would add to them.
void RewardPageWindowView::GiveAward(int count) {
    AwardItemPrefab* prefab = _awardItemPrefab.Get();
    if (prefab == nullptr) {
        Debug::LogWarning("[PostRace] No award item template", this);
        return;
    }
    for (int i = 0; i < count; ++i) {
        auto& item = Engine::Object::Instantiate(*prefab, _content.Get());
        // The builder's template is inactive, so the copy has to be switched on.
        item.GetSceneObject().SetActive(true);
        item.UpdateValuesFromRewards(_currentRewards, i);
        // Counts from one: index 0 with the text " star" gives "1 star", index 2 gives "3 star".
        if (Engine::Text* label = item.StarLabel()) label->SetText(std::to_string(i + 1) + item.StarText);
        if (ResizeAwardItems()) item.ChangeSize();
        awardItems_.emplace_back(&item);
    }
}
