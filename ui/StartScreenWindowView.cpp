/*
 * Opens the game-mode or server window on a click and resets the scene each time it is enabled:
 * the current character is shown, the main camera takes over and online mode ends. Neighbours that
 * are not set are skipped.
 */
#include "ui/StartScreenWindowView.h"

#include "core/GameSession.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "ui/GameModeWindowView.h"
#include "ui/ServerStartup.h"
#include "ui/ServerWindowView.h"
#include "ui/WindowsManager.h"

void StartScreenWindowView::OnPlayButtonClick() {
    if (WindowsManager* garage = WindowsManager::Instance()) garage->OpenWindow<GameModeWindowView>();
    if (Engine::SceneObject* background = _backGround.Get()) background->SetActive(true);
}

void StartScreenWindowView::OnServerButtonClick() {
    if (WindowsManager* garage = WindowsManager::Instance()) garage->OpenWindow<ServerWindowView>();
    // Calling an empty std::function throws, so the optional hooks are tested before use.
    if (_startStandCarEngine) _startStandCarEngine();
    // The same entry as the race-category window's server button: the window alone never connects.
    ServerStartup::EntryRequested.Invoke();
}

void StartScreenWindowView::ActivateMainCamera() {
    // The other cameras go off before the main one goes on, so a main camera that is also in this
    // list still ends up active.
    for (const auto& ref : _otherCameras)
        if (Engine::VirtualCamera* camera = ref.Get()) camera->GetSceneObject().SetActive(false);
    if (Engine::VirtualCamera* camera = _mainCamera.Get()) camera->GetSceneObject().SetActive(true);
}

void StartScreenWindowView::OnServerDisconnected() {
    // The flag is cleared before the hook runs, so code called by the hook already finds the
    // session offline.
    if (GameSession* session = GameSession::Instance()) session->IsOnlineMode = false;
    if (_disconnectMultiplayer) _disconnectMultiplayer();
}

void StartScreenWindowView::OnEnable() {
    playClick_.BindClick(_playButton.Get(), [this] { OnPlayButtonClick(); });
    serverClick_.BindClick(_serverButton.Get(), [this] { OnServerButtonClick(); });
    if (_currentCharacter)
        if (Engine::SceneObject* character = _currentCharacter()) character->SetActive(true);
    ActivateMainCamera();
    OnServerDisconnected();
}

void StartScreenWindowView::OnDisable() {
    playClick_.Unbind();
    serverClick_.Unbind();
}
