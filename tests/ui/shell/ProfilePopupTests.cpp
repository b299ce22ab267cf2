// The profile popup as the settings footer opens it: its tabs and panels, and what a sign-in or a
// registration does to the data in play.
#include <gtest/gtest.h>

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
#include "engine/loc/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/backend/Auth.h"
#include "tests/core/LoadingTestWorld.h"
#include "ui/AccountWindowView.h"
#include "ui/LoadingScreen.h"
#include "ui/MainSettingSystem.h"
#include "ui/PopupDialog.h"
#include "ui/PopupSystem.h"
#include "ui/ProfileSettingView.h"
#include "ui/SignInWindows.h"
#include "ui/SettingWindowView.h"
#include "ui/shell/ShellBuilder.h"

namespace {

// Stands in for the character service that the PlayerDataController constructor asks for. It
// answers with an empty JSON object, so the tests need no real character data.
class NoCharacter : public ICharacterCustomizationService {
public:
    std::string GetCharacterJson() override { return "{}"; }
};

class ProfilePopupTest : public ::testing::Test {
protected:
    // Hooks() runs while t, the first member, is being initialised, so builds has no value yet.
    // The hook may therefore only capture this there; it counts up later, when the menu scene is
    // built.
    ProfilePopupTest() : t(Hooks()) {
        const std::string root = std::string(VANTOR_SOURCE_DIR) + "/content";
        t.content.SetContentRoot(root);
        CatalogLoader::Register(t.content.Registry(), root);
        Engine::Localization::LoadFromFolder(root + "/localization");
        Engine::Localization::SetSelectedLocale("en-US");
        // Order matters from here: the provider takes the session, and the controller takes the
        // provider, the remote service and the session, so each must exist before the next is
        // made.
        session = &t.CreateSession();
        remote = std::make_unique<RemoteSaveService>(*t.backend);
        provider = std::make_unique<SaveDataProvider>(*session);
        controller = std::make_unique<PlayerDataController>(*provider, local, *remote, character, *session);
    }

    GameScenes::Hooks Hooks() {
        GameScenes::Hooks hooks;
        hooks.Menu = [this](Engine::Scene& scene) {
            ShellBuilder::Build(scene);
            ++builds;
        };
        return hooks;
    }
    Platform::Auth& Auth() { return t.backend->GetAuth(); }
    // Every account gets the same password, which the tests repeat when they sign in later.
    // Creating an account also leaves it signed in, which is why a test that needs two accounts
    // signs out between the registrations.
    std::string Register(const std::string& email) {
        return Auth().CreateUserWithEmailAndPasswordAsync(email, "secret-1").Result().UserId;
    }
    // The backend record of `uid` with `coins`.
    void WriteRecord(const std::string& uid, int coins) {
        // The record is a fresh User with just the id and the coins set, so writing it replaces
        // whatever the backend held for that uid.
        Server::User user;
        user.UserId = uid;
        user.SaveData.Currency.Coins = coins;
        ASSERT_TRUE(remote->SaveUser(user).Result());
    }
    // A missing record gives nullopt rather than 0, so a comparison with a coin count fails when
    // nothing was written instead of matching an empty purse.
    std::optional<int> BackendCoins(const std::string& uid) {
        auto loaded = remote->LoadUser(uid).Result();
        if (!loaded.Value) return std::nullopt;
        return loaded.Value->SaveData.Currency.Coins;
    }

