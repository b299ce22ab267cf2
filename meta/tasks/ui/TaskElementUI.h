#pragma once
// One row of a task list: icon, title, description, the progress as a percent and a circle, the
// award, and the panel of its state (in progress, reward waiting with its claim button, claimed).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine
struct AwardItem;
struct TaskData;
class TaskUI;

class TaskElementUI : public Engine::Component {
public:
    TaskElementUI() = default;
    TaskElementUI(const TaskElementUI& other);

    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::Text> _titleText;
    Engine::Ref<Engine::Text> _descText;
    Engine::Ref<Engine::Text> _progressText;
    Engine::Ref<Engine::Image> _circleImage;
    Engine::Ref<Engine::Button> _rewardButton;
    Engine::Ref<Engine::SceneObject> _progressPanel;
    Engine::Ref<Engine::SceneObject> _completedPanel;
    Engine::Ref<Engine::SceneObject> _rewardPanel;
    Engine::Ref<Engine::SceneObject> _awardLayout;   // coins and gems: icon and amount
    Engine::Ref<Engine::Image> _awardLayoutIcon;
    Engine::Ref<Engine::Text> _awardValueText;
    Engine::Ref<Engine::SceneObject> _awardImage;    // vinyls and wheels: a picture
    Engine::Ref<Engine::Image> _1x1Icon;
    Engine::Ref<Engine::Image> _16x4Icon;            // the wide picture; no award uses it
    int _taskId = -1;
    Engine::Ref<TaskUI> _parentUI;

    void Setup(const TaskData& data, TaskUI& parent);
    void UpdateProgress(const TaskData& data);
    void SetupAwardDisplay(const AwardItem& awardItem);
    int GetTaskId() const { return _taskId; }

private:
    ListenerBinding rewardClick_;
};
