/*
 * Runs the lobby screens as a small state machine over the multiplayer client: buttons send a
 * request and open a waiting panel, and the client's callbacks open the panel that follows.
 * Joining a room copies its game type and scene into VD_API, whose values then steer the buttons
 * and the start of the game. The master starts a game by writing the scene index into a room
 * property, and clients with scene sync on load the scene from it. The player list is rebuilt on
 * joins, leaves and master changes, while property changes only refresh the existing lines.
 */
#include "online/VD_NimbraLobbyManager.h"

#include "core/OnlineServices.h"
#include "engine/content/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/core/World.h"
#include "online/VD_API.h"
#include "platform/multiplayer/MultiplayerClient.h"

using Engine::Debug;

// Set by the first manager enabled or by the search in Instance(), and cleared when that same
// manager goes away, so a second manager never wipes the first one's entry.
VD_NimbraLobbyManager* VD_NimbraLobbyManager::instance = nullptr;

namespace {
const Engine::Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);

// Accepts null, so a panel that was not assigned is simply skipped by the callers.
void Show(Engine::SceneObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Cuts the folder and the last extension: "maps/City.v2.scene" becomes "City.v2.scene" after the
// slash and "City.v2" after the last dot. Both slash styles count, and a name without a dot is
// returned whole.
std::string FileStem(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
} // namespace

// Copies the screen references and settings, but not the callback registration, the open panel,
// the room cache or the list entries. A copy must register itself through OnEnable, and it must
// not share list entries, since each manager destroys the ones it holds.
VD_NimbraLobbyManager::VD_NimbraLobbyManager(const VD_NimbraLobbyManager& other)
    : Engine::Component(other), Platform::IConnectionListener(other), Platform::ILobbyListener(other),
      Platform::IRoomListener(other), Platform::IRoomMembersListener(other), Platform::INetworkEventListener(other),
      connectionStatusText(other.connectionStatusText), totalOnlinePlayersText(other.totalOnlinePlayersText),
      roomNameInput(other.roomNameInput), readyButton(other.readyButton), startGameButton(other.startGameButton),
      readyOnImage(other.readyOnImage), readyInfo(other.readyInfo), noActiveRooms(other.noActiveRooms),
      readyOnColor(other.readyOnColor), maxPlayers2(other.maxPlayers2), maxPlayers3(other.maxPlayers3),
      maxPlayers4(other.maxPlayers4), maxPlayers5(other.maxPlayers5), maxPlayers6(other.maxPlayers6),
      maxPlayers7(other.maxPlayers7), currentMaxPlayers(other.currentMaxPlayers), connectingPanel(other.connectingPanel),
      loginPanel(other.loginPanel), selectionPanel(other.selectionPanel), sceneSelectionPanel(other.sceneSelectionPanel),
      createRoomPanel(other.createRoomPanel), creatingRoomPanel(other.creatingRoomPanel),
      joinRandomRoomPanel(other.joinRandomRoomPanel), joiningPanel(other.joiningPanel), roomListPanel(other.roomListPanel),
      playerListPanel(other.playerListPanel), joiningRoomPanel(other.joiningRoomPanel),
      leavingRoomPanel(other.leavingRoomPanel), kickPlayerPanel(other.kickPlayerPanel),
      roomListContent(other.roomListContent), playerListContent(other.playerListContent),
      regionDropdown(other.regionDropdown), randomizeRoomName(other.randomizeRoomName), buildScenes(other.buildScenes),
      loadScene(other.loadScene), client(other.client) {}

VD_NimbraLobbyManager::~VD_NimbraLobbyManager() {
    // Still set only if OnDisable has not run since the last enable; without this the client would
    // keep a pointer to a destroyed listener.
    if (registeredWith_) registeredWith_->RemoveCallbackTarget(this);
    if (instance == this) instance = nullptr;
}

VD_NimbraLobbyManager* VD_NimbraLobbyManager::Instance() {
    if (!instance) instance = Engine::Object::FindInScene<VD_NimbraLobbyManager>();
    return instance;
}

// A client set on the component takes precedence over the shared one from OnlineServices.
Platform::MultiplayerClient& VD_NimbraLobbyManager::Client() const {
    return client ? *client : OnlineServices::Multiplayer();
}

// The panels that exclude one another. The kick prompt is left out on purpose of OpenMenu: it lies
// over the player list and is shown and hidden separately.
std::vector<Engine::SceneObject*> VD_NimbraLobbyManager::Panels() const {
    return {connectingPanel.Get(),  loginPanel.Get(),      selectionPanel.Get(),  sceneSelectionPanel.Get(),
            createRoomPanel.Get(),  creatingRoomPanel.Get(), joinRandomRoomPanel.Get(), joiningPanel.Get(),
            roomListPanel.Get(),    playerListPanel.Get(), joiningRoomPanel.Get(), leavingRoomPanel.Get()};
}

Engine::SceneObject* VD_NimbraLobbyManager::CurrentPanel() const {
    return dynamic_cast<Engine::SceneObject*>(currentPanel_.Get());
}

// Hides every listed panel before showing the wanted one, so at most one of them is visible. A
// null panel leaves them all hidden.
void VD_NimbraLobbyManager::OpenMenu(Engine::SceneObject* panel) {
    for (Engine::SceneObject* p : Panels()) Show(p, false);
    Show(panel, true);
    currentPanel_ = panel;
}

// --- lifecycle ---

void VD_NimbraLobbyManager::OnEnable() {
    if (!instance) instance = this;
    // Remembered so that the later removal goes to the client that was registered with, even if
    // Client() would by then return another.
    registeredWith_ = &Client();
    registeredWith_->AddCallbackTarget(this);
    // Off until OnRoomJoin, so a scene property cannot load anything before the room has been
    // entered here.
    sceneSync_ = false;
    ConnectMasterServer();
}

void VD_NimbraLobbyManager::OnDisable() {
    if (registeredWith_) registeredWith_->RemoveCallbackTarget(this);
    // Cleared so the destructor does not remove the listener a second time.
    registeredWith_ = nullptr;
}

void VD_NimbraLobbyManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void VD_NimbraLobbyManager::Start() {
    started_ = true;
    cachedRoomList.clear();
    roomListEntries.clear();
    playerListEntries.clear();
    // A player called Ann gets something like "Ann's Room 4821". Even with an empty player name
    // the result is longer than the four characters CreateRoomButton asks for.
    if (randomizeRoomName && roomNameInput.Get())
        roomNameInput->SetText(VD_API::GetPlayerName() + "'s Room " + std::to_string(Engine::Random::Range(0, 10000)));
    // Must agree with the toggle lit below, which is the one for four players.
    currentMaxPlayers = 4;
    // Set without notifying, so preparing the screen does not look like a choice by the player.
    // Unassigned toggles are skipped.
    for (Engine::Toggle* t : {maxPlayers2.Get(), maxPlayers3.Get(), maxPlayers4.Get(), maxPlayers5.Get(),
                              maxPlayers6.Get(), maxPlayers7.Get()})
        if (t) t->SetIsOnWithoutNotify(t == maxPlayers4.Get());
    if (Engine::Dropdown* regions = regionDropdown.Get()) {
        // Positions are fixed: 0 eu, 1 us, 2 asia, 3 automatic, the last standing for an empty
        // region. Any other region leaves the dropdown as it was.
        const std::string& fixed = OnlineServices::MultiplayerSettings().FixedRegion;
        if (fixed.empty()) regions->SetValueWithoutNotify(3);
        else if (fixed == "eu") regions->SetValueWithoutNotify(0);
        else if (fixed == "us") regions->SetValueWithoutNotify(1);
        else if (fixed == "asia") regions->SetValueWithoutNotify(2);
    }
}

void VD_NimbraLobbyManager::Update() {
    Platform::MultiplayerClient& mp = Client();
    // Polled each frame rather than driven by callbacks, so the label follows the client through
    // the short states between connecting and being ready.
    if (Engine::Text* status = connectionStatusText.Get())
        status->SetText("Connection Status: " + std::string(Platform::ToString(mp.State())));
    // This service keeps no count of the players online.
    if (Engine::Text* online = totalOnlinePlayersText.Get()) online->SetText("Online Players: -");
}

// --- buttons ---

void VD_NimbraLobbyManager::ConnectMasterServer() {
    Platform::MultiplayerClient& mp = Client();
    // The panel depends on being ready, the requests below only on being connected, so the login
    // panel can be open while a connection is still settling.
    OpenMenu(mp.IsConnectedAndReady() ? selectionPanel.Get() : loginPanel.Get());
    if (!mp.IsConnected()) return;
    // Sends one request at most: inside a room it asks to leave and does not ask for the lobby in
    // the same call.
    if (mp.InRoom()) mp.LeaveRoom();
    else if (!mp.InLobby()) mp.JoinLobby();
}

// Does nothing when the client already sits on the master server. An empty stored name stops the
// login before anything is sent and leaves the current panel open.
void VD_NimbraLobbyManager::LoginButton() {
    Platform::MultiplayerClient& mp = Client();
    if (mp.State() == Platform::ClientState::ConnectedToMaster) return;
    const std::string name = VD_API::GetPlayerName();
    if (name.empty()) {
        Debug::LogError("Player Name is invalid.", this);
        return;
    }
    // The ready flag and the nickname are set before the connect request, so a flag left from an
    // earlier session is not carried into this one.
    SetLocalReady(false);
    mp.SetNickName(name);
    mp.ConnectUsingSettings(OnlineServices::MultiplayerSettings());
    OpenMenu(connectingPanel.Get());
}

// Safe to reach with the lobby already joined: the join is skipped then and only the panel
// changes.
void VD_NimbraLobbyManager::OnReadyForRooms() {
    Platform::MultiplayerClient& mp = Client();
    if (!mp.InLobby()) mp.JoinLobby();
    OpenMenu(selectionPanel.Get());
}

void VD_NimbraLobbyManager::JoinLobby() {
    Platform::MultiplayerClient& mp = Client();
    if (!mp.InLobby()) mp.JoinLobby();
}

void VD_NimbraLobbyManager::LeaveLobby() {
    Platform::MultiplayerClient& mp = Client();
    if (mp.InLobby()) mp.LeaveLobby();
}

void VD_NimbraLobbyManager::QuickMatchingButton() {
    JoinLobby();
    OpenMenu(joinRandomRoomPanel.Get());
    // The text must match what GetGameTypeName gives for type 0, because OnRoomJoin compares the
    // property with the same spelling.
    const Platform::NetProperties wanted{{"gametype", std::string("FreeRide")}};
    // The room made when none matches carries what was looked for, so the next quick match finds it.
    Platform::RoomOptions options;
    options.CustomRoomProperties = wanted;
    options.CustomRoomPropertiesForLobby = {"gametype"};
    Client().JoinRandomOrCreateRoom(wanted, 0, "", options);
}

void VD_NimbraLobbyManager::CreateRoomMenuButton() {
    JoinLobby();
    OpenMenu(createRoomPanel.Get());
}

void VD_NimbraLobbyManager::ShowRoomsButton() {
    JoinLobby();
    OpenMenu(roomListPanel.Get());
}

void VD_NimbraLobbyManager::CreateRoomButton() {
    const std::string name = roomNameInput.Get() ? roomNameInput->GetText() : std::string();
    // A name shorter than four characters is dropped silently, with the create panel still open. A
    // missing input field counts as an empty name and ends here too.
    if (name.size() < 4) return;
    OpenMenu(creatingRoomPanel.Get());
    Platform::RoomOptions options;
    // The scene travels as a name, not an index; OnRoomJoin turns it back into an index with the
    // joining client's own buildScenes.
    options.CustomRoomProperties = {{"scene", GetSceneNameByIndex(VD_API::GetScene())},
                                    {"gametype", GetGameTypeName(VD_API::GetGameType())}};
    options.CustomRoomPropertiesForLobby = {"scene", "gametype"};
    options.CleanupCacheOnLeave = true;
    options.IsVisible = true;
    options.IsOpen = true;
    options.MaxPlayers = currentMaxPlayers;
    Client().CreateRoom(name, options);
}

// Opens the waiting panel first, then leaves the lobby before asking for the room; OnRoomJoin
// replaces the panel once the room is entered.
void VD_NimbraLobbyManager::JoinToRoom(const std::string& roomName) {
    OpenMenu(joiningPanel.Get());
    LeaveLobby();
    Client().JoinRoom(roomName);
}

void VD_NimbraLobbyManager::BackButton() {
    Platform::MultiplayerClient& mp = Client();
    if (mp.InRoom()) mp.LeaveRoom();
    JoinLobby();
}

void VD_NimbraLobbyManager::CancelButton() { Client().Disconnect(); }
void VD_NimbraLobbyManager::DisconnectButton() { Client().Disconnect(); }

// The waiting panel stays until OnRoomLeave opens the selection panel.
void VD_NimbraLobbyManager::LeaveRoom() {
    Platform::MultiplayerClient& mp = Client();
    if (mp.InRoom()) mp.LeaveRoom();
    OpenMenu(leavingRoomPanel.Get());
}

// A player whose properties hold no "Ready" entry counts as not ready.
bool VD_NimbraLobbyManager::LocalReady() const {
    return Platform::PropertyOr<bool>(Client().LocalPlayer().CustomProperties, "Ready", false);
}

void VD_NimbraLobbyManager::SetLocalReady(bool ready) {
    // Works on a copy of the whole table and changes one entry, so the player's other properties
    // are sent back unchanged.
    Platform::NetProperties table = Client().LocalPlayer().CustomProperties;
    table["Ready"] = ready;
    Client().SetLocalPlayerProperties(table);
}

void VD_NimbraLobbyManager::ReadyButton() { SetLocalReady(!LocalReady()); }

void VD_NimbraLobbyManager::StartGameButton() {
    OpenMenu(joiningPanel.Get());
    Platform::MultiplayerClient& mp = Client();
    if (!mp.IsMasterClient() || !mp.CurrentRoom()) return;
    const std::string type = Platform::PropertyOr<std::string>(mp.CurrentRoom()->CustomProperties, "gametype", "");
    // A timed game closes and hides its room before the start, so nobody joins midway. Other types
    // stay open, which is why OnRoomJoin has to look for a game already running.
    if (type == "Time") {
        mp.SetRoomOpen(false);
        mp.SetRoomVisible(false);
    }
    // Every client that follows the scene (this one too) loads it when the property arrives.
    mp.SetRoomProperties({{kSyncedSceneKey, VD_API::GetScene()}});
}

// --- kicks ---

void VD_NimbraLobbyManager::KickPlayerPanel(const std::string& playerName, int actorNumber) {
    // Kept until the prompt is answered, because KickPlayer takes no arguments and reads the
    // target from here.
    kickPlayerName = playerName;
    kickPlayerActor = actorNumber;
    Engine::SceneObject* panel = kickPlayerPanel.Get();
    Show(panel, true);
    if (panel)
        if (Engine::Text* text = panel->GetComponentInChildren<Engine::Text>(true)) text->SetText("Kick Player " + playerName + "?");
}

void VD_NimbraLobbyManager::KickPlayer() {
    // Goes to everyone in the room, and each client decides for itself in KickPlayerRPC whether it
    // is the one meant. The order, name then actor number, is what OnRemoteCall unpacks.
    Client().Rpc(kViewId, "KickPlayerRPC", Platform::CallTarget::All, {kickPlayerName, kickPlayerActor});
    Show(kickPlayerPanel.Get(), false);
}

// Runs on each receiving client. The kicked player's own client leaves the room; nobody is removed
// by the sender. The sender is compared with the room's current master, so a call from anyone else
// has no effect.
void VD_NimbraLobbyManager::KickPlayerRPC(const std::string& playerName, int actorNumber, int senderActor) {
    Platform::MultiplayerClient& mp = Client();
    const Platform::Room* room = mp.CurrentRoom();
    if (!room || senderActor != room->MasterClientId) return; // only the master kicks
    // By actor when the call names one: a shared nickname must not send everyone of that name away.
    const bool me = actorNumber > 0 ? actorNumber == mp.LocalPlayer().ActorNumber : playerName == mp.NickName();
    if (me) mp.LeaveRoom();
}

void VD_NimbraLobbyManager::OnRemoteCall(const Platform::RemoteCall& call) {
    // Other views' calls, other methods and calls without arguments are ignored here.
    if (call.ViewId != kViewId || call.MethodName != "KickPlayerRPC" || call.Args.empty()) return;
    const std::string name = Platform::ValueOr<std::string>(call.Args[0], "");
    // A call that carries only a name gets actor 0, which makes KickPlayerRPC compare nicknames
    // instead.
    const int actor = call.Args.size() > 1 ? Platform::ValueOr<int>(call.Args[1], 0) : 0;
    KickPlayerRPC(name, actor, call.Sender.ActorNumber);
}

// --- settings ---

void VD_NimbraLobbyManager::SelectRegion(Engine::Dropdown& dropdown) {
    const int value = dropdown.Value();
    // Guards the lookup below against an empty option list or a dropdown with no valid choice.
    if (value < 0 || value >= static_cast<int>(dropdown.Options().size())) return;
    const std::string& text = dropdown.Options()[static_cast<std::size_t>(value)].text;
    // The option's text is stored as it stands, so it must read "eu", "us" or "asia" exactly for
    // Start to show the choice again. The setting is handed over at the next LoginButton and does
    // not move a running connection.
    OnlineServices::MultiplayerSettings().FixedRegion = text == "Auto" ? std::string() : text;
}

// Reads the limit from the name of the toggle's scene object. For "5", n is 5, the limit becomes 5
// and the toggle at index 3 is lit while the others go out. A name outside "2" to "7" changes
// nothing.
void VD_NimbraLobbyManager::SetMaxPlayersByToggle(Engine::Toggle& toggle) {
    const std::string& name = toggle.GetSceneObject().Name();
    const Engine::Ref<Engine::Toggle>* toggles[] = {&maxPlayers2, &maxPlayers3, &maxPlayers4,
                                                    &maxPlayers5, &maxPlayers6, &maxPlayers7};
    for (int n = 2; n <= 7; ++n) {
        if (name != std::to_string(n)) continue;
        currentMaxPlayers = n;
        for (int i = 0; i < 6; ++i)
            if (Engine::Toggle* t = toggles[i]->Get()) t->SetIsOnWithoutNotify(i == n - 2);
        return;
    }
}

// Compares file stems exactly, including case. If two paths share a stem the first one wins; -1
// means not found.
int VD_NimbraLobbyManager::GetSceneIndexByName(const std::string& name) const {
    for (std::size_t i = 0; i < buildScenes.size(); ++i)
        if (FileStem(buildScenes[i]) == name) return static_cast<int>(i);
    Debug::LogError("Scene name not found in build settings!", this);
    return -1;
}

// The reverse lookup. An index out of range gives an empty string, which LoadSyncedScene takes as
// the sign to load nothing.
std::string VD_NimbraLobbyManager::GetSceneNameByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(buildScenes.size())) {
        Debug::LogError("Invalid scene index!", this);
        return {};
    }
    return FileStem(buildScenes[static_cast<std::size_t>(index)]);
}

