/*
 * Keeps the room screen in step with the multiplayer client: callbacks refresh a local copy of the
 * room, and the rows, the player count and the play button are drawn from it. The copy serves
 * display and comparison with the previous state, while decisions about starting a level ask the
 * client for its current room. Pressing play loads nothing directly; it changes a room property,
 * and the load starts from the callback for that change, on the master client as well. Callbacks
 * arrive only while the component is enabled.
 */
#include "online/InRoomView.h"

#include "core/GameScenes.h"
#include "core/OnlineServices.h"
#include "core/SceneLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "ui/AvatarAddress.h"
#include "ui/ImageDownload.h"
#include "ui/TextureImage.h"

// --- player row ---

void RoomPlayerItemView::SetInfo(const Platform::Player& player) {
    if (Engine::Text* name = _playerName.Get()) name->SetText(player.NickName);
    // The property may be absent or hold another type, and std::get on the wrong type would throw;
    // either case leaves the row without a picture.
    auto it = player.CustomProperties.find("AvatarURL");
    if (it != player.CustomProperties.end() && std::holds_alternative<std::string>(it->second)) {
        LoadImageAsync(std::get<std::string>(it->second)).Forget();
    } else {
        Engine::Debug::Log("[RoomPlayer] No avatar for " + player.NickName);
    }
}

Engine::Task<void> RoomPlayerItemView::LoadImageAsync(std::string url) {
    if (!AvatarAddress::IsTrusted(url)) {
        Engine::Debug::LogWarning("[RoomPlayer] Not fetching an avatar from outside the avatar storage: " + url);
        co_return;
    }
    // Taken before the wait, because afterwards this may point to a destroyed row.
    Engine::Ref<RoomPlayerItemView> self = this;
    Engine::Task<ImageDownload::Result> fetch = ImageDownload::FetchAsync(url);
    ImageDownload::Result result = co_await fetch;
    if (!result.Texture) {
        Engine::Debug::Log("Error loading image: " + result.Error);
        co_return;
    }
    if (!self) co_return; // the row went while the picture came
    if (TextureImage* avatar = self->_playerAvatar.Get()) {
        avatar->GetSceneObject().SetActive(true);
        avatar->Texture = result.Texture;
    }
}

// --- in-room screen ---

namespace {

void Shown(Engine::Component* c, bool shown) {
    if (c) c->GetSceneObject().SetActive(shown);
}

} // namespace

// The empty name and the boot, menu and world scenes are refused before the registry is asked, so
// having a content key is not enough to count as a level. Without a content system no scene is
// known.
bool InRoomView::IsKnownLevelScene(const std::string& scene) {
    if (scene.empty() || scene == GameScenes::BootScene || scene == GameScenes::MenuScene ||
        scene == GameScenes::WorldScene)
        return false;
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    return content != nullptr && content->Registry().HasKey(scene);
}

Platform::MultiplayerClient& InRoomView::Client() const { return OnlineServices::Multiplayer(); }

void InRoomView::OnEnable() {
    play_.BindClick(_playButton.Get(), [this] { OnPlayClick(); });
    leave_.BindClick(_leaveButton.Get(), [this] { OnLeaveButtonClick(); });
    registeredWith_ = &Client();
    registeredWith_->AddCallbackTarget(this);
}

void InRoomView::OnDisable() {
    play_.Unbind();
    leave_.Unbind();
    if (registeredWith_) registeredWith_->RemoveCallbackTarget(this);
    registeredWith_ = nullptr;
}

// OnDisable clears the pointer, so this does nothing if the component was already disabled.
void InRoomView::OnDestroy() {
    if (registeredWith_) registeredWith_->RemoveCallbackTarget(this);
    registeredWith_ = nullptr;
}

// Outside a room the client returns null and the last copy stays, so callers can still read counts
// and the master from it.
void InRoomView::RefreshRoom() {
    if (const Platform::Room* current = Client().CurrentRoom()) _room = *current;
}

// A null room keeps the previous copy but still allows a new scene load. Returning this lets the
// call be chained with SetRoomInformation.
InRoomView* InRoomView::SetRoomProperty(const Platform::Room* room) {
    if (room) _room = *room;
    sceneLoadStarted_ = false;
    return this;
}

InRoomView* InRoomView::SetRoomInformation(const std::string& serverName, const std::string& currentScene) {
    if (Engine::Text* title = _serverNameLobby.Get()) title->SetText(serverName);
    _sceneName = currentScene;
    return this;
}

void InRoomView::InitPlayers() {
    const Platform::Room* room = Client().CurrentRoom();
    if (room == nullptr) return;
    for (const auto& [actor, player] : room->Players) AddPlayerToRoom(player);
}

void InRoomView::UpdatePlayerCount(int current, int max) {
    if (Engine::Text* count = _countPlayers.Get()) count->SetText(std::to_string(current) + "/" + std::to_string(max));
}

