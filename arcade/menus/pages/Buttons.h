#pragma once
// Menu buttons and the small pages: clicks go through the menu gate (ignored, never queued, while a
// page change, save or load runs), the quality and language choosers and the quit page.
#include <memory>
#include <string>
#include <vector>

#include "arcade/menus/pages/Pages.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEvent.h"

namespace Engine {
class CanvasGroup;
class RenderPipelineConfig;
}

namespace Arcade {

// A click acts only while the gate's state 0 holds and the loading canvas is not shown.
bool MenuGateOpen();

class ButtonCustom : public Engine::Component {
public:
    bool b_IsCheckConditionsInProcess = false;
    MethodList methodsList; // conditions, each asked once
    MethodList OnClick;
    MethodList OnClickWrong;

    void OnCreate() override;
    // An interface button on the object clicks through OnClickKQ.
    void Start() override;
    // A player's click: ignored while the gate is closed.
    void OnClickKQ();
    // The conditions in order, stopping at the first false.
    bool ConditionsHold();

    void DisplayNewPage(int PageNumber);
    void GoBackToPreviousPage();
    void LoadNewScene(int newScene);
    void LoadSceneUsingCurrentSelectedTrackName();
    void LoadMainMenuScene();
    bool TestCondition_True() { return true; }
    bool TestCondition_False() { return false; }
    void DisplayMonetization(int Price);
    void QuitApplication();
    // The pause page's resume: leaves the pause, and only when the race is paused.
    void CallPause();
    static void RegisterOperations();
};

// How a button answers gamepad and mouse selection: sounds, a scale-up while selected, and the
// click sound that tells whether the button's conditions held.
class ButtonNavigation : public Engine::Component,
                         public Engine::IPointerEnterListener,
                         public Engine::IPointerDownListener,
                         public Engine::IPointerUpListener {
public:
    bool b_AutoSelect = true;
    bool b_ClicSoundSelect = true;
    int clicSoundID = 0;
    bool b_OnClicSound = true;
    int onClicSoundIDAllowed = 1;
    int onClicSoundIDWrong = 4;
    float volumeClic = 0.5f;
    bool b_ScaleSelect = true;
    Engine::Vector3 refScale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 scale{1.1f, 1.1f, 1.0f};
    float scaleSpeed = 2.0f;
    Engine::CanvasGroup* canvasGroup = nullptr;
    MethodList eventInit, eventEnter, eventExit, eventPointerDown, eventPointerUp;
    ButtonCustom* buttonCustom = nullptr;

    void Start() override;
    void OnPointerEnter();
    void OnSelect();
    void OnDeselect();
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerEnter(Engine::PointerEvent&) override { OnPointerEnter(); }
    void OnPointerDown(Engine::PointerEvent&) override { OnPointerDown(); }
    void OnPointerUp(Engine::PointerEvent&) override { OnPointerUp(); }
    void OnClickKQ();
    // Raised again at the end of a back.
    void RaiseInit();
    static bool NavigationAllowed();

private:
    void TakeRefScale();
    bool refScaleTaken_ = false;
    Engine::Routine ChangeScaleRoutine(Engine::Vector3 target);
    void ScaleTowards(Engine::Vector3 target);
};

// Text-size effects bound to pointer events in the editor.
class ButtonFxManager : public Engine::Component {
public:
    MethodList OnPointerEnterEvents, OnPointerExitEvents;
    void TypoSize0(bool b_Enable);
    void TypoSize1(bool b_Enable);

private:
    void SetSize(float size);
};

// On desktop, a stick moved with nothing selected selects a button, so a gamepad always has one to
// move from.
class PreventGamepadNoSelection : public Engine::Component {
public:
    static Engine::Ref<PreventGamepadNoSelection> instance;
    std::string HorizontalAxis;
    std::string VerticalAxis;
    void OnCreate() override;
    void Start() override;
    void Update() override;
};

class ButtonVariousMethods : public Engine::Component {
public:
    void SetToSoloAndOpenPage(int PageNumber);
    void SetToVersusAndOpenPage(int PageNumber);
    void SetToArcadeAndOpenPage(int PageNumber);
    void SetToTimeTrialAndOpenPage(int PageNumber);
    void SetToChampionshipAndOpenPage(int PageNumber);
    void OpenQuitIGPage();
    void Test();
    // Only the framework's own preferences: "LG", "LastTimeTrialPlayer" and "Tuto_<n>".
    void DeletePlayerPrefs(const std::string& name);
    void UpdateCurrentChampionship();
    static bool IsFrameworkPreference(const std::string& name);
};

class QualityUIManager : public Engine::Component {
public:
    struct idText {
        std::string name;
        int listID = 0;
        int entryID = 2;
        int selectedQuality = 0;
    };
    static Engine::Ref<QualityUIManager> instance;
    std::vector<idText> idTextList;
    Engine::Ref<Engine::SceneObject> qualityText; // carries the CurrentText
    int currentSelectedQualityInIDTextList = 0;
    MethodList InitQuality;
    // One render-pipeline settings asset per engine quality level: 0 low, 1 medium, 2 high.
    std::vector<std::shared_ptr<Engine::RenderPipelineConfig>> lumexRendererList;

    void OnCreate() override;
    bool B_InitQuality();
    void InitQualitySettingsOnScreen(int tmpQuality);
    void ChooseQualitySettings(int dir);
    void ExitAudioMenu();
    // The shadow distance of the running level's settings, when that level is the one named.
    void LumexShadowDistanceLow(int value) { ShadowDistance(0, value, "Low"); }
    void LumexShadowDistanceMedium(int value) { ShadowDistance(1, value, "Medium"); }
    void LumexShadowDistanceHigh(int value) { ShadowDistance(2, value, "High"); }
    // The resolution choice is not offered on this build.
    void InitResolution() {}
    void ChooseResolution(int) {}
    void ValidateResolution() {}

private:
    void ShadowDistance(int level, int value, const char* name);
};


// The options page's language arrows.
class CurrentText;

class GOpUIManager : public Engine::Component {
public:
    struct singleLanguage {
        std::vector<std::string> languageList; // entry L: the name of language L in this language
    };
    static Engine::Ref<GOpUIManager> instance;
    Engine::Ref<CurrentText> currentText;
    // The object whose text shows the name, when the scene names it before its text exists.
    Engine::Ref<Engine::SceneObject> currentTextObject;
    std::vector<singleLanguage> singleLanguageList;
    Engine::Ref<Engine::SceneObject> btnPreviousLanguage, btnNextLanguage;
    bool SeeInspector = false;
    bool helpBox = true;

    void OnCreate() override;
    bool B_InitLanguage();
    void NextLanguage();
    void PreviousLanguage();

private:
    void Step(int direction);
    void ShowName(int language);
};

class Quit_IGAssistant : public Engine::Component {
public:
    static Engine::Ref<Quit_IGAssistant> instance;
    int pageQuitIG = 8;
    void OnCreate() override;
    void OpenQuitIGPage();
    void CloseQuitIGPage();
};

class QuitGamePageManager : public Engine::Component {
public:
    void QuitApplication();
};

} // namespace Arcade
