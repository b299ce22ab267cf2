/*
 * Shows the prepared rooms as tiles and takes the player from a tapped tile to a connected region
 * and on to the next screen. The tiles are built once, on the first room list or server start, and
 * later lists only refresh their counts. A tap runs ConnectTileAsync, which connects, records
 * _currentRoom and reveals Next; Next then waits for the lobby before the window changes view.
 * These flows are coroutines that can outlive the view, so those that use it after a wait hold an
 * Engine::Ref and check it first.
 */
#include "online/MainLobbyView.h"

#include "core/OnlineServices.h"
#include "core/catalog/ServerRoomData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "online/MainRoomItemView.h"
#include "online/OnlineWaits.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "ui/LoadingScreen.h"
#include "ui/ServerStartup.h"
#include "ui/ServerWindowView.h"

namespace {

Platform::RoomInfo Prepared(std::string name, int maxPlayers) {
    Platform::RoomInfo room;
    room.Name = std::move(name);
    room.MaxPlayers = maxPlayers;
    return room;
}

} // namespace

::LobbySystem* MainLobbyView::Lobby() const {
    // The result is null when the view has no window, so callers check it before use.
    ServerWindowView* window = _serverWindowView.Get();
    return window ? window->LobbySystem() : nullptr;
}

void MainLobbyView::OnCreate() {
    if (!_serverWindowView) _serverWindowView = GetComponentInParent<ServerWindowView>(true);
    // The order is part of the data: position i here is paired with Rooms[i] of _serverRoomData
    // and becomes the tile's id. SecondRoomTitle is read at this point, so changing it later does
    // not rename the tile.
    _mainRooms = {Prepared("Vantor map 1", 10), Prepared(SecondRoomTitle, 5), Prepared("Miami beach", 5),
                  Prepared("Russia", 5)};
    Engine::Debug::Log("[SERVER] Prepared rooms: " + std::to_string(_mainRooms.size()));
}

void MainLobbyView::OnEnable() {
    // Next is hidden on every enable and comes back only when ConnectTileAsync has reached a
    // region, so the player has to pick a tile again.
    if (Engine::Button* next = _nextButton.Get()) next->GetSceneObject().SetActive(false);
    for (const auto& ref : _roomItemViews)
        if (MainRoomItemView* tile = ref.Get()) tile->HideSelectButton();
    next_.BindClick(_nextButton.Get(), [this] { OnNextButtonClick(); });
    if (Engine::Toggle* toggle = _withFriendsToogle.Get())
        friends_.Bind(toggle, toggle->OnValueChanged(), [this](bool flag) { OnWithFriendsToggleChange(flag); });
    if (::LobbySystem* lobby = Lobby()) {
        joined_.Bind(lobby, lobby->LobbyRoomJoined, [this] { OnRoomJoin(); });
        listUpdated_.Bind(lobby, lobby->LobbyListUpdated, [this](const LobbySystem::RoomMap& map) { OnLobbyListUpdate(map); });
    }
    // These two events belong to the class ServerStartup and not to an object, so Bind gets no
    // owner; Unbind in OnDisable ends the listening.
    started_.Bind(nullptr, ServerStartup::ServerStarted, [this] { OnServerStart(); });
    failed_.Bind(nullptr, ServerStartup::ServerFailed, [this] { OnServerFailed(); });
}

void MainLobbyView::OnDisable() {
    next_.Unbind();
    friends_.Unbind();
    joined_.Unbind();
    listUpdated_.Unbind();
    started_.Unbind();
    failed_.Unbind();
}

void MainLobbyView::OnServerStart() {
    ::LobbySystem* lobby = Lobby();
    // Without a lobby service an empty map is passed, which still builds the tiles from the
    // prepared rooms.
    OnLobbyListUpdate(lobby ? lobby->CachedRoomList : LobbySystem::RoomMap{});
    // The counts are live only in the lobby: its room list refreshes the tiles while they show.
    Platform::MultiplayerClient& client = OnlineServices::Multiplayer();
    // The lobby is joined only from the master server state; a client that is already in the
    // lobby, or still connecting, is left as it is.
    if (client.State() == Platform::ClientState::ConnectedToMaster) client.JoinLobby();
}

