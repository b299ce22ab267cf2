/*
 * Takes the game from launch to a ready first scene. IntroInfo::Boot polls the load list entry by
 * entry, then runs the current scene's initialisation list, closes the loading screen and sets
 * bootDone. The load steps are bool operations found by name in the MethodRegistry and called once
 * per frame until they return true. Most of them wrap a coroutine and share loadInProgress, so the
 * steps of one assistant have to be polled one after another. Registration has to come before the
 * first poll, because an operation that is not found counts as done and its load would be skipped.
 */
#include "arcade/menus/core/Boot.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/menus/core/StepOperations.h"
#include "arcade/menus/core/VehicleSide.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<AllScenes> AllScenes::instance;
Engine::Ref<SceneInitList> SceneInitList::current;
Engine::Ref<IntroInfo> IntroInfo::instance;

void AllScenes::OnCreate() { ClaimOrRemove(instance, *this); }

void AllScenes::Start() {
    // A duplicate may still reach Start, so the instance is compared again and only its holder is
    // kept across scenes.
    if (instance.Get() == this) Engine::Object::KeepAcrossScenes(&GetSceneObject());
}

void SceneInitList::OnCreate() {
    // The first list created keeps the place; a later one takes it only once the reference is
    // empty.
    if (!current) current = Engine::Ref<SceneInitList>(this);
}

void SceneInitList::Start() {
    // With b_Auto off the list waits for an outside call to StartInitRun, such as the one in
    // IntroInfo::Boot.
    if (b_Auto) StartInitRun(*this);
}

void SceneInitList::StartInitRun(Engine::Component& host) {
    // The flag starts out true, so it is cleared before the routine is started; a caller that
    // waits on it straight away would otherwise take the run for finished.
    b_IsInitDone = false;
    host.StartRoutine(CallAllTheMethodsOneByOne());
}

Engine::Routine SceneInitList::CallAllTheMethodsOneByOne() {
    b_IsInitDone = false;
    // An entry that returns true at once costs no frame, and one that returns true on its third
    // call costs two. An empty list is done immediately.
    for (std::size_t i = 0; i < methodsList.size(); ++i)
        while (!callMethods.Call_One_Bool_Method(methodsList, static_cast<int>(i))) co_await Engine::Wait::NextFrame();
    b_IsInitDone = true;
}

void IntroInfo::OnCreate() {
    IntroInfoAssistant::RegisterOperations();
    ClaimOrRemove(instance, *this);
}

void IntroInfo::Start() {
    if (instance.Get() == this && !introAlreadyLoaded) StartRoutine(Boot());
}

Engine::Routine IntroInfo::Boot() {
    CanvasLoadingManager* loading = CanvasLoadingManager::instance.Get();
    if (loading && b_DisplayLoadingScreen && !loading->ContentShown()) loading->DisplayCanvasLoading(-100);
    isDataLoaded = false;
    // This call is stricter than the one used for scene lists: an operation that takes an argument
    // or returns no bool counts as done without being called.
    for (std::size_t i = 0; i < methodsListLoad.size(); ++i)
        while (!callMethods.Call_BoolMethod_CheckIfReturnTrue(methodsListLoad, static_cast<int>(i)))
            co_await Engine::Wait::NextFrame();
    isDataLoaded = true;
    SceneInitList* init = SceneInitList::current.Get();
    // Set before the scene's list starts, so its operations already see the load as finished.
    introAlreadyLoaded = true;
    if (init) {
        init->StartInitRun(*this);
        // The current list is read anew at each poll, and an empty reference ends the wait, so a
        // list that disappears during its run cannot hold the boot.
        co_await Engine::Wait::Until([&] { return !SceneInitList::current || SceneInitList::current->b_IsInitDone; });
    }
    // Fetched again because the pointer from the start of the routine may have gone stale during
    // the waits.
    if (CanvasLoadingManager* canvas = CanvasLoadingManager::instance.Get()) canvas->CloseCanvasLoading();
    co_await Engine::Wait::NextFrame();
    bootDone = true;
}

// These strings are what list entries carry in methodInfoName. An entry whose name no longer
// matches is logged and counted as done, not retried.
void IntroInfoAssistant::RegisterOperations() {
    using R = Engine::MethodRegistry;
    using A = IntroInfoAssistant;
    R::Register("B_01_LoadLanguage", &A::B_01_LoadLanguage);
    R::Register("B_02_LoadPlayerProgression", &A::B_02_LoadPlayerProgression);
    R::Register("B_03_LoadSoundParams", &A::B_03_LoadSoundParams);
    R::Register("B_04_LoadInputs", &A::B_04_LoadInputs);
    R::Register("B_05_LoadVehicles", &A::B_05_LoadVehicles);
    R::Register("B_06_LoadChampionship", &A::B_06_LoadChampionship);
    R::Register("B_07_LoadTracks", &A::B_07_LoadTracks);
    R::Register("B_08_LoadLeaderboards", &A::B_08_LoadLeaderboards);
    R::Register("B_09_LoadCustomData", &A::B_09_LoadCustomData);
    R::Register("B_10_Patcher", &A::B_10_Patcher);
}