// These names are what the room property carries, so they must stay in step with the comparisons
// in OnRoomJoin and StartGameButton. Other numbers give an empty name.
std::string VD_NimbraLobbyManager::GetGameTypeName(int gameType) {
    if (gameType == 0) return "FreeRide";
    if (gameType == 1) return "Time";
    return {};
}

// --- room callbacks ---

void VD_NimbraLobbyManager::OnRoomListUpdate(const std::vector<Platform::RoomInfo>& rooms) {
    // The entries are thrown away and rebuilt from the cache on each update, so none can outlive
    // its room.
    for (auto& [name, entry] : roomListEntries)
        if (Engine::Object* go = entry.Get()) Engine::Object::Destroy(go);
    roomListEntries.clear();
    for (const Platform::RoomInfo& room : rooms) {
        // The update is merged into the cache, so rooms it does not mention stay. With A and B
        // cached, an update of B removed and C open leaves A and C. A room that closes or turns
        // invisible drops out just like a removed one.
        if (room.IsOpen && room.IsVisible && !room.RemovedFromList) cachedRoomList[room.Name] = room;
        else cachedRoomList.erase(room.Name);
    }
    for (const auto& [name, room] : cachedRoomList) {
        Engine::SceneObject& entry = GetSceneObject().GetWorld().CreateSceneObject(name, &GetSceneObject().GetScene());
        if (Engine::SceneObject* content = roomListContent.Get()) entry.GetTransform().SetParent(&content->GetTransform(), false);
        entry.GetTransform().SetLocalScale(Engine::Vector3::one);
        roomListEntries[name] = Engine::ObjectRef(&entry);
    }
    Show(noActiveRooms.Get(), roomListEntries.empty());
}

