/*
 * Runs the menu's buttons: their clicks, highlight effects and sounds, and the operations they
 * start, such as changing page, loading a scene or stepping quality and language. A click reaches
 * ButtonCustom::OnClickKQ, which asks the button's conditions and then raises either OnClick or
 * OnClickWrong. Those lists name operations registered in RegisterOperations. Operations that
 * change page mostly ask MenuGateOpen first, so that input during a page change or a loading
 * screen is dropped. The on-screen managers are reached through static instance references claimed
 * in OnCreate.
 */
#include "arcade/menus/pages/Buttons.h"

#include <cmath>

#include "arcade/menus/core/LoadingCanvas.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/SceneOpening.h"
#include "arcade/menus/core/VehicleSide.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineConfig.h"

namespace Arcade {

Engine::Ref<QualityUIManager> QualityUIManager::instance;
Engine::Ref<PreventGamepadNoSelection> PreventGamepadNoSelection::instance;

Engine::Ref<Quit_IGAssistant> Quit_IGAssistant::instance;

bool MenuGateOpen() {
    // A scene without an InfoPlayerKQ counts as open, so there only the loading canvas can close
    // the gate.
    return (!InfoPlayerKQ::instance || InfoPlayerKQ::instance->returnCheckState(0)) && !CanvasLoadingManager::Displayed();
}

// Binds the operation names used by method lists to member functions. Several components here call
// it from OnCreate or Start, whichever wakes first, so it runs many times with the same pairs and
// must stay repeatable. A name is matched as text: renaming a method in C++ does not change it,
// while changing the string breaks the lists that use it.
void ButtonCustom::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("DisplayNewPage", &ButtonCustom::DisplayNewPage);
    R::Register("GoBackToPreviousPage", &ButtonCustom::GoBackToPreviousPage);
    R::Register("LoadNewScene", &ButtonCustom::LoadNewScene);
    R::Register("LoadSceneUsingCurrentSelectedTrackName", &ButtonCustom::LoadSceneUsingCurrentSelectedTrackName);
    R::Register("LoadMainMenuScene", &ButtonCustom::LoadMainMenuScene);
    R::Register("Test", &ButtonVariousMethods::Test);
    // A slide show's card raises these by name on its button.
    R::Register("OnSelect", &ButtonNavigation::OnSelect);
    R::Register("OnDeselect", &ButtonNavigation::OnDeselect);
    R::Register("TypoSize0", &ButtonFxManager::TypoSize0);
    R::Register("TypoSize1", &ButtonFxManager::TypoSize1);
    R::Register("TestCondition_True", &ButtonCustom::TestCondition_True);
    R::Register("TestCondition_False", &ButtonCustom::TestCondition_False);
    R::Register("DisplayMonetization", &ButtonCustom::DisplayMonetization);
    R::Register("QuitApplication", &ButtonCustom::QuitApplication);
    R::Register("CallPause", &ButtonCustom::CallPause);
    R::Register("SetToSoloAndOpenPage", &ButtonVariousMethods::SetToSoloAndOpenPage);
    R::Register("SetToVersusAndOpenPage", &ButtonVariousMethods::SetToVersusAndOpenPage);
    R::Register("SetToArcadeAndOpenPage", &ButtonVariousMethods::SetToArcadeAndOpenPage);
    R::Register("SetToTimeTrialAndOpenPage", &ButtonVariousMethods::SetToTimeTrialAndOpenPage);
    R::Register("SetToChampionshipAndOpenPage", &ButtonVariousMethods::SetToChampionshipAndOpenPage);
    R::Register("OpenQuitIGPage", &ButtonVariousMethods::OpenQuitIGPage);
    R::Register("DeletePlayerPrefs", &ButtonVariousMethods::DeletePlayerPrefs);
    R::Register("UpdateCurrentChampionship", &ButtonVariousMethods::UpdateCurrentChampionship);
    R::Register("B_InitQuality", &QualityUIManager::B_InitQuality);
    R::Register("ChooseQualitySettings", &QualityUIManager::ChooseQualitySettings);
    R::Register("ExitAudioMenu", &QualityUIManager::ExitAudioMenu);
    R::Register("LumexShadowDistanceLow", &QualityUIManager::LumexShadowDistanceLow);
    R::Register("LumexShadowDistanceMedium", &QualityUIManager::LumexShadowDistanceMedium);
    R::Register("LumexShadowDistanceHigh", &QualityUIManager::LumexShadowDistanceHigh);
    R::Register("InitResolution", &QualityUIManager::InitResolution);
    R::Register("ChooseResolution", &QualityUIManager::ChooseResolution);
    R::Register("ValidateResolution", &QualityUIManager::ValidateResolution);
    R::Register("NextLanguage", &GOpUIManager::NextLanguage);
    R::Register("PreviousLanguage", &GOpUIManager::PreviousLanguage);
    R::Register("CloseQuitIGPage", &Quit_IGAssistant::CloseQuitIGPage);
    R::Register("QuitApplication", &QuitGamePageManager::QuitApplication);
}