void IntroInfoAssistant::Say(const char* message) const {
    if (bDisplayDebugLog) Engine::Debug::Log(message);
}

template <typename F>
bool IntroInfoAssistant::Step(F&& work) {
    // The work is a callable that makes the routine, so polling again does not by itself create
    // another coroutine.
    return ThreePhaseStep(*this, loadInProgress, std::forward<F>(work));
}

// The routines are members: a coroutine lambda's captures would not outlive the call that starts it.
Engine::Routine IntroInfoAssistant::LoadLanguage() {
    Say("Load Language");
    LanguageManager* texts = LanguageManager::instance.Get();
    if (texts) co_await Engine::Wait::Until([texts] { return texts->Bool_InitLanguage(); });
    co_await Engine::Wait::NextFrame();
}

Engine::Routine IntroInfoAssistant::LoadProgression() {
    Say("Load Player Progression");
    co_await Engine::Wait::Until([] {
        return !LoadSavePlayerProgession::instance || LoadSavePlayerProgession::instance->B_LoadPlayerProgression();
    });
    co_await Engine::Wait::NextFrame();
}

Engine::Routine IntroInfoAssistant::LoadSoundParams() {
    co_await Engine::Wait::Until([] { return VehicleSide::Get().B_LoadGroupVolumes(); });
    co_await Engine::Wait::NextFrame();
}

Engine::Routine IntroInfoAssistant::LoadInputs() {
    co_await Engine::Wait::Until([] { return VehicleSide::Get().Bool_LoadAllInputs(); });
    co_await Engine::Wait::NextFrame();
}

Engine::Routine IntroInfoAssistant::LoadVehicles() {
    co_await Engine::Wait::Seconds(1.0);
    Say("Vehicles Loaded");
    co_await Engine::Wait::NextFrame();
}

// The pointer is read when the routine runs, so the text has to outlive the call; the callers pass
// literals or nullptr.
Engine::Routine IntroInfoAssistant::MarkOnly(const char* message) {
    if (message) Say(message);
    co_await Engine::Wait::NextFrame();
}

Engine::Routine IntroInfoAssistant::LoadLeaderboards() {
    // Without a progression instance slot 0 is used; slot 2 reads the record "TL_2". Without a
    // SaveManager the boards are still initialised, from an empty record.
    const int slot = LoadSavePlayerProgession::instance ? LoadSavePlayerProgession::instance->currentSelectedSlot : 0;
    const std::string record =
        SaveManager::instance ? SaveManager::instance->LoadDAT("TL_" + std::to_string(slot)) : std::string();
    if (GameModeTimeTrial* boards = GameModeTimeTrial::instance.Get()) {
        boards->InitLeaderboards(record);
        // The next time-trial save writes the boards without them: the record is kept as it was.
        if (boards->damagedEntries > 0 && SaveManager::instance)
            SaveManager::instance->KeepCopy("TL_" + std::to_string(slot),
                                            std::to_string(boards->damagedEntries) + " damaged leaderboard entries were left out");
    }
    Say("Leaderboards Loaded");
    co_await Engine::Wait::NextFrame();
}

bool IntroInfoAssistant::B_01_LoadLanguage() { return Step([this] { return LoadLanguage(); }); }
bool IntroInfoAssistant::B_02_LoadPlayerProgression() { return Step([this] { return LoadProgression(); }); }
bool IntroInfoAssistant::B_03_LoadSoundParams() { return Step([this] { return LoadSoundParams(); }); }
bool IntroInfoAssistant::B_04_LoadInputs() { return Step([this] { return LoadInputs(); }); }
bool IntroInfoAssistant::B_05_LoadVehicles() { return Step([this] { return LoadVehicles(); }); }
bool IntroInfoAssistant::B_06_LoadChampionship() { return Step([this] { return MarkOnly("Championship Loaded"); }); }
bool IntroInfoAssistant::B_07_LoadTracks() { return Step([this] { return MarkOnly(nullptr); }); }
bool IntroInfoAssistant::B_08_LoadLeaderboards() { return Step([this] { return LoadLeaderboards(); }); }

bool IntroInfoAssistant::B_10_Patcher() {
    Say("Check for patch");
    return true;
}

} // namespace Arcade