    // The data loaded, the garage and its overlay up, the footer's profile button pressed.
    void OpenPopup() {
        // The data has to be loaded before the menu scene is requested, and the load ends over
        // several frames, hence the stepping. A failed ASSERT in this helper leaves only the
        // helper, and popup then stays null.
        controller->Initialize();
        ASSERT_TRUE(t.StepUntil([&] { return controller->LoadedData() != nullptr; }));
        t.scenes.LoadSceneAsync(GameScenes::MenuScene);
        // builds == 1 also demands that the menu hook ran exactly once; a second build would keep
        // the condition false.
        ASSERT_TRUE(t.StepUntil([&] { return builds == 1 && t.IsLoaded(GameScenes::MenuScene); }));
        t.world.StepFrames(2);
        MainSettingSystem* overlay = MainSettingSystem::Instance();
        ASSERT_NE(overlay, nullptr);
        overlay->GetSceneObject().SetActive(true);
        overlay->OpenWindow<SettingWindowView>();
        t.world.StepFrames(2);
        auto* footer = Engine::Object::FindInScene<SettingFooterView>();
        ASSERT_TRUE(footer && footer->_profileButton && footer->_profileButton->Press());
        t.world.StepFrame();
        popup = Engine::Object::FindInScene<ProfileSettingView>();
        ASSERT_NE(popup, nullptr);
    }
    // Reads the object's own active flag, not that of its parents; a null component or object
    // counts as hidden.
    bool Shown(Engine::Component* c) const { return c && c->GetSceneObject().ActiveSelf(); }
    bool Shown(Engine::SceneObject* go) const { return go && go->ActiveSelf(); }
    // Gives one character per panel in a fixed order, a letter when shown and a dash when not,
    // then the name of each marked tab. The switch tab alone gives "-S--- switch". Tests that care
    // only about the panels compare the first five characters.
    std::string Panels() const {
        std::string s;
        s += Shown(popup->_accountWindowView.Get()) ? "A" : "-";
        s += Shown(popup->_switchAccountWindowView.Get()) ? "S" : "-";
        s += Shown(popup->_authorizationWindowView.Get()) ? "I" : "-";
        s += Shown(popup->_registrationWindowView.Get()) ? "R" : "-";
        s += Shown(popup->_resetPasswordWindowView.Get()) ? "P" : "-";
        s += Shown(popup->_accountSelectedImage.Get()) ? " account" : "";
        s += Shown(popup->_switchSelectedImage.Get()) ? " switch" : "";
        return s;
    }
    // The notice serves as the sign that the authorisation flow has run to its end. The text must
    // match exactly, and a dialog without a label is passed over.
    bool SignInNoticeShown() {
        for (PopupDialog* dialog : t.world.GetWorld().FindAllInScene<PopupDialog>())
            if (dialog->_label && dialog->_label->GetText() == "You are signed in.") return true;
        return false;
    }
    // Enters the flow at the point where a panel reports success, without going through that
    // panel. The task is not awaited, so frames are stepped until the notice appears.
    void Authorize(ProfileSettingView::AuthorizedBy how) {
        popup->OnAuthorized(how).Forget();
        ASSERT_TRUE(t.StepUntil([&] { return SignInNoticeShown(); }));
    }

