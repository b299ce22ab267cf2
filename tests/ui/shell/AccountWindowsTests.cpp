// The sign-in, registration and reset windows, the Apple sign-in and the account page of the
// profile popup as the garage's settings footer opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameSession.h"
#include "core/ICharacterCustomizationService.h"
#include "core/PlayerDataController.h"
#include "core/RemoteSaveService.h"
#include "core/SaveDataProvider.h"
#include "core/catalog/CatalogLoader.h"
#include "core/save/LocalSaveService.h"
#include "engine/core/SceneObject.h"
#include "engine/format/Jpeg.h"
#include "engine/format/Png.h"
#include "engine/io/Preferences.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/IdToken.h"
#include "platform/backend/Storage.h"
#include "tests/core/LoadingTestWorld.h"
#include "ui/AccountWindowView.h"
#include "ui/AppleSignInSystem.h"
#include "ui/DevicePickers.h"
#include "ui/LoadingScreen.h"
#include "ui/MainSettingSystem.h"
#include "ui/PopupDialog.h"
#include "ui/PopupSystem.h"
#include "ui/ProfileSettingView.h"
#include "ui/SettingWindowView.h"
#include "ui/SignInWindows.h"
#include "ui/TextureImage.h"
#include "ui/shell/ShellBuilder.h"

