/*
 * Passes scene requests on to the scene loader. The adapter looks the loader up at each call, so a
 * kept pointer does nothing once Instance() returns null.
 */
#include "race/hud/HudSeams.h"

#include "core/SceneLoader.h"

namespace {
class SceneLoaderAdapter final : public IHudSceneLoader {
public:
    void ReloadScene() override {
        if (SceneLoader* loader = SceneLoader::Instance()) loader->ReloadScene();
    }
    void LoadMenuScene() override {
        if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadMenuScene();
    }
};
} // namespace

IHudSceneLoader* IHudSceneLoader::GameSceneLoader() {
    static SceneLoaderAdapter adapter;
    return SceneLoader::Instance() ? &adapter : nullptr;
}
