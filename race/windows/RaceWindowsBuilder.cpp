/*
 * Builds the race scene's windows as a tree of scene objects under one stack object, and hands
 * back pointers to the parts in a RaceWindows. The root is switched off before its parts are added
 * and switched on as the last step, so the stack is complete when it is activated. Each block
 * makes one window, adds its view and fills the view's fields by hand. All views are then
 * registered with the stack in a fixed order, and the stack is published through the services.
 * Names of child objects are labels only; the wiring goes through the pointers set here.
 */
#include "race/windows/RaceWindowsBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "race/hud/RaceHudBuilder.h"
#include "race/hud/RaceResultsPanel.h"
#include "race/hud/StartingGridPanel.h"
#include "race/windows/AwardItemPrefab.h"
#include "race/windows/CheckpointResultWindowView.h"
#include "race/windows/FirstPostRaceWindowView.h"
#include "race/windows/LoseRaceWindowView.h"
#include "race/windows/PreRaceWindowView.h"
#include "race/windows/RaceFlowServices.h"
#include "race/windows/RacePanelWindowView.h"
#include "race/windows/RaceResultWindowView.h"
#include "race/windows/SecondPostRaceWindowView.h"
#include "race/windows/StarItemPrefab.h"
#include "race/windows/ThirdPostRaceWindowView.h"
#include "ui/GameWindowsManager.h"

namespace {

// Creates an object and hangs it under `parent`. The helpers below and the builders go through it,
// so a part is in the tree before a component is added to it.
Engine::SceneObject& Child(Engine::SceneObject& parent, const std::string& name) {
    auto& go = Engine::SceneObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    return go;
}

// The button sits on a child object of its own; the pages that are themselves a button add the
// component directly to the window object instead.
Engine::Button* MakeButton(Engine::SceneObject& parent, const std::string& name) {
    return &Child(parent, name).AddComponent<Engine::Button>();
}

Engine::Text* MakeText(Engine::SceneObject& parent, const std::string& name) {
    return &Child(parent, name).AddComponent<Engine::Text>();
}

// A window object, inactive until the stack opens it.
Engine::SceneObject& Window(Engine::SceneObject& stack, const std::string& name) {
    // Switched off right after creation, before the caller adds a view, so the window's view and
    // widgets are added to an object that is already inactive.
    auto& go = Child(stack, name);
    go.SetActive(false);
    return go;
}

} // namespace

// Makes the hidden tile that RewardPageWindowView::GiveAward copies once per star. The second and
// third post-race pages each get a template of their own, as a child of the page. Icons and the
// star text are set here once.
AwardItemPrefab& RaceWindowsBuilder::BuildAwardTemplate(Engine::SceneObject& page) {
    auto& go = Child(page, "AwardItem");
    // The template itself must stay hidden. GiveAward switches on each copy it makes, not the
    // template.
    go.SetActive(false);
    go.AddComponent<Engine::RectTransform>();
    auto& item = go.AddComponent<AwardItemPrefab>();
    item._awardIcon = &Child(go, "Icon").AddComponent<Engine::Image>();
    item._costLabel = MakeText(go, "Cost");
    item._starLabel = MakeText(go, "Star");
    item._coinIcon = Engine::Sprite::Create("Coin");
    item._gemIcon = Engine::Sprite::Create("Gem");
    item._reputationIcon = Engine::Sprite::Create("Reputation");
    // The leading space matters: GiveAward puts the tile's number directly in front, so the first
    // tile reads "1 star".
    item.StarText = " star";
    return item;
}

