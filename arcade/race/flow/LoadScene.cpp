/*
 * Serves one scene change at a time as a chain of routines that signal each other through flags.
 * Both public requests end in Begin, which drops a request while b_IsLoadingFinished is false. The
 * load routine runs the chosen method list, waits for b_EverythingDoneBeforeLoading, opens the
 * scene while showing progress, and then may start the new scene's init list. LoadSceneAssistant
 * supplies operations for such lists; those that return bool tell the list whether to move on or
 * ask again next frame.
 */
#include "arcade/race/flow/LoadScene.h"

#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/StepOperations.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/race/flow/SceneFlow.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<LoadScene> LoadScene::instance;

void LoadScene::OnCreate() {
    Engine::MethodRegistry::Register("InitScene", &LoadScene::InitScene);
    // Only the component that wins the claim becomes the live loader.
    if (ClaimOrRemove(instance, *this)) live = Engine::Ref<SceneLoaderBase>(this);
}

void LoadScene::LoadSceneWithSceneNumberAndSpecificCustomMethodList(int whichSceneToLoad, int whichMethodist) {
    Begin(whichSceneToLoad, whichMethodist, {});
}

void LoadScene::LoadSceneWithSceneNameAndSpecificCustomMethodList(const std::string& sceneName, int whichMethodist,
                                                                  int index) {
    // The index travels with the name because newScene, and so the forced-init check, goes by
    // number.
    Begin(index, whichMethodist, sceneName);
}

void LoadScene::Begin(int index, int whichMethodist, const std::string& sceneName) {
    // A request while another is served is dropped; the flag drops at once so a second request
    // in the same frame finds it.
    if (!b_IsLoadingFinished) return;
    b_IsLoadingFinished = false;
    StartRoutine(LoadYourAsyncSceneWithSpecificCustomMethodList(index, whichMethodist, sceneName));
}

// Decides only when initAutomaticallyNewScene is off; otherwise the new scene is initialised
// anyway.
bool LoadScene::IsSceneInTheList() const {
    for (int i : forceInitIfInTheList)
        if (i == newScene) return true;
    return false;
}

Engine::Routine LoadScene::CallAllTheMethodsOneByOneWithSpecificCustomMethodList(int whichMethodist) {
    // The flag is still true from the previous load, so it must drop before the loader waits on
    // it.
    b_EverythingDoneBeforeLoading = false;
    if (whichMethodist >= 0 && whichMethodist < static_cast<int>(multiMethodList.size())) {
        // This reference is used across waits, so multiMethodList must not change while the list
        // runs.
        const MethodList& list = multiMethodList[static_cast<std::size_t>(whichMethodist)].methodsList;
        for (std::size_t i = 0; i < list.size(); ++i)
            while (!callMethods.Call_One_Bool_Method(list, static_cast<int>(i))) co_await Engine::Wait::NextFrame();
    } else {
        CallMethods_Pc::LogOnce("Scene loading: there is no custom list " + std::to_string(whichMethodist));
    }
    // Also reached with an unknown list number, so a bad number is logged and the scene still
    // loads.
    b_EverythingDoneBeforeLoading = true;
}

// The name is taken by value because the routine goes on after the caller's string may be gone.
Engine::Routine LoadScene::LoadYourAsyncSceneWithSpecificCustomMethodList(int index, int whichMethodist, std::string sceneName) {
    b_IsLoadingFinished = false;
    newScene = index;
    co_await Engine::Wait::EndOfFrame();
    StartRoutine(CallAllTheMethodsOneByOneWithSpecificCustomMethodList(whichMethodist));
    co_await Engine::Wait::Until([this] { return b_EverythingDoneBeforeLoading; });
    std::unique_ptr<SceneLoadProgress> load = ArcadeScenes::Open(index, sceneName);
    CanvasLoadingManager* canvas = CanvasLoadingManager::instance.Get();
    CurrentText* text = canvas ? canvas->ProgressText() : nullptr;
    // When Open gives no progress object, the loop is skipped and the request still finishes
    // normally.
    while (load && !load->Done()) {
        if (text) text->DisplayTextComponent(&text->GetSceneObject(), ArcadeScenes::ProgressText(load->Progress()), false);
        co_await Engine::Wait::NextFrame();
    }
    Engine::Debug::Log("Loading Scene " + std::to_string(index) + "with list " + std::to_string(whichMethodist) + "is finished");
    co_await Engine::Wait::EndOfFrame();
    if (text) text->DisplayTextComponent(&text->GetSceneObject(), "", false);
    // Raised before InitScene, so a step of the new scene's init list can request another load
    // without being dropped.
    b_IsLoadingFinished = true;
    if (initAutomaticallyNewScene || IsSceneInTheList()) InitScene();
}