void VD_NimbraLobbyManager::OnRoomJoin() {
    // Each room starts with the player not ready, whatever was set in the room before.
    SetLocalReady(false);
    Platform::MultiplayerClient& mp = Client();
    if (const Platform::Room* room = mp.CurrentRoom()) {
        const std::string type = Platform::PropertyOr<std::string>(room->CustomProperties, "gametype", "");
        // The room's type overrides the locally stored one, because CheckButtonsInRoom reads
        // VD_API and not the room. An unknown type leaves the stored value alone.
        if (type == "FreeRide") VD_API::SetGameType(0);
        else if (type == "Time") VD_API::SetGameType(1);
        // A room without a scene property, such as one made by quick matching, finds no index, and
        // the stored scene is kept.
        const int index = GetSceneIndexByName(Platform::PropertyOr<std::string>(room->CustomProperties, "scene", ""));
        if (index >= 0) VD_API::SetScene(index);
    }
    OpenMenu(playerListPanel.Get());
    UpdatePlayerList();
    CheckButtonsInRoom();
    // Turned on before the check below, so later changes of the property are followed as well.
    sceneSync_ = true;
    // A latecomer to a game that has started follows it at once: no later change of the scene
    // property would come to tell it.
    if (const Platform::Room* room = mp.CurrentRoom())
        if (auto it = room->CustomProperties.find(kSyncedSceneKey); it != room->CustomProperties.end())
            LoadSyncedScene(it->second);
}

