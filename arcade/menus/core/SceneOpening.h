#pragma once
// How the framework opens its scenes: by build index, or by name when the index is -1, in the
// background through the engine's scene manager (the new scene replaces the open ones), with a
// progress from 0 to 1 and a done flag. The build list names the scene of each build index.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Arcade {

// The live scene loader as the menus reach it; the loader itself lives with the race flow.
class SceneLoaderBase : public Engine::Component {
public:
    static Engine::Ref<SceneLoaderBase> live;
    // No request is being served.
    bool b_IsLoadingFinished = true;
    virtual void LoadSceneWithSceneNumberAndSpecificCustomMethodList(int whichSceneToLoad, int whichMethodist) = 0;
    virtual void LoadSceneWithSceneNameAndSpecificCustomMethodList(const std::string& sceneName, int whichMethodist,
                                                                  int index) = 0;
    // Null while no loader is live.
    static SceneLoaderBase* Live() { return live.Get(); }
};

struct SceneLoadProgress {
    virtual ~SceneLoadProgress() = default;
    virtual float Progress() const = 0;
    virtual bool Done() const = 0;
};

struct ArcadeScenes {
    // Scene keys by build index, as registered with the scene manager.
    static std::vector<std::string> buildList;
    // Begins the load; null (logged) when there is no such scene or no scene manager.
    static std::unique_ptr<SceneLoadProgress> Open(int index, const std::string& name);
    // The scene key a request names: the name when the index is -1, else the build list's entry.
    static std::string KeyOf(int index, const std::string& name);

    // Tests may script the loads in place of the scene manager.
    using Opener = std::function<std::unique_ptr<SceneLoadProgress>(int index, const std::string& name)>;
    static Opener open;
    // "62%": the progress as a whole percentage, halves to the even neighbour.
    static std::string ProgressText(float progress);
};

} // namespace Arcade
