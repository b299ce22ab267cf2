/*
 * Builds and runs the reputation window: a row for each level of the reputation data, and in it a
 * tile for each award. The window gives the rows the current level and reputation, and a row
 * combines them with the service's claimed record into tile states. A tile click first changes the
 * window's preview, then reaches the row, which checks the claim and grants it at once or through
 * a popup. A granted claim raises the tile's AwardClaimed, which leads back to the window and
 * refreshes the level text and all rows. Levels are counted from 0 in the data and from 1 in the
 * rows.
 */
#include "ui/ReputationWindowView.h"

#include "core/GameSession.h"
#include "core/ReputationRewardService.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskSystem.h"
#include "ui/BackgroundImageActivator.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"

namespace {

Engine::SceneObject& ChildObject(Engine::Transform& parent, const std::string& name) {
    Engine::SceneObject& go = parent.GetSceneObject().GetWorld().CreateSceneObject(name, &parent.GetSceneObject().GetScene());
    go.GetTransform().SetParent(&parent, false);
    return go;
}

Engine::Text& TextChild(Engine::Transform& parent, const std::string& name) {
    return ChildObject(parent, name).AddComponent<Engine::Text>();
}

void Shown(Engine::SceneObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Asked for anew at each use, so callers need not keep a service past its session; null without a
// session.
ReputationRewardService* CurrentService() {
    GameSession* session = GameSession::Instance();
    return session ? session->ReputationRewardService() : nullptr;
}

int CurrentReputation() {
    GameSession* session = GameSession::Instance();
    return session ? session->Reputations() : 0;
}

} // namespace

std::string AwardTypeName(AwardType type) {
    switch (type) {
    case AwardType::Coin: return "Coin";
    case AwardType::Gem: return "Gem";
    case AwardType::Vinyl: return "Vinyl";
    case AwardType::Wheel: return "Wheel";
    case AwardType::Car: return "Car";
    }
    // A value outside the named cases is shown as its number, so the label does not stay empty.
    return std::to_string(static_cast<int>(type));
}

// --- the tile ---

ReputationAwardItem& ReputationAwardItem::Create(Engine::Transform& parent) {
    Engine::SceneObject& go = ChildObject(parent, "ReputationAwardItem");
    go.SetActive(false); // enabled once its widgets are there
    auto& tile = go.AddComponent<ReputationAwardItem>();
    tile._button = &go.AddComponent<Engine::Button>();
    tile._titleLabel = &TextChild(go.GetTransform(), "Title");
    tile._rewardPanel = &ChildObject(go.GetTransform(), "RewardPanel");
    tile._rewardLabel = &TextChild(tile._rewardPanel->GetTransform(), "Amount");
    tile._rewardPanel->SetActive(false);
    tile._image = &ChildObject(go.GetTransform(), "Image");
    tile._carImage = &ChildObject(go.GetTransform(), "CarImage");
    tile._carImage->SetActive(false);
    tile._claimedImage = &ChildObject(go.GetTransform(), "Claimed");
    tile._claimedImage->SetActive(false);
    tile._selectImage = &ChildObject(go.GetTransform(), "Select").AddComponent<Engine::Image>();
    tile._selectImage->GetSceneObject().SetActive(false);
    // OnEnable now runs with _button set. On an active object it would run as soon as the
    // component is added, find no button and leave the tile without a click listener.
    go.SetActive(true);
    return tile;
}

void ReputationAwardItem::OnEnable() {
    if (_button) clickId_ = _button->OnClick().AddListener([this] { OnButtonClick(); });
    // Each enabled tile hears this shared event, so announcing one tile's image lights that tile
    // and puts out the others; no tile has to know which one was selected before.
    highlightId_ = BackgroundImageActivator::OnActivateBackground().AddListener([this](Engine::Image* image) {
        if (_selectImage) _selectImage->GetSceneObject().SetActive(image == _selectImage);
    });
}

void ReputationAwardItem::OnDisable() {
    if (_button) _button->OnClick().RemoveListener(clickId_);
    BackgroundImageActivator::OnActivateBackground().RemoveListener(highlightId_);
}

bool ReputationAwardItem::Usable() const { return _button && _button->Interactable(); }
bool ReputationAwardItem::Selected() const { return _selectImage && _selectImage->GetSceneObject().ActiveSelf(); }

// Switches parts on and relies on Create for the ones that start hidden, so it expects a freshly
// made tile. A Coin award of 500 shows the amount panel with "500"; a Vinyl keeps the panel
// hidden; a Car swaps the plain image for the car image.
void ReputationAwardItem::Setup(const AwardItem& item, Click clicked, int id) {
    _item = item;
    _clicked = std::move(clicked);
    _uniqueId = id;
    _titleLabel->SetText(AwardTypeName(item.AwardType));
    if (item.AwardType == AwardType::Coin || item.AwardType == AwardType::Gem) {
        _rewardPanel->SetActive(true);
        _rewardLabel->SetText(std::to_string(item.AwardValue));
    }
    if (item.AwardType == AwardType::Car) {
        _image->SetActive(false);
        _carImage->SetActive(true);
    }
}

void ReputationAwardItem::SetState(AwardState state) {
    state_ = state;
    // An Inactive tile stays clickable so that its award can be previewed; the row's click handler
    // is what refuses the claim.
    if (_button) _button->SetInteractable(state != AwardState::Claimed);
    Shown(_claimedImage, state == AwardState::Claimed);
}

// Called once the service has accepted the claim. The tile's own state is set before the event,
// because the listeners refresh the whole window and read the tiles' states while doing so.
void ReputationAwardItem::ClaimAward() {
    SetState(AwardState::Claimed);
    if (_selectImage) _selectImage->GetSceneObject().SetActive(false);
    AwardClaimed.Invoke();
}

// Compares content, not identity: a Coin award of 100 on two levels matches both tiles. Use
// UniqueId to find one particular tile.
bool ReputationAwardItem::Matches(const AwardItem& item) const {
    return _item.AwardType == item.AwardType && _item.AwardValue == item.AwardValue;
}

// Does what a click does except for calling _clicked, so the window can preselect a tile without
// starting a claim.
void ReputationAwardItem::SelectCurrentItem() {
    PreviewRequested.Invoke(_item);
    BackgroundImageActivator::ActivateBackground(_selectImage);
}

void ReputationAwardItem::OnButtonClick() {
    // The preview comes first, so an award that cannot be claimed yet is still shown. The
    // highlight must precede _clicked as well: a claim granted at once turns the highlight off,
    // and activating it afterwards would light a claimed tile again.
    PreviewRequested.Invoke(_item);
    BackgroundImageActivator::ActivateBackground(_selectImage);
    if (_clicked) _clicked(_item, _uniqueId);
}

// --- the level row ---

ReputationContainerView& ReputationContainerView::Create(Engine::Transform& parent) {
    Engine::SceneObject& go = ChildObject(parent, "ReputationContainerView");
    auto& row = go.AddComponent<ReputationContainerView>();
    row._content = &ChildObject(go.GetTransform(), "Content").GetTransform();
    row._reputationLabel = &TextChild(go.GetTransform(), "Reputation");
    row._levelLabel = &TextChild(go.GetTransform(), "Level");
    row._nextRewardLabel = &TextChild(go.GetTransform(), "NextReward");
    row._progressImage = &ChildObject(go.GetTransform(), "Progress").AddComponent<Engine::Image>();
    row._arrowImage = &ChildObject(go.GetTransform(), "Arrow");
    return row;
}

void ReputationContainerView::Setup(const ReputationData& data, int level, int currentLevel,
                                    ShopButtonView* shopButtonView, TaskSystem* taskSystem) {
    _shopButtonView = shopButtonView;
    _taskSystem = taskSystem;
    _level = level;
    _requiredReputation = data.ReputationAmount;
    // The level comes in counted from 0 and is stored counted from 1, to compare with _level: 0
    // becomes 1, which is the first row.
    _currentLevel = currentLevel + 1;
    _reputationLabel->SetText(std::to_string(_requiredReputation));
    _levelLabel->SetText(std::to_string(level));
}

// Needs Setup first, since the ids are made from _level. An id comes from the level and the
// award's index, not from its content, so a claim stays with the position: swapping two awards in
// the data leaves the claimed mark on the same place in the row.
void ReputationContainerView::SpawnAwardItem(const std::vector<AwardItem>& awards) {
    for (std::size_t j = 0; j < awards.size(); ++j) {
        ReputationAwardItem& tile = ReputationAwardItem::Create(*_content);
        ReputationContainerView* self = this;
        tile.Setup(awards[j], [self](const AwardItem& award, int id) { self->OnGiveRewardClicked(award, id); },
                   ReputationRewardService::AwardId(_level, static_cast<int>(j)));
        _reputationAwardItems.push_back(&tile);
    }
}

void ReputationContainerView::SubscribeToAwardClicks(std::function<void(AwardItem)> preview,
                                                     std::function<void()> claimed) {
    // Reaches only the tiles that exist now, so it has to follow SpawnAwardItem.
    for (ReputationAwardItem* tile : _reputationAwardItems) {
        tile->PreviewRequested.AddListener(preview);
        tile->AwardClaimed.AddListener(claimed);
    }
}

void ReputationContainerView::SetCurrentState() {
    look_ = "current";
    _progressImage->SetColor(_currentStateColor);
    Shown(_arrowImage, true);
    Shown(&_nextRewardLabel->GetSceneObject(), false);
}

void ReputationContainerView::SetNextState() {
    look_ = "next";
    _progressImage->SetColor(_nextStateColor);
    Shown(_arrowImage, false);
    Shown(&_nextRewardLabel->GetSceneObject(), true);
}

void ReputationContainerView::SetDisableState() {
    look_ = "disabled";
    _progressImage->SetColor(_disableStateColor);
    Shown(_arrowImage, false);
    Shown(&_nextRewardLabel->GetSceneObject(), false);
}

void ReputationContainerView::UpdateAwardStates(int currentReputation, int currentLevel,
                                                const ReputationRewardService& service) {
    _currentLevel = currentLevel + 1;
    Engine::Debug::Log("[Reputation] Current level: " + std::to_string(_currentLevel));
    Engine::Debug::Log("[Reputation] Level: " + std::to_string(_level));
    // With _currentLevel 3, row 3 looks current, row 4 next, and rows 1, 2 and 5 onwards disabled.
    // This look is separate from the tile states below: a passed row looks disabled while its
    // unclaimed awards can still be claimed.
    if (_level == _currentLevel)
        SetCurrentState();
    else if (_level == _currentLevel + 1)
        SetNextState();
    else
        SetDisableState();
    // A tile shows what a click does: claimable once its level's requirement is met.
    for (ReputationAwardItem* tile : _reputationAwardItems) {
        // Claimed is tested first, since a claimed award also meets the requirement and would turn
        // claimable again. For a requirement of 500, a reputation of 500 is enough and 499 leaves
        // the tile inactive.
        if (service.IsClaimed(tile->UniqueId()))
            tile->SetState(AwardState::Claimed);
        else if (currentReputation >= _requiredReputation)
            tile->SetState(AwardState::Claimable);
        else
            tile->SetState(AwardState::Inactive);
    }
}

// Finds the tile by id, then asks the service and the session again instead of relying on the
// tile's state, which dates from the last refresh and may lag behind the reputation.
void ReputationContainerView::OnGiveRewardClicked(const AwardItem& award, int awardId) {
    ReputationAwardItem* tile = nullptr;
    for (ReputationAwardItem* t : _reputationAwardItems)
        if (t->UniqueId() == awardId) tile = t;
    if (!tile) {
        Engine::Debug::LogError("[Reputation] AwardItem не найден: " + AwardTypeName(award.AwardType) + ", " +
                                std::to_string(award.AwardValue));
        return;
    }
    ReputationRewardService* service = CurrentService();
    if (!service) return;
    if (service->IsClaimed(awardId)) {
        Engine::Debug::Log("[Reputation] Уже получено.");
        return;
    }
    if (CurrentReputation() < _requiredReputation) {
        Engine::Debug::Log("[Reputation] Недостаточно репутации.");
        return;
    }
    if (!_shopButtonView) {
        Claim(*tile); // no popup to take it from: granted at once
        return;
    }
    OpenPopup(*tile);
}

bool ReputationContainerView::Claim(ReputationAwardItem& tile) {
    ReputationRewardService* service = CurrentService();
    if (!service) return false;
    // The task system given at Setup wins; the global one is the fallback.
    TaskSystem* tasks = _taskSystem ? _taskSystem : TaskSystem::Instance();
    TaskManager* manager = tasks ? tasks->TaskManager() : nullptr;
    const AwardItem award = tile.Item();
    // The grant runs inside the service's Claim and reports its success to it, and the tile
    // changes only if Claim returns true. The callback captures locals by reference, so it must
    // not be kept beyond this call.
    const bool claimed = service->Claim(tile.UniqueId(), [&] {
        if (!manager) {
            Engine::Debug::LogError("[Reputation] No task manager to grant the award");
            return false;
        }
        return manager->GiveReward(award);
    });
    if (claimed) tile.ClaimAward();
    return claimed;
}

void ReputationContainerView::OpenPopup(ReputationAwardItem& tile) {
    if (!_shopButtonView) return;
    // The entry of a reward popup closed without taking it goes, so the basket shows this award only.
    if (BasePopUpCollectableItem* stale = _currentPopUpItem.Get()) {
        // The stale entry is found by its pointer, so it has to leave the list before its object
        // is destroyed.
        std::erase_if(_shopButtonView->CollectableItems,
                      [stale](const Engine::Ref<BasePopUpCollectableItem>& e) { return e.Get() == stale; });
        Engine::Object::Destroy(&stale->GetSceneObject());
    }
    Engine::SceneObject& entryObject =
        GetSceneObject().GetWorld().CreateSceneObject("ReputationReward", &GetSceneObject().GetScene());
    entryObject.GetTransform().SetParent(&GetTransform(), false);
    // The entry only carries the award's data to the popup. It is made inactive before the
    // component is added, so it is neither shown nor enabled in the row.
    entryObject.SetActive(false);
    auto& entry = entryObject.AddComponent<BasePopUpCollectableItem>();
    entry.AwardItem = tile.Item();
    entry.ItemName = AwardTypeName(tile.Item().AwardType);
    _currentPopUpItem = &entry;
    _shopButtonView->CollectableItems.emplace_back(&entry);
    PopupSystem* popups = PopupSystem::Instance();
    if (!popups) return;
    // The popup answers later, when the row or the tile may be gone. References let the callback
    // find that out, where captured raw pointers could not.
    Engine::Ref<ReputationContainerView> self(this);
    Engine::Ref<ReputationAwardItem> claimed(&tile);
    popups->Show("Reward", {}, {},
                 [self, claimed](BasePopUpItem* popup) {
                     if (ReputationContainerView* row = self.Get()) {
                         // Goes through Claim, so the service is asked again at this moment. The
                         // window refreshes inside this call, before the basket is emptied and the
                         // entry destroyed.
                         if (ReputationAwardItem* t = claimed.Get()) row->Claim(*t);
                         if (row->_shopButtonView) row->_shopButtonView->CollectableItems.clear();
                         if (BasePopUpCollectableItem* e = row->_currentPopUpItem.Get())
                             Engine::Object::Destroy(&e->GetSceneObject());
                     }
                     // Outside the row's check, so the popup closes even when the row has gone,
                     // and whether or not the claim was granted.
                     if (popup) Engine::Object::Destroy(&popup->GetSceneObject());
                 },
                 {}, {}, {}, {}, _shopButtonView->CollectableItems);
}

// --- the window ---

void ReputationWindowView::BuildWidgets(ReputationWindowView& window) {
    Engine::Transform& t = window.GetTransform();
    window._content = &ChildObject(t, "Content").GetTransform();
    window._mainImage = &ChildObject(t, "MainImage");
    window._main1x1Image = &ChildObject(t, "Main1x1Image");
    window._titleAwardLabel = &TextChild(t, "TitleAward");
    window._levelLabel = &TextChild(t, "Level");
    window._reputationLabel = &TextChild(t, "Reputation");
}

// Tiles come in level order, and within a level in award order; UpdateContainerStates relies on
// this to find the first inactive one.
std::vector<ReputationAwardItem*> ReputationWindowView::Tiles() const {
    std::vector<ReputationAwardItem*> tiles;
    for (ReputationContainerView* row : containers_)
        tiles.insert(tiles.end(), row->_reputationAwardItems.begin(), row->_reputationAwardItems.end());
    return tiles;
}

// Counted from 0 and used as an index into ReputationDatas; 0 as well when there is no data.
int ReputationWindowView::CurrentLevel() const {
    return _playerReputationData ? ReputationRewardService::LevelOf(*_playerReputationData, CurrentReputation()) : 0;
}

void ReputationWindowView::OnCreate() {
    // _content stands for the whole set of widgets: a window that has it keeps what it was given,
    // one without it gets plain widgets made here.
    if (!_content) BuildWidgets(*this);
    SpawnContainers();
}

void ReputationWindowView::SpawnContainers() {
    // Rows are made once; a second call finds containers_ filled and does nothing.
    if (!_playerReputationData || !_content || !containers_.empty()) return;
    const int current = CurrentLevel();
    const auto& levels = _playerReputationData->ReputationDatas;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        ReputationContainerView& row = ReputationContainerView::Create(*_content);
        // The order matters: Setup stores the level the award ids are made from, SpawnAwardItem
        // makes the tiles, and the subscription then goes through those tiles. Index 0 becomes
        // level 1.
        row.Setup(levels[i], static_cast<int>(i) + 1, current, _shopButtonView, _taskSystem);
        row.SpawnAwardItem(levels[i].AwardItems);
        ReputationWindowView* self = this;
        row.SubscribeToAwardClicks([self](AwardItem award) { self->SetCurrentImage(award); },
                                   [self] { self->AwardClaimed(); });
        containers_.push_back(&row);
    }
}

