/*
 * Switches the listed objects off and then on, so one in both lists ends active; unresolved
 * references are skipped.
 */
#include "garage/HideObjectsSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"

void HideObjectsSystem::Apply() const {
    Engine::Debug::Log("Check HideObj trigger", this);
    for (const auto& ref : HideObjects)
        if (Engine::SceneObject* go = ref.Get()) go->SetActive(false);
    for (const auto& ref : ShowObjects)
        if (Engine::SceneObject* go = ref.Get()) go->SetActive(true);
}
