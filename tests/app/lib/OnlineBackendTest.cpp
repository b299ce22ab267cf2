// The run's choice of online services: in-process by default, a Redis server with --backend;
// either way the multiplayer connect takes the player from the backend's identity token.
#include <gtest/gtest.h>

#include "app/lib/Game.h"
#include "app/lib/OnlineBackend.h"
#include "app/lib/Options.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"
#include "platform/backend/IdToken.h"
#include "platform/multiplayer/MultiplayerAuthority.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/redis/RedisDatabase.h"
#include "tests/app/lib/BuiltCommand.h"
#include "tests/platform/multiplayer/MultiplayerTestRoom.h"
#include "tests/platform/redis/RedisTestServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Platform::Testing::RedisTestServer;

// ParseOptions reports a refusal as empty options plus an error text. The texts are compared
// whole, so rewording a message in the parser means changing it here too.
TEST(OnlineBackendOption, TakesARedisAddressAndRefusesMalformedOnes) {
    auto good = Vantor::ParseOptions({"--backend", "redis://127.0.0.1:6390"});
    ASSERT_TRUE(good.options) << good.error;
    EXPECT_EQ(good.options->backend, "redis://127.0.0.1:6390");
    EXPECT_TRUE(Vantor::ParseOptions({}).options->backend.empty());
    // One case for each way an address fails: no port, no scheme, and a port of the right form but
    // out of range (99999 is above 65535).
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"redis://127.0.0.1", "--backend: the backend address needs a host and a port: redis://HOST:PORT"},
        {"127.0.0.1:6379", "--backend: the backend address must look like redis://HOST:PORT, not \"127.0.0.1:6379\""},
        {"redis://h:99999", "--backend: the backend port \"99999\" is not a number from 1 to 65535"},
    };
    for (const auto& [address, message] : bad) {
        auto r = Vantor::ParseOptions({"--backend", address});
        EXPECT_FALSE(r.options) << address;
        EXPECT_EQ(r.error, message);
    }
    // The flag as the last argument has no value to take, which is refused rather than read as the
    // in-process default.
    EXPECT_FALSE(Vantor::ParseOptions({"--backend"}).options);
}

// The parameter picks the services: false runs in-process with an empty address, true runs on the
// shared Redis server. One test body serves both, so what it expects has to hold for either
// choice.
class OnlineBackendRun : public ::testing::TestWithParam<bool> {
protected:
    // Both parameter runs sign up the same email, so each starts from its own data folder and a
    // reset default backend.
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(folder.PersistentDataPath());
        Platform::CloudBackend::ResetDefaultInstance();
        if (GetParam()) {
            // A skip raised in SetUp keeps the test body from running, while TearDown still resets
            // the default backend.
            if (!RedisTestServer::Shared().Running())
                GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
            address = RedisTestServer::Shared().Address().Text();
        }
    }
    void TearDown() override { Platform::CloudBackend::ResetDefaultInstance(); }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the world.
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    std::string address;
};

