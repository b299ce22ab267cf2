#include "core/GameStartup.h"

#include "core/AppStartup.h"
#include "core/GameScenes.h"
#include "core/PostProcessEffect.h"
#include "core/SceneLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace {

// A copy of the template kept across scene loads; null when the template is missing.
Engine::SceneObject* KeepFromTemplate(const char* key) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (!content) return nullptr;
    const Engine::SceneObject* original = content->LoadTemplate(key);
    if (!original) return nullptr;
    Engine::SceneObject& copy = content->GetWorld().Instantiate(*original);
    copy.SetActive(true);
    Engine::Object::KeepAcrossScenes(&copy);
    return &copy;
}

} // namespace

SceneLoader* GameStartup::EnsureSceneLoader() {
    if (SceneLoader* existing = SceneLoader::Instance()) return existing;
    Engine::SceneObject* made = KeepFromTemplate(GameScenes::SceneLoaderTemplate);
    return made ? made->GetComponent<SceneLoader>() : nullptr;
}

PostProcessEffect* GameStartup::EnsurePostProcessEffect() {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (!content) return nullptr;
    if (auto* existing = content->GetWorld().FindInScene<PostProcessEffect>(true)) return existing;
    Engine::SceneObject* made = KeepFromTemplate(GameScenes::PostProcessEffectTemplate);
    return made ? made->GetComponent<PostProcessEffect>() : nullptr;
}

bool GameStartup::Begin(const GameStartupServices& services) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    if (!content || !scenes) {
        Engine::Debug::LogError("[GameStartup] No content system or scene manager to start with");
        return false;
    }
    if (!content->Registry().FindScene(GameScenes::BootScene)) {
        Engine::Debug::LogError("[GameStartup] The boot scene is not registered");
        return false;
    }
    if (!EnsureSceneLoader()) Engine::Debug::LogError("[GameStartup] No scene loader: scenes cannot change");
    EnsurePostProcessEffect();
    AppStartup::SetDefaultServices(services.RemoteConfig, services.Services, services.Ads);
    scenes->LoadSceneAsync(GameScenes::BootScene, Engine::LoadSceneMode::Single);
    return true;
}