namespace {

// Presses the account windows' own buttons and fills their fields, then checks what reaches the
// popups, the log, the preferences, the session and the stored user record. The fixture wires the
// session, provider, remote save and controller together, and OpenPopup follows the player's route
// through them: loaded data, menu scene, settings overlay, footer button. ShowSignIn goes on from
// that popup, so it has to come second. Register leaves the new account signed in, and a test that
// wants the sign-in window signs out before opening the popup. Asynchronous work is mostly awaited
// by stepping the world until a condition holds.
class NoCharacter : public ICharacterCustomizationService {
public:
    // An empty JSON object still parses, which an empty string would not.
    std::string GetCharacterJson() override { return "{}"; }
};

// Members are destroyed in reverse order of declaration, so the controller goes before the
// provider, the remote save and the world it was built from. A new member that refers to others
// belongs below them.
class AccountWindowsTest : public ::testing::Test {
protected:
    // Hooks() is called before a single member is built, so it must not read one; its lambda
    // captures nothing. The controller is only constructed here. Its Initialize waits for
    // OpenPopup, which leaves a test room to register an account or change its profile first.
    AccountWindowsTest() : t(Hooks()) {
        const std::string root = std::string(VANTOR_SOURCE_DIR) + "/content";
        t.content.SetContentRoot(root);
        CatalogLoader::Register(t.content.Registry(), root);
        Engine::Localization::LoadFromFolder(root + "/localization");
        Engine::Localization::SetSelectedLocale("en-US");
        session = &t.CreateSession();
        remote = std::make_unique<RemoteSaveService>(*t.backend);
        provider = std::make_unique<SaveDataProvider>(*session);
        controller = std::make_unique<PlayerDataController>(*provider, local, *remote, character, *session);
        // The current picker and cropper are shared by the whole program, so the upload button
        // reaches these scripted members without knowing about the test.
        IFilePicker::SetCurrent(&picker);
        IImageCropper::SetCurrent(&cropper);
    }
    // The picker and cropper die with the fixture, and a test may install an Apple login that
    // lives on its own stack, so all three pointers are cleared before the next test can follow
    // them.
    ~AccountWindowsTest() override {
        IFilePicker::SetCurrent(nullptr);
        IImageCropper::SetCurrent(nullptr);
        IAppleIdLogin::SetCurrent(nullptr);
    }
    GameScenes::Hooks Hooks() {
        GameScenes::Hooks hooks;
        hooks.Menu = [](Engine::Scene& scene) { ShellBuilder::Build(scene); };
        return hooks;
    }
    Platform::Auth& Auth() { return t.backend->GetAuth(); }
    // Creating the account also signs it in, which is why the profile update needs no user
    // argument. The password is the same for each account, and the sign-in test types it again.
    std::string Register(const std::string& email, const std::string& name = "Ace") {
        const std::string uid = Auth().CreateUserWithEmailAndPasswordAsync(email, "secret-1").Result().UserId;
        Auth().UpdateUserProfileAsync({name, {}}).Result();
        return uid;
    }
    // The fatal assertions need a function that returns void, so what is found is left in popup
    // and account. The save is loaded before the menu scene, so the windows come up with the
    // player's data already in the session.
    void OpenPopup() {
        controller->Initialize();
        ASSERT_TRUE(t.StepUntil([&] { return controller->LoadedData() != nullptr; }));
        t.scenes.LoadSceneAsync(GameScenes::MenuScene);
        ASSERT_TRUE(t.StepUntil([&] { return t.IsLoaded(GameScenes::MenuScene); }));
        t.world.StepFrames(2);
        MainSettingSystem* overlay = MainSettingSystem::Instance();
        ASSERT_NE(overlay, nullptr);
        // The overlay is built hidden. It is activated before its window opens so that the footer
        // is in an active hierarchy when it is searched for.
        overlay->GetSceneObject().SetActive(true);
        overlay->OpenWindow<SettingWindowView>();
        t.world.StepFrames(2);
        auto* footer = Engine::Object::FindInScene<SettingFooterView>();
        ASSERT_TRUE(footer && footer->_profileButton && footer->_profileButton->Press());
        t.world.StepFrame();
        popup = Engine::Object::FindInScene<ProfileSettingView>();
        ASSERT_NE(popup, nullptr);
        account = popup->_accountWindowView.Get();
    }
    // Reads popup, so OpenPopup must have run. The way leads through the switch-account window,
    // and the window that its e-mail button opens is left in signIn.
    void ShowSignIn() {
        popup->OnSwitchButtonClick();
        ASSERT_TRUE(popup->_switchAccountWindowView->_emailSignInButton->Press());
        t.world.StepFrame();
        signIn = Engine::Object::FindInScene<AuthorizationWindowView>();
        ASSERT_NE(signIn, nullptr);
    }
    // Compares the whole label, so callers pass the exact text with its blanks and line breaks. A
    // dialog without a label is skipped.
    bool PopupShown(const std::string& text) {
        for (PopupDialog* d : t.world.GetWorld().FindAllInScene<PopupDialog>())
            if (d->_label && d->_label->GetText() == text) return true;
        return false;
    }
    // Finds the text as part of a message anywhere in the log so far, so an entry from an earlier
    // step of the same test counts too.
    bool Logged(const std::string& text) {
        for (const auto& e : t.world.Log().Entries())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }
    std::string WritePicture(int width, int height) {
        // Four bytes a pixel: 1024 by 512 makes 2097152 bytes, each of them 200. The cast comes
        // first so that the product is computed as size_t and not as int.
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 200);
        const auto png = Engine::Png::Encode(width, height, rgba);
        const std::string path = t.temp.File("picked.png");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete when its path is returned. Each call writes under the same name, and a later
        // picture replaces the earlier one.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return path;
    }

    // One byte over the limit is the smallest file that must be refused. The content is no picture
    // at all; the length is what counts.
    std::string Oversized() {
        const std::string path = t.temp.File("huge.png");
        std::ofstream(path, std::ios::binary) << std::string(AccountWindowView::MaxPickedBytes + 1, 'x');
        return path;
    }

    LoadingTesting::LoadingTestWorld t;
    GameSession* session = nullptr;
    LocalSaveService local;
    NoCharacter character;
    std::unique_ptr<RemoteSaveService> remote;
    std::unique_ptr<SaveDataProvider> provider;
    std::unique_ptr<PlayerDataController> controller;
    ScriptedFilePicker picker;
    CenterSquareCropper cropper;
    ProfileSettingView* popup = nullptr;
    AccountWindowView* account = nullptr;
    AuthorizationWindowView* signIn = nullptr;
};

