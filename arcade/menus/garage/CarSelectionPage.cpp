/*
 * Carries out the steps that menu buttons and pages ask for around the car selection, reached by
 * name through the method registry. Most steps read the game mode and the number of players from
 * the main menu's selection, then open a page, select a button or start the race load. The game
 * modes are 0 for arcade, 1 for time trial and 2 for championship. Many steps raise a shared busy
 * flag on InfoPlayerKQ while they work and lower it at the end, so an early return added between
 * the two calls would leave it raised.
 */
#include "arcade/menus/garage/CarSelectionPage.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/garage/CarSelection.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/race/flow/LoadScene.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Arcade {

namespace {
void Busy(bool value) {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = value;
}
int Mode() { return InfoRememberMainMenuSelection::Selection().currentGameMode; }
int Players() { return InfoRememberMainMenuSelection::Selection().HowManyPlayer; }
// Pages open only while the player state check passes and no loading screen is displayed. Without
// an InfoPlayerKQ the state check counts as passed.
bool GateOpen() {
    return (!InfoPlayerKQ::instance || InfoPlayerKQ::instance->returnCheckState(0)) && !CanvasLoadingManager::Displayed();
}
// An index outside the list gives null instead of an out-of-range read, so a page whose button
// list is short can still call this.
Engine::SceneObject* At(const std::vector<Engine::Ref<Engine::SceneObject>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].Get() : nullptr;
}
void SelectButtonOfMode(const std::vector<Engine::Ref<Engine::SceneObject>>& buttons) {
    Busy(true);
    const DataRef* data = DataRef::instance.Get();
    const int mode = Mode();
    // The list is indexed by game mode, hence the range check of 0 to 2. A missing DataRef counts
    // as permission to move the selection.
    if ((!data || data->mainMenuBuildInSceneID.returnPageOutSetSelectedButtonAllowed()) && mode >= 0 && mode <= 2)
        if (Engine::EventSystem* events = Engine::EventSystem::Current()) events->SetSelectedSceneObject(At(buttons, mode));
    Busy(false);
}
} // namespace

// The four component types of this page each call this from OnCreate, so the names are registered
// whichever of them is created first. Repeated calls register the same pairs again.
void CarSelectionPageAssistant::RegisterOperations() {
    using R = Engine::MethodRegistry;
    using A = CarSelectionPageAssistant;
    R::Register("OpenPageDependingGameMode", &A::OpenPageDependingGameMode);
    R::Register("Init", &A::Init);
    R::Register("ChooseButtonDependingGameMode", &A::ChooseButtonDependingGameMode);
    R::Register("StartChampionshipMode", &A::StartChampionshipMode);
    R::Register("StartArcadeOrTimeTrialMode", &A::StartArcadeOrTimeTrialMode);
    R::Register("BackChooseMenuDependingGameMode", &A::BackChooseMenuDependingGameMode);
    R::Register("GenerateVehicleList", &A::GenerateVehicleList);
    R::Register("IsTheTrackAllowMultipleCategory", &A::IsTheTrackAllowMultipleCategory);
    R::Register("StateGrpCamP1", &CarPageAssistantOut::StateGrpCamP1);
    R::Register("StateGrpCamP2", &CarPageAssistantOut::StateGrpCamP2);
    R::Register("EnterCarSelection", &CarPageAssistantOut::EnterCarSelection);
    R::Register("ChooseButtonDependingGameMode", &CarPageAssistantOut::ChooseButtonDependingGameMode);
    R::Register("ChooseMenuToDisplayDependingTheNimberOfCategory",
                &GoToCategoryOrGoToCarSelection::ChooseMenuToDisplayDependingTheNimberOfCategory);
    R::Register("BlinkTextYouDontHaveCarForThisRace", &YouDontHaveCarBlinkingText::BlinkTextYouDontHaveCarForThisRace);
}

void CarSelectionPageAssistant::OnCreate() { RegisterOperations(); }

// The page comes from the list entry of the current mode: with entries {5, 6, 9}, mode 2 opens
// page 9. A closed gate, an unknown mode or a list without that entry opens nothing.
void CarSelectionPageAssistant::OpenPageDependingGameMode() {
    const int mode = Mode();
    if (!GateOpen() || mode < 0 || mode > 2 || mode >= static_cast<int>(pageIDToDisplayDependingGameMode.size())) return;
    CanvasMainMenuManager::OpenPage(pageIDToDisplayDependingGameMode[static_cast<std::size_t>(mode)]);
}

// Lays the page out for one or two players. With one player, just the first parameter object stays
// active and the vehicle group is centred at 0.5; with two, all of them show and the group's
// vertical pivot becomes pivotV.
bool CarSelectionPageAssistant::Init() {
    const bool two = Players() == 2;
    for (std::size_t i = 0; i < objPlayerParamsList.size(); ++i)
        if (Engine::SceneObject* o = objPlayerParamsList[i].Get()) o->SetActive(two || i == 0);
    if (Engine::RectTransform* grp = grpPlayerVehicle.Get()) grp->SetPivot({0.5f, two ? pivotV : 0.5f});
    // The state lists are indexed by players minus one: entry 0 for one player, entry 1 for two.
    // An object whose list lacks that entry keeps its current state.
    const std::size_t entry = two ? 1 : 0;
    for (const ObjState& s : listObjState)
        if (Engine::SceneObject* o = s.Obj.Get(); o && entry < s.listStateDependingPlayerNumber.size())
            o->SetActive(s.listStateDependingPlayerNumber[entry]);
    return true;
}

void CarSelectionPageAssistant::ChooseButtonDependingGameMode() { SelectButtonOfMode(btnList); }