void ReputationWindowView::OnEnable() {
    // The title and main image are hidden until a tile is selected; the refresh that follows
    // starts the delayed selection which shows the preview again.
    ChangeCenterItem(false);
    UpdateItems(CurrentReputation());
}

void ReputationWindowView::ChangeCenterItem(bool shown) {
    if (_titleAwardLabel) _titleAwardLabel->GetSceneObject().SetActive(shown);
    Shown(_mainImage, shown);
}

void ReputationWindowView::UpdateItems(int reputation) {
    // Without levels there is no entry for the text below to index.
    if (!_playerReputationData || _playerReputationData->ReputationDatas.empty()) return;
    const int c = CurrentLevel();
    // A level index of 2 reads "Lvl 3" and takes the requirement of ReputationDatas[2]. The
    // `reputation` argument feeds only the text; the level is worked out from the session's own
    // value.
    _levelLabel->SetText("Lvl " + std::to_string(c + 1));
    _reputationLabel->SetText(std::to_string(reputation) + "/" +
                              std::to_string(_playerReputationData->ReputationDatas[c].ReputationAmount));
    UpdateContainerStates();
}

void ReputationWindowView::AwardClaimed() { UpdateItems(CurrentReputation()); }

void ReputationWindowView::SetCurrentImage(const AwardItem& award) {
    ChangeCenterItem(true);
    const bool car = award.AwardType == AwardType::Car;
    // Must follow ChangeCenterItem, which turns the main image on for any award: here it stays on
    // for a car alone, and other types get the 1x1 image instead.
    Shown(_mainImage, car);
    Shown(_main1x1Image, !car);
    if (_titleAwardLabel) _titleAwardLabel->SetText(AwardTypeName(award.AwardType));
}