void MainLobbyView::OnLobbyListUpdate(const LobbySystem::RoomMap& map) {
    Engine::Debug::Log("[SERVER] Updated room list");
    // Must come before the loop: on the first call it fills _roomItemViews, and once the tiles are
    // built it returns at once.
    BuildTiles(map);
    for (const auto& ref : _roomItemViews) {
        MainRoomItemView* tile = ref.Get();
        if (tile == nullptr) continue;
        // Tiles are matched by room name. A listed room shows its live count; one missing from the
        // list shows the values its tile was given by SetRoom.
        auto it = map.find(tile->RoomName());
        if (it != map.end()) tile->UpdatePlayerCount(it->second.PlayerCount, it->second.MaxPlayers);
        else tile->UpdateView();
    }
}

void MainLobbyView::BuildTiles(const LobbySystem::RoomMap& map) {
    // Later lists must not rebuild the tiles, since that would lose the selection, the ping and
    // the listeners they carry.
    if (_isSpawn) return;
    for (const auto& ref : _roomItemViews)
        if (MainRoomItemView* tile = ref.Get()) Engine::Object::Destroy(&tile->GetSceneObject());
    _roomItemViews.clear();
    MainRoomItemView* templ = _tileTemplate.Get();
    // _isSpawn is still false here, so the next list update tries again.
    if (templ == nullptr) return;
    for (std::size_t i = 0; i < _mainRooms.size(); ++i) {
        const Platform::RoomInfo& prepared = _mainRooms[i];
        MainRoomItemView& tile = Engine::Object::Instantiate(*templ, _content.Get());
        tile.GetSceneObject().SetActive(true);
        // A room in the list supplies its own data; otherwise the prepared entry stands in. If
        // "Miami beach" is not listed, its tile takes the prepared limit of 5 players and
        // IsRoomOnNetExist is false.
        auto it = map.find(prepared.Name);
        const bool found = it != map.end();
        if (found) Engine::Debug::Log("[Room Debug]: " + prepared.Name + " is Exist");
        else Engine::Debug::Log("[Room Debug]: " + prepared.Name + " is not Exist but we using");
        tile.SetRoom(found ? it->second : prepared, found)->UpdateView();
        // A shorter asset leaves the tile without flag and region rather than reading past it.
        if (_serverRoomData && i < _serverRoomData->Rooms.size()) tile.UpdateInfo(_serverRoomData->Rooms[i]);
        // Has to follow UpdateInfo, which writes the asset's CountryId into the same field. The
        // click handler uses this id as an index into _roomItemViews, so it must be the tile's
        // position.
        tile._roomId = static_cast<int>(i);
        // The tile's listener holds a Ref and not a bare this, so a click that arrives after the
        // view is gone is ignored.
        Engine::Ref<MainLobbyView> self = this;
        tile.ButtonClicked.AddListener([self](const Platform::RoomInfo& room, std::string region, int id) {
            if (self) self->OnRoomButtonClick(room, region, id);
        });
        _roomItemViews.emplace_back(&tile);
    }
    _isSpawn = true;
}

void MainLobbyView::OnRoomButtonClick(const Platform::RoomInfo& room, const std::string& currentRegion,
                                      int currentRoomId) {
    ConnectTileAsync(room, currentRegion, currentRoomId).Forget();
}

