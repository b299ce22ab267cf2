/*
 * Turns a build index or a scene name into a scene key and starts the load, through `open` when it
 * is set and otherwise through the current scene manager.
 */
#include "arcade/menus/core/SceneOpening.h"

#include <cmath>

#include "engine/content/SceneManager.h"
#include "engine/log/Debug.h"

namespace Arcade {

ArcadeScenes::Opener ArcadeScenes::open;
Engine::Ref<SceneLoaderBase> SceneLoaderBase::live;
std::vector<std::string> ArcadeScenes::buildList;

namespace {
struct ManagedLoad : SceneLoadProgress {
    Engine::SceneLoadOperation op;
    float Progress() const override { return op.Progress(); }
    // A failed load ends too: the loader goes on rather than wait for good.
    bool Done() const override { return op.IsDone(); }
};
} // namespace

// An index below -1 or past the list gives "", which Open reports as a missing scene.
std::string ArcadeScenes::KeyOf(int index, const std::string& name) {
    if (index == -1) return name;
    if (index >= 0 && index < static_cast<int>(buildList.size())) return buildList[static_cast<std::size_t>(index)];
    return {};
}

std::unique_ptr<SceneLoadProgress> ArcadeScenes::Open(int index, const std::string& name) {
    // The name is passed on only with index -1, so a scripted opener never gets both.
    if (open) return open(index, index == -1 ? name : std::string());
    const std::string key = KeyOf(index, name);
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    if (key.empty() || !scenes) {
        Engine::Debug::LogError("Scene loading: there is no scene " + (index == -1 ? name : std::to_string(index)));
        return nullptr;
    }
    auto load = std::make_unique<ManagedLoad>();
    load->op = scenes->LoadSceneAsync(key, Engine::LoadSceneMode::Single);
    return load;
}

std::string ArcadeScenes::ProgressText(float progress) {
    // Under the default rounding mode 0.625 gives "62%" and 0.375 gives "38%".
    return std::to_string(static_cast<int>(std::nearbyint(progress * 100.0))) + "%";
}

} // namespace Arcade
