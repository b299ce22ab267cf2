/*
 * Shows a grid of map tiles and turns the chosen one into a private room or a place in the public
 * world. A tile click stores the tile in _currentItem and shows the play button, which starts one
 * of two coroutines; both first bring the client into the lobby through EnsureConnectedToLobby.
 * The lobby's events then open, fill or close the in-room view. While the friend-room toggle is
 * on, room tiles take the place of the map tiles under the same _content. flowRunning_ keeps a
 * second press from starting another flow during a wait.
 */
#include "online/SelectSpawnView.h"

#include "core/AnalyticsService.h"
#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "core/PlayerDataController.h"
#include "core/SceneLoader.h"
#include "core/save/BinarySaveSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "online/InRoomView.h"
#include "online/LobbySystem.h"
#include "online/MainLobbyView.h"
#include "online/MainRoomItemView.h"
#include "online/OnlineWaits.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "ui/BackgroundImageActivator.h"
#include "ui/PopupDialog.h"
#include "ui/PopupSystem.h"
#include "ui/SelectableGroup.h"
#include "ui/ServerWindowView.h"

// --- map tile ---

void SpawnRoomItemView::OnEnable() {
    click_.BindClick(_button.Get(), [this] { OnClick(); });
    // The event is shared by the tiles and has no owner object, hence the null. Each enabled tile
    // compares the announced image with its own, so picking one tile switches the highlight off on
    // the others, and a null image switches it off everywhere.
    highlight_.Bind(nullptr, BackgroundImageActivator::OnActivateBackground(), [this](Engine::Image* image) {
        if (Engine::Image* own = _selectedImage.Get()) own->GetSceneObject().SetActive(image != nullptr && image == own);
    });
}

void SpawnRoomItemView::OnDisable() {
    click_.Unbind();
    highlight_.Unbind();
}

// Pooled tiles are reused, so scene and callback are both overwritten, even when the level names
// no scene and the result is an empty string. LevelId 3 gives the label "Level: 3".
void SpawnRoomItemView::UpdatePrivateRoomValues(const Client::LevelData& subCategoryItem, Clicked clicked) {
    _scene = subCategoryItem.GameScene.value_or(std::string());
    if (Engine::Text* label = _serverNameLabel.Get()) label->SetText("Level: " + std::to_string(subCategoryItem.LevelId));
    _clicked = std::move(clicked);
}

void SpawnRoomItemView::UpdatePublicRoomValues(const std::string& spawnName, Clicked clicked) {
    // The scene comes from the tile's own field, not from the caller, who supplies only the label.
    _scene = _openWorldSceneName;
    if (Engine::Text* label = _serverNameLabel.Get()) label->SetText(spawnName);
    _clicked = std::move(clicked);
}

void SpawnRoomItemView::OnClick() {
    // The screen hears of the choice before the highlight moves. A tile without a callback still
    // highlights.
    if (_clicked) _clicked(true, this);
    BackgroundImageActivator::ActivateBackground(_selectedImage.Get());
}

// --- screen ---

namespace {

// Maps the selector's button value to a mode by name, so the result does not hang on how the enum
// is numbered: 2 gives Duel. Other values are cast unchanged; if the save has no levels for such a
// mode, SpawnGameModeLevels logs an error and leaves the grid empty.
Client::GameMode ModeOf(int value) {
    switch (value) {
    case 0: return Client::GameMode::Circuit;
    case 1: return Client::GameMode::Elimination;
    case 2: return Client::GameMode::Duel;
    case 3: return Client::GameMode::Drift;
    default: return static_cast<Client::GameMode>(value);
    }
}

void Shown(Engine::Component* component, bool shown) {
    if (component != nullptr) component->GetSceneObject().SetActive(shown);
}

} // namespace

// Nickname "Ana" and scene "Track" give "Ana: Track #" followed by the short id. The suffix tells
// apart hosts who share both nickname and scene; with an empty user id it is left out.
std::string SelectSpawnView::PrivateRoomName(const std::string& nickName, const std::string& scene,
                                             const std::string& userId) {
    std::string name = nickName + ": " + scene;
    if (!userId.empty()) name += " #" + PlayerDataController::GenerateShortId(userId);
    return name;
}

::LobbySystem* SelectSpawnView::Lobby() const {
    ServerWindowView* window = _serverWindowView.Get();
    return window ? window->LobbySystem() : nullptr;
}