// Switching the sync off keeps a late property change from loading a scene once the player is out
// of the room.
void VD_NimbraLobbyManager::OnRoomLeave() {
    SetLocalReady(false);
    sceneSync_ = false;
    OpenMenu(selectionPanel.Get());
}

void VD_NimbraLobbyManager::OnPlayerJoin(const Platform::Player&) { UpdatePlayerList(); }
void VD_NimbraLobbyManager::OnPlayerLeave(const Platform::Player&) { UpdatePlayerList(); }
// A new master needs a full rebuild, since the kick buttons are decided when a line is made and
// the start button depends on the master too.
void VD_NimbraLobbyManager::OnMasterChanged(const Platform::Player&) { UpdatePlayerList(); }

void VD_NimbraLobbyManager::UpdatePlayerList() {
    // Destroyed at once, not at a later point, so old lines never stand beside the new ones made
    // further down.
    for (auto& [name, line] : playerListEntries) Engine::Object::DestroyImmediate(&line->GetSceneObject());
    playerListEntries.clear();
    playersInRoom.clear();
    Platform::MultiplayerClient& mp = Client();
    if (const Platform::Room* room = mp.CurrentRoom())
        for (const auto& [actor, player] : room->Players) playersInRoom.push_back(player);
    Engine::Transform* parent = playerListContent.Get() ? &playerListContent->GetTransform() : nullptr;
    for (const Platform::Player& player : playersInRoom) {
        // Lines are keyed by nickname, so players who share one also share the first line made for
        // it.
        if (playerListEntries.count(player.NickName)) continue;
        Engine::World& world = GetSceneObject().GetWorld();
        Engine::Scene* scene = &GetSceneObject().GetScene();
        Engine::SceneObject& go = world.CreateSceneObject("Player " + player.NickName, scene);
        if (parent) go.GetTransform().SetParent(parent, false);
        go.GetTransform().SetLocalScale(Engine::Vector3::one);
        // Kept inactive while it is put together, so the line's OnEnable runs only after its texts
        // and kick button are assigned.
        go.SetActive(false);
        auto& line = go.AddComponent<VD_UI_PlayerListLine>();
        Engine::SceneObject& nameGo = world.CreateSceneObject("Name", scene);
        nameGo.GetTransform().SetParent(&go.GetTransform(), false);
        line.PlayerNameText = &nameGo.AddComponent<Engine::Text>();
        Engine::SceneObject& readyGo = world.CreateSceneObject("Ready", scene);
        readyGo.GetTransform().SetParent(&go.GetTransform(), false);
        line.PlayerReadyText = &readyGo.AddComponent<Engine::Text>();
        Engine::SceneObject& kick = world.CreateSceneObject("Kick", scene);
        kick.GetTransform().SetParent(&go.GetTransform(), false);
        line.kickButton = &kick;
        // Activation runs OnEnable, which hides the kick button, so it has to come before
        // Register, which shows the button again for a master.
        go.SetActive(true);
        // Must be set before Register, which reads it to decide on the kick button.
        line.isMaster = mp.IsMasterClient();
        line.Register(player.NickName, player.ActorNumber);
        // Must follow Register, which resets the line to not ready.
        line.SetPlayerReady(Platform::PropertyOr<bool>(player.CustomProperties, "Ready", false));
        // Comes last to undo what Register did for the local player's own line: a master sees kick
        // buttons for the others, not for itself.
        if (line.kickButton && player.ActorNumber == mp.LocalPlayer().ActorNumber) line.kickButton->SetActive(false);
        playerListEntries[player.NickName] = &line;
    }
    CheckButtonsInRoom();
}

