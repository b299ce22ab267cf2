/*
 * Assembles the overlay's object tree in code and wires the views' fields to the children it
 * creates. Ensure finds or creates the root and hands it to Fill when it has no windows. Fill
 * provides the canvas and the window stack, then builds the header and four windows: Window
 * registers each with the stack, and a Build function or SettingsShellBuilder fills its content.
 * Windows, side panels and row or tile templates are created inactive. The popup system may appear
 * later than the overlay, so UsePopups can hand its item popups to the task lists afterwards.
 */
#include "ui/shell/OverlayShellBuilder.h"

#include <string>

#include "engine/content/ContentSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CustomSettingButton.h"
#include "core/GlobalTimeSystem.h"
#include "ui/HeaderView.h"
#include "ui/MainSettingSystem.h"
#include "online/ProfileRaitingView.h"
#include "online/ProfileView.h"
#include "ui/ProfileFansView.h"
#include "ui/ProfileStatisticsView.h"
#include "ui/TextureImage.h"
#include "ui/ReputationWindowView.h"
#include "ui/SelectableGroup.h"
#include "ui/SettingManager.h"
#include "ui/SettingWindowView.h"
#include "ui/ShopWindowView.h"
#include "meta/shop/ShopItemView.h"
#include "ui/SidePanelManager.h"
#include "ui/StatUI.h"
#include "ui/StatisticsWindowView.h"
#include "ui/stats/StatElementUI.h"
#include "ui/TasksWindowView.h"
#include "ui/TimerView.h"
#include "ui/PopupSystem.h"
#include "ui/PopUpItemDialogBuilder.h"
#include "core/ITimeService.h"
#include "ui/ShopButtonView.h"
#include "meta/tasks/ui/TaskElementUI.h"
#include "meta/tasks/ui/TaskUI.h"
#include "ui/shell/SettingsShellBuilder.h"
#include "ui/BuilderParts.h"

using BuilderParts::Child;
using BuilderParts::ChildWith;

namespace {

// Must stay below kPopupSortingOrder, 50 in PopupShellBuilder.cpp, or these windows could cover a
// popup opened from them.
constexpr int kOverlaySortingOrder = 20; // over the garage menus, under the popups

// Creates the window inactive, gives it its back button and then registers it, so the stack
// receives it with that field set. The returned reference lets Fill pass the window straight to
// its content builder, which therefore runs after registration.
template <typename T>
T& Window(MainSettingSystem& stack, const std::string& name) {
    T& window = ChildWith<T>(stack.GetSceneObject(), name, false);
    window._backButton = &ChildWith<Engine::Button>(window.GetSceneObject(), "Back");
    stack.AddWindow(window);
    return window;
}

// The buttons and eye images belong to the header, while the background is a child of the root
// beside it, so switching the header object off would not take the background with it.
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

// Puts the button on the tab object itself and stores it twice: in the tab and, through the
// reference parameter, in the window's own field. The callers here pass the tab's position in the
// group's list as value, so a reordered list needs its numbers changed too.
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
    auto& reputation = ChildWith<ReputationWindowView>(panels.GetSceneObject(), "ReputationPanel", false);
    ReputationWindowView::BuildWidgets(reputation);
    // Without a content system or a registered asset the field keeps its default and the window is
    // still built. The registry is asked before LoadResource, so a missing asset causes no load
    // attempt.
    if (Engine::ContentSystem* content = Engine::ContentSystem::Current();
        content && content->Registry().FindDataAsset("PlayerReputationData"))
        reputation._playerReputationData = content->LoadResource<PlayerReputationData>("PlayerReputationData");
    // The reward popup's items.
    Engine::SceneObject& basketObject = Child(reputation.GetSceneObject(), "RewardBasket");
    basketObject.AddComponent<Engine::Button>();
    reputation._shopButtonView = &basketObject.AddComponent<ShopButtonView>();
    panels.AddWindow(reputation);
    auto& statisticsPanel = ChildWith<ProfileStatisticsView>(panels.GetSceneObject(), "StatisticsPanel", false);
    panels.AddWindow(statisticsPanel);
    // The list of the player's statistics, one row per loaded statistic from the row template of the
    // statistics service's task settings.
    auto& list = ChildWith<Tallyon::StatUI>(statisticsPanel.GetSceneObject(), "StatList");
    list.parentListObject = &Child(list.GetSceneObject(), "Rows");

