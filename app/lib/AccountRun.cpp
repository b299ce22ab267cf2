/*
 * Plays an account session through the game's own windows: it presses their buttons, fills their
 * fields and runs frames until the scene or the backend shows the result. RunAccount starts with
 * SignInOrRegister, then opens the profile popup again, picks a picture, saves, and waits for the
 * stored object. The steps find their windows by searching the scene, read failures from the text
 * of an open dialog, and ask the backend's default instance who is signed in. Nothing moves on
 * without frames, so the waits between the steps go through StepUntil.
 */
#include "app/lib/AccountRun.h"

#include <fstream>
#include <vector>

#include "core/PlayerDataController.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/format/Jpeg.h"
#include "engine/format/Png.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Storage.h"
#include "ui/AccountWindowView.h"
#include "ui/DevicePickers.h"
#include "ui/MainSettingSystem.h"
#include "ui/PopupDialog.h"
#include "ui/PopupSystem.h"
#include "ui/ProfileSettingView.h"
#include "ui/SettingWindowView.h"
#include "ui/SignInWindows.h"
#include "ui/TextureImage.h"

namespace Vantor {

namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Account] " + line); }

Platform::Auth& Auth() { return Platform::CloudBackend::DefaultInstance().GetAuth(); }

// Only a dialog asking to try again counts as a failure. Any other dialog gives an empty string,
// which matters because SignInOrRegister takes an open dialog without this text as part of
// success.
std::string OpenInfoText() {
    for (PopupDialog* dialog : Engine::Object::FindAllInScene<PopupDialog>())
        if (dialog->_label && dialog->_label->GetText().find("Please try again") != std::string::npos)
            return dialog->_label->GetText();
    return {};
}

// A popup that is already open is returned as it is, so a second call does not open the settings
// again. Null means the overlay, the footer or its button was missing, the press was refused, or
// no popup came within 2 s of game time.
ProfileSettingView* OpenProfilePopup(const AccountRunContext& context) {
    if (ProfileSettingView* open = Engine::Object::FindInScene<ProfileSettingView>()) return open;
    MainSettingSystem* overlay = MainSettingSystem::Instance();
    if (overlay == nullptr) return nullptr;
    overlay->GetSceneObject().SetActive(true);
    overlay->OpenWindow<SettingWindowView>();
    // The condition is never true, so this just plays about six frames before the footer is
    // searched for.
    StepUntil(context, 0.1, [] { return false; });
    auto* footer = Engine::Object::FindInScene<SettingFooterView>();
    if (!footer || !footer->_profileButton || !footer->_profileButton->Press()) return nullptr;
    ProfileSettingView* popup = nullptr;
    // The test assigns `popup` while checking it, so the pointer found last is what gets returned,
    // and it stays null on a timeout.
    StepUntil(context, 2, [&] { return (popup = Engine::Object::FindInScene<ProfileSettingView>()) != nullptr; });
    return popup;
}

// Clears every dialog, whatever its text. Without this the old failure text would still be found
// by the next wait in SignInOrRegister and end the registration at once.
void CloseInfoPopups() {
    for (PopupDialog* dialog : Engine::Object::FindAllInScene<PopupDialog>()) Engine::Object::Destroy(&dialog->GetSceneObject());
}

// Writes an opaque colour gradient, the same on every run, over any earlier file of that name. Red
// can hold x directly because the width is 256; blue peaks at (255 + 191) / 2 = 223.
std::string GeneratedPicture(const std::string& folder) {
    const int w = 256, h = 192;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes per pixel, row by row: pixel (10, 2) starts at (2 * 256 + 10) * 4 = 2088.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>((x + y) / 2);
            p[3] = 255;
        }
    const std::vector<uint8_t> png = Engine::Png::Encode(w, h, rgba);
    const std::string path = Engine::Files::Combine(folder, "generated-avatar.png");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
}

} // namespace

std::string SignInOrRegister(const AccountRequest& request, const AccountRunContext& context) {
    // The address is compared exactly. A session under another address goes on through the switch
    // button below.
    if (const auto& user = Auth().CurrentUser(); user && user->Email == request.email) return {};
    ProfileSettingView* popup = OpenProfilePopup(context);
    if (popup == nullptr) return "The profile popup did not open";
    popup->OnSwitchButtonClick();
    if (auto* chooser = popup->_switchAccountWindowView.Get()) chooser->_emailSignInButton->Press();
    StepUntil(context, 0.1, [] { return false; });
    auto* signIn = Engine::Object::FindInScene<AuthorizationWindowView>();
    if (signIn == nullptr) return "The sign-in window did not open";
    Say("Signing in as " + request.email);
    signIn->_inputFieldEmail->SetText(request.email);
    signIn->_inputFieldPassword->SetText(request.password);
    signIn->_applyButton->Press();
    std::string failure;
    StepUntil(context, context.TimeLimit, [&] {
        failure = OpenInfoText();
        return !failure.empty() || Auth().IsSignedIn();
    });
    // Builds the text shown for an unknown user, so that comparing strings picks out the one
    // failure that leads to registration. Any other failure, such as a refused password, is
    // returned as it stands.
    const std::string unknown = SignInFailureText(Platform::DefaultMessage(Platform::AuthError::UserNotFound));
    if (!failure.empty() && failure != unknown) return failure;
    if (failure == unknown) {
        CloseInfoPopups();
        StepUntil(context, 0.1, [] { return false; });
        Say("No account yet: registering " + request.email);
        signIn->_signUpButton->Press();
        RegistrationWindowView* registration = signIn->_registrationWindowView.Get();
        if (registration == nullptr) return "The registration window did not open";
        registration->_inputFieldEmail->SetText(request.email);
        registration->_inputFieldPassword->SetText(request.password);
        registration->_inputFieldConfirmPassword->SetText(request.password);
        // The same password went into both fields above, so the confirmation matches. The outcome
        // is awaited below, in the wait shared with a plain sign-in.
        registration->_applyButton->Press();
    }
    failure.clear();
    // Being signed in is not enough here: the user must have the requested address and a display
    // name, and a dialog must be open. A failure text ends the wait early and takes precedence
    // over the time limit.
    const bool done = StepUntil(context, context.TimeLimit, [&] {
        failure = OpenInfoText();
        const auto& user = Auth().CurrentUser();
        return !failure.empty() || (user && user->Email == request.email && !user->DisplayName.empty() &&
                                    Engine::Object::FindInScene<PopupDialog>() != nullptr);
    });
    if (!failure.empty()) return failure;
    if (!done) return "The sign-in did not finish";
    StepUntil(context, 0.5, [] { return false; });
    return {};
}

