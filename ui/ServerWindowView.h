#pragma once
// The online window: sets online mode, turns away a player who is not signed in, tells the player
// when the connection failed or was lost, and switches between the main lobby screen and the spawn
// and room selection screen, which it hands the lobby service and the private-room flag.
#include <functional>

#include "engine/core/Ref.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

class BasePopupDialog;
class LobbySystem;
namespace Platform {
class Auth;
}

class ServerWindowView : public BaseWindowView {
public:
    // The two screens under the window (the main lobby screen and the spawn selection screen).
    Engine::Ref<Engine::Component> _mainLobbyView;
    Engine::Ref<Engine::Component> _selectSpawnView;
    ::LobbySystem* _lobbySystem = nullptr; // not owned; the project's, handed over by the car stand
    Platform::Auth* _auth = nullptr;       // not owned; the backend's, taken when created
    bool _isPrivateRoom = false;
    // Opens the race-category window on the garage stack (wired by the garage scene).
    std::function<void()> _openRaceCategoryWindow;

    ::LobbySystem* LobbySystem() const { return _lobbySystem; }
    Engine::Component* MainLobbyView() const { return _mainLobbyView.Get(); }
    bool IsPrivateRoom() const { return _isPrivateRoom; }
    void SetIsPrivateRoom(bool value) { _isPrivateRoom = value; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // true: the spawn selection screen without the window's back button; false: the lobby screen.
    void ChangeView(bool flag);
    void CheckAuthorization();
    void OnServerFailed();
    void OnOpenProfile();
    void OnYesDialog(BasePopupDialog* dialog);
    void OnBackButtonClick();

private:
    ListenerBinding back_, failed_;
};
