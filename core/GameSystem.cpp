#include "core/GameSystem.h"

#include "core/catalog/CarShopData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/log/Debug.h"

void GameSystem::RegisterTemplate(Engine::ContentRegistry& registry) {
    registry.RegisterTemplate(TemplateKey, [](Engine::SceneObject& root) {
        auto& system = root.AddComponent<GameSystem>();
        auto* content = Engine::ContentSystem::Current();
        // LoadResource logs what was missing; the garage then has no cars rather than a crash.
        system.CarData = content ? content->LoadResource<CarShopData>(CarDataKey) : nullptr;
        if (!content) Engine::Debug::LogError("[GameSystem] No content system to load \"CarShopData\" from");
    });
}
