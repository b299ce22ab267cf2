#pragma once
// The spawn and room selection screen of the online window: the open world's spawn tiles, or in
// private mode a game-mode selector with one tile per level of the level save; behind a toggle the
// rooms friends have opened. Play joins the chosen prepared public room and loads its scene, or
// creates a private room of two bound to the player's friends.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ObjectPoolSystem.h"
#include "core/data/GameMode.h"
#include "core/data/LevelSaveData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "platform/multiplayer/Room.h"
#include "ui/ListenerBinding.h"

class BinarySaveSystem;
class InRoomView;
class LobbySystem;
class MainRoomItemView;
class SelectableGroup;
class ServerWindowView;
namespace Engine {
class Button;
class Image;
class Text;
class Toggle;
class Transform;
} // namespace Engine
namespace Client {
struct LevelData;
}

class SpawnRoomItemView : public Engine::Component {
public:
    using Clicked = std::function<void(bool, SpawnRoomItemView*)>;

    Engine::Ref<Engine::Text> _serverNameLabel;
    Engine::Ref<Engine::Image> _selectedImage;
    std::string _openWorldSceneName;
    Engine::Ref<Engine::Button> _button;
    std::string _scene;
    Clicked _clicked;

    const std::string& Scene() const { return _scene; }

    void OnEnable() override;
    void OnDisable() override;

    void UpdatePrivateRoomValues(const Client::LevelData& subCategoryItem, Clicked clicked);
    void UpdatePublicRoomValues(const std::string& spawnName, Clicked clicked);
    void OnClick();

private:
    ListenerBinding click_, highlight_;
};

class SelectSpawnView : public Engine::Component {
public:
    Engine::Ref<InRoomView> _inRoomView;
    Engine::Ref<ServerWindowView> _serverWindowView;
    // The main lobby screen, whose selected room the public-world flow joins.
    Engine::Ref<Engine::Component> _mainLobbyView;
    Engine::Ref<SpawnRoomItemView> _mapTileTemplate;
    Engine::Ref<MainRoomItemView> _roomTileTemplate;
    Engine::Ref<Engine::Toggle> _showFriendRoomsToogle;
    Engine::Ref<Engine::Transform> _content;
    Engine::Ref<SelectableGroup> _chooseGameModeGroup;
    Engine::Ref<Engine::Button> _playButton, _backButton;
    int _initialPoolSize = 20;
    std::optional<Client::LevelSaveData> _myData;
    Engine::Ref<SpawnRoomItemView> _currentItem;
    std::vector<Engine::Ref<MainRoomItemView>> _roomItemViews;
    std::vector<Engine::Ref<SpawnRoomItemView>> _spawnedItems;

    SelectSpawnView();
    SelectSpawnView(const SelectSpawnView& other);
    ~SelectSpawnView() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void CheckRoomType();
    void SpawnGameModeLevels(Client::GameMode type);
    void SpawnOpenWorldLevel();
    void DeSpawnIcon();
    void DespawnCustomRooms();
    void OnRoomListUpdate(const std::vector<Platform::RoomInfo>& roomInfos);
    void OnChooseGameModeValueChanged(int value);
    void OnRoomItemClick(bool flag, SpawnRoomItemView* spawnRoomItemView);
    void OnRoomButtonClick(const Platform::RoomInfo& roomInfo, const std::string& currentRegion, int currentRoomId);
    void OnShowFriendRoomsToggleChange(bool flag);
    void OnPlayButtonClick();
    void OnBackButtonClick();
    void OnRoomCreated(const std::string& roomName);
    void OnRoomJoin(const Platform::Room* room);
    void OnRoomLeave();
    void OnRoomRequestFailed(const std::string& message);
    void ShowPlayButton(bool flag);

    Engine::Task<void> HandlePrivateRoomFlow();
    Engine::Task<void> HandlePublicWorldFlow();
    // False (after telling the player) when a wait ran out.
    Engine::Task<bool> EnsureConnectedToLobby();

    // The private room's name: the nickname and the scene joined by ": ", then the player's short
    // id, so two players of the same name never collide.
    static std::string PrivateRoomName(const std::string& nickName, const std::string& scene, const std::string& userId);

private:
    ::LobbySystem* Lobby() const;
    bool IsPrivateRoom() const;
    // Made on first use: the pool's template is set on the screen before it is shown.
    Client::ObjectPoolSystem<SpawnRoomItemView>* Pool();
    std::unique_ptr<Client::ObjectPoolSystem<SpawnRoomItemView>> _itemPool;
    std::unique_ptr<BinarySaveSystem> _saveSystem;
    bool flowRunning_ = false;
    ListenerBinding play_, back_, toggle_, joined_, created_, left_, listUpdated_, failed_, leaveClicked_, modeChanged_;
};