// A missing window counts as public, so the screen then shows the open-world tiles and the play
// button takes the public flow.
bool SelectSpawnView::IsPrivateRoom() const {
    ServerWindowView* window = _serverWindowView.Get();
    return window != nullptr && window->IsPrivateRoom();
}

SelectSpawnView::SelectSpawnView() = default;
// A copy makes its own pool and save reader when it is created.
SelectSpawnView::SelectSpawnView(const SelectSpawnView& other)
    : Engine::Component(other), _inRoomView(other._inRoomView), _serverWindowView(other._serverWindowView),
      _mainLobbyView(other._mainLobbyView), _mapTileTemplate(other._mapTileTemplate),
      _roomTileTemplate(other._roomTileTemplate), _showFriendRoomsToogle(other._showFriendRoomsToogle),
      _content(other._content), _chooseGameModeGroup(other._chooseGameModeGroup), _playButton(other._playButton),
      _backButton(other._backButton), _initialPoolSize(other._initialPoolSize) {}
// Destroying the pool and the save reader needs their complete types, which this file's includes
// supply.
SelectSpawnView::~SelectSpawnView() = default;

void SelectSpawnView::OnCreate() {
    if (!_serverWindowView) _serverWindowView = GetComponentInParent<ServerWindowView>(true);
    // Builds the pool up front instead of at the first spawn. Later calls return the same pool.
    Pool();
}

// Creates on first need. The save reader does not depend on the template, so it exists even when
// the pool cannot be built; the result is null until a template is set, and callers test for that.
Client::ObjectPoolSystem<SpawnRoomItemView>* SelectSpawnView::Pool() {
    if (!_saveSystem) _saveSystem = std::make_unique<BinarySaveSystem>();
    if (!_itemPool && _mapTileTemplate)
        _itemPool = std::make_unique<Client::ObjectPoolSystem<SpawnRoomItemView>>(_mapTileTemplate.Get(), _initialPoolSize);
    return _itemPool.get();
}

void SelectSpawnView::OnEnable() {
    // Fills the grid before any listener is bound, so the mode group's change event cannot reach
    // this screen during the first fill.
    CheckRoomType();
    play_.BindClick(_playButton.Get(), [this] { OnPlayButtonClick(); });
    back_.BindClick(_backButton.Get(), [this] { OnBackButtonClick(); });
    if (Engine::Toggle* toggle = _showFriendRoomsToogle.Get())
        toggle_.Bind(toggle, toggle->OnValueChanged(), [this](bool flag) { OnShowFriendRoomsToggleChange(flag); });
    if (::LobbySystem* lobby = Lobby()) {
        joined_.Bind(lobby, lobby->RoomJoined, [this](const Platform::Room* room) { OnRoomJoin(room); });
        created_.Bind(lobby, lobby->RoomCreated, [this](std::string name) { OnRoomCreated(name); });
        left_.Bind(lobby, lobby->RoomLeft, [this] { OnRoomLeave(); });
        listUpdated_.Bind(lobby, lobby->RoomListUpdated,
                          [this](const std::vector<Platform::RoomInfo>& list) { OnRoomListUpdate(list); });
        failed_.Bind(lobby, lobby->RoomRequestFailed, [this](std::string message) { OnRoomRequestFailed(message); });
    }
    // The leave button and the lobby's RoomLeft event share one handler, which tells the two cases
    // apart by asking the client whether it is still in a room.
    if (InRoomView* inRoom = _inRoomView.Get())
        leaveClicked_.Bind(inRoom, inRoom->LeaveButtonClicked, [this] { OnRoomLeave(); });
    if (SelectableGroup* group = _chooseGameModeGroup.Get())
        modeChanged_.Bind(group, group->OnValueChanged, [this](std::int32_t value) { OnChooseGameModeValueChanged(value); });
    ::LobbySystem* lobby = Lobby();
    // Returns at once while the friend-room toggle is off, leaving the map tiles just spawned. If
    // the toggle was left on, the room tiles replace them here.
    OnRoomListUpdate(lobby ? lobby->RoomList : std::vector<Platform::RoomInfo>{});
}

// Only the listeners go. The map tiles stay in _spawnedItems until the next fill returns them to
// the pool.
void SelectSpawnView::OnDisable() {
    for (ListenerBinding* b : {&play_, &back_, &toggle_, &joined_, &created_, &left_, &listUpdated_, &failed_,
                               &leaveClicked_, &modeChanged_})
        b->Unbind();
}

