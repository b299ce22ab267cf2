#pragma once
// The two small panels of the signed-in player: the profile panel (avatar, name or "Guest", level,
// the account button) and the online mode's profile header (display name, short id, avatar),
// refreshed whenever the client reaches the master server.
#include <string>

#include "core/catalog/AwardItemsData.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine
namespace Platform {
class CloudBackend;
class MultiplayerClient;
} // namespace Platform
class TextureImage;

class ProfileView : public Engine::Component {
public:
    Platform::CloudBackend* Backend = nullptr; // not owned; null: the default instance
    const PlayerReputationData* _playerReputationData = nullptr; // not owned
    TextureImage* _userAvatar = nullptr;
    Engine::Text* _userName = nullptr;
    Engine::Text* _userLevel = nullptr;
    Engine::Button* _profileButton = nullptr;

    void CheckAuthorize();
    void UpdateUserInfo();
    int GetCurrentReputationLevel() const;
    Engine::Task<void> UploadUserAvatarAsync();
    Engine::Task<bool> LoadImageAsync(std::string url);
    void OnProfileButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::CloudBackend* _backend = nullptr;
    Engine::ListenerId _clickId = 0;
};

class ServerProfileView : public Engine::Component {
public:
    Platform::CloudBackend* Backend = nullptr;     // not owned; null: the default instance
    Platform::MultiplayerClient* Client = nullptr; // not owned; null: the device's client
    TextureImage* _profileAvatar = nullptr;
    Engine::Text* _profileEmail = nullptr;
    Engine::Text* _profileId = nullptr;

    void OnServerStarted();
    Engine::Task<void> SetProfile();
    Engine::Task<void> LoadShorId(std::string userId);
    Engine::Task<void> LoadAvatarFromNimbra();
    Engine::Task<bool> LoadImageAsync(std::string url);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::CloudBackend* _backend = nullptr;
    Engine::ListenerId _startedId = 0; // 0 while not subscribed
};