void ButtonCustom::OnCreate() { RegisterOperations(); }

void ButtonCustom::Start() {
    // A ButtonNavigation beside it adds the click itself, together with its sound.
    if (GetSceneObject().GetComponent<ButtonNavigation>()) return;
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        // The listener holds a Ref rather than a bare pointer, and tests it, because the button
        // may raise a click after this component has gone.
        Engine::Ref<ButtonCustom> self(this);
        button->OnClick().AddListener([self] {
            if (self) self->OnClickKQ();
        });
    }
}

bool ButtonCustom::ConditionsHold() {
    b_IsCheckConditionsInProcess = false;
    const CallMethods_Pc callMethods;
    bool hold = true;
    // The loop ends at the first condition that returns false, so the later ones are not asked.
    // With an empty list the result is true and the click is allowed.
    for (std::size_t i = 0; i < methodsList.size() && hold; ++i)
        hold = callMethods.Call_One_Bool_Method(methodsList, static_cast<int>(i));
    b_IsCheckConditionsInProcess = true;
    return hold;
}

void ButtonCustom::OnClickKQ() {
    // A closed gate drops the click altogether: neither OnClick nor OnClickWrong is raised.
    if (!MenuGateOpen()) return;
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(ConditionsHold() ? OnClick : OnClickWrong);
}

void ButtonCustom::DisplayNewPage(int PageNumber) {
    if (MenuGateOpen()) CanvasMainMenuManager::OpenPage(PageNumber);
}

void ButtonCustom::GoBackToPreviousPage() {
    if (!MenuGateOpen()) return;
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    // The content's parent carries the PageOut that runs the leaving sequence. A missing manager,
    // page, parent or PageOut turns the call into nothing.
    Engine::SceneObject* content = pages ? pages->Page(pages->currentSelectedPage) : nullptr;
    Engine::Transform* root = content ? content->GetTransform().Parent() : nullptr;
    if (PageOut* out = root ? root->GetSceneObject().GetComponent<PageOut>() : nullptr) out->BackMenu(false);
}

void ButtonCustom::DisplayMonetization(int Price) {
    const bool open = MenuGateOpen();
    Engine::Debug::Log(std::string("returnCheckState: ") + (open ? "True" : "False"));
    if (!open) return;
    // Without an InfoCoins the player counts as having 0 coins. With 300 coins a price of 500
    // opens page 5; with exactly 500 coins the test 500 < 500 fails and page 4 opens. No coins are
    // taken here.
    const int coins = InfoCoins::instance ? InfoCoins::instance->currentPlayerCoins : 0;
    if (coins < Price) {
        Engine::Debug::Log("5:");
        CanvasMainMenuManager::OpenPage(5);
    } else {
        CanvasMainMenuManager::OpenPage(4);
    }
}

void ButtonCustom::QuitApplication() { Engine::Application::Quit(); }