TEST_F(AccountWindowsTest, SignInKeepsOnlyTheAddressAndAFailureSaysWhy) {
    Register("racer@vantor.test");
    Auth().SignOut();
    OpenPopup();
    ShowSignIn();
    signIn->_inputFieldEmail->SetText("racer@vantor.test");
    signIn->_inputFieldPassword->SetText("wrong");
    ASSERT_TRUE(signIn->_applyButton->Press());
    // The expected text is built with the same function and backend message that the window is
    // expected to use, so rewording either does not break this test.
    const std::string wrong = SignInFailureText(Platform::DefaultMessage(Platform::AuthError::WrongPassword));
    ASSERT_TRUE(t.StepUntil([&] { return PopupShown(wrong); })) << wrong;
    // A failed attempt leaves the window open, which lets the second attempt below reuse the
    // address already typed.
    EXPECT_TRUE(signIn->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Auth().IsSignedIn());

    signIn->_inputFieldPassword->SetText("secret-1");
    ASSERT_TRUE(signIn->_applyButton->Press());
    ASSERT_TRUE(t.StepUntil([&] { return PopupShown("You are signed in."); }));
    EXPECT_EQ(Engine::Preferences::GetString("email"), "racer@vantor.test");
    EXPECT_FALSE(signIn->GetSceneObject().ActiveSelf());
    // Both spellings are checked because the address is stored under a lower-case key and the
    // password must not turn up beside it in either form.
    for (const char* key : {"password", "Password"}) EXPECT_FALSE(Engine::Preferences::HasKey(key));
}

TEST_F(AccountWindowsTest, FailureTextsKeepTheirBlanks) {
    // The two texts differ by one blank after the line break: the sign-in text has it, the request
    // text does not. PopupShown compares whole labels, so that blank matters to the other tests.
    EXPECT_EQ(SignInFailureText("Bad"), "Bad! \n Please try again");
    EXPECT_EQ(RequestFailureText("Bad"), "Bad! \nPlease try again");
}

TEST_F(AccountWindowsTest, RegistrationWritesTheFullRecordBeforeThePopupTakesOver) {
    OpenPopup();
    // The coins are set after the save was loaded, so 2500 exists in the session alone until the
    // registration writes it.
    session->SetCoins(2500);
    ShowSignIn();
    ASSERT_TRUE(signIn->_signUpButton->Press());
    RegistrationWindowView* registration = signIn->_registrationWindowView.Get();
    ASSERT_TRUE(registration && registration->GetSceneObject().ActiveInHierarchy());
    registration->_inputFieldEmail->SetText("new@vantor.test");
    // The two passwords differ only in the case of the first letter, so a comparison that ignored
    // case would let this pair through.
    registration->_inputFieldPassword->SetText("Secret-1");
    registration->_inputFieldConfirmPassword->SetText("secret-1");
    ASSERT_TRUE(registration->_applyButton->Press());
    ASSERT_TRUE(t.StepUntil([&] { return PopupShown("The passwords do not match."); }));
    EXPECT_FALSE(Auth().IsSignedIn());

    registration->_inputFieldConfirmPassword->SetText("Secret-1");
    ASSERT_TRUE(registration->_applyButton->Press());
    ASSERT_TRUE(t.StepUntil([&] { return PopupShown("You are signed in."); }));
    const auto user = Auth().CurrentUser();
    ASSERT_TRUE(user);
    // The generated name is "Player" and five digits without a leading zero: Player10000 matches,
    // Player01234 and Player999 do not.
    EXPECT_TRUE(std::regex_match(user->DisplayName, std::regex("Player[1-9][0-9]{4}")));
    auto record = remote->LoadUser(user->UserId).Result();
    ASSERT_TRUE(record.Value);
    // The record, the session and the dirty mark are checked together. Had the new account been
    // loaded before its record was written, the 2500 coins would have been replaced; had the write
    // been skipped, the controller would still be dirty.
    EXPECT_EQ(record.Value->SaveData.Currency.Coins, 2500);
    EXPECT_EQ(record.Value->PlayerName, user->DisplayName);
    EXPECT_EQ(session->Coins(), 2500);
    EXPECT_FALSE(controller->IsDirty());
}