// Adds or replaces the row for one actor number. The room copy is refreshed first, so the count
// and master used below include this join.
void InRoomView::AddPlayerToRoom(const Platform::Player& player) {
    RefreshRoom();
    RoomPlayerItemView* templ = _rowTemplate.Get();
    if (templ == nullptr) return;
    // A player already listed keeps one row.
    if (auto it = _roomPlayers.find(player.ActorNumber); it != _roomPlayers.end())
        if (RoomPlayerItemView* old = it->second.Get()) Engine::Object::Destroy(&old->GetSceneObject());
    RoomPlayerItemView& row = Engine::Object::Instantiate(*templ, _content.Get());
    row.GetSceneObject().SetActive(true);
    row.SetInfo(player);
    UpdatePlayerCount(_room.PlayerCount(), _room.MaxPlayers);
    // Overwrites the entry of a row destroyed above: if actor 3 is added twice, the map still
    // holds one entry for 3, pointing to the newer row.
    _roomPlayers[player.ActorNumber] = &row;
    // The play button is set only while the local player's own row is added. With local actor 2
    // and master 1 it is hidden; with both 1 it is shown.
    if (player.ActorNumber == Client().LocalPlayer().ActorNumber) {
        const bool master = player.ActorNumber == _room.MasterClientId;
        Shown(_playButton.Get(), master);
        if (Engine::SceneObject* obj = _playObj.Get()) obj->SetActive(master);
    }
}

void InRoomView::ClearPlayers() {
    for (auto& [actor, ref] : _roomPlayers)
        if (RoomPlayerItemView* row = ref.Get()) Engine::Object::Destroy(&row->GetSceneObject());
    _roomPlayers.clear();
}

void InRoomView::OnPlayerJoin(const Platform::Player& player) {
    Engine::Debug::Log("Hello " + player.NickName);
    AddPlayerToRoom(player);
}

void InRoomView::OnPlayerLeave(const Platform::Player& player) {
    Engine::Debug::Log("Bye " + player.NickName);
    // Must be read before RefreshRoom, which may bring in the successor. If master 1 leaves and
    // the client's room already names 2, comparing after the refresh would miss that the master
    // left.
    const int masterBefore = _room.MasterClientId;
    RefreshRoom();
    // View id 0 and this method name are the pair OnRemoteCall tests for; change them together.
    if (player.ActorNumber == masterBefore) Client().Rpc(0, "MasterClientLeft", Platform::CallTarget::All);
    UpdatePlayerCount(_room.PlayerCount(), _room.MaxPlayers);
    if (auto it = _roomPlayers.find(player.ActorNumber); it != _roomPlayers.end()) {
        if (RoomPlayerItemView* row = it->second.Get()) Engine::Object::Destroy(&row->GetSceneObject());
        _roomPlayers.erase(it);
    }
}

void InRoomView::OnRemoteCall(const Platform::RemoteCall& call) {
    if (call.ViewId == 0 && call.MethodName == "MasterClientLeft") MasterClientLeft();
}

void InRoomView::MasterClientLeft() { Engine::Debug::LogError("Master Client left from server"); }

// A change of master ends the stay for this screen: it raises the same event as the leave button,
// then hides itself. The event goes first, while the screen is still active.
void InRoomView::OnMasterChanged(const Platform::Player&) {
    LeaveButtonClicked.Invoke();
    GetSceneObject().SetActive(false);
}

void InRoomView::OnRoomJoin() { sceneLoadStarted_ = false; }

void InRoomView::OnRoomLeave() {
    if (RoomPlayerItemView* row = _roomPlayerItemView.Get()) Engine::Object::Destroy(&row->GetSceneObject());
}

void InRoomView::OnLeaveButtonClick() { LeaveButtonClicked.Invoke(); }

void InRoomView::OnPlayClick() {
    Engine::Debug::Log("GO TO RACE SCENE");
    Platform::MultiplayerClient& client = Client();
    if (!client.IsMasterClient()) return;
    // The room is closed and hidden before the level is published, so the requests go out in an
    // order that stops new joins ahead of the start.
    client.SetRoomOpen(false);
    client.SetRoomVisible(false);
    client.SetRoomProperties({{"AddressableScene", _sceneName}});
}

// Starts the level after three checks: the change carries a string scene, the master client set
// it, and the scene is a known level. Failing any of them leaves the load flag untouched, so a
// later valid change can still start the game.
void InRoomView::OnRoomPropertiesChanged(const Platform::NetProperties& changed) {
    auto it = changed.find("AddressableScene");
    if (it == changed.end() || !std::holds_alternative<std::string>(it->second)) return;
    const std::string scene = std::get<std::string>(it->second);
    Platform::MultiplayerClient& client = Client();
    const Platform::Room* room = client.CurrentRoom();
    const int sender = client.RoomPropertiesSender();
    // A sender of 0 is refused on its own, before the comparison with the master. With master 1, a
    // change sent by 2 is ignored.
    if (room == nullptr || sender == 0 || sender != room->MasterClientId) {
        Engine::Debug::LogWarning("[Room] \"AddressableScene\" not set by the master client; ignored");
        return;
    }
    // A predicate that has been set replaces the default check entirely, including its refusal of
    // the menu and world scenes.
    const bool known = _isKnownLevel ? _isKnownLevel(scene) : IsKnownLevelScene(scene);
    if (!known) {
        Engine::Debug::LogWarning("[Room] \"AddressableScene\" names no known level: " + scene);
        return;
    }
    if (sceneLoadStarted_) return;
    // Set before the load begins, so a repeated property change during it starts no second load.
    // OnRoomJoin and SetRoomProperty clear it for the next room.
    sceneLoadStarted_ = true;
    LoadWorldAndLevelSceneSync(scene).Forget();
}

Engine::Task<void> InRoomView::LoadWorldAndLevelSceneSync(std::string scene) {
    // Stops message dispatch before the scenes change, so network messages are not delivered to
    // objects that are being replaced or not yet loaded.
    Client().SetMessageQueueRunning(false);
    Engine::Debug::Log("[Room] Loading " + scene);
    if (SceneLoader* loader = SceneLoader::Instance()) {
        Engine::Task<void> loading = loader->LoadWorldAndLevelScene(scene);
        co_await loading;
    }
}
