#pragma once
// The page system: numbered pages of one container per scene. A page change is a routine that plays
// the page's editor-set sequence of small steps while it holds the interface gate closed.
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class CanvasGroup;
}

namespace Arcade {

// What the menus have selected for gamepad navigation, and whether navigation events flow.
struct MenuSelection {
    static Engine::Ref<Engine::SceneObject> selected;
    static bool navigationEnabled;
    // Selects `obj` (null clears): the old selection's button hears its deselection, the new one
    // its selection.
    static void Select(Engine::SceneObject* obj);
};

struct ComeBackFromPage {
    std::string name;
    int comeBackToPage = 0;
    Engine::Ref<Engine::SceneObject> selectedButtonWhenBackToPage;
};

class CanvasManager : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> listMenu;
    int currentSelectedPage = 0;
};

class CanvasMainMenuManager : public CanvasManager {
public:
    static Engine::Ref<CanvasMainMenuManager> instance;
    Engine::Ref<Engine::SceneObject> objCanvasMainMenuManager;
    bool b_IsPageInitProcessDone = true;
    bool b_WaitUntilPageInit = true;
    bool b_IsSwitchPageInProgress = false;
    int gamePageInGameplayScene = 0;
    int menuPageInGameplayScene = 1;
    int howManyObject = 0;
    std::vector<ComeBackFromPage> ComeBackFromPageList;
    int loadInProgress = 0;

    void OnCreate() override;
    void Start() override;
    bool initAllPage();
    bool checkIfAllPageAreInitialized() const { return b_IsPageInitProcessDone; }
    bool B_GamePageInGameplayScene() const { return currentSelectedPage == gamePageInGameplayScene; }
    bool B_MenuPageInGameplayScene() const { return currentSelectedPage == menuPageInGameplayScene; }

    // The content object of page `page`, null outside the list.
    Engine::SceneObject* Page(int page) const;
    static Engine::CanvasGroup* Group(Engine::SceneObject* content);
    // Draws the page above its siblings.
    static void MoveToTop(Engine::SceneObject* content);
    // Opening page N: the PageIn of its root shows it.
    static bool OpenPage(int page);
    static void RegisterOperations();

private:
    Engine::Routine InitAllPageOneByOne();
};

struct PageStep {
    int _whichOperation = 0;
    Engine::Ref<Engine::SceneObject> _Obj;
    int _Value = 0;
    int _Value2 = 0;
    bool isTransitionAvailable = true;
    bool b_EnableFade = false;
    float _FadeValue = 0.35f;
    float _Volume = 0.0f;
    bool b_InteractableState = false;
    // The custom event: operations that clear the gate's page-custom flag when their work is done.
    MethodList _MyEvent;
};

struct PageSequence {
    std::string _SeqName;
    std::vector<PageStep> _NewEntry;
};

// What PageIn and PageOut share: showing a page, hiding the current one, the custom-event handshake.
class PageSwitcher : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> rememberDisabledMenu;
    bool bIsAnimatorInProgress = false;
    std::vector<PageSequence> listdisplaynewCanvasSequence;
    bool isOperationFinished = true;

    void DisableCurrentMenu();
    void DisablePageWithItsNumber(int page);

protected:
    explicit PageSwitcher(bool leaving) : isPageOut_(leaving) {}
    void enableThisMenu(Engine::SceneObject* newObj, const PageStep& step);
    Engine::Routine CustomEvent(const PageStep& step);
    Engine::Routine TransitionStep(const PageStep& step);

private:
    Engine::Routine I_enableThisMenuWithFade(Engine::Ref<Engine::SceneObject> newObj, bool fade, float duration);
    bool isPageOut_;
};

class PageIn : public PageSwitcher {
public:
    PageIn() : PageSwitcher(false) {}
    bool b_SpecialPage = false;
    int currentListDisplayed = 0;

    bool DisplayNewPage(int whichPage) { return DisplayNewPage(whichPage, 0); }
    bool DisplayNewPage(int whichPage, int whichSequence);
    void SetCanvasInteractable(int page, bool state);
    void PagesCrossFade(int pageFrom, int pageTo, float duration);

    // Custom events of the page's sequences: each reports its end through the gate's page flag.
    void EnableEntity(Engine::SceneObject* obj);
    void DisableEntity(Engine::SceneObject* obj);
    void CanvasGroupInteractableSetToTrue(Engine::SceneObject* obj);
    void CanvasGroupInteractableSetToFalse(Engine::SceneObject* obj);
    void CanvasGroupAlphaSetToOne(Engine::SceneObject* obj);
    void CanvasGroupAlphaSetToZero(Engine::SceneObject* obj);
    void SetSelectedEntity(Engine::SceneObject* obj);
    // Shows menu camera group `index` alone (none outside the list).
    void EnableCamera(int index);
    void InitMenu();
    void InitMenu2();

private:
    Engine::Routine IDisplayNewPage(int whichPage, int whichSequence);
    Engine::Routine ICrossFade(int pageFrom, int pageTo, float duration);
    Engine::Routine IInitMenu2();
    Engine::Routine IEnableCamera(int index);
    template <typename F>
    void Event(F&& work);
};

// The objects of a page shown on desktop or on mobile only; applied when the page is initialised.
class ObjectsDependingPlatform : public Engine::Component {
public:
    struct ObjectAvailable {
        Engine::Ref<Engine::SceneObject> _Obj;
        bool b_Desktop = false;
        bool b_Mobile = false;
    };
    std::vector<ObjectAvailable> listDesktopMobileObjects;
    void Apply() const;
};

class PageInAssistant : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> listGrpBtn;
    std::vector<Engine::Ref<Engine::SceneObject>> listGrpBtn2;
    void DisableListObj();
    void DisableListObj2();
    void Seq();
    void Seq2();
    // Cross-fades the menu music to clip newMusic.
    void StartNewMusic(int newMusic);

private:
    Engine::Routine Reveal(std::vector<Engine::Ref<Engine::SceneObject>>& list);
};

class PageInitAssistant : public Engine::Component {
public:
    void UpdateLastPageSelected(int value);
    bool SetSelectedEntity(Engine::SceneObject* newButton);
    bool InitCoinsValue(Engine::SceneObject* objBtnCoin);
    bool InitPageEventExample();
};

class PageOutAssistant : public Engine::Component {
public:
    void CanvasInteractable();
    bool Test_01();
    bool Test_02();
};

class PageOut : public PageSwitcher {
public:
    PageOut() : PageSwitcher(true) {}
    int currentListDisplayed = 0;

    void BackMenu(bool b_Force);
    void DisableCurrentPageAndSelectManualyANewPage(int newPageValue, bool B_fade, float FadeDuration,
                                                    Engine::SceneObject* newButton);

private:
    Engine::Routine IBackMenu(bool force);
    Engine::Routine IDisplayNewScreen();
    Engine::Routine IManualSwitch(int newPageValue, Engine::Ref<Engine::SceneObject> newButton);
};

class PageInit : public Engine::Component {
public:
    MethodList methodsList;
    CallMethods_Pc callMethods;
    Engine::Routine IPageInit();
};

} // namespace Arcade