// Two clients claim the same user id, one with the backend's identity token and one by merely
// stating it. Only the first may connect, which shows that the authority checks the token and not
// the claim.
TEST_P(OnlineBackendRun, TheGamesDefaultServicesAreTheChosenOnesAndCheckWhoConnects) {
    // Declared outside the block because the listeners die with it; the recorded lines are
    // compared after the online services are gone.
    std::vector<std::string> seen;
    {
        const Vantor::OnlineBackend online(address);
        ASSERT_TRUE(online.Ok()) << online.Error();
        auto& backend = Platform::CloudBackend::DefaultInstance();
        auto signUp = backend.GetAuth().CreateUserWithEmailAndPasswordAsync("ann@example.com", "secret1");
        // Nothing is waited for here: the task has to be complete when the call returns, since
        // Result() is read on the next line.
        ASSERT_TRUE(signUp.IsCompletedSuccessfully());
        const std::string uid = signUp.Result().UserId;
        auto write = backend.GetDatabase().GetReference("users").Child(uid).Child("PlayerName").SetValueAsync("Ann");
        ASSERT_TRUE(write.IsCompletedSuccessfully());
        if (GetParam()) {
            // Written to the server, where another process reads it.
            Platform::RedisDatabase other(RedisTestServer::Shared().Address());
            // A second database object reads the path users/uid/PlayerName, so the value has to
            // come from the server and not from anything the backend object holds.
            EXPECT_EQ(other.Read({"users", uid, "PlayerName"}, {}).Value(), "Ann");
        }

        Platform::MultiplayerAuthority& service = Platform::MultiplayerAuthority::DefaultInstance();
        // The listeners are declared before the clients and so are destroyed after them; a client
        // never outlives the target it was given.
        Platform::Testing::RecordingListener withToken, claimsToBeAnn;
        Platform::MultiplayerClient a(service), b(service);
        a.AddCallbackTarget(&withToken);
        b.AddCallbackTarget(&claimsToBeAnn);
        // The token is that of the user just signed up, so sign-up must come first. The other
        // client gets the same uid but no token.
        a.SetAuthToken(backend.GetAuth().CurrentIdToken());
        b.SetUserId(uid);
        Platform::AppSettings settings;
        settings.AppVersion = "online-backend-test";
        a.ConnectUsingSettings(settings);
        b.ConnectUsingSettings(settings);
        a.Service();
        b.Service();
        // This client was never given a user id, so the one it reports can only come from its
        // token.
        EXPECT_EQ(a.UserId(), uid);
        // front() needs at least one recorded line in each listener, so this stays after the
        // Service calls. Only the first event counts; later ones are ignored.
        seen = {withToken.lines.front(), claimsToBeAnn.lines.front()};
        a.RemoveCallbackTarget(&withToken);
        b.RemoveCallbackTarget(&claimsToBeAnn);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"connected", "disconnected InvalidAuthentication"}));
    // With the OnlineBackend destroyed at the end of the block, the default authority is back to
    // accepting clients without a token check.
    EXPECT_FALSE(Platform::MultiplayerAuthority::DefaultInstance().VerifiesTokens());
}

// The same email signs up in both runs and both sign-ups must succeed; what may not repeat is the
// user id, because both runs write to one database.
TEST(OnlineBackendShared, AccountsOfTwoProcessesMeetingInOneDatabaseGetDifferentIds) {
    if (!RedisTestServer::Shared().Running())
        GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    const std::string address = RedisTestServer::Shared().Address().Text();
    Engine::Testing::TestWorld world;
    // Two runs over fresh data folders stand for two processes: the same steps, the same seed.
    const std::string previousData = Engine::Application::PersistentDataPath();
    std::vector<std::string> ids;
    for (int run = 0; run < 2; ++run) {
        // Declared before the OnlineBackend, so the folder is removed only after that object is
        // destroyed at the end of each pass.
        Engine::Testing::TempFolder data;
        Engine::Application::SetPersistentDataPath(data.PersistentDataPath());
        const Vantor::OnlineBackend online(address);
        auto signUp = Platform::CloudBackend::DefaultInstance().GetAuth().CreateUserWithEmailAndPasswordAsync(
            "player@example.com", "secret1");
        ASSERT_TRUE(signUp.IsCompletedSuccessfully());
        ids.push_back(signUp.Result().UserId);
    }
    Platform::CloudBackend::ResetDefaultInstance();
    // The data path belongs to the whole process, so it is put back for the tests that run after
    // this one.
    Engine::Application::SetPersistentDataPath(previousData);
    EXPECT_NE(ids[0], ids[1]);
}

