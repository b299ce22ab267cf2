/*
 * Checks the account side of the embedded backend: registration, sign-in by password, anonymously
 * or by a provider's token, the tokens the backend signs itself, and injected faults. A client
 * works on top of a store that keeps the accounts in a folder, so the tests can look at the
 * client's answers, the store's records or the file on disk. Requests return tasks, which are
 * awaited for a user or examined for the error code they failed with.
 */
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/IdToken.h"
#include "tests/platform/backend/BackendTestFixture.h"

namespace Platform::Testing {
namespace {

// The client is built over a reference to the store. Declaring the store first means the client is
// destroyed first, and a test that swaps the store has to let go of the client before it does.
class AuthTest : public BackendTest {
protected:
    void SetUp() override {
        store = NewStore();
        client = std::make_unique<CloudBackend>(*store);
    }
    Auth& auth() { return client->GetAuth(); }

    std::unique_ptr<BackendStore> store;
    std::unique_ptr<CloudBackend> client;
};

// Registering signs the new user in without a further call, and a changed display name shows in
// the current user and after a new sign-in.
TEST_F(AuthTest, RegistrationSignsInAndSignInFindsTheSameAccount) {
    AuthUser created = Await(auth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "secret1"));
    EXPECT_EQ(created.Email, "ann@example.com");
    EXPECT_FALSE(created.IsAnonymous);
    ASSERT_EQ(created.ProviderData.size(), 1u);
    EXPECT_EQ(created.ProviderData[0].ProviderId, "password");
    ASSERT_TRUE(auth().IsSignedIn());
    EXPECT_EQ(auth().CurrentUserId(), created.UserId);

    AuthUser named = Await(auth().UpdateUserProfileAsync({"Player12345", ""}));
    EXPECT_EQ(named.DisplayName, "Player12345");
    EXPECT_EQ(auth().CurrentUser()->DisplayName, "Player12345");

    auth().SignOut();
    EXPECT_FALSE(auth().IsSignedIn());
    // The address is written in other letter case on purpose: it must lead to the same account.
    AuthUser again = Await(auth().SignInWithEmailAndPasswordAsync("ANN@example.com", "secret1"));
    EXPECT_EQ(again.UserId, created.UserId);
    EXPECT_EQ(again.DisplayName, "Player12345");
}

TEST_F(AuthTest, RequestsFailWithTheServicesCodes) {
    Await(auth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "secret1"));
    auth().SignOut();
    // Each row breaks one thing, so the expected code has one cause. A bad address gives the same
    // code for registering and for signing in, and an empty field has a code of its own, apart
    // from a wrong one.
    struct Case {
        const char* email;
        const char* password;
        bool create;
        AuthError expected;
    } cases[] = {
        {"ann@example.com", "wrong!!", false, AuthError::WrongPassword},
        {"bob@example.com", "secret1", false, AuthError::UserNotFound},
        {"ann@example.com", "secret2", true, AuthError::EmailAlreadyInUse},
        {"carl@example.com", "12345", true, AuthError::WeakPassword},
        {"not-an-email", "secret1", true, AuthError::InvalidEmail},
        {"not-an-email", "secret1", false, AuthError::InvalidEmail},
        {"", "secret1", false, AuthError::MissingEmail},
        {"ann@example.com", "", false, AuthError::MissingPassword},
    };
    for (const auto& c : cases) {
        auto task = c.create ? auth().CreateUserWithEmailAndPasswordAsync(c.email, c.password)
                             : auth().SignInWithEmailAndPasswordAsync(c.email, c.password);
        EXPECT_EQ(ErrorOf<AuthException>(task), c.expected) << c.email << " / " << c.password;
        // Signed out before the loop, the client must still be so after each failure, registration
        // included.
        EXPECT_FALSE(auth().IsSignedIn());
    }
    // The code was checked above; this looks at the message, which callers may show or log, by
    // throwing the task's stored exception again.
    auto wrong = auth().SignInWithEmailAndPasswordAsync("ann@example.com", "nope123");
    try {
        std::rethrow_exception(wrong.Exception());
    } catch (const AuthException& e) {
        EXPECT_STREQ(e.what(), "The password is invalid or the user does not have a password.");
    }
}

// Both accounts get the same password, so equal digests would reveal it. The file itself is read,
// because that is where plain text would be exposed.
TEST_F(AuthTest, PasswordsAreStoredOnlyAsSaltedHashes) {
    Await(auth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "HorseBattery9"));
    Await(auth().CreateUserWithEmailAndPasswordAsync("bob@example.com", "HorseBattery9"));
    auto text = Engine::Files::ReadAllText(Engine::Files::Combine(store->Folder(), "users.json"));
    ASSERT_TRUE(text.Ok());
    EXPECT_EQ(text->find("HorseBattery9"), std::string::npos);
    auto doc = nlohmann::json::parse(*text);
    ASSERT_EQ(doc["Users"].size(), 2u);
    // The same password gives different digests: each account has its own salt.
    EXPECT_NE(doc["Users"][0]["PasswordSalt"], doc["Users"][1]["PasswordSalt"]);
    EXPECT_NE(doc["Users"][0]["PasswordHash"], doc["Users"][1]["PasswordHash"]);
}