void VD_NimbraLobbyManager::OnPlayerPropertiesChanged(const Platform::Player&, const Platform::NetProperties&) {
    // Ignores which player changed and reads everyone's flag again from the room. Players without
    // a line yet are passed over.
    if (const Platform::Room* room = Client().CurrentRoom())
        for (const auto& [actor, player] : room->Players) {
            auto it = playerListEntries.find(player.NickName);
            if (it != playerListEntries.end())
                it->second->SetPlayerReady(Platform::PropertyOr<bool>(player.CustomProperties, "Ready", false));
        }
    CheckButtonsInRoom();
}

void VD_NimbraLobbyManager::OnRoomPropertiesChanged(const Platform::NetProperties& changed) {
    CheckButtonsInRoom();
    auto it = changed.find(kSyncedSceneKey);
    // Most property changes end here: only one that carries the scene key, received after joining,
    // leads to a load.
    if (!sceneSync_ || it == changed.end()) return;
    LoadSyncedScene(it->second);
}

// A value that is not an integer becomes -1, which yields an empty name and so loads nothing. A
// loadScene callback, when set, takes the place of the scene manager.
void VD_NimbraLobbyManager::LoadSyncedScene(const Platform::NetValue& value) {
    const int index = Platform::ValueOr<int>(value, -1);
    const std::string name = GetSceneNameByIndex(index);
    if (name.empty()) return;
    if (loadScene) loadScene(index, name);
    else if (Engine::SceneManager* scenes = Engine::SceneManager::Current()) scenes->LoadSceneAsync(name);
}

