#pragma once
// The first page of the online window: the prepared public rooms as tiles with flag, name, count
// and ping. Tapping a tile connects to its region and selects the room; Next joins the region's
// lobby and switches to the spawn selection screen. The with-friends toggle picks the private-room
// flow there.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "online/LobbySystem.h"
#include "platform/multiplayer/Room.h"
#include "ui/ListenerBinding.h"

class LoadingScreen;
class MainRoomItemView;
class ServerWindowView;
struct ServerRoomData;
namespace Engine {
class Button;
class Toggle;
class Transform;
} // namespace Engine

class MainLobbyView : public Engine::Component {
public:
    // The title of prepared room 1, the same on every client (configuration).
    static inline std::string SecondRoomTitle = "Vantor map 2";

    const ServerRoomData* _serverRoomData = nullptr; // not owned; the content system keeps it
    Engine::Ref<LoadingScreen> _loadingScreen;
    Engine::Ref<MainRoomItemView> _tileTemplate;
    Engine::Ref<Engine::Transform> _content;
    Engine::Ref<Engine::Toggle> _withFriendsToogle;
    Engine::Ref<Engine::Button> _nextButton;
    std::vector<Engine::Ref<MainRoomItemView>> _roomItemViews;
    std::vector<Platform::RoomInfo> _mainRooms;
    Platform::RoomInfo _currentRoom;
    Engine::Ref<ServerWindowView> _serverWindowView;
    bool _isSpawn = false;

    const ServerRoomData* GetServerRoomData() const { return _serverRoomData; }
    const Platform::RoomInfo& CurrentRoom() const { return _currentRoom; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnRoomButtonClick(const Platform::RoomInfo& room, const std::string& currentRegion, int currentRoomId);
    void OnNextButtonClick();
    void OnWithFriendsToggleChange(bool flag);
    void OnLobbyListUpdate(const LobbySystem::RoomMap& map);
    void OnServerStart();
    void OnServerFailed() {}
    void OnRoomJoin();

    Engine::Task<bool> WaitForNimbraConnection();
    Engine::Task<bool> WaitForNimbraConnectionAndLobby();
    Engine::Task<void> WaitForConnectionToRegionOnly();

private:
    ::LobbySystem* Lobby() const;
    void BuildTiles(const LobbySystem::RoomMap& map);
    Engine::Task<void> ConnectTileAsync(Platform::RoomInfo room, std::string region, int id);

    ListenerBinding next_, friends_, joined_, listUpdated_, started_, failed_;
};