void LoadScene::InitScene() { StartRoutine(IInitScene()); }

Engine::Routine LoadScene::IInitScene() {
    SceneInitList* init = SceneInitList::current.Get();
    if (init) {
        init->StartInitRun(*this);
        // The current list is read anew on each check instead of through init, which may be
        // destroyed during the wait. If it disappears, the wait ends too and the canvas still
        // closes.
        co_await Engine::Wait::Until([] { return !SceneInitList::current || SceneInitList::current->b_IsInitDone; });
    }
    // The canvas stays up until the new scene's list has ended.
    if (CanvasLoadingManager* canvas = CanvasLoadingManager::instance.Get()) canvas->CloseCanvasLoading();
}

void LoadSceneAssistant::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("A_S100_HideMouse", &LoadSceneAssistant::A_S100_HideMouse);
    R::Register("A_S101_ShowLoadingScreen", &LoadSceneAssistant::A_S101_ShowLoadingScreen);
    R::Register("PlayLoadingPageMusic", &LoadSceneAssistant::PlayLoadingPageMusic);
    R::Register("A_S102_CheckIfLoadingScreenIsDisplayed", &LoadSceneAssistant::A_S102_CheckIfLoadingScreenIsDisplayed);
    R::Register("DisablePlayerInputs", &LoadSceneAssistant::DisablePlayerInputs);
    R::Register("EnablePlayerInputs", &LoadSceneAssistant::EnablePlayerInputs);
}

bool LoadSceneAssistant::A_S100_HideMouse() {
    VehicleSide::Get().CursorVisibility(false);
    return true;
}

Engine::Routine LoadSceneAssistant::LoadingPageMusic(int ID) {
    b_InitDone = false;
    VehicleSide& side = VehicleSide::Get();
    // An ID of -1 fades the music out. An ID without a clip only logs and starts no fade, so the
    // step is not held up by it.
    if (ID == -1) {
        side.MFadeOut(1.0f, 0);
    } else if (auto clip = side.MusicClip(ID)) {
        side.MCrossFade(1.0f, std::move(clip), 0, -1.0f);
    } else {
        CallMethods_Pc::LogOnce("Loading music: there is no clip " + std::to_string(ID));
    }
    // A fade that is over at once lets the step finish in its first call.
    if (side.IsMusicFading()) co_await Engine::Wait::Until([] { return !VehicleSide::Get().IsMusicFading(); });
}

bool LoadSceneAssistant::PlayLoadingPageMusic(int ID) {
    // The list calls this again until it answers true; the two flags carry the fade's state from
    // one call to the next.
    return TwoFlagStep(*this, b_InitInProgress, b_InitDone, [this, ID] { return LoadingPageMusic(ID); });
}

bool LoadSceneAssistant::A_S101_ShowLoadingScreen() {
    // Answers true even without a canvas, so this step never holds up the list.
    if (CanvasLoadingManager* canvas = CanvasLoadingManager::instance.Get()) canvas->DisplayCanvasLoading(-100);
    return true;
}

bool LoadSceneAssistant::A_S102_CheckIfLoadingScreenIsDisplayed() { return CanvasLoadingManager::Displayed(); }

bool LoadSceneAssistant::DisablePlayerInputs() {
    // The flag stays down until something raises it, as EnablePlayerInputs does; nothing in the
    // load routine restores it.
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsAvailableToDoSomething = false;
    return true;
}

void LoadSceneAssistant::EnablePlayerInputs() {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsAvailableToDoSomething = true;
}

} // namespace Arcade