// Decides from the lines' ready flags, so it has to run after the lines are updated. Every path
// that changes the list, a ready flag or the room's properties ends up here.
void VD_NimbraLobbyManager::CheckButtonsInRoom() {
    Platform::MultiplayerClient& mp = Client();
    const int type = VD_API::GetGameType();
    if (!mp.IsMasterClient()) {
        Show(startGameButton.Get(), false);
    } else {
        bool allReady = true;
        for (const auto& [name, line] : playerListEntries) {
            // A line still showing the placeholder name stands for no player yet and does not hold
            // up the start.
            const bool waiting = line->PlayerNameText.Get() && line->PlayerNameText->GetText() == kWaitingPlayer;
            if (!waiting && !line->isPlayerReady) allReady = false;
        }
        const int players = mp.CurrentRoom() ? mp.CurrentRoom()->PlayerCount() : 0;
        // In type 1 the master needs company and everyone ready: two ready players show the
        // button, while one ready player alone, or two with one not ready, hide it. In other types
        // the master can start at any time.
        Show(startGameButton.Get(), type == 1 ? allReady && players > 1 : true);
    }
    if (Engine::Image* image = readyOnImage.Get()) image->SetColor(LocalReady() ? readyOnColor : kGrey);
    Show(readyInfo.Get(), type == 1);
}