    // Members are destroyed in reverse order, so the controller goes first, then the provider and
    // the remote service, and the world with the backend and session they were built on goes last.
    LoadingTesting::LoadingTestWorld t;
    GameSession* session = nullptr;
    LocalSaveService local;
    NoCharacter character;
    std::unique_ptr<RemoteSaveService> remote;
    std::unique_ptr<SaveDataProvider> provider;
    std::unique_ptr<PlayerDataController> controller;
    int builds = 0;
    // Owned by the scene and null until OpenPopup finds it. Once the close button has been pressed
    // and a frame has passed, the pointer must not be used.
    ProfileSettingView* popup = nullptr;
};

TEST_F(ProfilePopupTest, SignedOutOpensOnTheSwitchTabAndTheEmailButtonShowsTheSignInPanel) {
    OpenPopup();
    EXPECT_EQ(Panels(), "-S--- switch");
    SwitchAccountWindowView* panel = popup->_switchAccountWindowView.Get();
    EXPECT_FALSE(panel->_appleSignInButton->GetSceneObject().ActiveSelf());
    ASSERT_TRUE(panel->_emailSignInButton->Press());
    // The e-mail button shows the sign-in panel together with the account panel. Only the panel
    // letters are compared, so the tab mark is left open here.
    EXPECT_EQ(Panels().substr(0, 5), "A-I--");
    ASSERT_TRUE(popup->_accountButton->Press());
    EXPECT_EQ(Panels(), "A---- account");

    ASSERT_TRUE(popup->_closeButton->Press());
    t.world.StepFrame();
    EXPECT_EQ(Engine::Object::FindInScene<ProfileSettingView>(), nullptr);
}

TEST_F(ProfilePopupTest, SignedInOpensOnTheAccountTab) {
    // The account must be signed in before the popup opens, because the first tab depends on that
    // state.
    Register("racer@vantor.test");
    OpenPopup();
    EXPECT_EQ(Panels(), "A---- account");
}

TEST_F(ProfilePopupTest, SigningInToAnotherAccountUploadsThePreviousAccountsChangesFirst) {
    // The other account is registered first and signed out, so that the first account is the one
    // signed in when the popup opens. The amounts 77, 100 and 4321 differ, so each check shows
    // whose data it sees.
    const std::string other = Register("other@vantor.test");
    WriteRecord(other, 77);
    Auth().SignOut();
    const std::string first = Register("first@vantor.test");
    WriteRecord(first, 100);
    OpenPopup();
    EXPECT_EQ(session->Coins(), 100);
    session->SetCoins(4321); // saved on the device, not uploaded yet
    ASSERT_TRUE(controller->IsDirty());

    // The switch tab's e-mail road, then the sign-in panel's success.
    popup->OnSwitchButtonClick();
    ASSERT_TRUE(popup->_switchAccountWindowView->_emailSignInButton->Press());
    EXPECT_EQ(Panels().substr(0, 5), "A-I--");
    // The sign-in below calls Auth directly and so skips the panel's wait for the upload. These
    // frames let the upload started by the e-mail button finish while the first account is still
    // signed in.
    t.world.StepFrames(5);
    Auth().SignInWithEmailAndPasswordAsync("other@vantor.test", "secret-1").Result();
    Authorize(ProfileSettingView::AuthorizedBy::SignIn);

    EXPECT_EQ(BackendCoins(first), 4321) << "the first account's progress was dropped";
    EXPECT_EQ(session->Coins(), 77) << "the new account's record is what plays";
    // Still 77, so the 4321 coins of the first account did not end up in the other account's
    // record.
    EXPECT_EQ(BackendCoins(other), 77);
    EXPECT_FALSE(controller->IsDirty());
    EXPECT_FALSE(popup->_accountWindowView->_loadingScreen->IsShown());
    EXPECT_EQ(Panels(), "A---- account");
}

// The upload the e-mail road starts is slow; the sign-in panel's apply comes at once and waits for
// it, so the first account's record gets its changes before the other account is signed in.
TEST_F(ProfilePopupTest, ASignInWaitsForTheUploadOfThePreviousAccountsChanges) {
    const std::string other = Register("other@vantor.test");
    WriteRecord(other, 77);
    Auth().SignOut();
    const std::string first = Register("first@vantor.test");
    WriteRecord(first, 100);
    OpenPopup();
    session->SetCoins(4321);
    ASSERT_TRUE(controller->IsDirty());
    // Set only after OpenPopup, so the delay does not touch the load of the first account's
    // record, only later traffic on that path.
    t.backend->Faults().DelayDatabase("users/" + first, 2000, 1);

    popup->OnSwitchButtonClick();
    ASSERT_TRUE(popup->_switchAccountWindowView->_emailSignInButton->Press());
    auto* signIn = Engine::Object::FindInScene<AuthorizationWindowView>();
    ASSERT_NE(signIn, nullptr);
    // This test fills in the real panel and presses apply with no frame stepped since the e-mail
    // button, so the sign-in request arrives while the upload is still pending.
    signIn->_inputFieldEmail->SetText("other@vantor.test");
    signIn->_inputFieldPassword->SetText("secret-1");
    ASSERT_TRUE(signIn->_applyButton->Press());
    ASSERT_TRUE(t.StepUntil([&] { return SignInNoticeShown(); }));

    EXPECT_EQ(BackendCoins(first), 4321) << "the sign-in overtook the first account's upload";
    EXPECT_EQ(session->Coins(), 77);
    // The absent message shows that the wait ended because the upload was done, not because the
    // switch went ahead without it.
    EXPECT_FALSE(t.world.Log().Contains("The previous account's last changes were not uploaded before the switch"));
}

TEST_F(ProfilePopupTest, AfterARegistrationTheDataInPlayIsKeptForTheRecordBeingWritten) {
    OpenPopup();
    session->SetCoins(2500);
    const std::string uid = Register("new@vantor.test");
    // The registration writes the new record from the data in play and reports success meanwhile.
    auto writing = controller->SaveAll(uid, "new");
    // The write is still held in writing at this point. A sign-in would load the account's record
    // over the session, as the 77 coins above show; the Registration value must leave the 2500
    // coins alone.
    Authorize(ProfileSettingView::AuthorizedBy::Registration);

    EXPECT_TRUE(writing.IsCompleted());
    EXPECT_EQ(session->Coins(), 2500) << "a load replaced the data being written";
    EXPECT_EQ(BackendCoins(uid), 2500);
}

} // namespace
