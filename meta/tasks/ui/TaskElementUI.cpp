/*
 * Fills one row's widgets from a task record. Setup stores the task id and the owning list, binds
 * the claim button and ends in UpdateProgress, which the list also calls by itself when the task
 * changes; that call ends in SetupAwardDisplay. The panels are worked out afresh from the record's
 * two flags on each pass, as the row keeps nothing of the task but its id. A widget reference that
 * is empty is skipped, so a row template may lack some of them.
 */
#include "meta/tasks/ui/TaskElementUI.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "meta/tasks/TaskData.h"
#include "meta/tasks/TaskSystem.h"
#include "meta/tasks/ui/TaskUI.h"

namespace {
void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
void SetIcon(const Engine::Ref<Engine::Image>& image, const std::string& name) {
    if (Engine::Image* i = image.Get()) i->SetSprite(Engine::Sprite::Create(name));
}
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
} // namespace

// The click binding belongs to the row it was made on; a copy binds its own in Setup.
TaskElementUI::TaskElementUI(const TaskElementUI& other)
    : Engine::Component(other), _icon(other._icon), _titleText(other._titleText), _descText(other._descText),
      _progressText(other._progressText), _circleImage(other._circleImage), _rewardButton(other._rewardButton),
      _progressPanel(other._progressPanel), _completedPanel(other._completedPanel), _rewardPanel(other._rewardPanel),
      _awardLayout(other._awardLayout), _awardLayoutIcon(other._awardLayoutIcon),
      _awardValueText(other._awardValueText), _awardImage(other._awardImage), _1x1Icon(other._1x1Icon),
      _16x4Icon(other._16x4Icon), _taskId(other._taskId), _parentUI(other._parentUI) {}

void TaskElementUI::Setup(const TaskData& data, TaskUI& parent) {
    _parentUI = &parent;
    _taskId = data.id;
    SetIcon(_icon, data.icon);
    SetText(_titleText, data.title);
    SetText(_descText, data.description);
    SetIcon(_awardLayoutIcon, data.awardItem.Icon);
    SetText(_awardValueText, std::to_string(data.awardItem.AwardValue));
    if (Engine::Button* button = _rewardButton.Get()) {
        // Setup may run again on the same row; the earlier binding is dropped first, so that one
        // click stays one claim.
        rewardClick_.Unbind();
        Engine::Ref<TaskElementUI> self(this);
        // The handler holds a reference to the row, not a raw pointer, and reads the id and the
        // list at the moment of the click. A row or list that is gone by then makes the click do
        // nothing.
        rewardClick_.BindClick(button, [self] {
            TaskElementUI* row = self.Get();
            TaskUI* list = row ? row->_parentUI.Get() : nullptr;
            if (list) list->OnGetRewardButton(row->_taskId);
        });
        button->GetSceneObject().SetActive(data.isCompleted && !data.isRewardClaimed);
    }
    UpdateProgress(data);
}

void TaskElementUI::UpdateProgress(const TaskData& data) {
    const float ratio = TaskProgressRatio(data);
    SetText(_progressText, std::to_string(TaskProgressPercent(data)) + "%");
    if (Engine::Image* circle = _circleImage.Get()) circle->SetFillAmount(ratio);
    const bool waiting = data.isCompleted && !data.isRewardClaimed;
    // The two flags select exactly one of the three panels: not completed shows progress,
    // completed but unclaimed shows the reward, completed and claimed shows the last. A record
    // claimed but not completed still counts as in progress.
    Show(_progressPanel, !data.isCompleted);
    Show(_rewardPanel, waiting);
    Show(_completedPanel, data.isCompleted && data.isRewardClaimed);
    // Shown here too, not only when the row is set up: a task completed while its row is on screen
    // would otherwise show its reward panel without the button to claim it.
    if (Engine::Button* button = _rewardButton.Get()) {
        button->GetSceneObject().SetActive(waiting);
        button->SetInteractable(waiting);
    }
    SetupAwardDisplay(data.awardItem);
}

void TaskElementUI::SetupAwardDisplay(const AwardItem& awardItem) {
    const bool picture = awardItem.AwardType == AwardType::Vinyl || awardItem.AwardType == AwardType::Wheel;
    if (Engine::SceneObject* layout = _awardLayout.Get()) {
        layout->SetActive(!picture);
        // Only coins and gems set a colour. For the other types shown in this layout the icon and
        // amount keep the colour they already have.
        if (awardItem.AwardType == AwardType::Coin || awardItem.AwardType == AwardType::Gem) {
            const Engine::Color tint =
                awardItem.AwardType == AwardType::Coin ? awardItem.CoinColor : awardItem.GemColor;
            if (Engine::Image* icon = _awardLayoutIcon.Get()) icon->SetColor(tint);
            if (Engine::Text* value = _awardValueText.Get()) value->SetColor(tint);
        }
        SetIcon(_awardLayoutIcon, awardItem.Icon);
        SetText(_awardValueText, std::to_string(awardItem.AwardValue));
    }
    if (Engine::SceneObject* image = _awardImage.Get()) {
        image->SetActive(picture);
        if (picture) {
            if (Engine::Image* square = _1x1Icon.Get()) {
                // The square picture has an active switch of its own, set besides that of its
                // holder above.
                square->GetSceneObject().SetActive(true);
                SetIcon(_1x1Icon, awardItem.Icon);
            }
        }
    }
}