int RunAccount(const AccountRequest& request, const AccountRunContext& context) {
    const std::string failure = SignInOrRegister(request, context);
    if (!failure.empty()) {
        Say("Sign-in failed: " + failure);
        return 1;
    }
    const auto user = Auth().CurrentUser();
    if (!user) return 1;
    ProfileSettingView* popup = OpenProfilePopup(context);
    AccountWindowView* page = popup ? popup->_accountWindowView.Get() : nullptr;
    if (page == nullptr) return 1;
    popup->OnAccountButtonClick();
    StepUntil(context, 0.2, [] { return false; });

    // Checked before the picker is involved, so a missing file gets its own message instead of the
    // one for a file that is not a picture.
    if (!request.avatar.empty() && !Engine::Files::Exists(request.avatar)) {
        Engine::Debug::LogError("[Account] avatar not stored: " + request.avatar + " does not exist or is not a file");
        return 1;
    }
    ScriptedFilePicker picker;
    picker.NextPath = request.avatar.empty() ? GeneratedPicture(context.DataFolder) : request.avatar;
    // The picker is a local object, so it has to be unset again before this function returns; that
    // happens right after the wait for the picture.
    IFilePicker::SetCurrent(&picker);
    // The page may already show the default avatar: the picked picture is the one that replaces it.
    const auto shownBefore = page->_rawImage ? page->_rawImage->Texture : nullptr;
    const auto picked = [&] {
        return page->_rawImage && page->_rawImage->Texture != nullptr && page->_rawImage->Texture != shownBefore;
    };
    page->_uploadImage->Press();
    StepUntil(context, 2, picked);
    IFilePicker::SetCurrent(nullptr);
    // A picture that never reached the page is never uploaded: say which file and why.
    if (!request.avatar.empty() && !picked()) {
        Engine::Debug::LogError("[Account] avatar not stored: " + request.avatar + " is not a PNG or JPEG picture");
        return 1;
    }
    // A requested name wins. Otherwise the field is filled only when empty, so a name already
    // shown there is kept.
    if (!request.name.empty()) page->_userNameField->SetText(request.name);
    else if (page->_userNameField->GetText().empty()) page->_userNameField->SetText(user->DisplayName);

    const std::string path = "uploads/" + user->UserId + ".jpg";
    Platform::Storage& storage = Platform::CloudBackend::DefaultInstance().GetStorage();
    // The generation before saving is the mark that tells a new upload from the old picture. It is
    // 0 when there is no object or the query fails, so any positive generation then counts as new.
    const std::int64_t before = [&] {
        try {
            auto meta = storage.GetReference(path).GetMetadataAsync();
            if (meta.IsCompletedSuccessfully()) return meta.Result().Generation;
            (void)meta.Exception(); // no avatar yet
            return std::int64_t{0};
        } catch (...) {
            return std::int64_t{0};
        }
    }();
    page->_saveButton->Press();
    Platform::StorageMetadata stored;
    // Asks again every frame, and a failed query just means not yet. If the mark was 7, an answer
    // of 7 is still the old picture and 8 ends the wait. `stored` keeps the last metadata read for
    // the report below.
    const bool uploaded = StepUntil(context, context.TimeLimit, [&] {
        auto meta = storage.GetReference(path).GetMetadataAsync();
        if (!meta.IsCompletedSuccessfully()) {
            (void)meta.Exception();
            return false;
        }
        stored = meta.Result();
        return stored.Generation > before;
    });
    // Read again because saving may have changed the name. These lines are printed even when the
    // upload did not finish.
    const auto named = Auth().CurrentUser();
    Say("uid " + named->UserId);
    Say("short id " + PlayerDataController::GenerateShortId(named->UserId));
    Say("name " + named->DisplayName);
    if (!uploaded) {
        Engine::Debug::LogError("[Account] avatar not stored: the upload of " + path + " did not finish within " +
                                std::to_string(static_cast<int>(context.TimeLimit)) + " s");
        return 1;
    }
    // Reads the object back, with 1 << 20 = 1048576 bytes as the limit, to report its dimensions.
    // If that fails or the bytes do not decode as JPEG, the size stays "?" and the run still
    // returns 0.
    auto bytes = storage.GetReference(path).GetBytesAsync(1 << 20);
    std::string size = "?";
    if (bytes.IsCompletedSuccessfully())
        if (auto image = Engine::Jpeg::Decode(bytes.Result()))
            size = std::to_string(image->Width) + "x" + std::to_string(image->Height);
    Say("avatar " + stored.Path + " (" + stored.ContentType + ", " + std::to_string(stored.SizeBytes) + " bytes, " +
        size + ")");
    return 0;
}

} // namespace Vantor