void ButtonCustom::LoadNewScene(int newScene) {
    // Does nothing while there is no live loader.
    if (SceneLoaderBase* loader = SceneLoaderBase::Live()) loader->LoadSceneWithSceneNumberAndSpecificCustomMethodList(newScene, 0);
}

void ButtonCustom::LoadSceneUsingCurrentSelectedTrackName() {
    SceneLoaderBase* loader = SceneLoaderBase::Live();
    if (!loader) return;
    const std::string track = GameModeGlobal::instance ? GameModeGlobal::instance->currentSelectedTrack : std::string();
    loader->LoadSceneWithSceneNameAndSpecificCustomMethodList(track, 0, -1);
}

void ButtonCustom::LoadMainMenuScene() {
    // Build index 1 is the fallback when no DataRef is there to give the menu scene.
    const int menu = DataRef::instance ? DataRef::instance->mainMenuBuildInSceneID.mainMenuScenesInBuildID : 1;
    LoadNewScene(menu);
}

bool ButtonNavigation::NavigationAllowed() {
    const GlobalDatas* g = DataRef::instance ? &DataRef::instance->mainMenuBuildInSceneID : nullptr;
    // Without a DataRef navigation is allowed, so buttons still react in a scene that has no
    // global data.
    return !g || g->returnButtonNavigationAllowed();
}

void ButtonNavigation::Start() {
    ButtonCustom::RegisterOperations();
    buttonCustom = GetSceneObject().GetComponent<ButtonCustom>();
    // Taken before any highlight starts from here, so that refScale is the resting size.
    TakeRefScale();
    Engine::Transform* parent = GetTransform().Parent();
    // The search starts at the parent, so a CanvasGroup on the button itself is not picked up. If
    // none is found, OnClickKQ below plays no sound, but the listener still runs the button's
    // action.
    canvasGroup = parent ? parent->GetSceneObject().GetComponentInParent<Engine::CanvasGroup>(true) : nullptr;
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        Engine::Ref<ButtonNavigation> self(this);
        button->OnClick().AddListener([self] {
            if (!self) return;
            // The sound comes first because it asks the conditions itself; run after the action,
            // it could get an answer the action has already changed.
            self->OnClickKQ();
            if (self->buttonCustom) self->buttonCustom->OnClickKQ();
        });
    }
    RaiseInit();
}

void ButtonNavigation::RaiseInit() {
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(eventInit);
}

void ButtonNavigation::OnPointerEnter() {
    if (!NavigationAllowed()) return;
    // Hovering selects the button only while the cursor is shown and the gate is open. An already
    // selected button is skipped, so its select sound and scaling do not start again.
    if (VehicleSide::Get().CursorVisible() && MenuSelection::selected.Get() != &GetSceneObject() && b_AutoSelect &&
        MenuGateOpen())
        MenuSelection::Select(&GetSceneObject());
}

void ButtonNavigation::TakeRefScale() {
    if (refScaleTaken_) return;
    refScale = GetTransform().LocalScale();
    refScaleTaken_ = true;
}

void ButtonNavigation::ScaleTowards(Engine::Vector3 target) {
    // A highlight can come before the button's start (a slide show's card): the resting scale is
    // the one before the first change, never one met halfway.
    TakeRefScale();
    // A scaling still under way has to stop first; otherwise two routines would pull the scale
    // towards different targets in the same frame.
    StopAllRoutines();
    StartRoutine(ChangeScaleRoutine(target));
}

void ButtonNavigation::OnSelect() {
    if (!NavigationAllowed()) return;
    const SceneInitList* init = SceneInitList::current.Get();
    // The sound is held back until the scene's init list is done, so that a selection made during
    // set-up stays silent. Where there is no init list it may play at once. Scaling and eventEnter
    // below do not depend on the gate.
    if (b_ClicSoundSelect && MenuGateOpen() && (!init || init->b_IsInitDone)) VehicleSide::Get().PlaySfx(clicSoundID, volumeClic);
    if (b_ScaleSelect) ScaleTowards(scale);
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(eventEnter);
}