void SelectSpawnView::CheckRoomType() {
    SelectableGroup* group = _chooseGameModeGroup.Get();
    if (IsPrivateRoom()) {
        Shown(group, true);
        // Button 0 and Circuit belong together, as in ModeOf. The levels are spawned directly
        // below because, on the call from OnEnable, modeChanged_ is not bound yet.
        if (group) group->ActiveCurrentButton(0);
        SpawnGameModeLevels(Client::GameMode::Circuit);
    } else {
        Shown(group, false);
        SpawnOpenWorldLevel();
    }
}

// Gives map tiles back to the pool instead of destroying them. The list is cleared afterwards so
// that no tile is released twice; handles whose tile has gone are skipped.
void SelectSpawnView::DeSpawnIcon() {
    for (const auto& ref : _spawnedItems)
        if (SpawnRoomItemView* item = ref.Get(); item && Pool()) Pool()->Release(item);
    _spawnedItems.clear();
}

void SelectSpawnView::SpawnGameModeLevels(Client::GameMode type) {
    // Called for its side effect: it makes sure the save reader exists before the load below.
    Pool();
    // The save is read again on each call, so the grid follows what is stored now. The level list
    // is looked up through _myData, which must therefore stay unchanged until the loop ends.
    _myData = _saveSystem ? _saveSystem->Load() : std::nullopt;
    // Done before the lookup, so a mode without data shows an empty grid and not the previous
    // mode's tiles.
    DeSpawnIcon();
    const std::vector<Client::LevelData>* levels = _myData ? _myData->LevelDatasByMode.Find(type) : nullptr;
    if (levels == nullptr) {
        Engine::Debug::LogError("[Data] No data found for the selected game mode");
        return;
    }
    for (const Client::LevelData& level : *levels) {
        Engine::Debug::Log("[SubCaterogy] Get " + std::to_string(levels->size()) + " icons");
        SpawnRoomItemView* item = Pool() ? Pool()->Get() : nullptr;
        // Without a pool or a tile the fill stops early. Tiles placed so far are already in
        // _spawnedItems and will be released as usual.
        if (item == nullptr) return;
        // Until the player clicks, the last tile spawned is the current one: with five levels,
        // that is the fifth.
        _currentItem = item;
        item->GetSceneObject().GetTransform().SetParent(_content.Get(), false);
        item->UpdatePrivateRoomValues(level, [this](bool flag, SpawnRoomItemView* tile) { OnRoomItemClick(flag, tile); });
        _spawnedItems.emplace_back(item);
    }
}

// Places six tiles with the same label and reads no save data. As with the level tiles, the last
// one placed becomes _currentItem.
void SelectSpawnView::SpawnOpenWorldLevel() {
    DeSpawnIcon();
    for (int i = 0; i < 6; ++i) {
        SpawnRoomItemView* item = Pool() ? Pool()->Get() : nullptr;
        if (item == nullptr) return;
        _currentItem = item;
        item->GetSceneObject().GetTransform().SetParent(_content.Get(), false);
        item->UpdatePublicRoomValues("Select Spawn", [this](bool flag, SpawnRoomItemView* tile) { OnRoomItemClick(flag, tile); });
        _spawnedItems.emplace_back(item);
    }
}

void SelectSpawnView::OnChooseGameModeValueChanged(int value) {
    // The earlier choice goes away with its tiles, so the play button stays hidden until a new
    // tile is clicked.
    ShowPlayButton(false);
    SpawnGameModeLevels(ModeOf(value));
}

void SelectSpawnView::OnRoomItemClick(bool flag, SpawnRoomItemView* spawnRoomItemView) {
    _currentItem = spawnRoomItemView;
    // Tiles pass true on a click. With false, the current tile would change without the play
    // button appearing.
    if (flag) ShowPlayButton(true);
}

void SelectSpawnView::ShowPlayButton(bool flag) {
    if (Engine::Button* play = _playButton.Get()) play->GetSceneObject().SetActive(flag);
}

// Room tiles are instantiated one by one and not pooled, so they are destroyed here, unlike the
// map tiles in DeSpawnIcon.
void SelectSpawnView::DespawnCustomRooms() {
    for (const auto& ref : _roomItemViews)
        if (MainRoomItemView* tile = ref.Get()) Engine::Object::Destroy(&tile->GetSceneObject());
    _roomItemViews.clear();
}