// Signing in again while already anonymous returns the present user. After a sign-out the old
// account is not found again, and a new one is made.
TEST_F(AuthTest, AnonymousSignInKeepsOneAccountUntilSignOut) {
    AuthUser first = Await(auth().SignInAnonymouslyAsync());
    EXPECT_TRUE(first.IsAnonymous);
    EXPECT_TRUE(first.ProviderData.empty());
    EXPECT_EQ(Await(auth().SignInAnonymouslyAsync()).UserId, first.UserId);
    auth().SignOut();
    EXPECT_NE(Await(auth().SignInAnonymouslyAsync()).UserId, first.UserId);
}

TEST_F(AuthTest, TokenSignInChecksTheNonceAndReusesTheAccount) {
    // The fields are the provider's subject, the address and the hash of a nonce; an empty last
    // field means the token is bound to no nonce.
    std::string plain = IdToken::Make({"apple-sub-1", "ann@icloud.com", ""});
    AuthUser user = Await(auth().SignInWithCredentialAsync(OAuthProvider::GetCredential(AppleProviderId, plain, "", "com.vantor")));
    ASSERT_EQ(user.ProviderData.size(), 1u);
    EXPECT_EQ(user.ProviderData[0].ProviderId, "apple.com");
    EXPECT_EQ(user.Email, "ann@icloud.com");
    auth().SignOut();
    // The account is found by the token's subject, so a second sign-in with the same token leads
    // back to it and creates none.
    EXPECT_EQ(Await(auth().SignInWithCredentialAsync({AppleProviderId, plain, "", ""})).UserId, user.UserId);

    // The token carries only the hash, and the client must present the raw value that gives it. A
    // stolen token alone is therefore not enough.
    std::string bound = IdToken::Make({"apple-sub-2", "", IdToken::HashNonce("raw-nonce")});
    auth().SignOut();
    // The first three rows cover a nonce left out, a wrong one, and one given for a token that has
    // none. The others fail as credentials: unreadable text, no provider, a replaced signature and
    // a foreign key. The long lifetime in the last row keeps expiry from being the reason.
    struct Case {
        Credential credential;
        AuthError expected;
    } failures[] = {
        {{AppleProviderId, bound, "", ""}, AuthError::MissingOrInvalidNonce},
        {{AppleProviderId, bound, "other", ""}, AuthError::MissingOrInvalidNonce},
        {{AppleProviderId, plain, "raw-nonce", ""}, AuthError::MissingOrInvalidNonce},
        {{AppleProviderId, "garbage", "", ""}, AuthError::InvalidCredential},
        {{"", plain, "", ""}, AuthError::InvalidCredential},
        // The provider's claims with no signature, or one under another key, prove nothing.
        {{AppleProviderId, plain.substr(0, plain.rfind('.')) + ".unsigned", "", ""}, AuthError::InvalidCredential},
        {{AppleProviderId, IdToken::Sign("apple-sub-1", "not-the-providers-key-0123", 0, 1LL << 40), "", ""},
         AuthError::InvalidCredential},
    };
    for (auto& c : failures) {
        auto task = auth().SignInWithCredentialAsync(c.credential);
        EXPECT_EQ(ErrorOf<AuthException>(task), c.expected);
    }
    EXPECT_FALSE(auth().IsSignedIn());
    // The same bound token works once the raw nonce comes with it, so the failures above neither
    // used it up nor blocked it.
    EXPECT_TRUE(Await(auth().SignInWithCredentialAsync({AppleProviderId, bound, "raw-nonce", ""})).UserId.size() > 0);
}

