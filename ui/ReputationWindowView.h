#pragma once
// The reputation window: one row per level of the reputation table with its award tiles, the
// player's level and progress, and the claim of the awards of reached levels through the
// "Reward" popup. A side panel of the statistics window.
//
// A tile stands for one award id (level × 1000 + position) and a click claims exactly that id.
// The level shown is the one the reputation reaches. A claim is granted and marked in one step
// when the player takes the reward, so a popup closed without taking it leaves the award to claim.
#include <functional>
#include <string>
#include <vector>

#include "core/catalog/AwardItemsData.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UiEvent.h"
#include "ui/BaseSidePanelView.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
} // namespace Engine
class BasePopUpCollectableItem;
class ReputationRewardService;
class ShopButtonView;
class TaskSystem;

enum class AwardState : int { Inactive = 0, Claimable = 1, Claimed = 2 };

// "Coin", "Gem", "Vinyl", "Wheel", "Car".
std::string AwardTypeName(AwardType type);

class ReputationAwardItem : public Engine::Component {
public:
    using Click = std::function<void(const AwardItem&, int awardId)>;

    // A tile with its widgets under `parent`.
    static ReputationAwardItem& Create(Engine::Transform& parent);

    Engine::Text* _titleLabel = nullptr;
    Engine::Text* _rewardLabel = nullptr;
    Engine::SceneObject* _image = nullptr;
    Engine::SceneObject* _carImage = nullptr;
    Engine::SceneObject* _claimedImage = nullptr;
    Engine::Image* _selectImage = nullptr;
    Engine::Button* _button = nullptr;
    Engine::SceneObject* _rewardPanel = nullptr;

    Engine::UiEvent<AwardItem> PreviewRequested;
    Engine::UiEvent<> AwardClaimed;

    AwardState State() const { return state_; }
    int UniqueId() const { return _uniqueId; }
    const AwardItem& Item() const { return _item; }
    bool Usable() const;
    bool Selected() const;

    void Setup(const AwardItem& item, Click clicked, int id);
    void SetState(AwardState state);
    void ClaimAward();
    bool Matches(const AwardItem& item) const;
    void SelectCurrentItem();
    void OnButtonClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    AwardItem _item;
    Click _clicked;
    int _uniqueId = 0;
    AwardState state_ = AwardState::Inactive;
    Engine::ListenerId clickId_ = 0, highlightId_ = 0;
};

class ReputationContainerView : public Engine::Component {
public:
    static ReputationContainerView& Create(Engine::Transform& parent);

    Engine::Transform* _content = nullptr;
    Engine::Text* _reputationLabel = nullptr;
    Engine::Text* _levelLabel = nullptr;
    Engine::Text* _nextRewardLabel = nullptr;
    Engine::Image* _progressImage = nullptr;
    Engine::SceneObject* _arrowImage = nullptr;
    Engine::Color _currentStateColor{1.0f, 0.8f, 0.2f, 1.0f};
    Engine::Color _nextStateColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _disableStateColor{0.4f, 0.4f, 0.4f, 1.0f};
    std::vector<ReputationAwardItem*> _reputationAwardItems;
    Engine::Ref<BasePopUpCollectableItem> _currentPopUpItem;

    int Level() const { return _level; }
    int RequiredReputation() const { return _requiredReputation; }
    // "current", "next" or "disabled".
    const char* Look() const { return look_; }

    void Setup(const ReputationData& data, int level, int currentLevel, ShopButtonView* shopButtonView,
               TaskSystem* taskSystem);
    void SpawnAwardItem(const std::vector<AwardItem>& awards);
    void SubscribeToAwardClicks(std::function<void(AwardItem)> preview, std::function<void()> claimed);
    void SetCurrentState();
    void SetNextState();
    void SetDisableState();
    void UpdateAwardStates(int currentReputation, int currentLevel, const ReputationRewardService& service);
    void OnGiveRewardClicked(const AwardItem& award, int awardId);
    void OpenPopup(ReputationAwardItem& tile);

private:
    // Grants the tile's award and marks its id, as one save; the tile then shows it claimed.
    bool Claim(ReputationAwardItem& tile);

    ShopButtonView* _shopButtonView = nullptr; // not owned
    TaskSystem* _taskSystem = nullptr;         // not owned
    int _level = 0;
    int _requiredReputation = 0;
    int _currentLevel = 0;
    const char* look_ = "disabled";
};

class ReputationWindowView : public BaseSidePanelView {
public:
    static constexpr double SelectDelaySeconds = 0.1;

    const PlayerReputationData* _playerReputationData = nullptr; // not owned; content keeps it
    Engine::Transform* _content = nullptr;
    Engine::SceneObject* _mainImage = nullptr;
    Engine::SceneObject* _main1x1Image = nullptr;
    Engine::Text* _titleAwardLabel = nullptr;
    Engine::Text* _levelLabel = nullptr;
    Engine::Text* _reputationLabel = nullptr;
    ShopButtonView* _shopButtonView = nullptr; // not owned
    TaskSystem* _taskSystem = nullptr;         // not owned; null: the game's task system
    ReputationAwardItem* _currentItem = nullptr;

    // Widgets of its own under `go`, for a window the scene does not lay out.
    static void BuildWidgets(ReputationWindowView& window);

    const std::vector<ReputationContainerView*>& Containers() const { return containers_; }
    std::vector<ReputationAwardItem*> Tiles() const;
    // The 0-based level the reputation reaches.
    int CurrentLevel() const;

    void SpawnContainers();
    void ChangeCenterItem(bool shown);
    void UpdateItems(int reputation);
    void AwardClaimed();
    void SetCurrentImage(const AwardItem& award);
    void UpdateContainerStates();

    void OnCreate() override;
    void OnEnable() override;

private:
    std::vector<ReputationContainerView*> containers_;
};