void SelectSpawnView::OnRoomListUpdate(const std::vector<Platform::RoomInfo>& roomInfos) {
    Engine::Debug::Log("UpdateList");
    Engine::Toggle* toggle = _showFriendRoomsToogle.Get();
    // While the toggle is off the map tiles own the content area, so updates are dropped. Nothing
    // is lost: switching the toggle on reads the lobby's stored list.
    if (toggle == nullptr || !toggle->IsOn()) return;
    // Both kinds of tile sit under _content, so both are cleared before the room tiles are added.
    DeSpawnIcon();
    DespawnCustomRooms();
    MainRoomItemView* templ = _roomTileTemplate.Get();
    for (const Platform::RoomInfo& info : roomInfos) {
        if (info.PlayerCount == 0 || templ == nullptr) continue;
        // The host puts this property on the room in HandlePrivateRoomFlow. A room without it
        // gives an empty string.
        const std::string avatar = Platform::PropertyOr<std::string>(info.CustomProperties, "AvatarURL", {});
        MainRoomItemView& tile = Engine::Object::Instantiate(*templ, _content.Get());
        tile.GetSceneObject().SetActive(true);
        tile.SetRoomInfo(info);
        tile.UpdateView();
        tile.UpdatePrivateInfo(info.Name, avatar);
        // A handle instead of a raw pointer: a tap on a tile that outlives the screen finds self
        // empty and does nothing.
        Engine::Ref<SelectSpawnView> self = this;
        tile.ButtonClicked.AddListener([self](const Platform::RoomInfo& room, std::string region, int id) {
            if (self) self->OnRoomButtonClick(room, region, id);
        });
        _roomItemViews.emplace_back(&tile);
    }
    Engine::Debug::Log(std::to_string(roomInfos.size()));
}

void SelectSpawnView::OnShowFriendRoomsToggleChange(bool flag) {
    if (flag) {
        ::LobbySystem* lobby = Lobby();
        OnRoomListUpdate(lobby ? lobby->RoomList : std::vector<Platform::RoomInfo>{});
    } else {
        DespawnCustomRooms();
        // Rebuilds the grid from the start, so a private room goes back to button 0 and Circuit,
        // whichever mode was chosen before the toggle was switched on.
        CheckRoomType();
    }
}

void SelectSpawnView::OnRoomButtonClick(const Platform::RoomInfo& roomInfo, const std::string&, int) {
    AnalyticsService::LogDesign("ui:server:connect_friend_room");
    if (::LobbySystem* lobby = Lobby()) lobby->JoinRoom(roomInfo.Name);
    // Shows the numbers from the listing while the join is still under way. OnRoomJoin replaces
    // them with the joined room's own.
    if (InRoomView* inRoom = _inRoomView.Get()) inRoom->UpdatePlayerCount(roomInfo.PlayerCount, roomInfo.MaxPlayers);
}

void SelectSpawnView::OnPlayButtonClick() {
    // One flow at a time: a second press while one waits would start a second room request.
    if (flowRunning_) return;
    // The room kind is read at the moment of the press. Forget lets the click handler return while
    // the flow goes on waiting.
    if (IsPrivateRoom()) HandlePrivateRoomFlow().Forget();
    else HandlePublicWorldFlow().Forget();
}

