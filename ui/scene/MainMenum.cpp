/*
 * Shows the loading object, if one is set, before asking the current scene manager for an
 * asynchronous load; with no manager it logs an error and loads nothing.
 */
#include "ui/scene/MainMenum.h"

#include "engine/content/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"

void MainMenum::LoadLevel(const std::string& name) {
    if (Engine::SceneObject* loading = Loading.Get()) loading->SetActive(true);
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    if (!scenes) {
        Engine::Debug::LogError("[MainMenum] No scene manager runs; " + name + " is not loaded", this);
        return;
    }
    scenes->LoadSceneAsync(name, Engine::LoadSceneMode::Single);
}

void MainMenum::Exit() { Engine::Application::Quit(); }