void ButtonNavigation::OnDeselect() {
    if (!NavigationAllowed()) return;
    // While a page change runs the old button keeps its size.
    if (InfoPlayerKQ::instance && InfoPlayerKQ::instance->b_ProcessToDisplayNewPageInProgress) return;
    if (b_ScaleSelect) ScaleTowards(refScale);
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(eventExit);
}

void ButtonNavigation::OnPointerDown() {
    if (!NavigationAllowed() || !VehicleSide::Get().CursorVisible()) return;
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(eventPointerDown);
}

void ButtonNavigation::OnPointerUp() {
    if (!NavigationAllowed() || !VehicleSide::Get().CursorVisible()) return;
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(eventPointerUp);
}

void ButtonNavigation::OnClickKQ() {
    // This guards the sound alone; the click listener calls ButtonCustom::OnClickKQ whatever
    // happens here.
    if (!canvasGroup || !canvasGroup->Interactable()) return;
    VehicleSide& side = VehicleSide::Get();
    // The second branch serves a button without a ButtonCustom, or one inactive in the hierarchy:
    // it plays the allowed sound without asking conditions.
    if (buttonCustom && b_OnClicSound && GetSceneObject().ActiveInHierarchy()) {
        // The conditions are asked once for the sound, again (through the gate) for the action.
        side.PlaySfx(buttonCustom->ConditionsHold() ? onClicSoundIDAllowed : onClicSoundIDWrong, volumeClic);
    } else if (b_OnClicSound) {
        side.PlaySfx(onClicSoundIDAllowed, volumeClic);
    }
}

Engine::Routine ButtonNavigation::ChangeScaleRoutine(Engine::Vector3 target) {
    Engine::Transform& t = GetTransform();
    // The limit is on the squared distance, so 1e-10 means the scale is within 0.00001 of the
    // target. The step is scaleSpeed times the frame time: at speed 2 and 0.02 s a frame moves the
    // scale by at most 0.04. While the frame time is 0 the routine keeps waiting without moving.
    while ((t.LocalScale() - target).SqrMagnitude() >= 1e-10f) {
        t.SetLocalScale(Engine::Vector3::MoveTowards(t.LocalScale(), target, scaleSpeed * Engine::Time::deltaTime()));
        co_await Engine::Wait::NextFrame();
    }
}

void ButtonFxManager::SetSize(float size) {
    Engine::Transform& t = GetTransform();
    // The label must be the first child; a button with no children, or whose first child has no
    // Text, is left as it is.
    if (t.ChildCount() < 1) return;
    if (auto* text = t.GetChild(0)->GetSceneObject().GetComponent<Engine::Text>()) text->SetFontSize(size);
}

void ButtonFxManager::TypoSize0(bool b_Enable) {
    // False does nothing rather than restoring a size, so going back takes a call of the other
    // method with true.
    if (b_Enable) SetSize(20.0f);
}

void ButtonFxManager::TypoSize1(bool b_Enable) {
    if (b_Enable) SetSize(14.0f);
}

void PreventGamepadNoSelection::OnCreate() { ClaimOrRemove(instance, *this); }

void PreventGamepadNoSelection::Start() {
    // The event system's standalone input reads the usual axes.
    if (HorizontalAxis.empty()) HorizontalAxis = "Horizontal";
    if (VerticalAxis.empty()) VerticalAxis = "Vertical";
}