// The lambda turns the parameter into the test name's ending: false gives .../InProcess and true
// gives .../Redis, which is handy for filtering one of them.
INSTANTIATE_TEST_SUITE_P(Both, OnlineBackendRun, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Redis" : "InProcess"; });

// Three stages over one server: no key, a key that is too short, then the original key. Each
// OnlineBackend lives in its own block, so it is gone before the environment changes again.
TEST(OnlineBackendRunFails, AServerWithoutTheDeploymentsTokenKeyIsRefused) {
    if (!RedisTestServer::Shared().Running())
        GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    const std::string address = RedisTestServer::Shared().Address().Text();
    // Copied into a string because the pointer getenv returns may not survive the unsetenv and
    // setenv calls below.
    const std::string kept = std::getenv("VANTOR_TOKEN_KEY");
    ::unsetenv("VANTOR_TOKEN_KEY");
    {
        const Vantor::OnlineBackend online(address);
        EXPECT_FALSE(online.Ok());
        EXPECT_EQ(online.Error(), "the processes sharing " + address +
                                      " must sign identity tokens with one key: set VANTOR_TOKEN_KEY (or "
                                      "VANTOR_TOKEN_KEY_FILE) for every one of them");
    }
    ::setenv("VANTOR_TOKEN_KEY", "short", 1);
    {
        // The key set above has 5 characters, under the minimum of 16, so the error names the
        // length instead of a missing key.
        const Vantor::OnlineBackend online(address);
        EXPECT_EQ(online.Error(), "the token key in VANTOR_TOKEN_KEY is shorter than 16 characters");
    }
    ::setenv("VANTOR_TOKEN_KEY", kept.c_str(), 1);
    // With the key, the backend's tokens are signed with it: another process holding it checks them.
    Engine::Testing::TestWorld world;
    Engine::Testing::TempFolder data;
    const std::string previousData = Engine::Application::PersistentDataPath();
    Engine::Application::SetPersistentDataPath(data.PersistentDataPath());
    {
        const Vantor::OnlineBackend online(address);
        ASSERT_TRUE(online.Ok()) << online.Error();
        auto& auth = Platform::CloudBackend::DefaultInstance().GetAuth();
        auto signUp = auth.CreateUserWithEmailAndPasswordAsync("keyed@example.com", "secret1");
        ASSERT_TRUE(signUp.IsCompletedSuccessfully());
        // Subject gets the key directly, not through the backend, and must still find the new
        // user's id in the token.
        EXPECT_EQ(Platform::IdToken::Subject(auth.CurrentIdToken(), kept), signUp.Result().UserId);
    }
    Platform::CloudBackend::ResetDefaultInstance();
    Engine::Application::SetPersistentDataPath(previousData);
}

// The token key is set with overwrite 0, so one already in the environment stays. Without a key
// the run could stop with the key error of the test above instead of the connection error expected
// here.
TEST(OnlineBackendRunFails, AnUnreachableServerEndsTheRunWithTheReason) {
    Engine::Testing::TempFolder folder;
    Vantor::Options options;
    options.dataFolder = folder.PersistentDataPath();
    options.frames = 1;
    options.backend = "redis://127.0.0.1:1";  // nothing listens on port 1
    // A deployment's run, with its token key: what stops it is the server.
    ::setenv(RedisTestServer::TokenKeyVariable, RedisTestServer::TestTokenKey, 0);
    Engine::CapturingLogSink log;
    // Exit code 2 is also what the built command returns for a malformed address below.
    EXPECT_EQ(Vantor::RunGame(options), 2);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "[Vantor] The online services cannot be used: cannot reach redis://127.0.0.1:1"));
}

