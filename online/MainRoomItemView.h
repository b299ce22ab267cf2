#pragma once
// One room tile: a prepared public room of the main lobby (flag, name, count, ping), a room of the
// lobby's list, or a friend's private room with the host's avatar. Tapping it raises ButtonClicked.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "platform/multiplayer/Room.h"
#include "ui/ListenerBinding.h"

struct ServerRoomInfo;
class TextureImage;
namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

class MainRoomItemView : public Engine::Component {
public:
    Engine::Ref<Engine::Text> _serverNameLabel, _countOfPlayer, _serverPing;
    Engine::Ref<Engine::Image> _countryFlag, _loaderImage, _selectedImage;
    Engine::Ref<TextureImage> _avatarRawImage;
    Engine::Ref<Engine::SceneObject> _avatarObj;
    Engine::Ref<Engine::Button> _button;
    std::string _region;
    int _roomId = 0;
    bool IsRoomOnNetExist = false;
    Platform::RoomInfo _roomInfo;

    Engine::UiEvent<const Platform::RoomInfo&, std::string, int> ButtonClicked;

    const std::string& RoomName() const { return _roomInfo.Name; }
    const Platform::RoomInfo& RoomInfo() const { return _roomInfo; }

    void OnEnable() override;
    void OnDisable() override;

    void SetRoomInfo(const Platform::RoomInfo& info);
    MainRoomItemView* SetRoom(const Platform::RoomInfo& info, bool isExist);
    void UpdateView();
    void UpdatePlayerCount(int current, int max);
    void UpdateInfo(const ServerRoomInfo& info);
    void UpdatePrivateInfo(const std::string& serverName, const std::string& avatarUrl);
    // Peer addresses outside the avatar bucket are not fetched.
    Engine::Task<void> LoadAvatarAsync(std::string url);
    void UpdatePing(const std::string& ping);
    void HideSelectButton();
    void OnClick();
    // The spinner shown until the client is connected and ready.
    Engine::Task<void> LoadingPing();

private:
    void OnBackground(Engine::Image* image);
    ListenerBinding click_, highlight_;
};