// The parameters are taken by value because the coroutine goes on after OnRoomButtonClick has
// returned, when references to the tile's data might no longer be valid.
Engine::Task<void> MainLobbyView::ConnectTileAsync(Platform::RoomInfo room, std::string region, int id) {
    Engine::Ref<MainLobbyView> self = this;
    Platform::MultiplayerClient& client = OnlineServices::Multiplayer();
    // A connected client moves region: the old region's room and lobby are left on the way.
    if (client.IsConnected()) Engine::Debug::Log("[Server] Disconnect");
    // A refused request ends the flow before the loading screen is shown, so there is nothing to
    // hide; ServerStartup's failure event tells the listeners.
    if (!client.ConnectToRegion(region)) {
        Engine::Debug::LogError("[Server] Could not connect to region " + region);
        ServerStartup::RaiseFailed();
        co_return;
    }
    if (LoadingScreen* loading = _loadingScreen.Get()) loading->Show();
    Engine::Task<bool> wait = WaitForNimbraConnection();
    const bool connected = co_await wait;
    // The view may have been destroyed during the wait. From here on its members are reached
    // through self only.
    if (!self) co_return;
    if (LoadingScreen* loading = self->_loadingScreen.Get()) loading->Hide();
    if (!connected) {
        OnlineWaits::ReportTimeout("region " + region);
        co_return;
    }
    // The region's lobby, for its rooms' counts.
    if (client.State() == Platform::ClientState::ConnectedToMaster) client.JoinLobby();
    self->_currentRoom = room;
    // The id is checked before it is used as an index: with four tiles, 0 to 3 pass, while -1 and
    // 4 merely skip the ping. The room stays selected either way.
    if (id >= 0 && static_cast<std::size_t>(id) < self->_roomItemViews.size())
        if (MainRoomItemView* tile = self->_roomItemViews[static_cast<std::size_t>(id)].Get())
            tile->UpdatePing(std::to_string(client.GetPing()));
    if (Engine::Button* next = self->_nextButton.Get()) next->GetSceneObject().SetActive(true);
    Engine::Debug::Log("[Server] Success selected room " + room.Name + ", players " + std::to_string(room.PlayerCount) +
                       "/" + std::to_string(room.MaxPlayers) + " and region " + region);
}

Engine::Task<bool> MainLobbyView::WaitForNimbraConnection() {
    Engine::Task<bool> wait = OnlineWaits::Until([] { return OnlineServices::Multiplayer().IsConnectedAndReady(); }, 0.1);
    // Looks every 0.1 seconds rather than every frame. The condition captures nothing, so it does
    // not depend on the view being alive.
    const bool connected = co_await wait;
    co_return connected;
}

Engine::Task<bool> MainLobbyView::WaitForNimbraConnectionAndLobby() {
    Platform::MultiplayerClient& client = OnlineServices::Multiplayer();
    // Being in the lobby counts as well, so a client that is past the master server does not wait
    // for a state it has already left.
    Engine::Task<bool> masterWait = OnlineWaits::Until([&client] {
        return client.State() == Platform::ClientState::ConnectedToMaster || client.InLobby();
    });
    const bool master = co_await masterWait;
    if (!master) {
        OnlineWaits::ReportTimeout("the master server");
        co_return false;
    }
    // This second wait has its own time limit, so both steps together can take twice
    // TimeoutSeconds, 30 seconds at the default of 15.
    if (!client.InLobby()) {
        client.JoinLobby();
        Engine::Task<bool> lobbyWait = OnlineWaits::Until([&client] { return client.InLobby(); });
        const bool inLobby = co_await lobbyWait;
        if (!inLobby) {
            OnlineWaits::ReportTimeout("the lobby");
            co_return false;
        }
    }
    co_return true;
}

Engine::Task<void> MainLobbyView::WaitForConnectionToRegionOnly() {
    Engine::Ref<MainLobbyView> self = this;
    Engine::Task<bool> wait = WaitForNimbraConnectionAndLobby();
    const bool ready = co_await wait;
    // No message is needed for a failed wait, because WaitForNimbraConnectionAndLobby has already
    // reported which step timed out.
    if (!self || !ready) co_return;
    if (ServerWindowView* window = self->_serverWindowView.Get()) window->ChangeView(true);
    Engine::Debug::Log("[SERVER] Connected to region and lobby — not joining room yet");
}

void MainLobbyView::OnNextButtonClick() { WaitForConnectionToRegionOnly().Forget(); }

void MainLobbyView::OnRoomJoin() {
    if (ServerWindowView* window = _serverWindowView.Get()) window->ChangeView(true);
}

void MainLobbyView::OnWithFriendsToggleChange(bool flag) {
    if (ServerWindowView* window = _serverWindowView.Get()) window->SetIsPrivateRoom(flag);
}