// Works in three steps: leave the current room, connect if needed, join the lobby. A step that
// fails reports its own timeout and gives false, so callers just stop. It uses no member of the
// screen; callers check after the wait whether the screen still exists.
Engine::Task<bool> SelectSpawnView::EnsureConnectedToLobby() {
    Platform::MultiplayerClient& client = OnlineServices::Multiplayer();
    if (client.InRoom()) {
        Engine::Debug::Log("[Nimbra] Leaving current room...");
        client.LeaveRoom(false);
        // Both conditions must hold, so the next steps do not start while the client still has a
        // room object.
        Engine::Task<bool> leaving = OnlineWaits::Until([&client] { return !client.InRoom() && client.CurrentRoom() == nullptr; });
        const bool left = co_await leaving;
        if (!left) {
            OnlineWaits::ReportTimeout("leaving the room");
            co_return false;
        }
    }
    // Read after the leave, which can change it. Only PeerCreated and Disconnected start a
    // connection; a client already on its way to the server goes straight to the lobby step, which
    // waits for it.
    const Platform::ClientState state = client.State();
    if (state != Platform::ClientState::PeerCreated && state != Platform::ClientState::Disconnected) {
        Engine::Debug::Log("[Nimbra] Already connected: " + std::string(Platform::ToString(state)));
    } else {
        Engine::Debug::Log("[Nimbra] Connecting to Master...");
        client.ConnectUsingSettings(OnlineServices::MultiplayerSettings());
        Engine::Task<bool> connecting = OnlineWaits::Until([&client] {
            return client.State() == Platform::ClientState::ConnectedToMaster || client.InLobby();
        });
        const bool connected = co_await connecting;
        if (!connected) {
            OnlineWaits::ReportTimeout("the master server");
            co_return false;
        }
        Engine::Debug::Log("[Nimbra] Connected to Master.");
    }
    if (client.InLobby()) {
        Engine::Debug::Log("[Nimbra] Already in lobby.");
    } else {
        Engine::Debug::Log("[Nimbra] Joining lobby...");
        // Leaving a room goes through the master server first; the lobby is joined from there.
        Engine::Task<bool> onMaster = OnlineWaits::Until([&client] {
            return client.State() == Platform::ClientState::ConnectedToMaster || client.InLobby();
        });
        co_await onMaster;
        // The client may have entered the lobby during the wait above; then no second join is
        // sent.
        if (!client.InLobby()) client.JoinLobby();
        Engine::Task<bool> joining = OnlineWaits::Until([&client] { return client.InLobby(); });
        const bool inLobby = co_await joining;
        if (!inLobby) {
            OnlineWaits::ReportTimeout("the lobby");
            co_return false;
        }
        Engine::Debug::Log("[Nimbra] Joined lobby.");
    }
    co_return true;
}

Engine::Task<void> SelectSpawnView::HandlePrivateRoomFlow() {
    // The screen can be destroyed during the wait, so after co_await its members are reached
    // through this handle and only once it has been tested.
    Engine::Ref<SelectSpawnView> self = this;
    flowRunning_ = true;
    Engine::Task<bool> ensure = EnsureConnectedToLobby();
    const bool ready = co_await ensure;
    if (!self) co_return;
    // Cleared before the result is looked at, so that after a failed connection the player can
    // press play again.
    self->flowRunning_ = false;
    if (!ready) co_return;
    // Read after the wait, so a tile picked in the meantime is the one that counts.
    SpawnRoomItemView* current = self->_currentItem.Get();
    if (current == nullptr) {
        Engine::Debug::LogError("[SelectSpawnView] Current item is null! Cannot create room.");
        co_return;
    }
    Platform::MultiplayerClient& client = OnlineServices::Multiplayer();
    const std::string avatar = Platform::PropertyOr<std::string>(client.LocalPlayer().CustomProperties, "AvatarURL", {});
    Platform::RoomOptions options;
    options.MaxPlayers = 2;
    options.IsVisible = true;
    options.IsOpen = true;
    options.CustomRoomProperties["AvatarURL"] = avatar;
    // Puts the avatar into the lobby listing, where OnRoomListUpdate reads it for the friend-room
    // tiles.
    options.CustomRoomPropertiesForLobby = {"AvatarURL"};
    // Only the host's friends may join a private room.
    if (GameSession* session = GameSession::Instance()) options.ExpectedUsers = session->GetFriendIds();
    // The host is added after the friends. Without a GameSession, the host's id is the only one
    // added here.
    options.ExpectedUsers.push_back(client.UserId());
    const std::string name = PrivateRoomName(client.NickName(), current->Scene(), client.UserId());
    AnalyticsService::LogDesign("ui:server:create_friend_room");
    // The flow ends without waiting for the room. The outcome arrives through the lobby events
    // bound in OnEnable.
    if (::LobbySystem* lobby = self->Lobby()) lobby->CreateRoom(name, options);
}