// --- the player line ---

void VD_UI_PlayerListLine::OnEnable() {
    // Hidden by default on every activation; Register brings it back for a master.
    if (Engine::SceneObject* kick = kickButton.Get()) kick->SetActive(false);
}

// Resets the ready state and the kick button along with the name, so values that differ must be
// applied after this call.
void VD_UI_PlayerListLine::Register(const std::string& nickName, int actor) {
    playerName = nickName;
    actorNumber = actor;
    if (Engine::Text* text = PlayerNameText.Get()) text->SetText(nickName);
    SetPlayerReady(false);
    if (Engine::SceneObject* kick = kickButton.Get()) kick->SetActive(isMaster);
}

void VD_UI_PlayerListLine::SetPlayerReady(bool ready) {
    isPlayerReady = ready;
    if (Engine::Text* text = PlayerReadyText.Get()) text->SetText(ready ? "Ready" : "Not Ready");
}

// Only opens the lobby's prompt; the kick is sent when KickPlayer is called there. A line that was
// never registered has no name and does nothing.
void VD_UI_PlayerListLine::KickPlayer() {
    if (playerName.empty()) return;
    if (VD_NimbraLobbyManager* lobby = VD_NimbraLobbyManager::Instance()) lobby->KickPlayerPanel(playerName, actorNumber);
}

// --- score labels ---

void VD_UI_NetworkPlayerScore::Start() {
    // Taken before the first Update paints the background red, since the original colour could not
    // be read back afterwards.
    if (Engine::Image* image = background.Get()) backgroundColor = image->GetColor();
}

void VD_UI_NetworkPlayerScore::Update() {
    // The time adds up over frames: the label hides once five seconds have passed in all.
    timeout += Engine::Time::deltaTime();
    if (Engine::Image* image = background.Get()) image->SetColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Zeroed on hiding, so the next showing gets its full five seconds; the place text goes back
    // to "0" at the same time.
    if (timeout > 5.0f) {
        GetSceneObject().SetActive(false);
        timeout = 0.0f;
        if (Engine::Text* place = playerPlace.Get()) place->SetText("0");
    }
}
