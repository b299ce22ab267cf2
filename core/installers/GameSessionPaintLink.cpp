#include "core/installers/GameSessionPaintLink.h"

#include "core/GameSession.h"
#include "engine/content/DiContainer.h"
#include "engine/core/GameObject.h"
#include "paint/PaintingSystem.h"

void GameSessionPaintLink::InjectDependencies(Engine::DiContainer& container) {
    if (auto* session = GetGameObject().GetComponent<GameSession>())
        session->PaintingSystem = container.TryResolve<PaintingSystem>();
}