// The order of the steps counts: root off, windows wired, windows registered, stack published,
// root on. A new window needs its own block, a field in RaceWindows and a place in the
// registration list near the end.
RaceWindows RaceWindowsBuilder::Build(RaceFlowServices* services, Engine::Transform* parent) {
    RaceWindows w;
    auto& root = Engine::SceneObject::Create("RaceWindows");
    // Without a parent the root stays where Create put it.
    if (parent != nullptr) root.GetTransform().SetParent(parent, false);
    // Off until the last step; otherwise the stack could start before it has a window to open.
    root.SetActive(false);
    w.Stack = &root.AddComponent<GameWindowsManager>();

    {
        auto& go = Window(root, "PreRaceWindow");
        w.PreRace = &go.AddComponent<PreRaceWindowView>();
        w.PreRace->_exitButton = MakeButton(go, "Exit");
        w.PreRace->_startRaceButton = MakeButton(go, "StartRace");
        w.PreRace->_spawnCarButton = MakeButton(go, "SpawnCar");
        w.PreRace->_services = services;
        // The race scene's services hand this list to the window through the hub.
        auto& gridObject = Child(go, "StartingGrid");
        // The list has its own switch, apart from the window's: opening the window does not reveal
        // it, and it shows once something activates it.
        gridObject.SetActive(false);
        gridObject.AddComponent<Engine::RectTransform>();
        w.StartingGrid = &gridObject.AddComponent<StartingGridPanel>();
        w.StartingGrid->disableUnusedEntries = true;
        // Comes after the panel has been added, since the entry list is wired on the existing
        // component. The race results list below is set up the same way.
        RaceHudBuilder::WireEntryList(*w.StartingGrid);
    }
    {
        auto& go = Window(root, "RacePanelWindow");
        w.RacePanel = &go.AddComponent<RacePanelWindowView>();
        w.RacePanel->_settingButton = MakeButton(go, "Settings");
        w.RacePanel->_homeButton = MakeButton(go, "Home");
        w.RacePanel->_restartButton = MakeButton(go, "Restart");
        w.RacePanel->_resetVehicleButton = MakeButton(go, "ResetVehicle");
        w.RacePanel->_services = services;
    }
    {
        auto& go = Window(root, "FirstPostRaceWindow");
        go.AddComponent<Engine::Button>();
        w.FirstPostRace = &go.AddComponent<FirstPostRaceWindowView>();
        w.FirstPostRace->_services = services;
    }
    {
        auto& go = Window(root, "LoseRaceWindow");
        go.AddComponent<Engine::Button>();
        w.LoseRace = &go.AddComponent<LoseRaceWindowView>();
        w.LoseRace->_services = services;
    }
    {
        auto& go = Window(root, "SecondPostRaceWindow");
        // The button goes on the window object itself, because SecondPostRaceWindowView::OnCreate
        // looks there for a button and takes it as its continue button. Without it that field
        // would stay empty here, as nothing else in this block sets it.
        go.AddComponent<Engine::Button>();
        w.SecondPostRace = &go.AddComponent<SecondPostRaceWindowView>();
        // Parent of the copied tiles. It is a sibling of the template, so the tiles never mix with
        // the hidden original.
        w.SecondPostRace->_content = &Child(go, "Content").GetTransform();
        w.SecondPostRace->_awardItemPrefab = &BuildAwardTemplate(go);
        w.SecondPostRace->_services = services;
    }
    {
        auto& go = Window(root, "ThirdPostRaceWindow");
        auto& page = go.AddComponent<ThirdPostRaceWindowView>();
        w.ThirdPostRace = &page;
        page._timeLabel = MakeText(go, "Time");
        page._gamePoints = MakeText(go, "GamePoints");
        page._continueButton = MakeButton(go, "Continue");
        page._restartButton = MakeButton(go, "Restart");
        page._content = &Child(go, "Content").GetTransform();
        // The detail panel has its own points label. Both labels are named "GamePoints", but one
        // hangs under the window and this one under the panel, so a search by name must start from
        // the right parent.
        auto& detail = Child(go, "Detail");
        page._detailPanel = &detail;
        page._gamePointsInPanel = MakeText(detail, "GamePoints");
        // Builds Star0, Star1 and Star2, one for each star a result can win. The index is also the
        // slot in _starItems, so the number in the name and the position in the array agree.
        for (int i = 0; i < 3; ++i) {
            auto& starObject = Child(go, "Star" + std::to_string(i));
            auto& star = starObject.AddComponent<StarItemPrefab>();
            star._totalPointsLabel = MakeText(starObject, "Points");
            star._starIcon = &Child(starObject, "Icon").AddComponent<Engine::Image>();
            // Both pictures are loaded up front, so StarItemPrefab::ActiveStar only has to choose
            // between them.
            star._activeStarImage = Engine::Sprite::Create("StarOn");
            star._nonActiveStarImage = Engine::Sprite::Create("StarOff");
            page._starItems[static_cast<std::size_t>(i)] = &star;
        }
        page._awardItemPrefab = &BuildAwardTemplate(go);
        page._services = services;
    }
    {
        auto& go = Window(root, "RaceResultWindow");
        w.RaceResult = &go.AddComponent<RaceResultWindowView>();
        w.RaceResult->_playerPositionLabel = MakeText(go, "Position");
        w.RaceResult->_playerRaceTimeLabel = MakeText(go, "Time");
        w.RaceResult->_continueButton = MakeButton(go, "Continue");
        w.RaceResult->_watchReplayButton = MakeButton(go, "WatchReplay");
        w.RaceResult->_restartButton = MakeButton(go, "Restart");
        w.RaceResult->_services = services;
        // Like the grid, the list reaches the window through the hub (the race scene's services).
        auto& listObject = Child(go, "RaceResults");
        listObject.SetActive(false);
        listObject.AddComponent<Engine::RectTransform>();
        w.RaceResults = &listObject.AddComponent<RaceResultsPanel>();
        w.RaceResults->disableUnusedEntries = true;
        RaceHudBuilder::WireEntryList(*w.RaceResults);
    }
    // The checkpoint page is only its view: no widgets are added and no services are set here.
    w.CheckpointResult = &Window(root, "CheckpointResultWindow").AddComponent<CheckpointResultWindowView>();

    // The list is typed on the base class so that views of different classes fit in one loop. Its
    // order is the order of registration: moving another view to the front would change the window
    // the stack opens first.
    for (BaseWindowView* view : std::initializer_list<BaseWindowView*>{
             w.PreRace, w.RacePanel, w.FirstPostRace, w.LoseRace, w.SecondPostRace, w.ThirdPostRace, w.RaceResult,
             w.CheckpointResult})
        w.Stack->AddWindow(*view);
    // Published before the root is switched on, so code that runs on activation and asks the
    // services for the stack can already find it.
    if (services != nullptr) services->windowStack = w.Stack;
    // Last step: by now every window is wired and registered. The windows keep their own inactive
    // flag, so this does not show them all at once.
    root.SetActive(true);
    return w;
}