TEST_F(AccountWindowsTest, ARegistrationWhoseRecordCannotBeWrittenKeepsTheDataAndItsMark) {
    OpenPopup();
    session->SetCoins(1800);
    // The fault covers the "users" part of the database and not the sign-in service, so the
    // account is created and signed in while its record fails to be written.
    t.backend->Faults().FailDatabase("users", Platform::DatabaseError::NetworkError);
    ShowSignIn();
    ASSERT_TRUE(signIn->_signUpButton->Press());
    RegistrationWindowView* registration = signIn->_registrationWindowView.Get();
    ASSERT_TRUE(registration && registration->GetSceneObject().ActiveInHierarchy());
    registration->_inputFieldEmail->SetText("new@vantor.test");
    registration->_inputFieldPassword->SetText("secret-1");
    registration->_inputFieldConfirmPassword->SetText("secret-1");
    ASSERT_TRUE(registration->_applyButton->Press());
    ASSERT_TRUE(t.StepUntil([&] { return PopupShown("You are signed in."); }));
    EXPECT_TRUE(PopupShown(RequestFailureText("Your progress could not be saved to the new account yet")));
    EXPECT_EQ(session->Coins(), 1800) << "a load replaced the data that was never written";
    // The mark must stay set because the 1800 coins are in no remote record yet; clearing it would
    // make the session look saved.
    EXPECT_TRUE(controller->IsDirty());
}

TEST_F(AccountWindowsTest, AResetNeedsTheLastTypedAddress) {
    Register("racer@vantor.test");
    Auth().SignOut();
    OpenPopup();
    ShowSignIn();
    ASSERT_TRUE(signIn->_resetPasswordButton->Press());
    auto* reset = Engine::Object::FindInScene<ResetPasswordWindowView>();
    ASSERT_NE(reset, nullptr);
    // Nothing has been typed yet, so this press must end in the prompt and send no mail.
    ASSERT_TRUE(reset->_sendRequest->Press());
    ASSERT_TRUE(t.StepUntil([&] { return PopupShown("Enter your e-mail address."); }));
    reset->_emailField->SetText("racer@vantor.test");
    ASSERT_TRUE(reset->_sendRequest->Press());
    ASSERT_TRUE(t.StepUntil([&] { return PopupShown("A password reset e-mail has been sent."); }));
    // Exactly one mail for two presses shows that the press with the empty field did not reach the
    // backend.
    EXPECT_EQ(t.store->PasswordResetMails().size(), 1u);
}

TEST_F(AccountWindowsTest, AppleSignInSendsTheNoncesHashToTheLoginAndTheRawOneWithTheCredential) {
    // No login is installed at this point, so the call has to report false and log the reason.
    EXPECT_FALSE(AppleSignInSystem::SignInWithAppleAsync().Result());
    EXPECT_TRUE(Logged("Apple Sign-In is not supported on this platform."));

    EmbeddedAppleIdLogin device("apple-subject-1", "a@privaterelay.test");
    IAppleIdLogin::SetCurrent(&device);
    // This local is the running task and hides the fixture's signIn, which is the e-mail window.
    auto signIn = AppleSignInSystem::SignInWithAppleAsync();
    ASSERT_TRUE(t.StepUntil([&] { return signIn.IsCompleted(); }));
    EXPECT_TRUE(signIn.Result());
    EXPECT_EQ(device.LastOptions(), 3);
    EXPECT_EQ(device.LastNonce().size(), 64u);
    ASSERT_TRUE(Auth().CurrentUser());
    EXPECT_EQ(Auth().CurrentUser()->ProviderData.at(0).ProviderId, Platform::AppleProviderId);

    // A token from that login replayed with another raw nonce is refused.
    const std::string replayed = Platform::IdToken::Make({"apple-subject-1", "a@privaterelay.test", device.LastNonce()});
    // The token carries the nonce the login was given, while the credential brings a fresh raw
    // nonce whose hash does not match it.
    auto replay = Auth().SignInWithCredentialAsync({Platform::AppleProviderId, replayed, AppleSignInSystem::MakeRawNonce(), {}});
    ASSERT_TRUE(t.StepUntil([&] { return replay.IsCompleted(); }));
    EXPECT_TRUE(replay.IsFaulted());
}