void PreventGamepadNoSelection::Update() {
    // A duplicate must not act, or two components would both choose a selection.
    if (instance.Get() != this) return;
    const GlobalDatas* g = DataRef::instance ? &DataRef::instance->mainMenuBuildInSceneID : nullptr;
    if (g && g->selectedPlatform != 0) return;
    if (SceneLoaderBase* loader = SceneLoaderBase::Live(); loader && !loader->b_IsLoadingFinished) return;
    // In a scene with a PauseManager this works only while the game is paused, so that steering
    // during a race does not select a menu button.
    if (PauseManager::instance && !PauseManager::instance->Bool_IsGamePaused) return;
    if (!MenuGateOpen() || MenuSelection::selected) return;
    // Both axes have to be under 0.4 for the input to be ignored: 0.3 and -0.2 do nothing, while
    // 0.3 and -0.5 select a button, because the sign is dropped.
    if (std::abs(Engine::Input::GetAxisRaw(HorizontalAxis)) < 0.4f && std::abs(Engine::Input::GetAxisRaw(VerticalAxis)) < 0.4f)
        return;
    // The first enabled button in the search's order is taken, not the one nearest to the stick's
    // direction.
    for (Engine::Button* button : Engine::Object::FindAllInScene<Engine::Button>(false))
        if (button->Enabled()) {
            MenuSelection::Select(&button->GetSceneObject());
            return;
        }
}

void ButtonCustom::CallPause() {
    if (!MenuGateOpen()) return;
    PauseManager* pause = PauseManager::instance.Get();
    // Flipping the flag while not paused would mark the race paused with time still running.
    if (!pause || !pause->Bool_IsGamePaused) return;
    // The flag is cleared before UnpauseGame, so whatever that call reads already finds the game
    // unpaused.
    pause->Bool_IsGamePaused = false;
    pause->UnpauseGame(0);
}

namespace {
void SetPlayersAndOpen(int players, int page) {
    if (!MenuGateOpen()) return;
    // The player count is stored before the names are generated and the page opens, so both can
    // rely on the new value. A closed gate leaves the count untouched as well.
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = players;
    if (GameModeGlobal::instance) GameModeGlobal::instance->GenerateNameList();
    CanvasMainMenuManager::OpenPage(page);
}
void SetModeAndOpen(int mode, int page) {
    if (!MenuGateOpen()) return;
    // The mode is stored before the page opens, so a page that reads it while opening finds the
    // new one. The callers below use 0 for arcade, 1 for time trial and 2 for championship.
    InfoRememberMainMenuSelection::Selection().currentGameMode = mode;
    CanvasMainMenuManager::OpenPage(page);
}
} // namespace

void ButtonVariousMethods::SetToSoloAndOpenPage(int PageNumber) { SetPlayersAndOpen(1, PageNumber); }
void ButtonVariousMethods::SetToVersusAndOpenPage(int PageNumber) { SetPlayersAndOpen(2, PageNumber); }
void ButtonVariousMethods::SetToArcadeAndOpenPage(int PageNumber) { SetModeAndOpen(0, PageNumber); }
void ButtonVariousMethods::SetToTimeTrialAndOpenPage(int PageNumber) { SetModeAndOpen(1, PageNumber); }
void ButtonVariousMethods::SetToChampionshipAndOpenPage(int PageNumber) { SetModeAndOpen(2, PageNumber); }

void ButtonVariousMethods::Test() {
    if (MenuGateOpen()) Engine::Debug::Log("Start Race Arcade | Time Trial");
}

void ButtonVariousMethods::OpenQuitIGPage() {
    if (Quit_IGAssistant::instance) Quit_IGAssistant::instance->OpenQuitIGPage();
}

