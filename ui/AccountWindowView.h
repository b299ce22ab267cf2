#pragma once
// The account page of the profile popup for a signed-in player: the logos of the account's sign-in
// providers, the avatar (fetched from the avatar storage, or picked on the device, cropped and
// stored there as a 128 x 128 JPEG of quality 80 when saved), the display name to save with a full
// save, and logout, which returns the game to the local save.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/PixelTexture.h"
#include "engine/tasks/Task.h"
#include "ui/BaseSettingView.h"
#include "ui/ListenerBinding.h"

class LoadingScreen;
class PlayerDataController;
class TextureImage;
namespace Engine {
class Button;
class Image;
class InputField;
class SceneObject;
} // namespace Engine
namespace Platform {
class StorageReference;
}

class AccountWindowView : public BaseSettingView {
public:
    // Largest picked file and picture side the page accepts.
    static constexpr std::size_t MaxPickedBytes = 8 * 1024 * 1024;
    static constexpr int MaxPickedPixels = 4096;
    static constexpr int AvatarSize = 128;
    static constexpr int AvatarQuality = 80;

    Engine::Ref<LoadingScreen> _loadingScreen;
    Engine::Ref<Engine::Button> _logOutButton, _saveButton, _uploadImage, _changeImage, _deleteAccountButton;
    Engine::Ref<Engine::SceneObject> _downloadImage;
    Engine::Ref<TextureImage> _rawImage;
    Engine::Ref<Engine::SceneObject> _emailLogo; // shown for a user signed in with e-mail and password
    Engine::Ref<Engine::Image> _googleLogo, _appleLogo, _facebookLogo;
    Engine::Ref<Engine::InputField> _userNameField;
    PlayerDataController* _playerDataController = nullptr; // not owned; the project container's

    LoadingScreen* GetLoadingScreen() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // The session's controller, when the session has one.
    static PlayerDataController* SessionPlayerData();
    // Shows the logo of each sign-in provider of the current user.
    void CheckAuthorize();
    // Fetches the current user's avatar and shows it (the default avatar when there is none).
    Engine::Task<void> UploadUserAvatarAsync();

    void OnLogoutButtonClick();
    void OnSaveButtonClick();
    void OnUploadImageButtonClick();
    void OnDeleteButtonClick() {}

    Engine::Task<void> OpenFilePicker();
    Engine::Task<void> LoadAndCropImage(std::string filePath);
    Engine::Task<void> UploadImageToFyrlo();
    Engine::Task<void> LoadImage(std::string objectPath);
    Engine::Task<bool> LoadImageAsync(std::string url);
    Engine::Task<void> SaveAsync();
    Engine::Task<void> LogoutAsync();

    // The picture scaled to AvatarSize square and encoded as JPEG of AvatarQuality.
    static std::vector<std::uint8_t> EncodeAvatar(const Engine::PixelTexture& picture);

private:
    void ShowTexture(std::shared_ptr<Engine::PixelTexture> texture);
    void ShowPlaceholder();
    ListenerBinding logout_, save_, upload_, change_, delete_;
};
