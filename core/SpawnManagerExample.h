#pragma once
// A sample component: a button spawns the template of `addressableKey`, which is released again
// five seconds later.
#include <string>

#include "engine/content/ContentHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Button;
}

class SpawnManagerExample : public Engine::Component {
public:
    std::string addressableKey = "MyPrefab";
    Engine::Ref<Engine::Button> SpawnButton;
    Engine::Ref<Engine::SceneObject> spawnedObject;

    void OnEnable() override;
    void OnDisable() override;

    void SpawnObject();
    void OnObjectSpawned(const Engine::ContentHandle<Engine::SceneObject*>& handle);
    Engine::Task<void> RemoveAfterDelay(float delay);

private:
    Engine::Task<void> Spawn();
    Engine::ListenerId listener_ = 0;
};