    // The fans tab: the reputation's progress bar.
    auto& fans = ChildWith<ProfileFansView>(panels.GetSceneObject(), "FansPanel", false);
    fans._progressImage = &ChildWith<Engine::Image>(fans.GetSceneObject(), "Progress");
    // Filled makes the image draw the part given by its fill amount, which lets it act as a
    // progress bar.
    fans._progressImage->SetType(Engine::Image::Type::Filled);
    panels.AddWindow(fans);
    // The rating board, opened by the window's rating button; its cancel button opens the fans tab.
    auto& rating = ChildWith<ProfileRaitingView>(panels.GetSceneObject(), "RatingPanel", false);
    rating._content = &Child(rating.GetSceneObject(), "Rows").GetTransform();
    rating._cancelButton = &BuilderParts::LabelledButton(rating.GetSceneObject(), "Cancel");
    panels.AddWindow(rating);
    // The listener keeps a Ref and tests it at each click instead of capturing the local
    // reference, so a click with an empty Ref does nothing. The board is asked for by type, which
    // relies on the AddWindow call above.
    BuilderParts::LabelledButton(go, "Rating").OnClick().AddListener([panelsRef = Engine::Ref<SidePanelManager>(&panels)] {
        if (panelsRef) panelsRef->OpenWindow<ProfileRaitingView>();
    });

    // The player's profile panel: avatar, name, level (which it stores in the session) and the
    // account button.
    auto& profile = ChildWith<ProfileView>(go, "Profile");
    profile._userAvatar = &ChildWith<TextureImage>(profile.GetSceneObject(), "Avatar");
    profile._userName = &ChildWith<Engine::Text>(profile.GetSceneObject(), "Name");
    profile._userLevel = &ChildWith<Engine::Text>(profile.GetSceneObject(), "Level");
    profile._profileButton = &BuilderParts::LabelledButton(profile.GetSceneObject(), "Account");
    // Shares the data loaded for the reputation panel, so this line has to follow that load; when
    // nothing was loaded, both views hold the same unset value.
    profile._playerReputationData = reputation._playerReputationData;
}

// One task row: texts, the progress circle, the three state panels (the claim button on the reward
// panel) and the two award layouts.
Engine::SceneObject& BuildTaskRow(Engine::SceneObject& list) {
    Engine::SceneObject& row = Child(list, "TaskRowTemplate", false);
    auto& element = row.AddComponent<TaskElementUI>();
    element._icon = &ChildWith<Engine::Image>(row, "Icon");
    element._titleText = &ChildWith<Engine::Text>(row, "Title");
    element._descText = &ChildWith<Engine::Text>(row, "Description");
    // Of the three state panels progress alone starts active, so an untouched copy of the row
    // shows a task in progress until code switches the panels.
    Engine::SceneObject& progress = Child(row, "ProgressPanel");
    element._progressPanel = &progress;
    element._progressText = &ChildWith<Engine::Text>(progress, "Percent");
    element._circleImage = &ChildWith<Engine::Image>(progress, "Circle");
    element._circleImage->SetType(Engine::Image::Type::Filled);
    Engine::SceneObject& reward = Child(row, "RewardPanel", false);
    element._rewardPanel = &reward;
    element._rewardButton = &ChildWith<Engine::Button>(reward, "Claim");
    element._completedPanel = &Child(row, "CompletedPanel", false);
    Engine::SceneObject& value = Child(row, "AwardValue");
    element._awardLayout = &value;
    element._awardLayoutIcon = &ChildWith<Engine::Image>(value, "Icon");
    element._awardValueText = &ChildWith<Engine::Text>(value, "Amount");
    // The amount layout starts shown and this picture layout hidden. Inside the picture the square
    // icon is on and the wide one off, so switching the layout on shows one icon, not two.
    Engine::SceneObject& picture = Child(row, "AwardPicture", false);
    element._awardImage = &picture;
    element._1x1Icon = &ChildWith<Engine::Image>(picture, "Square");
    element._16x4Icon = &ChildWith<Engine::Image>(picture, "Wide", false);
    return row;
}

