#pragma once
// Menu buttons and the small pages: clicks go through the menu gate (ignored, never queued, while a
// page change, save or load runs), the quality and language choosers and the quit page.
#include <string>
#include <vector>

#include "arcade/menus/pages/Pages.h"

namespace Arcade {

// A click acts only while the gate's state 0 holds and the loading canvas is not shown.
bool MenuGateOpen();

class ButtonCustom : public Engine::Component {
public:
    MethodList methodsList; // conditions, each asked once
    MethodList OnClick;
    MethodList OnClickWrong;

    void OnCreate() override;
    // A player's click: ignored while the gate is closed.
    void OnClickKQ();
    // The conditions in order, stopping at the first false.
    bool ConditionsHold() const;

    void DisplayNewPage(int PageNumber);
    void GoBackToPreviousPage();
    bool TestCondition_True() { return true; }
    bool TestCondition_False() { return false; }
    void DisplayMonetization(int Price);
    void QuitApplication();
    // The pause page's resume: leaves the pause, and only when the race is paused.
    void CallPause();
    static void RegisterOperations();
};

class ButtonVariousMethods : public Engine::Component {
public:
    void SetToSoloAndOpenPage(int PageNumber);
    void SetToVersusAndOpenPage(int PageNumber);
    void SetToArcadeAndOpenPage(int PageNumber);
    void SetToTimeTrialAndOpenPage(int PageNumber);
    void SetToChampionshipAndOpenPage(int PageNumber);
    void OpenQuitIGPage();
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

    void OnCreate() override;
    bool B_InitQuality();
    void InitQualitySettingsOnScreen(int tmpQuality);
    void ChooseQualitySettings(int dir);
    void ExitAudioMenu();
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
