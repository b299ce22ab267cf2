/*
 * Runs the room-list page and the form that makes a new room. Button clicks become requests to the
 * lobby system, and its events come back to redraw the list or open the in-room view. The form
 * knows nothing of the lobby's requests: it announces a cleaned name and a slot count, and the
 * page passes them on. Listeners live from OnEnable to OnDisable, so a page that is off hears no
 * events and reads the lobby's stored list again when it comes back on.
 */
#include "online/RoomView.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "online/InRoomView.h"
#include "online/LobbySystem.h"
#include "online/MainRoomItemView.h"
#include "ui/ServerWindowView.h"

// --- form ---

void CreateRoomView::OnCreate() {
    if (Engine::InputField* name = _nameOfServerField.Get())
        name->SetCharacterLimit(static_cast<int>(LobbySystem::MaxRoomNameLength));
}

void CreateRoomView::OnEnable() {
    create_.BindClick(_createLobbyButton.Get(), [this] { OnLobbyCreateButtonClick(); });
    back_.BindClick(_backButton.Get(), [this] { OnBackButtonClick(); });
}

void CreateRoomView::OnDisable() {
    create_.Unbind();
    back_.Unbind();
}

void CreateRoomView::OnLobbyCreateButtonClick() {
    Engine::InputField* field = _nameOfServerField.Get();
    const auto name = LobbySystem::CleanRoomName(field ? field->GetText() : std::string());
    if (!name) return; // blanks only: the form stays open
    // The dropdown index counts from zero and the smallest room has two slots, so index 0 gives 2
    // and index 3 gives 5. A missing dropdown counts as index 0.
    const int index = _countOfSlotDropdown ? _countOfSlotDropdown->Value() : 0;
    LobbyCreatedRoom.Invoke(*name, index + 2);
    GetSceneObject().SetActive(false);
}

void CreateRoomView::OnBackButtonClick() {
    GetSceneObject().SetActive(false);
    BackButtonClicked.Invoke();
}

// --- room list ---

::LobbySystem* RoomView::Lobby() const {
    // Looked up on each call rather than kept, so a window that has gone gives null. Callers test
    // for that.
    ServerWindowView* window = _serverWindowView.Get();
    return window ? window->LobbySystem() : nullptr;
}

void RoomView::OnCreate() {
    if (!_serverWindowView) _serverWindowView = GetComponentInParent<ServerWindowView>(true);
}

void RoomView::OnEnable() {
    create_.BindClick(_createRoomButton.Get(), [this] { OnCreateButtonClick(); });
    mode_.BindClick(_chooseModeButton.Get(), [this] { OnChooseModeButtonClick(); });
    online_.BindClick(_onlineButton.Get(), [this] { OnOnlineButtonClick(); });
    if (::LobbySystem* lobby = Lobby()) {
        joined_.Bind(lobby, lobby->RoomJoined, [this](const Platform::Room* room) { OnRoomJoin(room); });
        created_.Bind(lobby, lobby->RoomCreated, [this](std::string name) { OnRoomCreated(name); });
        listUpdated_.Bind(lobby, lobby->RoomListUpdated,
                          [this](const std::vector<Platform::RoomInfo>& list) { OnRoomListUpdate(list); });
        left_.Bind(lobby, lobby->RoomLeft, [this] { OnRoomLeave(); });
    }
    if (CreateRoomView* form = _createRoomView.Get())
        formCreated_.Bind(form, form->LobbyCreatedRoom, [this](std::string name, int slot) { OnLobbyCreatedRoom(name, slot); });
    ::LobbySystem* lobby = Lobby();
    // List updates fired while the page was off were not heard, so the tiles are rebuilt from the
    // lobby's stored list. Without a lobby, the empty list clears them.
    OnRoomListUpdate(lobby ? lobby->RoomList : std::vector<Platform::RoomInfo>{});
}

void RoomView::OnDisable() {
    for (ListenerBinding* b : {&create_, &mode_, &online_, &joined_, &created_, &listUpdated_, &left_, &formCreated_})
        b->Unbind();
}

void RoomView::OnCreateButtonClick() {
    if (CreateRoomView* form = _createRoomView.Get()) form->GetSceneObject().SetActive(true);
}

void RoomView::OnOnlineButtonClick() {
    if (ServerWindowView* window = _serverWindowView.Get()) window->ChangeView(false);
}

void RoomView::OnRoomItemButtonClick(const Platform::RoomInfo& listing, const std::string&, int) {
    if (::LobbySystem* lobby = Lobby()) lobby->JoinRoom(listing.Name);
}

void RoomView::OnLobbyCreatedRoom(const std::string& roomName, int slot) {
    if (::LobbySystem* lobby = Lobby()) lobby->CreateRoom(roomName, slot);
}

void RoomView::OnRoomCreated(const std::string&) {
    if (InRoomView* inRoom = _inRoomView.Get()) inRoom->GetSceneObject().SetActive(true);
}

void RoomView::OnRoomJoin(const Platform::Room* room) {
    if (room == nullptr) {
        Engine::Debug::LogError("[Room View] Room Null");
        return;
    }
    if (InRoomView* inRoom = _inRoomView.Get()) inRoom->GetSceneObject().SetActive(true);
}

void RoomView::OnRoomLeave() {
    if (InRoomView* inRoom = _inRoomView.Get()) inRoom->ClearPlayers();
}

void RoomView::OnRoomListUpdate(const std::vector<Platform::RoomInfo>& list) {
    Engine::Debug::Log("UpdateList");
    // Tiles are rebuilt whole on each update, not matched to the old ones. A handle whose tile has
    // already gone is skipped.
    for (const auto& ref : _roomItemViews)
        if (MainRoomItemView* tile = ref.Get()) Engine::Object::Destroy(&tile->GetSceneObject());
    _roomItemViews.clear();
    MainRoomItemView* templ = _tileTemplate.Get();
    for (const Platform::RoomInfo& listing : list) {
        // Listings with player counts 0, 2 and 1 give two tiles, though the log line at the end
        // says 3. With no template the old tiles still go and none replace them.
        if (listing.PlayerCount == 0 || templ == nullptr) continue;
        MainRoomItemView& tile = Engine::Object::Instantiate(*templ, _content.Get());
        tile.GetSceneObject().SetActive(true);
        tile.SetRoomInfo(listing);
        // The listener holds a handle, not a raw pointer, so a tap that comes after the page is
        // destroyed does nothing.
        Engine::Ref<RoomView> self = this;
        tile.ButtonClicked.AddListener([self](const Platform::RoomInfo& room, std::string region, int id) {
            if (self) self->OnRoomItemButtonClick(room, region, id);
        });
        _roomItemViews.emplace_back(&tile);
    }
    Engine::Debug::Log(std::to_string(list.size()));
}