namespace {
// Holds the tile by reference, since the window may be destroyed during the wait; the selection is
// then dropped.
Engine::Routine SelectLater(Engine::Ref<ReputationAwardItem> tile) {
    co_await Engine::Wait::Seconds(ReputationWindowView::SelectDelaySeconds);
    if (tile) tile->SelectCurrentItem();
}
} // namespace

void ReputationWindowView::UpdateContainerStates() {
    ReputationRewardService* service = CurrentService();
    if (!service) return;
    const int reputation = CurrentReputation();
    const int level = CurrentLevel();
    // All rows get the same level and reputation, read once above. The states have to be set
    // before the search below, which reads them.
    for (ReputationContainerView* row : containers_) row->UpdateAwardStates(reputation, level, *service);
    const std::vector<ReputationAwardItem*> tiles = Tiles();
    if (tiles.empty()) return;
    // The first inactive tile is preselected, that is the nearest award still out of reach: with
    // claimed, claimable, inactive, inactive it is the third. When none is inactive the first tile
    // stays chosen.
    _currentItem = tiles.front();
    for (ReputationAwardItem* tile : tiles)
        if (tile->State() == AwardState::Inactive) {
            _currentItem = tile;
            break;
        }
    StartRoutine(SelectLater(Engine::Ref<ReputationAwardItem>(_currentItem)));
}