TEST_F(AccountWindowsTest, APickedPictureIsCroppedAndSavedAsA128SquareJpeg) {
    const std::string uid = Register("racer@vantor.test");
    OpenPopup();
    // The centre square of a 1024 by 512 picture is 512 by 512, the size expected in the preview.
    // The reduction to 128 by 128 shows up later, in the stored JPEG.
    picker.NextPath = WritePicture(1024, 512);
    ASSERT_TRUE(account->_uploadImage->Press());
    ASSERT_TRUE(t.StepUntil([&] { return account->_rawImage->GetSceneObject().ActiveSelf(); }));
    EXPECT_EQ(account->_rawImage->Texture->Width(), 512);
    EXPECT_EQ(account->_rawImage->Texture->Height(), 512);
    EXPECT_EQ(picker.LastTypes, (std::vector<std::string>{"image/png", "image/jpeg"}));

    account->_userNameField->SetText("Nova");
    ASSERT_TRUE(account->_saveButton->Press());
    // The upload must have finished before the storage is read. The new name is read without
    // further steps, so it too has to be in the profile and the record by then.
    ASSERT_TRUE(t.StepUntil([&] { return Logged("Image uploaded successfully!"); }));
    auto metadata = t.backend->GetStorage().GetReference("uploads/" + uid + ".jpg").GetMetadataAsync().Result();
    EXPECT_EQ(metadata.ContentType, "image/jpeg");
    // The argument caps the download at 1048576 bytes, far more than a 128 by 128 JPEG needs.
    const auto bytes = t.backend->GetStorage().GetReference("uploads/" + uid + ".jpg").GetBytesAsync(1 << 20).Result();
    auto jpeg = Engine::Jpeg::Decode(bytes);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->Width, 128);
    EXPECT_EQ(jpeg->Height, 128);
    EXPECT_EQ(Auth().CurrentUser()->DisplayName, "Nova");
    EXPECT_EQ(remote->LoadUser(uid).Result().Value->PlayerName, "Nova");
}

TEST_F(AccountWindowsTest, PickedFilesThatAreNotUsablePicturesAreRefused) {
    Register("racer@vantor.test");
    OpenPopup();
    // A new account shows the bucket's default avatar; no refused file may take its place.
    ASSERT_TRUE(t.StepUntil([&] { return account->_rawImage->GetSceneObject().ActiveSelf(); }));
    // Later checks compare with this texture, so they notice a replacement even if the new picture
    // has the same size.
    const auto shown = account->_rawImage->Texture;
    // All the paths are made before the loop starts, and WritePicture reuses one file name, so a
    // second picture in this table would overwrite the first. The 4097 by 8 picture has 32776
    // pixels against the 524288 of the accepted 1024 by 512 one, so its width is what gets it
    // refused.
    struct Case {
        std::string path;
        const char* log;
    } cases[] = {
        {"", "⚠️ File path is invalid or file does not exist."},
        {t.temp.File("missing.png"), "⚠️ File path is invalid or file does not exist."},
        {WritePicture(4097, 8), "❌ Failed to load image from file data."},
        {Oversized(), "❌ The picked image is larger than"},
    };
    for (const Case& c : cases) {
        picker.NextPath = c.path;
        ASSERT_TRUE(account->_uploadImage->Press());
        t.world.StepFrames(3);
        EXPECT_TRUE(Logged(c.log)) << c.path;
        EXPECT_EQ(account->_rawImage->Texture, shown);
    }
    // No path at all means the player closed the picker, which is a cancellation; the empty path
    // in the table above is an invalid file instead.
    picker.NextPath.reset();
    ASSERT_TRUE(account->_uploadImage->Press());
    t.world.StepFrames(2);
    EXPECT_TRUE(Logged("Operation cancelled"));
    cropper.Cancel = true;
    // A small valid picture passes the file checks, so the cancelled crop is the one thing left to
    // stop it.
    picker.NextPath = WritePicture(64, 64);
    ASSERT_TRUE(account->_uploadImage->Press());
    t.world.StepFrames(2);
    EXPECT_TRUE(Logged("Image cropping cancelled."));
    EXPECT_EQ(account->_rawImage->Texture, shown);
}

