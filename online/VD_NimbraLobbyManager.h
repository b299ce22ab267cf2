#pragma once
// The scene lobby: log-in with a player name, region choice, quick match into a free-ride room,
// room creation with a scene, a game type and 2 to 7 players, the room list, the in-room player
// list with ready states, the master's kick and the start, on which every client of the room loads
// the room's scene (the master publishes it; clients that follow the scene load it).
//
// A quick match creates its room with the "gametype" it looks for, so the next quick matcher finds
// it; a kick names the player's actor number as well as the nickname, so only that player leaves.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "platform/multiplayer/MultiplayerListeners.h"

namespace Engine {
class Dropdown;
class Image;
class InputField;
class SceneObject;
class Text;
class Toggle;
} // namespace Engine
namespace Platform {
class MultiplayerClient;
}
class VD_UI_PlayerListLine;

class VD_NimbraLobbyManager : public Engine::Component,
                              public Platform::IConnectionListener,
                              public Platform::ILobbyListener,
                              public Platform::IRoomListener,
                              public Platform::IRoomMembersListener,
                              public Platform::INetworkEventListener {
public:
    static constexpr int kViewId = -2; // the lobby scene's view
    static constexpr const char* kSyncedSceneKey = "SyncedScene";
    static constexpr const char* kWaitingPlayer = "Waiting Player...";

    VD_NimbraLobbyManager() = default;
    VD_NimbraLobbyManager(const VD_NimbraLobbyManager& other);
    ~VD_NimbraLobbyManager() override;

    static VD_NimbraLobbyManager* Instance();

    Engine::Ref<Engine::Text> connectionStatusText, totalOnlinePlayersText;
    Engine::Ref<Engine::InputField> roomNameInput;
    Engine::Ref<Engine::SceneObject> readyButton, startGameButton;
    Engine::Ref<Engine::Image> readyOnImage;
    Engine::Ref<Engine::SceneObject> readyInfo, noActiveRooms;
    Engine::Color readyOnColor = Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    Engine::Ref<Engine::Toggle> maxPlayers2, maxPlayers3, maxPlayers4, maxPlayers5, maxPlayers6, maxPlayers7;
    int currentMaxPlayers = 4;
    Engine::Ref<Engine::SceneObject> connectingPanel, loginPanel, selectionPanel, sceneSelectionPanel, createRoomPanel,
        creatingRoomPanel, joinRandomRoomPanel, joiningPanel, roomListPanel, playerListPanel, joiningRoomPanel,
        leavingRoomPanel;
    Engine::Ref<Engine::SceneObject> kickPlayerPanel;
    Engine::Ref<Engine::SceneObject> roomListContent, playerListContent;
    Engine::Ref<Engine::Dropdown> regionDropdown;
    bool randomizeRoomName = true;

    // The scenes of the build, by build index (paths; the name is the file name without extension).
    std::vector<std::string> buildScenes;
    // Loads a scene of the build; the scene manager's by default.
    std::function<void(int buildIndex, const std::string& name)> loadScene;
    Platform::MultiplayerClient* client = nullptr; // the device's when null; not owned

    std::map<std::string, Platform::RoomInfo> cachedRoomList;
    std::map<std::string, Engine::ObjectRef> roomListEntries;
    std::map<std::string, VD_UI_PlayerListLine*> playerListEntries; // owned by their objects
    std::vector<Platform::Player> playersInRoom;
    std::string kickPlayerName;
    int kickPlayerActor = 0;

    void OpenMenu(Engine::SceneObject* panel);
    void ConnectMasterServer();
    void LoginButton();
    void QuickMatchingButton();
    void CreateRoomMenuButton();
    void ShowRoomsButton();
    void CreateRoomButton();
    void JoinLobby();
    void JoinToRoom(const std::string& roomName);
    void BackButton();
    void CancelButton();
    void DisconnectButton();
    void LeaveRoom();
    void LeaveLobby();
    void ReadyButton();
    void StartGameButton();
    // `actorNumber` 0: the first line of that name.
    void KickPlayerPanel(const std::string& playerName, int actorNumber = 0);
    void KickPlayer();
    void KickPlayerRPC(const std::string& playerName, int actorNumber, int senderActor);
    void SelectRegion(Engine::Dropdown& dropdown);
    void SetMaxPlayersByToggle(Engine::Toggle& toggle);
    int GetSceneIndexByName(const std::string& name) const;
    std::string GetSceneNameByIndex(int index) const;
    static std::string GetGameTypeName(int gameType);
    void CheckButtonsInRoom();
    bool SceneSyncEnabled() const { return sceneSync_; }
    // The panel shown now; null before any.
    Engine::SceneObject* CurrentPanel() const;

    // Platform callbacks
    void OnReadyForRooms() override;
    void OnRoomListUpdate(const std::vector<Platform::RoomInfo>& rooms) override;
    void OnRoomJoin() override;
    void OnRoomLeave() override;
    void OnPlayerJoin(const Platform::Player& player) override;
    void OnPlayerLeave(const Platform::Player& player) override;
    // The service names a new master after the old one has left: its lines and buttons follow.
    void OnMasterChanged(const Platform::Player& newMaster) override;
    void OnPlayerPropertiesChanged(const Platform::Player& target, const Platform::NetProperties& changed) override;
    void OnRoomPropertiesChanged(const Platform::NetProperties& changed) override;
    void OnRemoteCall(const Platform::RemoteCall& call) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::MultiplayerClient& Client() const;
    std::vector<Engine::SceneObject*> Panels() const;
    void UpdatePlayerList();
    // Loads the scene the room's "SyncedScene" value names.
    void LoadSyncedScene(const Platform::NetValue& value);
    void SetLocalReady(bool ready);
    bool LocalReady() const;

    static VD_NimbraLobbyManager* instance;
    Platform::MultiplayerClient* registeredWith_ = nullptr;
    bool sceneSync_ = false;
    bool started_ = false;
    Engine::ObjectRef currentPanel_;
};

// One line of the in-room player list.
class VD_UI_PlayerListLine : public Engine::Component {
public:
    Engine::Ref<Engine::Text> PlayerNameText, PlayerReadyText;
    Engine::Ref<Engine::SceneObject> kickButton;
    std::string playerName;
    int actorNumber = 0;
    bool isPlayerReady = false;
    bool isMaster = false; // the local client is the room's master

    void Register(const std::string& nickName, int actor = 0);
    void SetPlayerReady(bool ready);
    void KickPlayer();

protected:
    void OnEnable() override;
};

// Score labels of a networked race; nothing feeds them places or scores yet.
class VD_UI_NetworkPlayerScore : public Engine::Component {
public:
    Engine::Ref<Engine::Text> playerPlace, playerName, playerScore;
    Engine::Ref<Engine::Image> background;
    Engine::Color backgroundColor;
    float timeout = 0.0f;

protected:
    void Start() override;
    void Update() override;
};

class VD_UI_NetworkPlayerEndScore : public Engine::Component {
public:
    Engine::Ref<Engine::Text> playerPlace, playerName, playerScore;
};