// Panel picks the view class, so the daily and weekly panels differ by type in the side-panel
// manager; the rest of the body is the same for both. Each call builds a separate list with its
// own row template and timer, while basket is shared by the caller's lists.
template <typename Panel>
TaskUI& TaskPanel(SidePanelManager& panels, const std::string& name, TaskType type, ShopButtonView& basket) {
    auto& panel = ChildWith<Panel>(panels.GetSceneObject(), name, false);
    panels.AddWindow(panel);
    auto& list = ChildWith<TaskUI>(panel.GetSceneObject(), "TaskList");
    list._taskType = type;
    list._parentListObject = &Child(list.GetSceneObject(), "Rows");
    list._taskElementTemplate = &BuildTaskRow(list.GetSceneObject());
    auto& timer = ChildWith<TimerView>(list.GetSceneObject(), "MidnightTimer", false);
    timer._timerText = &ChildWith<Engine::Text>(timer.GetSceneObject(), "Label");
    list._timerView = &timer;
    list._shopButtonView = &basket;
    // The popup system's item popups come with UsePopups: inside a scene build it may not be known yet.
    if (PopupSystem* popups = PopupSystem::Instance()) list._popUpItemDialogBuilder = popups->_popUpItemDialogBuilder;
    return list;
}

// One tile template of the shop grid: every part a tile may show, the badge and countdown hidden.
ShopItemView& ShopTile(Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject& go = Child(parent, name, false);
    auto& tile = go.AddComponent<ShopItemView>();
    tile._mainButton = &go.AddComponent<Engine::Button>();
    tile._titleText = &ChildWith<Engine::Text>(go, "Title");
    tile._priceText = &ChildWith<Engine::Text>(go, "Price");
    tile._iconImage = &ChildWith<Engine::Image>(go, "Icon");
    tile._1x1Image = &ChildWith<Engine::Image>(go, "Square", false);
    tile._adsCoinImage = &ChildWith<Engine::Image>(go, "AdCoin", false);
    tile._adsGemImage = &ChildWith<Engine::Image>(go, "AdGem", false);
    Engine::SceneObject& badge = Child(go, "Discount", false);
    tile._discountObject = &badge;
    tile._discountText = &ChildWith<Engine::Text>(badge, "Label");
    // Both amounts sit in one container, so the new and the struck amount are shown or hidden with
    // a single switch.
    Engine::SceneObject& discounted = Child(go, "DiscountedAmount", false);
    tile._amountWithDiscountContainer = &discounted;
    tile._amountWithDiscountText = &ChildWith<Engine::Text>(discounted, "Amount");
    tile._amountWithoutDiscountText = &ChildWith<Engine::Text>(discounted, "StruckAmount");
    Engine::SceneObject& timer = Child(go, "Countdown", false);
    tile._timerObject = &timer;
    tile._timerText = &ChildWith<Engine::Text>(timer, "Label");
    return tile;
}

void BuildShop(ShopWindowView& window) {
    Engine::SceneObject& go = window.GetSceneObject();
    window._titleText = &ChildWith<Engine::Text>(go, "Title");
    auto& group = ChildWith<SelectableGroup>(go, "Tabs");
    // The group's list order is the category number.
    group._customSettingButtons.emplace_back(&Tab(group.GetSceneObject(), "Coins", 0, window._coinsTabButton));
    // Position and value stay equal: Coins 0, Gems 1, Exclusive 2, RewardedAd 3. A tab inserted in
    // the middle would renumber the categories after it.
    group._customSettingButtons.emplace_back(&Tab(group.GetSceneObject(), "Gems", 1, window._gemsTabButton));
    group._customSettingButtons.emplace_back(&Tab(group.GetSceneObject(), "Exclusive", 2, window._exclusiveTabButton));
    group._customSettingButtons.emplace_back(&Tab(group.GetSceneObject(), "RewardedAd", 3, window._rewardTabButton));
    window._shopsSelectableGroup = &group;
    auto& timer = ChildWith<TimerView>(go, "MidnightTimer", false);
    timer._timerText = &ChildWith<Engine::Text>(timer.GetSceneObject(), "Label");
    window._timerView = &timer;
    Engine::SceneObject& basketObject = Child(go, "RewardBasket");
    basketObject.AddComponent<Engine::Button>();
    window._shopButtonView = &basketObject.AddComponent<ShopButtonView>();
    window._itemsContainerRoot = &Child(go, "Grid");
    window._itemsContainerTemplate = &Child(go, "RowTemplate", false);
    // The holder and the tiles in it are all inactive, so none is drawn as part of the window.
    // There is one template per category, built from the same parts.
    Engine::SceneObject& templates = Child(go, "TileTemplates", false);
    window._coinItemTemplate = &ShopTile(templates, "CoinTile");
    window._gemItemTemplate = &ShopTile(templates, "GemTile");
    window._exclusiveItemTemplate = &ShopTile(templates, "ExclusiveTile");
    window._rewardItemTemplate = &ShopTile(templates, "RewardTile");
}