TEST_F(AccountWindowsTest, AnEmptyNameIsRefusedAndTheFieldStartsFromTheAccountsName) {
    const std::string uid = Register("racer@vantor.test", "Ace");
    OpenPopup();
    EXPECT_EQ(account->_userNameField->GetText(), "Ace");
    // Blanks alone count as an empty name. The refusal keeps the account's name and also puts
    // "Ace" back into the field.
    account->_userNameField->SetText("   ");
    ASSERT_TRUE(account->_saveButton->Press());
    t.world.StepFrames(5);
    EXPECT_EQ(Auth().CurrentUser()->DisplayName, "Ace");
    EXPECT_EQ(account->_userNameField->GetText(), "Ace");
    EXPECT_TRUE(PopupShown(RequestFailureText("Enter a name")));
}

TEST_F(AccountWindowsTest, SavingANewNameKeepsTheAccountsPhotoAddress) {
    Register("racer@vantor.test", "Ace");
    // A profile update carries the name and the photo address together, so saving a name has to
    // pass the present address along or it would be lost.
    Auth().UpdateUserProfileAsync({"Ace", "https://photos.vantor.test/ace.jpg"}).Result();
    OpenPopup();
    account->_userNameField->SetText("Ace Two");
    ASSERT_TRUE(account->_saveButton->Press());
    ASSERT_TRUE(t.StepUntil([&] { return Auth().CurrentUser()->DisplayName == "Ace Two"; }));
    EXPECT_EQ(Auth().CurrentUser()->PhotoUrl, "https://photos.vantor.test/ace.jpg");
}

TEST_F(AccountWindowsTest, ANewAccountShowsTheDefaultAvatar) {
    Register("racer@vantor.test");
    Platform::MetadataChange jpeg;
    jpeg.ContentType = "image/jpeg";
    std::vector<uint8_t> grey(16 * 16 * 4, 128);
    // The 16 by 16 size marks this picture: a preview 16 wide can be told from a 128 or 512 wide
    // one. The account has no upload of its own, so the failed fetch is logged before the default
    // is shown.
    t.backend->GetStorage().GetReference("i_avatar.jpg").PutBytesAsync(Engine::Jpeg::Encode(16, 16, grey, 80), jpeg).Result();
    OpenPopup();
    ASSERT_TRUE(t.StepUntil([&] { return account->_rawImage->GetSceneObject().ActiveSelf(); }));
    EXPECT_TRUE(Logged("Error fetching user avatar: "));
    EXPECT_EQ(account->_rawImage->Texture->Width(), 16);
}

TEST_F(AccountWindowsTest, LogoutSignsOutAndReturnsToTheLocalSave) {
    Register("racer@vantor.test");
    OpenPopup();
    // The change makes the controller dirty, so the logout starts with unsaved data. Loading an
    // older local save over it would lose the 900 coins expected below.
    session->SetCoins(900);
    ASSERT_TRUE(controller->IsDirty());
    ASSERT_TRUE(account->_logOutButton->Press());
    ASSERT_TRUE(t.StepUntil([&] { return Logged("User logged out successfully"); }));
    EXPECT_FALSE(Auth().IsSignedIn());
    EXPECT_EQ(session->Coins(), 900);
    // Without an account the picture is hidden and the other image object takes its place.
    EXPECT_FALSE(account->_rawImage->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(account->_downloadImage->ActiveSelf());
}

} // namespace