Engine::Task<void> SelectSpawnView::HandlePublicWorldFlow() {
    Engine::Ref<SelectSpawnView> self = this;
    // Unlike in the private flow, the flag stays set through the join wait too, so each early exit
    // below has to clear it while the screen exists.
    flowRunning_ = true;
    Engine::Task<bool> ensure = EnsureConnectedToLobby();
    const bool ready = co_await ensure;
    if (!self) co_return;
    if (!ready) {
        self->flowRunning_ = false;
        co_return;
    }
    SpawnRoomItemView* current = self->_currentItem.Get();
    if (current == nullptr) {
        Engine::Debug::LogError("[PublicWorldFlow] _currentItem is null");
        self->flowRunning_ = false;
        co_return;
    }
    // Copied now, because during the join wait the tile may go back to the pool and be given
    // another scene.
    const std::string scene = current->Scene();
    Platform::RoomInfo room;
    // A missing lobby screen, or a component of another type, leaves the room's name empty, so the
    // check below covers those cases as well as a room not chosen.
    if (auto* lobbyView = dynamic_cast<MainLobbyView*>(self->_mainLobbyView.Get())) room = lobbyView->CurrentRoom();
    if (room.Name.empty()) {
        Engine::Debug::LogError("[PublicWorldFlow] No room selected on the lobby screen");
        self->flowRunning_ = false;
        co_return;
    }
    if (::LobbySystem* lobby = self->Lobby()) lobby->JoinOrCreate(room);
    Platform::MultiplayerClient& client = OnlineServices::Multiplayer();
    // A refused join ends the wait at once: the client is back on the master server.
    Engine::Task<bool> joining = OnlineWaits::Until([&client] {
        return client.InRoom() || client.State() == Platform::ClientState::JoinedLobby ||
               client.State() == Platform::ClientState::ConnectedToMaster || !client.IsConnected();
    });
    // True means only that one of the end states came before the timeout. Whether the join worked
    // is decided by InRoom further down.
    const bool joined = co_await joining;
    if (!self) co_return;
    self->flowRunning_ = false;
    if (!joined) {
        OnlineWaits::ReportTimeout("the room " + room.Name);
        co_return;
    }
    if (!client.InRoom()) co_return; // refused: LobbySystem has told the player
    // Stopped before loading begins, so that room messages are not delivered before the new
    // scene's objects exist.
    client.SetMessageQueueRunning(false);
    AnalyticsService::LogDesign("ui:server:connect_public_room");
    if (SceneLoader* loader = SceneLoader::Instance()) {
        Engine::Task<void> loading = loader->LoadWorldAndLevelScene(scene);
        // Nothing after this touches the screen, which may not survive the scene change.
        co_await loading;
    }
}

void SelectSpawnView::OnRoomCreated(const std::string& roomName) {
    InRoomView* inRoom = _inRoomView.Get();
    if (inRoom == nullptr) return;
    SpawnRoomItemView* current = _currentItem.Get();
    // The room event carries no scene, so it is taken from the current tile, or left empty when
    // there is none.
    inRoom->SetRoomInformation(roomName, current ? current->Scene() : std::string());
    inRoom->GetSceneObject().SetActive(true);
}

void SelectSpawnView::OnRoomJoin(const Platform::Room* room) {
    if (room == nullptr) {
        Engine::Debug::LogError("[Room View] Room Null");
        return;
    }
    InRoomView* inRoom = _inRoomView.Get();
    if (inRoom == nullptr) return;
    inRoom->GetSceneObject().SetActive(true);
    SpawnRoomItemView* current = _currentItem.Get();
    inRoom->SetRoomProperty(room)->SetRoomInformation(room->Name, current ? current->Scene() : std::string())->InitPlayers();
    // Takes the count from the joined room itself and overwrites the listing's figures set in
    // OnRoomButtonClick.
    inRoom->UpdatePlayerCount(room->PlayerCount(), room->MaxPlayers);
}

void SelectSpawnView::OnRoomLeave() {
    InRoomView* inRoom = _inRoomView.Get();
    if (inRoom) inRoom->ClearPlayers();
    // On a press of the leave button the client is still in the room, so the lobby is asked to
    // leave. When the client is already out, the request is skipped and the view is just cleared
    // and hidden.
    if (OnlineServices::Multiplayer().InRoom())
        if (::LobbySystem* lobby = Lobby()) lobby->LeaveFromCurrentRoom();
    if (inRoom) inRoom->GetSceneObject().SetActive(false);
}

void SelectSpawnView::OnRoomRequestFailed(const std::string& message) {
    // Lets the player press play again at once, without waiting for a running flow to notice the
    // refusal. The message goes only to the log; the popup is chosen by its fixed name.
    flowRunning_ = false;
    if (PopupSystem* popups = PopupSystem::Instance()) popups->Show("RoomFailed");
    Engine::Debug::LogError("[SelectSpawnView] " + message);
}

void SelectSpawnView::OnBackButtonClick() {
    if (ServerWindowView* window = _serverWindowView.Get()) window->ChangeView(false);
}
