#include "ui/shell/OverlayShellBuilder.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CustomSettingButton.h"
#include "core/GlobalTimeSystem.h"
#include "ui/HeaderView.h"
#include "ui/MainSettingSystem.h"
#include "ui/ProfileStatisticsView.h"
#include "ui/ReputationWindowView.h"
#include "ui/SelectableGroup.h"
#include "ui/SettingManager.h"
#include "ui/SettingWindowView.h"
#include "ui/ShopWindowView.h"
#include "ui/SidePanelManager.h"
#include "ui/StatUI.h"
#include "ui/StatisticsWindowView.h"
#include "ui/stats/StatElementUI.h"
#include "ui/TasksWindowView.h"
#include "ui/shell/SettingsShellBuilder.h"
#include "ui/shell/ShellParts.h"

using ShellParts::Child;
using ShellParts::ChildWith;

namespace {

constexpr int kOverlaySortingOrder = 20; // over the garage menus, under the popups

template <typename T>
T& Window(MainSettingSystem& stack, const std::string& name) {
    T& window = ChildWith<T>(stack.GetSceneObject(), name, false);
    window._backButton = &ChildWith<Engine::Button>(window.GetSceneObject(), "Back");
    stack.AddWindow(window);
    return window;
}

void BuildHeader(Engine::SceneObject& root) {
    auto& header = ChildWith<HeaderView>(root, "Header");
    Engine::SceneObject& go = header.GetSceneObject();
    header._backButton = &ChildWith<Engine::Button>(go, "Back");
    header._hideBackgroundButton = &ChildWith<Engine::Button>(go, "HideBackground");
    header._background = &ChildWith<Engine::Image>(root, "Background");
    header._onEyeImage = &ChildWith<Engine::Image>(header._hideBackgroundButton->GetSceneObject(), "EyeOn");
    // One eye shows at a time; the button flips both.
    header._offEyeImage = &ChildWith<Engine::Image>(header._hideBackgroundButton->GetSceneObject(), "EyeOff", false);
}

CustomSettingButton& Tab(Engine::SceneObject& parent, const std::string& name, int value, Engine::Ref<Engine::Button>& button) {
    auto& tab = ChildWith<CustomSettingButton>(parent, name);
    Engine::SceneObject& go = tab.GetSceneObject();
    button = &go.AddComponent<Engine::Button>();
    tab._button = button;
    tab._text = &ChildWith<Engine::Text>(go, "Label");
    tab._onStateImage = &ChildWith<Engine::Image>(go, "On");
    tab._offStateImage = &ChildWith<Engine::Image>(go, "Off");
    tab._value = value;
    return tab;
}

void BuildStatistics(StatisticsWindowView& window) {
    Engine::SceneObject& go = window.GetSceneObject();
    window._titleText = &ChildWith<Engine::Text>(go, "Title");
    window._reputation = "Reputation";
    window._statistics = "Statistics";
    auto& group = ChildWith<SelectableGroup>(go, "Tabs");
    // The group's list order is the order ActiveCurrentButton counts: reputation first.
    group._customSettingButtons.emplace_back(&Tab(group.GetSceneObject(), "Reputation", 0, window._reputationButton));
    group._customSettingButtons.emplace_back(&Tab(group.GetSceneObject(), "Statistics", 1, window._statisticsButton));
    window._statisticsGroup = &group;

    auto& panels = ChildWith<SidePanelManager>(go, "SidePanels");
    panels.AddWindow(ChildWith<ReputationWindowView>(panels.GetSceneObject(), "ReputationPanel", false));
    auto& statisticsPanel = ChildWith<ProfileStatisticsView>(panels.GetSceneObject(), "StatisticsPanel", false);
    panels.AddWindow(statisticsPanel);
    // The list of the player's statistics, one row per loaded statistic from an inactive template.
    auto& list = ChildWith<Tallyon::StatUI>(statisticsPanel.GetSceneObject(), "StatList");
    list.parentListObject = &Child(list.GetSceneObject(), "Rows");
    Engine::SceneObject& row = Child(list.GetSceneObject(), "StatRowTemplate", false);
    auto& element = row.AddComponent<Tallyon::StatElementUI>();
    element.statTitle = &ChildWith<Engine::Text>(row, "Title");
    element.statDescription = &ChildWith<Engine::Text>(row, "Description");
    element.valueText = &ChildWith<Engine::Text>(row, "Value");
    list.statElementUI = &row;
}

} // namespace

MainSettingSystem& OverlayShellBuilder::Fill(Engine::SceneObject& root) {
    if (root.GetComponent<Engine::Canvas>() == nullptr)
        root.AddComponent<Engine::Canvas>().SetSortingOrder(kOverlaySortingOrder);
    MainSettingSystem* stack = root.GetComponent<MainSettingSystem>();
    if (stack == nullptr) stack = &root.AddComponent<MainSettingSystem>();

    BuildHeader(root);
    Window<ShopWindowView>(*stack, "ShopWindow");
    Window<TasksWindowView>(*stack, "TasksWindow");
    BuildStatistics(Window<StatisticsWindowView>(*stack, "StatisticsWindow"));
    SettingsShellBuilder::Fill(Window<SettingWindowView>(*stack, "SettingWindow"));
    return *stack;
}

MainSettingSystem& OverlayShellBuilder::Ensure(Engine::Scene& scene) {
    if (MainSettingSystem* existing = MainSettingSystem::Instance()) {
        if (existing->HomeWindow() == nullptr) Fill(existing->GetSceneObject());
        return *existing;
    }
    Engine::SceneObject& root = scene.GetWorld().CreateSceneObject(RootName, &scene);
    Engine::Object::KeepAcrossScenes(&root); // the race panel's settings button opens it too
    return Fill(root);
}