// Does nothing outside championship mode. StartArcadeOrTimeTrialMode covers modes 0 and 1, so for
// a given mode at most one of the two acts.
void CarSelectionPageAssistant::StartChampionshipMode(int PageNumber) {
    Busy(true);
    if (Mode() == 2) CanvasMainMenuManager::OpenPage(PageNumber);
    Busy(false);
}

void CarSelectionPageAssistant::StartArcadeOrTimeTrialMode() {
    Busy(true);
    const int mode = Mode();
    if ((mode == 0 || mode == 1) && GameModeGlobal::instance) {
        // The page number is stored before the load is requested, while this scene's objects are
        // certain to exist.
        GameModeGlobal::instance->lastSelectedMenuPage = 17;
        if (LoadScene* loader = LoadScene::instance.Get())
            loader->LoadSceneWithSceneNameAndSpecificCustomMethodList(GameModeGlobal::instance->currentSelectedTrack, 0, -1);
    }
    Busy(false);
}

void CarSelectionPageAssistant::BackChooseMenuDependingGameMode() {
    Busy(true);
    const int mode = Mode();
    // The PageOut component sits on the parent of the current page's content object. If any link
    // of that chain is missing, the page stays as it is and the flag is still lowered.
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    Engine::SceneObject* content = pages ? pages->Page(pages->currentSelectedPage) : nullptr;
    Engine::Transform* root = content ? content->GetTransform().Parent() : nullptr;
    PageOut* out = root ? root->GetSceneObject().GetComponent<PageOut>() : nullptr;
    if (out && (mode == 0 || mode == 1)) out->DisableCurrentPageAndSelectManualyANewPage(20, false, 0.0f, At(btnList, 3));
    else if (out && mode == 2) out->DisableCurrentPageAndSelectManualyANewPage(16, false, 0.0f, At(btnList, 4));
    Busy(false);
}

bool CarSelectionPageAssistant::IsTheTrackAllowMultipleCategory() {
    const DataRef* data = DataRef::instance.Get();
    if (!data) return false;
    const int mode = Mode();
    // The position is a place in the mode's track list, not a track id; TrackIdAt translates it
    // using the mode's ordering option and custom list. Without a mode object the first position
    // is used.
    int position = 0;
    if (mode == 0 && GameModeArcade::instance) position = GameModeArcade::instance->currentSelection;
    if (mode == 1 && GameModeTimeTrial::instance) position = GameModeTimeTrial::instance->currentSelection;
    const int id = mode == 1 ? TrackIdAt(position, data->timeTrialModeData.bDisplayTrackUsingTrackListOrder, data->timeTrialModeData.customTrackList)
                             : TrackIdAt(position, data->arcadeModeData.bDisplayTrackUsingTrackListOrder, data->arcadeModeData.customTrackList);
    const auto& tracks = data->tracksData.listTrackParams;
    return id >= 0 && id < static_cast<int>(tracks.size()) && tracks[static_cast<std::size_t>(id)].catogoryAllowedList.size() > 1;
}

void CarPageAssistantOut::OnCreate() { CarSelectionPageAssistant::RegisterOperations(); }

// The argument has no effect. Direction 0 asks player 1's assistant to display without stepping
// left or right.
void CarPageAssistantOut::StateGrpCamP1(int) {
    Busy(true);
    if (CarSelectionManager* m = CarSelectionManager::instance.Get())
        if (m->carSelectionAssistantP1) m->carSelectionAssistantP1->DisplayNewVehicle(0);
    Busy(false);
}

void CarPageAssistantOut::StateGrpCamP2(int) {
    Busy(true);
    if (CarSelectionManager* m = CarSelectionManager::instance.Get()) m->StateGrpCamP2(0, true);
    Busy(false);
}

// Returns with the busy flag still raised, unlike the neighbouring methods, because entering the
// selection continues in a routine of the manager.
void CarPageAssistantOut::EnterCarSelection() {
    Busy(true);
    if (CarSelectionManager* m = CarSelectionManager::instance.Get()) m->EnterCarSelection();
}

void CarPageAssistantOut::ChooseButtonDependingGameMode() { SelectButtonOfMode(btnList); }

void GoToCategoryOrGoToCarSelection::OnCreate() { CarSelectionPageAssistant::RegisterOperations(); }

void GoToCategoryOrGoToCarSelection::ChooseMenuToDisplayDependingTheNimberOfCategory() {
    if (ButtonCustom* button = GetSceneObject().GetComponent<ButtonCustom>()) button->DisplayNewPage(20);
}

void YouDontHaveCarBlinkingText::OnCreate() { CarSelectionPageAssistant::RegisterOperations(); }

void YouDontHaveCarBlinkingText::BlinkTextYouDontHaveCarForThisRace(Engine::SceneObject* obj) {
    // Stops a blink still running, so that two routines never toggle the text against each other.
    StopAllRoutines();
    StartRoutine(Blink(Engine::Ref<Engine::SceneObject>(obj)));
}

Engine::Routine YouDontHaveCarBlinkingText::Blink(Engine::Ref<Engine::SceneObject> obj) {
    // Three blinks of half a second on and half a second off take three seconds and end with the
    // object hidden. The reference is tested again after each wait because the object can be
    // destroyed meanwhile.
    for (int i = 0; i < 3; ++i) {
        if (obj) obj->SetActive(true);
        co_await Engine::Wait::Seconds(0.5f);
        if (obj) obj->SetActive(false);
        co_await Engine::Wait::Seconds(0.5f);
    }
}

} // namespace Arcade
