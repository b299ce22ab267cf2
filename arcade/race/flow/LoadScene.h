#pragma once
// Changes the framework's scenes: the request's custom list (loading canvas, music, input off) one
// step at a time, the background load with its percentage, then the new scene's initialisation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"

namespace Arcade {

// A scene load in the background: its progress (0 to 1) and whether it is done.
struct SceneLoadProgress {
    virtual ~SceneLoadProgress() = default;
    virtual float Progress() const = 0;
    virtual bool Done() const = 0;
};

class LoadScene : public Engine::Component {
public:
    struct C_MethodLists {
        MethodList methodsList;
    };
    // Begins loading the scene with the build index, or named `name` when the index is -1; the
    // new scene replaces the open one. Set by whoever assembles the framework's scenes.
    using SceneOpener = std::function<std::unique_ptr<SceneLoadProgress>(int index, const std::string& name)>;
    static SceneOpener openScene;

    static Engine::Ref<LoadScene> instance;
    bool b_EverythingDoneBeforeLoading = false;
    bool b_IsLoadingFinished = true;
    int newScene = 0;
    MethodList methodsList;
    CallMethods_Pc callMethods;
    std::vector<C_MethodLists> multiMethodList;
    bool initAutomaticallyNewScene = true;
    std::vector<int> forceInitIfInTheList;

    void OnCreate() override;
    void LoadSceneWithSceneNumberAndSpecificCustomMethodList(int whichSceneToLoad, int whichMethodist);
    void LoadSceneWithSceneNameAndSpecificCustomMethodList(const std::string& sceneName, int whichMethodist, int index);
    void InitScene();
    bool IsSceneInTheList() const;
    // "62%": halves round to the even neighbour.
    static std::string ProgressText(float progress);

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
    bool A_S101_ShowLoadingScreen();
    bool A_S102_CheckIfLoadingScreenIsDisplayed();
    bool DisablePlayerInputs();
    void EnablePlayerInputs();
};

} // namespace Arcade
