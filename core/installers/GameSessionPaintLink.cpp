/*
 * Stores the container's paint system in the session on the same object, and resolves nothing when
 * that object has no session.
 */
#include "core/installers/GameSessionPaintLink.h"

#include "core/GameSession.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/SceneObject.h"
#include "paint/PaintingSystem.h"

void GameSessionPaintLink::InjectDependencies(Engine::InjectionContainer& container) {
    if (auto* session = GetSceneObject().GetComponent<GameSession>())
        session->PaintingSystem = container.TryResolve<PaintingSystem>();
}