#ifdef VANTOR_EXECUTABLE
TEST(OnlineBackendCommand, TheBuiltCommandPlaysOnTheNamedServerAndRefusesABadAddress) {
    if (!RedisTestServer::Shared().Running())
        GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TempFolder temp;
    const std::string address = RedisTestServer::Shared().Address().Text();
    const std::string data = "--data '" + temp.File("data") + "' --frames 10 --clock 2024-05-01T10:00:00Z";
    // The second argument carries environment settings for the command; here it is empty. The
    // password test below passes an assignment or a -u option in the same place.
    const auto [output, code] = BuiltCommand::Run(temp.Path(), "", data + " --backend " + address);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("[Vantor] Online services at " + address), std::string::npos) << output;
    EXPECT_NE(output.find("[Vantor] In the garage"), std::string::npos) << output;

    // This address fails in option parsing, so the message starts with "vantor:" and not with the
    // "[Vantor]" tag of a run that got as far as connecting.
    const auto [refused, refusedCode] = BuiltCommand::Run(temp.Path(), "", data + " --backend redis://nowhere");
    EXPECT_EQ(refusedCode, 2);
    EXPECT_NE(refused.find("vantor: --backend: the backend address needs a host and a port: redis://HOST:PORT"),
              std::string::npos)
        << refused;
}

// Starts a server of its own, because the shared one is used by the other tests without a
// password.
TEST(OnlineBackendCommand, AServerBehindAPasswordIsSignedInToWithThePasswordOfTheEnvironment) {
    RedisTestServer server("s3cret-of-the-test");
    if (!server.Running()) GTEST_SKIP() << "Redis cases skipped: " << server.Problem();
    Engine::Testing::TempFolder temp;
    // The address names the user but carries no password, so it can be printed in full; the
    // password travels only in the environment.
    const std::string address = "redis://default@127.0.0.1:" + std::to_string(server.Address().Port);
    const std::string args = "--data '" + temp.File("data") + "' --frames 10 --backend " + address;
    const auto [output, code] = BuiltCommand::Run(temp.Path(), "VANTOR_REDIS_PASSWORD='s3cret-of-the-test'", args);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("[Vantor] Online services at " + address), std::string::npos) << output;
    // Searching for just the beginning of the password also catches output that shows it cut
    // short.
    EXPECT_EQ(output.find("s3cret"), std::string::npos) << output;
    // -u removes the variable for this run, so a value inherited from the surrounding environment
    // cannot let it sign in.
    const auto [refused, refusedCode] = BuiltCommand::Run(temp.Path(), "-u VANTOR_REDIS_PASSWORD", args);
    EXPECT_EQ(refusedCode, 2) << refused;
    EXPECT_NE(refused.find("[Vantor] The online services cannot be used: " + address +
                           " asks for a password: set VANTOR_REDIS_PASSWORD"),
              std::string::npos)
        << refused;
}

TEST(OnlineBackendCommand, TwoProcessesOnOneServerAndOneSeedRegisterUnderDifferentDefaultNames) {
    if (!RedisTestServer::Shared().Running())
        GTEST_SKIP() << "Redis cases skipped: " << RedisTestServer::Shared().Problem();
    Engine::Testing::TempFolder temp;
    const std::string backend = " --backend " + RedisTestServer::Shared().Address().Text();
    std::vector<std::string> names;
    // Each run has its own data folder and email, leaving the server as the only place where the
    // two can learn of each other's names.
    for (const char* data : {"first", "second"}) {
        // The default seed for both: the same draws, so the same name unless the server says it is taken.
        const auto [output, code] = BuiltCommand::Run(
            temp.Path(), "", "--data '" + temp.File(data) + "'" + backend + " account --email " + data + "@example.com --password secret1");
        ASSERT_EQ(code, 0) << output;
        const auto at = output.find("[Account] name ");
        ASSERT_NE(at, std::string::npos) << output;
        // Cuts from the marker to the end of its line. With the marker at 40 and the line break at
        // 63, 23 characters are kept, such as "[Account] name Player12". Without a line break the
        // count is still huge and substr takes the rest.
        names.push_back(output.substr(at, output.find('\n', at) - at));
        // Makes sure both names are generated defaults, so the difference checked below is between
        // two names of the same kind.
        EXPECT_NE(names.back().find("[Account] name Player"), std::string::npos) << names.back();
    }
    EXPECT_NE(names[0], names[1]);
}
#endif

} // namespace