bool ButtonVariousMethods::IsFrameworkPreference(const std::string& name) {
    if (name == "LG" || name == "LastTimeTrialPlayer") return true;
    // The prefix is 5 characters long and needs at least one digit after it: "Tuto_12" passes,
    // while "Tuto_" alone and "Tuto_1a" are refused.
    if (!name.starts_with("Tuto_") || name.size() == 5) return false;
    for (std::size_t i = 5; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

void ButtonVariousMethods::DeletePlayerPrefs(const std::string& name) {
    // The preference store is shared with the rest of the game: only the framework's keys go.
    if (!IsFrameworkPreference(name)) {
        Engine::Debug::LogWarning("DeletePlayerPrefs: \"" + name + "\" is not one of the arcade's preferences; kept");
        return;
    }
    Engine::Preferences::DeleteKey(name);
    // Saved at once, so the deletion does not wait for some later save.
    Engine::Preferences::Save();
}

void ButtonVariousMethods::UpdateCurrentChampionship() {
    GameModeChampionship* champ = GameModeChampionship::instance.Get();
    if (!champ) return;
    // The selection stops at the last entry instead of wrapping: with 3 championships it goes 0,
    // 1, 2 and stays at 2. The size is cast to int so that the comparison is signed; an empty list
    // changes nothing.
    if (champ->currentSelection + 1 < static_cast<int>(champ->listChampionshipPosition.size())) ++champ->currentSelection;
}

void QualityUIManager::OnCreate() {
    ButtonCustom::RegisterOperations();
    // The first one to wake is kept; a later one stays in the scene but is not reached through
    // instance.
    if (!instance) instance = Engine::Ref<QualityUIManager>(this);
}

bool QualityUIManager::B_InitQuality() {
    // Passes the level already in use, so this brings the label and the index in line with it. The
    // result is always true.
    InitQualitySettingsOnScreen(Engine::QualitySettings::GetQualityLevel());
    return true;
}

void QualityUIManager::InitQualitySettingsOnScreen(int tmpQuality) {
    for (std::size_t i = 0; i < idTextList.size(); ++i) {
        // Finds the first entry for this level and updates the label, the index and the engine
        // from it. A level that no entry lists leaves all three as they were, yet InitQuality
        // below is still raised.
        if (idTextList[i].selectedQuality != tmpQuality) continue;
        if (Engine::SceneObject* label = qualityText.Get())
            if (CurrentText* text = label->GetComponent<CurrentText>())
                text->NewTextWithSpecificID(idTextList[i].entryID, idTextList[i].listID);
        currentSelectedQualityInIDTextList = static_cast<int>(i);
        Engine::QualitySettings::SetQualityLevel(tmpQuality, true);
        break;
    }
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(InitQuality);
}

void QualityUIManager::ChooseQualitySettings(int dir) {
    const int count = static_cast<int>(idTextList.size());
    if (count == 0) return;
    // Adding count before the second remainder keeps the index in range for negative steps. With 3
    // entries, index 0 and dir -1: -1 % 3 is -1, plus 3 is 2, so the last entry is chosen; index 2
    // and dir 1 gives 0.
    const int index = ((currentSelectedQualityInIDTextList + dir) % count + count) % count;
    InitQualitySettingsOnScreen(idTextList[static_cast<std::size_t>(index)].selectedQuality);
}

void QualityUIManager::ShadowDistance(int level, int value, const char* name) {
    // A value of -1 means leave the distance alone. A call for a level other than the current one
    // is ignored, so calls for several levels can be made in a row and only the matching one takes
    // effect.
    if (value == -1 || Engine::QualitySettings::GetQualityLevel() != level) return;
    // The list is indexed by quality level, so its order must follow the engine's levels. A short
    // list or an empty slot is logged and skipped.
    if (level >= static_cast<int>(lumexRendererList.size()) || !lumexRendererList[static_cast<std::size_t>(level)]) {
        CallMethods_Pc::LogOnce(std::string("Quality: there are no render settings for level ") + name);
        return;
    }
    lumexRendererList[static_cast<std::size_t>(level)]->SetShadowDistance(static_cast<float>(value));
    Engine::Debug::Log(name);
}

void QualityUIManager::ExitAudioMenu() {
    // The same flag is cleared by CloseQuitIGPage before it leaves its page.
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = false;
}

Engine::Ref<GOpUIManager> GOpUIManager::instance;

void GOpUIManager::OnCreate() {
    Engine::MethodRegistry::Register("B_InitLanguage", &GOpUIManager::B_InitLanguage);
    ButtonCustom::RegisterOperations();
    if (!instance) instance = Engine::Ref<GOpUIManager>(this);
}

// Looks the label component up on first use and keeps it. The name shown is the language's entry
// in its own list: language 2 shows entry 2 of list 2. An index outside either list leaves the
// label unchanged.
void GOpUIManager::ShowName(int language) {
    if (!currentText && currentTextObject)
        currentText = Engine::Ref<CurrentText>(currentTextObject->GetComponent<CurrentText>());
    CurrentText* text = currentText.Get();
    if (!text || language < 0 || language >= static_cast<int>(singleLanguageList.size())) return;
    const auto& names = singleLanguageList[static_cast<std::size_t>(language)].languageList;
    if (language < static_cast<int>(names.size()))
        text->NewTextManageByScript({TextEntry(names[static_cast<std::size_t>(language)])}, true);
}

bool GOpUIManager::B_InitLanguage() {
    // Without a LanguageManager the label keeps its text, and the result is still true.
    if (LanguageManager::instance) ShowName(LanguageManager::instance->currentLanguage);
    return true;
}

void GOpUIManager::Step(int direction) {
    LanguageManager* texts = LanguageManager::instance.Get();
    const int count = static_cast<int>(singleLanguageList.size());
    // Without a language to step through there is nothing to choose.
    if (!texts || count == 0) return;
    // Wraps both ways: with 4 languages, a step of -1 from 0 gives (-1 + 4) % 4 = 3, and a step of
    // 1 from 3 gives 0.
    const int language = ((texts->currentLanguage + direction) % count + count) % count;
    // The new language is stored before the label and the other texts are refreshed, so code that
    // reads currentLanguage during the refresh gets the new one.
    texts->currentLanguage = language;
    ShowName(language);
    texts->Bool_UpdateSelectedLanguage(language, true);
}

void GOpUIManager::NextLanguage() { Step(1); }

void GOpUIManager::PreviousLanguage() { Step(-1); }

void Quit_IGAssistant::OnCreate() {
    ButtonCustom::RegisterOperations();
    if (!instance) instance = Engine::Ref<Quit_IGAssistant>(this);
}

void Quit_IGAssistant::OpenQuitIGPage() {
    if (!MenuGateOpen()) return;
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    if (!pages) return;
    if (!pages->ComeBackFromPageList.empty()) {
        // The selected button and the page are noted in entry 0 before OpenPage changes them;
        // CloseQuitIGPage reads that entry to return. With an empty list the quit page still
        // opens, but closing it then finds no way back.
        pages->ComeBackFromPageList[0].selectedButtonWhenBackToPage = MenuSelection::selected;
        pages->ComeBackFromPageList[0].comeBackToPage = pages->currentSelectedPage;
    }
    CanvasMainMenuManager::OpenPage(pageQuitIG);
}

void Quit_IGAssistant::CloseQuitIGPage() {
    InfoPlayerKQ* gate = InfoPlayerKQ::instance.Get();
    // Cleared before the page change is asked for, and also when the method returns early below.
    if (gate) gate->b_IsPageCustomPartInProcess = false;
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    Engine::SceneObject* content = pages ? pages->Page(pageQuitIG) : nullptr;
    Engine::Transform* root = content ? content->GetTransform().Parent() : nullptr;
    PageOut* out = root ? root->GetSceneObject().GetComponent<PageOut>() : nullptr;
    // A PageOut can only have been found through pages, so pages is not null once this test has
    // looked at out.
    if (!out || pages->ComeBackFromPageList.empty()) return;
    const ComeBackFromPage& back = pages->ComeBackFromPageList[0];
    // Returns to the noted page and hands over the button that was selected there, which may be
    // null by now if it has been destroyed.
    out->DisableCurrentPageAndSelectManualyANewPage(back.comeBackToPage, false, 0.35f, back.selectedButtonWhenBackToPage.Get());
    // If the page change is still running after the call, the flag is set again; if it finished at
    // once, the flag stays cleared.
    if (gate && !out->isOperationFinished) gate->b_IsPageCustomPartInProcess = true;
}

void QuitGamePageManager::QuitApplication() { Engine::Application::Quit(); }

} // namespace Arcade
