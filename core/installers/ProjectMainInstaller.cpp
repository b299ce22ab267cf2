/*
 * Makes three template bindings and leaves the paint system unbound, so GameSessionPaintLink has
 * none to give the session.
 */
#include "core/installers/ProjectMainInstaller.h"

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/SceneLoader.h"
#include "engine/content/InjectionContainer.h"

void ProjectMainInstaller::InstallBindings() {
    auto& c = Container();
    c.BindFromTemplate<GameSystem>(GameSystem::TemplateKey);
    c.BindFromTemplate<GameSession>("GameSession");
    c.BindFromTemplate<SceneLoader>("SceneLoader");
}
