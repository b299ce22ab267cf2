#pragma once
// The in-room screen: the room's title and count, one row per player with name and avatar, leave,
// and play for the master client. Play closes and hides the room and publishes the level as the
// room property "AddressableScene"; every client loads it once when the master's change arrives.
// A scene set by anyone else, or one that is not a known level, is ignored.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "platform/multiplayer/MultiplayerListeners.h"
#include "platform/multiplayer/Room.h"
#include "ui/ListenerBinding.h"

class TextureImage;
namespace Engine {
class Button;
class SceneObject;
class Text;
class Transform;
} // namespace Engine
namespace Platform {
class MultiplayerClient;
}

class RoomPlayerItemView : public Engine::Component {
public:
    Engine::Ref<Engine::Text> _playerName;
    Engine::Ref<TextureImage> _playerAvatar;

    void SetInfo(const Platform::Player& player);
    // Only addresses of the avatar storage are fetched, within the download caps.
    Engine::Task<void> LoadImageAsync(std::string url);
};

class InRoomView : public Engine::Component,
                   public Platform::IRoomMembersListener,
                   public Platform::IRoomListener,
                   public Platform::INetworkEventListener {
public:
    Engine::Ref<Engine::Transform> _content;
    Engine::Ref<Engine::Text> _serverNameLobby, _countPlayers;
    Engine::Ref<RoomPlayerItemView> _rowTemplate;
    Engine::Ref<Engine::SceneObject> _playObj;
    Engine::Ref<Engine::Button> _playButton, _leaveButton;
    Engine::UiEvent<> LeaveButtonClicked;
    Engine::Ref<RoomPlayerItemView> _roomPlayerItemView; // set by the scene only; may stay unset
    std::map<int, Engine::Ref<RoomPlayerItemView>> _roomPlayers; // by actor number
    Platform::Room _room;
    std::string _sceneName;
    // Whether a scene key is a level a room may start; the content's level scenes unless set.
    std::function<bool(const std::string&)> _isKnownLevel;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    InRoomView* SetRoomProperty(const Platform::Room* room);
    InRoomView* SetRoomInformation(const std::string& serverName, const std::string& currentScene);
    void InitPlayers();
    void UpdatePlayerCount(int current, int max);
    void ClearPlayers();
    void MasterClientLeft();
    void OnLeaveButtonClick();
    void OnPlayClick();
    void AddPlayerToRoom(const Platform::Player& player);
    Engine::Task<void> LoadWorldAndLevelSceneSync(std::string scene);

    // IRoomMembersListener
    void OnPlayerJoin(const Platform::Player& player) override;
    void OnPlayerLeave(const Platform::Player& player) override;
    void OnRoomPropertiesChanged(const Platform::NetProperties& changed) override;
    void OnMasterChanged(const Platform::Player& newMaster) override;
    // IRoomListener
    void OnRoomJoin() override;
    void OnRoomLeave() override;
    // INetworkEventListener
    void OnRemoteCall(const Platform::RemoteCall& call) override;

    static bool IsKnownLevelScene(const std::string& scene);

private:
    Platform::MultiplayerClient& Client() const;
    void RefreshRoom();
    Platform::MultiplayerClient* registeredWith_ = nullptr;
    bool sceneLoadStarted_ = false;
    ListenerBinding play_, leave_;
};