// The token is issued at 1000 for 3600 s, so it ends at 4600, and that second is already too late:
// 4599 passes and 4600 does not. Another key or an empty one gives no user.
TEST(IdTokens, TheBackendsTokensNameTheirUserUnderTheirKeyUntilTheyExpire) {
    const std::string key = "deployment-key-0123456789";
    const std::string token = IdToken::Sign("uid-1", key, 1000, 3600);
    EXPECT_EQ(IdToken::Verify(token, key, 1000), "uid-1");
    EXPECT_EQ(IdToken::Verify(token, key, 4599), "uid-1");
    EXPECT_EQ(IdToken::Verify(token, key, 4600), std::nullopt);  // expired
    EXPECT_EQ(IdToken::Verify(token, "another-key-0123456789", 1000), std::nullopt);
    EXPECT_EQ(IdToken::Verify(token, "", 1000), std::nullopt);
    EXPECT_EQ(IdToken::Subject(token, key), "uid-1");  // who it named, expired or not
    // Made by hand: an expiry moved on, the signature kept.
    const auto dot = token.find('.');
    // Takes the header of the first token with the claims of one that runs to 9000 + 3600 = 12600.
    const std::string later = token.substr(0, dot + 1) + IdToken::Sign("uid-1", key, 9000, 3600).substr(dot + 1);
    // The last part is exchanged for the first token's signature. At 5000 the claims have not
    // expired, but the signature was made for other claims, so the token must name nobody.
    EXPECT_EQ(IdToken::Verify(later.substr(0, later.rfind('.')) + token.substr(token.rfind('.')), key, 5000), std::nullopt);
    // The provider's tokens are no backend tokens.
    EXPECT_EQ(IdToken::Verify(IdToken::Make({"uid-1", "", ""}), key, 0), std::nullopt);
}

// An unknown address fails with UserNotFound and leaves no record; the single entry belongs to the
// registered one.
TEST_F(AuthTest, PasswordResetIsRecordedForKnownAddressesOnly) {
    Await(auth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "secret1"));
    AwaitVoid(auth().SendPasswordResetEmailAsync("ann@example.com"));
    auto unknown = auth().SendPasswordResetEmailAsync("zed@example.com");
    EXPECT_EQ(ErrorOf<AuthException>(unknown), AuthError::UserNotFound);
    ASSERT_EQ(store->PasswordResetMails().size(), 1u);
    EXPECT_EQ(store->PasswordResetMails()[0].Email, "ann@example.com");
}

TEST_F(AuthTest, StateChangedFollowsSignInAndSignOut) {
    std::vector<std::string> seen;
    // Sign-ins are noted by user id and sign-outs as "-", so one list shows both the kind and the
    // order of the changes.
    auto id = auth().AddStateChangedListener([&](const std::optional<AuthUser>& u) { seen.push_back(u ? u->UserId : "-"); });
    AuthUser user = Await(auth().SignInAnonymouslyAsync());
    auth().SignOut();
    auth().SignOut(); // nobody signed in: no change to report
    auth().RemoveStateChangedListener(id);
    // This sign-in comes after the listener was removed and must add nothing to the list.
    Await(auth().SignInAnonymouslyAsync());
    EXPECT_EQ(seen, (std::vector<std::string>{user.UserId, "-"}));
}

TEST_F(AuthTest, AccountsSurviveANewStoreOverTheSameFolder) {
    AuthUser user = Await(auth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "secret1"));
    // The client goes first because it refers to the store about to be replaced.
    client.reset();
    // The new store is built before the old one is destroyed, so this does not depend on the old
    // store's destructor to save the accounts.
    store = NewStore();
    client = std::make_unique<CloudBackend>(*store);
    EXPECT_EQ(Await(auth().SignInWithEmailAndPasswordAsync("ann@example.com", "secret1")).UserId, user.UserId);
}

TEST_F(AuthTest, InjectedAuthFaultsFailDelayOrNeverAnswer) {
    // The last argument limits the fault to one request. It is spent by the call below, so the
    // next sign-in meets only the delay.
    client->Faults().FailAuth(AuthOperation::SignInAnonymously, AuthError::Failure, "", 1);
    auto failed = auth().SignInAnonymouslyAsync();
    EXPECT_EQ(ErrorOf<AuthException>(failed), AuthError::Failure);

    client->Faults().DelayAuth(AuthOperation::SignInAnonymously, 500, 1);
    auto late = auth().SignInAnonymouslyAsync();
    EXPECT_FALSE(late.IsCompleted());
    // The delay is 500 ms: after 0.3 s the request is still open, after 0.6 s in all it is done.
    world.StepSeconds(0.3);
    EXPECT_FALSE(late.IsCompleted());
    world.StepSeconds(0.3);
    EXPECT_TRUE(late.IsCompletedSuccessfully());
    EXPECT_TRUE(auth().IsSignedIn());

    // Any covers every operation, here a password reset, and with no count given the fault stays
    // until it is cleared.
    client->Faults().NeverAnswerAuth(AuthOperation::Any);
    auto never = auth().SendPasswordResetEmailAsync("x@example.com");
    world.StepSeconds(5);
    EXPECT_FALSE(never.IsCompleted());

    // Without this the standing fault would still cover the next sign-in, which is meant to fail
    // at once for being offline.
    client->Faults().Clear();
    client->SetOffline(true);
    auto offline = auth().SignInAnonymouslyAsync();
    EXPECT_EQ(ErrorOf<AuthException>(offline), AuthError::NetworkRequestFailed);
}

} // namespace
} // namespace Platform::Testing
