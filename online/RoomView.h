/*
 * Joins two components through an event: the form raises LobbyCreatedRoom, and the page listens
 * and asks the lobby for the room. Scene objects are held as Ref handles, which the methods test
 * before use. Listener bindings are made in OnEnable and released in OnDisable.
 */
#pragma once
// The room-list page (the lobby's rooms that have players; a tap joins one) and its create-room
// form (a trimmed, length-limited name and a number of slots). Rooms carry no password.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "platform/multiplayer/Room.h"
#include "ui/ListenerBinding.h"

class InRoomView;
class LobbySystem;
class MainRoomItemView;
class ServerWindowView;
namespace Engine {
class Button;
class Dropdown;
class InputField;
class Transform;
} // namespace Engine

class CreateRoomView : public Engine::Component {
public:
    Engine::Ref<Engine::InputField> _nameOfServerField;
    Engine::Ref<Engine::Dropdown> _countOfSlotDropdown;
    Engine::Ref<Engine::Button> _createLobbyButton, _backButton;
    // Carries the cleaned name and the slot count itself, not the dropdown index. Raised only when
    // the name is not blank.
    Engine::UiEvent<std::string, int> LobbyCreatedRoom;
    Engine::UiEvent<> BackButtonClicked;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLobbyCreateButtonClick();
    void OnBackButtonClick();

private:
    ListenerBinding create_, back_;
};

class RoomView : public Engine::Component {
public:
    Engine::Ref<CreateRoomView> _createRoomView;
    Engine::Ref<InRoomView> _inRoomView;
    Engine::Ref<Engine::Button> _createRoomButton, _chooseModeButton, _onlineButton;
    Engine::Ref<MainRoomItemView> _tileTemplate;
    Engine::Ref<Engine::Transform> _content;
    // The tiles made by the last list update; the next one destroys them before making new ones.
    std::vector<Engine::Ref<MainRoomItemView>> _roomItemViews;
    // May be set beforehand; if empty, OnCreate takes the window from the parents. The lobby is
    // reached only through it.
    Engine::Ref<ServerWindowView> _serverWindowView;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnCreateButtonClick();
    void OnChooseModeButtonClick() {}
    void OnOnlineButtonClick();
    void OnRoomItemButtonClick(const Platform::RoomInfo& listing, const std::string& region, int id);
    void OnLobbyCreatedRoom(const std::string& roomName, int slot);
    void OnRoomCreated(const std::string& roomName);
    void OnRoomJoin(const Platform::Room* room);
    void OnRoomLeave();
    void OnRoomListUpdate(const std::vector<Platform::RoomInfo>& list);

private:
    ::LobbySystem* Lobby() const;
    // A binding added here must also join the list in OnDisable, or its listener stays bound while
    // the page is off.
    ListenerBinding create_, mode_, online_, joined_, created_, listUpdated_, left_, formCreated_;
};