// One basket serves both lists, so it is made before the panels that receive it. Tabs and panels
// follow the same order, Daily then Weekly.
void BuildTasks(TasksWindowView& window) {
    Engine::SceneObject& go = window.GetSceneObject();
    window._titleText = &ChildWith<Engine::Text>(go, "Title");
    window._daily = "Daily tasks";
    window._weekly = "Weekly tasks";
    auto& group = ChildWith<SelectableGroup>(go, "Tabs");
    group._customSettingButtons.emplace_back(&Tab(group.GetSceneObject(), "Daily", 0, window._dailyTaskButton));
    group._customSettingButtons.emplace_back(&Tab(group.GetSceneObject(), "Weekly", 1, window._weeklyTaskButton));
    window._selectableGroup = &group;
    // The reward popup's items; nothing is sold here.
    Engine::SceneObject& basketObject = Child(go, "RewardBasket");
    basketObject.AddComponent<Engine::Button>();
    auto& basket = basketObject.AddComponent<ShopButtonView>();
    auto& panels = ChildWith<SidePanelManager>(go, "SidePanels");
    window._sidePanelManager = &panels;
    TaskPanel<ProfileDailyTaskView>(panels, "DailyPanel", TaskType::Daily, basket);
    TaskPanel<ProfileWeeklyTaskView>(panels, "WeeklyPanel", TaskType::Weekly, basket);
}

} // namespace

// Reuses a canvas or stack already on root, which lets a bare template object be filled in place.
// The window builders run unconditionally, so pass a root that has no windows yet; Ensure tests
// this through HomeWindow.
MainSettingSystem& OverlayShellBuilder::Fill(Engine::SceneObject& root) {
    // The sorting order is set on a canvas added here; one already on the root keeps its own.
    if (root.GetComponent<Engine::Canvas>() == nullptr)
        root.AddComponent<Engine::Canvas>().SetSortingOrder(kOverlaySortingOrder);
    MainSettingSystem* stack = root.GetComponent<MainSettingSystem>();
    if (stack == nullptr) stack = &root.AddComponent<MainSettingSystem>();

    BuildHeader(root);
    BuildShop(Window<ShopWindowView>(*stack, "ShopWindow"));
    BuildTasks(Window<TasksWindowView>(*stack, "TasksWindow"));
    BuildStatistics(Window<StatisticsWindowView>(*stack, "StatisticsWindow"));
    SettingsShellBuilder::Fill(Window<SettingWindowView>(*stack, "SettingWindow"));
    return *stack;
}

// Serves an overlay built before the popup system existed, when TaskPanel had no instance to read.
// Call it after PopupShellBuilder::Build has set _popUpItemDialogBuilder. An overlay without a
// tasks window is left as it is, and a repeated call simply assigns the field again.
void OverlayShellBuilder::UsePopups(MainSettingSystem& overlay, PopupSystem& popups) {
    // The true argument includes inactive objects. The window and its panels start inactive, so
    // without it the search could miss the lists.
    if (auto* window = overlay.GetWindow<TasksWindowView>())
        for (TaskUI* list : window->GetSceneObject().GetComponentsInChildren<TaskUI>(true))
            list->_popUpItemDialogBuilder = popups._popUpItemDialogBuilder;
}

// Has three outcomes: a filled overlay is returned unchanged, an empty one is filled on its own
// object, and with no instance a new root is made. The scene argument matters in the last case
// alone.
MainSettingSystem& OverlayShellBuilder::Ensure(Engine::Scene& scene) {
    if (MainSettingSystem* existing = MainSettingSystem::Instance()) {
        if (existing->HomeWindow() == nullptr) Fill(existing->GetSceneObject());
        return *existing;
    }
    Engine::SceneObject& root = scene.GetWorld().CreateSceneObject(RootName, &scene);
    Engine::Object::KeepAcrossScenes(&root); // the race panel's settings button opens it too
    return Fill(root);
}
