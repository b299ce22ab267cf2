#include "ui/AccountWindowView.h"

#include <algorithm>
#include <filesystem>

#include "core/GameSession.h"
#include "core/PlayerDataController.h"
#include "engine/core/SceneObject.h"
#include "engine/format/Jpeg.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Storage.h"
#include "ui/AppleSignInSystem.h"
#include "ui/AvatarAddress.h"
#include "ui/DevicePickers.h"
#include "ui/ImageDownload.h"
#include "ui/LoadingScreen.h"
#include "ui/PopUpDialogBuilder.h"
#include "ui/PopupSystem.h"
#include "ui/SignInWindows.h"
#include "ui/TextureImage.h"

namespace {

Platform::Auth& Auth() { return Platform::CloudBackend::DefaultInstance().GetAuth(); }
Platform::Storage& Storage() { return Platform::CloudBackend::DefaultInstance().GetStorage(); }

template <typename C>
void Shown(const Engine::Ref<C>& ref, bool shown) {
    if (C* c = ref.Get()) c->GetSceneObject().SetActive(shown);
}
void Shown(const Engine::Ref<Engine::SceneObject>& ref, bool shown) {
    if (Engine::SceneObject* go = ref.Get()) go->SetActive(shown);
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

LoadingScreen* AccountWindowView::GetLoadingScreen() const { return _loadingScreen.Get(); }

PlayerDataController* AccountWindowView::SessionPlayerData() {
    GameSession* session = GameSession::Instance();
    return session ? dynamic_cast<PlayerDataController*>(session->PlayerData()) : nullptr;
}

void AccountWindowView::OnCreate() {
    if (_playerDataController == nullptr) _playerDataController = SessionPlayerData();
    CheckAuthorize();
    UploadUserAvatarAsync().Forget();
}

void AccountWindowView::OnEnable() {
    if (_playerDataController == nullptr) _playerDataController = SessionPlayerData();
    logout_.BindClick(_logOutButton.Get(), [this] { OnLogoutButtonClick(); });
    save_.BindClick(_saveButton.Get(), [this] { OnSaveButtonClick(); });
    upload_.BindClick(_uploadImage.Get(), [this] { OnUploadImageButtonClick(); });
    change_.BindClick(_changeImage.Get(), [this] { OnUploadImageButtonClick(); });
    delete_.BindClick(_deleteAccountButton.Get(), [this] { OnDeleteButtonClick(); });
    // The field starts from the name the account has, so saving without typing keeps it.
    if (Engine::InputField* field = _userNameField.Get(); field && field->GetText().empty())
        if (const auto& user = Auth().CurrentUser()) field->SetTextWithoutNotify(user->DisplayName);
}

void AccountWindowView::OnDisable() {
    logout_.Unbind();
    save_.Unbind();
    upload_.Unbind();
    change_.Unbind();
    delete_.Unbind();
}

void AccountWindowView::CheckAuthorize() {
    const auto& user = Auth().CurrentUser();
    if (!user) {
        Engine::Debug::Log("No user is signed in.");
        return;
    }
    for (const Platform::UserProviderInfo& provider : user->ProviderData) {
        const std::string& id = provider.ProviderId;
        if (id == Platform::GoogleProviderId) {
            Engine::Debug::Log("User signed in with Google.");
            Shown(_googleLogo, true);
        } else if (id == Platform::FacebookProviderId) {
            Engine::Debug::Log("User signed in with Facebook.");
            Shown(_facebookLogo, true);
        } else if (id == Platform::AppleProviderId) {
            Engine::Debug::Log("User signed in with Apple.");
            Shown(_appleLogo, true);
        } else {
            Engine::Debug::Log("User signed in with " + id + ".");
            if (id == Platform::PasswordProviderId) Shown(_emailLogo, true);
        }
    }
}

void AccountWindowView::ShowTexture(std::shared_ptr<Engine::PixelTexture> texture) {
    Shown(_downloadImage, false);
    Shown(_rawImage, true);
    if (TextureImage* image = _rawImage.Get()) image->Texture = std::move(texture);
}

void AccountWindowView::ShowPlaceholder() {
    Shown(_downloadImage, true);
    Shown(_rawImage, false);
}

Engine::Task<bool> AccountWindowView::LoadImageAsync(std::string url) {
    Engine::Ref<AccountWindowView> self = this;
    Engine::Task<ImageDownload::Result> fetch = ImageDownload::FetchAsync(url);
    ImageDownload::Result result = co_await fetch;
    if (!result.Texture) {
        Engine::Debug::Log("Error loading image: " + result.Error);
        co_return false;
    }
    if (self) self->ShowTexture(result.Texture);
    co_return true;
}

Engine::Task<void> AccountWindowView::UploadUserAvatarAsync() {
    const auto user = Auth().CurrentUser();
    if (!user) co_return;
    Engine::Ref<AccountWindowView> self = this;
    Engine::Ref<LoadingScreen> loading = _loadingScreen;
    if (loading) loading->Show();
    const std::string path = AvatarAddress::ObjectPathOf(user->UserId);
    std::string failure;
    try {
        Engine::Task<std::string> asking = Storage().GetReference(path).GetDownloadUrlAsync();
        const std::string url = co_await asking;
        AvatarAddress::Learn(url, path);
        if (url.empty()) {
            Engine::Debug::Log("No image found for the user: " + user->DisplayName);
        } else {
            Engine::Task<bool> load = self ? self->LoadImageAsync(url) : Engine::Task<bool>::FromResult(false);
            const bool loaded = co_await load;
            if (!loaded) failure = "The avatar could not be loaded";
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty() && self) {
        Engine::Debug::Log("Error fetching user avatar: " + failure);
        try {
            Engine::Task<std::string> asking = Storage().GetReference("i_avatar.jpg").GetDownloadUrlAsync();
            const std::string url = co_await asking;
            AvatarAddress::Learn(url, "i_avatar.jpg");
            if (self) {
                Engine::Task<bool> load = self->LoadImageAsync(url);
                co_await load;
            }
        } catch (const std::exception& e) {
            Engine::Debug::Log("Error fetching the default avatar: " + std::string(e.what()));
        }
    }
    if (loading) loading->Hide();
}

Engine::Task<void> AccountWindowView::LoadImage(std::string objectPath) {
    Engine::Ref<AccountWindowView> self = this;
    try {
        Engine::Task<std::string> asking = Storage().GetReference(objectPath).GetDownloadUrlAsync();
        const std::string url = co_await asking;
        AvatarAddress::Learn(url, objectPath);
        if (self) self->LoadImageAsync(url).Forget();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Failed to get the download address: ") + e.what());
    }
}

void AccountWindowView::OnUploadImageButtonClick() { OpenFilePicker().Forget(); }

Engine::Task<void> AccountWindowView::OpenFilePicker() {
    IFilePicker& picker = IFilePicker::Current();
    if (picker.IsBusy()) co_return;
    Engine::Ref<AccountWindowView> self = this;
    Engine::Task<std::optional<std::string>> picking = picker.PickFileAsync({"image/png", "image/jpeg"});
    Engine::Debug::Log("Permission result: " + picker.PermissionResult());
    const std::optional<std::string> path = co_await picking;
    if (!path) {
        Engine::Debug::Log("Operation cancelled");
        co_return;
    }
    Engine::Debug::Log("Picked file: " + *path);
    if (self) {
        Engine::Task<void> crop = self->LoadAndCropImage(*path);
        co_await crop;
    }
}

Engine::Task<void> AccountWindowView::LoadAndCropImage(std::string filePath) {
    if (filePath.empty() || !Engine::Files::Exists(filePath)) {
        Engine::Debug::LogWarning("⚠️ File path is invalid or file does not exist.");
        co_return;
    }
    // A picked file is read whole: anything above the cap is refused before it is read.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(filePath, sizeError);
    if (sizeError || size > MaxPickedBytes) {
        Engine::Debug::LogError("❌ The picked image is larger than " + std::to_string(MaxPickedBytes) + " bytes.");
        co_return;
    }
    const std::vector<std::uint8_t> bytes = Engine::Files::ReadAllBytes(filePath).ValueOr({});
    std::string error;
    auto image = Engine::DecodeImage(bytes, &error, MaxPickedPixels);
    if (!image) {
        Engine::Debug::LogError("❌ Failed to load image from file data.");
        co_return;
    }
    Engine::Ref<AccountWindowView> self = this;
    Engine::Task<std::shared_ptr<Engine::PixelTexture>> cropping = IImageCropper::Current().CropAsync(ImageDownload::ToTexture(*image));
    std::shared_ptr<Engine::PixelTexture> cropped = co_await cropping;
    if (!cropped) {
        Engine::Debug::Log("Image cropping cancelled.");
        co_return;
    }
    if (self) self->ShowTexture(std::move(cropped));
}

void AccountWindowView::OnSaveButtonClick() { SaveAsync().Forget(); }

Engine::Task<void> AccountWindowView::SaveAsync() {
    const auto user = Auth().CurrentUser();
    if (!user) co_return;
    Engine::InputField* field = _userNameField.Get();
    const std::string name = Trimmed(field ? field->GetText() : std::string());
    if (name.empty()) {
        // An empty name would erase the account's name everywhere.
        Engine::Debug::LogWarning("[Account] A name is needed; nothing saved");
        if (PopupSystem* popups = PopupSystem::Instance())
            if (PopUpDialogBuilder* builder = popups->_popUpDialogBuilder.Get())
                builder->OpenInfoPopup(RequestFailureText("Enter a name"), {});
        if (field) field->SetTextWithoutNotify(user->DisplayName);
        co_return;
    }
    Engine::Ref<AccountWindowView> self = this;
    Engine::Ref<LoadingScreen> loading = _loadingScreen;
    if (loading) loading->Show();
    PlayerDataController* data = _playerDataController ? _playerDataController : SessionPlayerData();
    bool saved = true;
    if (data != nullptr) {
        Engine::Task<PlayerDataController::SaveOutcome> saving = data->SaveAll(user->UserId, name);
        const PlayerDataController::SaveOutcome outcome = co_await saving;
        saved = outcome == PlayerDataController::SaveOutcome::Saved;
    }
    if (saved) {
        // Only the name changes: the account's photo address stays.
        Engine::Task<Platform::AuthUser> naming = Auth().UpdateUserProfileAsync({name, user->PhotoUrl});
        try {
            co_await naming;
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[Account] The name could not be saved: ") + e.what());
            saved = false;
        }
    } else {
        Engine::Debug::LogError("[Account] The save did not reach the backend; the name was not changed");
    }
    if (saved && self) self->UploadImageToFyrlo().Forget();
    if (loading) loading->Hide();
}

std::vector<std::uint8_t> AccountWindowView::EncodeAvatar(const Engine::PixelTexture& picture) {
    Engine::PixelTexture scaled(AvatarSize, AvatarSize);
    for (int y = 0; y < AvatarSize; ++y)
        for (int x = 0; x < AvatarSize; ++x)
            scaled.SetPixel(x, y, picture.GetPixelBilinear((x + 0.5f) / AvatarSize, (y + 0.5f) / AvatarSize));
    const std::vector<std::uint8_t> rgba = ImageDownload::TopDownRgba(scaled);
    return Engine::Jpeg::Encode(AvatarSize, AvatarSize, rgba, AvatarQuality);
}

Engine::Task<void> AccountWindowView::UploadImageToFyrlo() {
    TextureImage* image = _rawImage.Get();
    if (image == nullptr || !image->Texture) {
        Engine::Debug::Log("No image to upload!");
        co_return;
    }
    const std::string userId = Auth().CurrentUserId();
    if (userId.empty()) co_return;
    Engine::Ref<AccountWindowView> self = this;
    std::vector<std::uint8_t> jpeg = EncodeAvatar(*image->Texture);
    const std::string path = AvatarAddress::ObjectPathOf(userId);
    Platform::MetadataChange metadata;
    metadata.ContentType = "image/jpeg";
    Engine::Task<Platform::StorageMetadata> upload = Storage().GetReference(path).PutBytesAsync(std::move(jpeg), metadata);
    auto uploaded = Engine::Wait::Until([&upload] { return upload.IsCompleted(); });
    co_await uploaded;
    if (!upload.IsCompletedSuccessfully()) {
        Engine::Debug::Log("Failed to upload image: " + FailureMessage(upload.Exception()));
        co_return;
    }
    Engine::Debug::Log("Image uploaded successfully!");
    if (self) self->LoadImage(path).Forget();
}

void AccountWindowView::OnLogoutButtonClick() { LogoutAsync().Forget(); }

Engine::Task<void> AccountWindowView::LogoutAsync() {
    const auto user = Auth().CurrentUser();
    if (!user) {
        Engine::Debug::LogWarning("No user is currently logged in");
        co_return;
    }
    Engine::Ref<AccountWindowView> self = this;
    Engine::Ref<LoadingScreen> loading = _loadingScreen;
    if (loading) loading->Show();
    PlayerDataController* data = _playerDataController ? _playerDataController : SessionPlayerData();
    // The account's last changes go up while it is still signed in; afterwards it cannot write.
    if (data != nullptr && data->IsDirty()) {
        Engine::Task<PlayerDataController::SaveOutcome> saving = data->SaveAll(user->UserId, user->DisplayName);
        co_await saving;
    }
    for (const Platform::UserProviderInfo& provider : user->ProviderData) {
        const std::string& id = provider.ProviderId;
        if (id == Platform::GoogleProviderId) continue;
        if (id == Platform::AppleProviderId) AppleSignInSystem::SignOutFromApple();
        else if (id == Platform::PasswordProviderId) Auth().SignOut();
        else Engine::Debug::LogWarning("Unsupported provider for logout: " + id);
    }
    Auth().SignOut();
    // Signed out, the game plays on the local save again.
    if (data != nullptr) {
        data->SetDirty(false);
        data->Initialize();
        Engine::Task<void>& reloading = data->Loading();
        co_await reloading;
    }
    if (self) self->ShowPlaceholder();
    if (loading) loading->Hide();
    Engine::Debug::Log("User logged out successfully");
}
