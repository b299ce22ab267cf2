#pragma once
// Changes the framework's scenes: the request's custom list (loading canvas, music, input off) one
// step at a time, the background load with its percentage, then the new scene's initialisation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/LayersRef.h"
#include "arcade/menus/core/SceneOpening.h"

namespace Arcade {

class LoadScene : public SceneLoaderBase {
public:
    struct C_MethodLists {
        MethodList methodsList;
    };
    static Engine::Ref<LoadScene> instance;
    bool b_EverythingDoneBeforeLoading = false;
    int newScene = 0;
    MethodList methodsList;
    CallMethods_Pc callMethods;
    std::vector<C_MethodLists> multiMethodList;
    bool initAutomaticallyNewScene = true;
    std::vector<int> forceInitIfInTheList;

    void OnCreate() override;
    void LoadSceneWithSceneNumberAndSpecificCustomMethodList(int whichSceneToLoad, int whichMethodist) override;
    void LoadSceneWithSceneNameAndSpecificCustomMethodList(const std::string& sceneName, int whichMethodist,
                                                          int index) override;
    void InitScene();
    bool IsSceneInTheList() const;

private:
    void Begin(int index, int whichMethodist, const std::string& sceneName);
    Engine::Routine LoadYourAsyncSceneWithSpecificCustomMethodList(int index, int whichMethodist, std::string sceneName);
    Engine::Routine CallAllTheMethodsOneByOneWithSpecificCustomMethodList(int whichMethodist);
    Engine::Routine IInitScene();
};

class LoadSceneAssistant : public Engine::Component {
public:
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    void OnCreate() override;
    bool A_S100_HideMouse();
    bool A_S101_ShowLoadingScreen();
    // Fades the music out (-1) or over to clip ID; finished once the fade has ended.
    bool PlayLoadingPageMusic(int ID);
    bool A_S102_CheckIfLoadingScreenIsDisplayed();
    bool DisablePlayerInputs();
    void EnablePlayerInputs();

private:
    Engine::Routine LoadingPageMusic(int ID);
};

} // namespace Arcade
