// What only a shared server shows: processes meeting, and a process that dies.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"
#include "platform/redis/RedisDatabase.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "tests/platform/multiplayer/MultiplayerTestRoom.h"
#include "tests/platform/redis/RedisTestServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Platform::Testing {
namespace {

TEST(RedisAddress, TakesHostAndPortAndRefusesTheRestWithAReason) {
    struct Case {
        const char* text;
        bool ok;
        const char* errorPart;
    };
    const Case cases[] = {
        {"redis://127.0.0.1:6390", true, ""},
        {"redis://localhost:1/", true, ""},
        {"http://127.0.0.1:6379", false, "redis://HOST:PORT"},
        {"redis://127.0.0.1", false, "host and a port"},
        {"redis://:6379", false, "host and a port"},
        {"redis://127.0.0.1:0", false, "1 to 65535"},
        {"redis://127.0.0.1:70000", false, "1 to 65535"},
        {"redis://127.0.0.1:63x9", false, "1 to 65535"},
        {"redis://bad host:6379", false, "not a host name"},
        {"redis://game@db.local:6390", true, ""},
        {"redis://game:secret@db.local:6390", false, "holds no password: give it in VANTOR_REDIS_PASSWORD"},
        {"redis://@db.local:6390", false, "is not a plain name"},
        {"redis://ga me@db.local:6390", false, "is not a plain name"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto address = ParseRedisAddress(c.text, error);
        EXPECT_EQ(address.has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << ": " << error;
        }
    }
    std::string error;
    EXPECT_EQ(ParseRedisAddress("redis://db.local:6390", error)->Port, 6390);
    const auto withUser = ParseRedisAddress("redis://game@db.local:6390", error);
    EXPECT_EQ(withUser->User, "game");
    EXPECT_EQ(withUser->Text(), "redis://game@db.local:6390");
}

// Pumps until `done` holds or about ten seconds have passed.
bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The child: creates the room as its master, shares a value, greets the parent, waits for the
// answer, then dies without leaving. Exit code 0 only when all of that happened.
[[noreturn]] void RunChild(const RedisAddress& address, const std::string& ns) {
    int code = 1;
    try {
        RedisMultiplayerService service(address, {ns, 600});
        RedisDatabase database(address, ns);
        MultiplayerClient client(service);
        RecordingListener listener;
        client.AddCallbackTarget(&listener);
        client.SetNickName("Child");
        client.SetUserId("child-user");
        AppSettings settings;
        settings.AppVersion = "1.0";
        client.ConnectUsingSettings(settings);
        auto pump = [&] { client.Service(); };
        if (PumpUntil(pump, [&] { return client.IsConnectedAndReady(); })) {
            client.JoinOrCreateRoom("meeting", {});
            if (PumpUntil(pump, [&] { return client.InRoom() && client.CurrentRoom()->PlayerCount() == 2; })) {
                database.Write({{{"rooms", "meeting"}, {{"greeting", "from the child"}}}}, "");
                client.Rpc(0, "Hello", CallTarget::Others, {static_cast<int>(::getpid())});
                if (PumpUntil(pump, [&] { return listener.Saw("rpc Bye from 2"); })) code = 0;
            }
        }
        client.RemoveCallbackTarget(&listener);
        // Dies here: no leave, no goodbye; its heartbeat stops with it.
        service.StopHeartbeat();
        std::fflush(nullptr);
        ::_exit(code);
    } catch (...) {
    }
    ::_exit(2);
}

TEST(RedisProcesses, TwoProcessesShareARoomAndAValueAndTheSurvivorBecomesMaster) {
    RedisTestServer& server = RedisTestServer::Shared();
    if (!server.Running()) GTEST_SKIP() << "Redis cases skipped: " << server.Problem();
    const std::string ns = RedisTestServer::FreshNamespace();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunChild(server.Address(), ns);

    RedisMultiplayerService service(server.Address(), {ns, 600});
    RedisDatabase database(server.Address(), ns);
    MultiplayerClient client(service);
    RecordingListener listener;
    client.AddCallbackTarget(&listener);
    client.SetNickName("Parent");
    client.SetUserId("parent-user");
    AppSettings settings;
    settings.AppVersion = "1.0";
    client.ConnectUsingSettings(settings);
    auto pump = [&] { client.Service(); };
    ASSERT_TRUE(PumpUntil(pump, [&] { return client.IsConnectedAndReady(); }));
    // The child made the room; join it once it is there.
    ASSERT_TRUE(PumpUntil(pump, [&] { return !service.ListedRooms("1.0", "eu").empty(); }));
    client.JoinRoom("meeting");
    ASSERT_TRUE(PumpUntil(pump, [&] { return client.InRoom(); }));
    EXPECT_EQ(client.LocalPlayer().ActorNumber, 2);
    EXPECT_EQ(client.MasterClient()->NickName, "Child");
    ASSERT_TRUE(PumpUntil(pump, [&] { return !listener.rpcs.empty(); }));
    EXPECT_EQ(listener.rpcs[0].MethodName, "Hello");
    EXPECT_EQ(listener.rpcs[0].Args, (NetArgs{static_cast<int>(child)}));
    EXPECT_EQ(listener.rpcs[0].Sender.UserId, "child-user");
    EXPECT_EQ(database.Read({"rooms", "meeting", "greeting"}, {}).Value(), "from the child");
    client.Rpc(0, "Bye", CallTarget::All);

    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Its heartbeat expires and the room hands the master over.
    ASSERT_TRUE(PumpUntil(pump, [&] { return client.IsMasterClient(); }));
    EXPECT_TRUE(listener.Saw("player left 1"));
    EXPECT_EQ(listener.lines.back(), "master switched 2");
    EXPECT_EQ(client.CurrentRoom()->PlayerCount(), 1);
    client.RemoveCallbackTarget(&listener);
}

TEST(RedisProcesses, ADatabaseListenerHearsAWriteOfAnotherConnectionOnTheMainThread) {
    RedisTestServer& server = RedisTestServer::Shared();
    if (!server.Running()) GTEST_SKIP() << "Redis cases skipped: " << server.Problem();
    Engine::Testing::TestWorld world;
    const std::string ns = RedisTestServer::FreshNamespace();
    RedisDatabase writer(server.Address(), ns);
    RedisDatabase reader(server.Address(), ns);
    std::vector<std::string> heard;
    reader.AddListener(1, {"rooms"}, {}, DatabaseEventKind::ChildAdded,
                       [&](const DatabaseEventArgs& e) { heard.push_back(e.Snapshot.Key()); });
    world.StepFrame();
    writer.Write({{{"rooms", "meeting", "players"}, 2}, {{"rooms", "garage", "players"}, 1}}, "");
    // Nobody calls Refresh: the reader thread hears the change and the main loop's frames deliver it.
    ASSERT_TRUE(PumpUntil([&] { world.StepFrame(); }, [&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"garage", "meeting"}));
}

TEST(RedisProcesses, AProcessThatWentSilentIsToldItLostItsPlayers) {
    RedisTestServer& server = RedisTestServer::Shared();
    if (!server.Running()) GTEST_SKIP() << "Redis cases skipped: " << server.Problem();
    const std::string ns = RedisTestServer::FreshNamespace();
    RedisMultiplayerService slow(server.Address(), {ns, 300});
    RedisMultiplayerService other(server.Address(), {ns, 300});
    MultiplayerClient a(slow), b(other);
    RecordingListener la, lb;
    a.AddCallbackTarget(&la);
    b.AddCallbackTarget(&lb);
    a.SetUserId("a");
    b.SetUserId("b");
    AppSettings settings;
    settings.AppVersion = "1.0";
    a.ConnectUsingSettings(settings);
    b.ConnectUsingSettings(settings);
    ASSERT_TRUE(PumpUntil([&] { a.Service(); b.Service(); }, [&] { return a.IsConnectedAndReady() && b.IsConnectedAndReady(); }));
    a.CreateRoom("slow", {});
    ASSERT_TRUE(PumpUntil([&] { a.Service(); }, [&] { return a.InRoom(); }));
    b.JoinRoom("slow");
    ASSERT_TRUE(PumpUntil([&] { b.Service(); }, [&] { return b.InRoom(); }));
    slow.StopHeartbeat();  // stalls: no beat, no Service()
    ASSERT_TRUE(PumpUntil([&] { b.Service(); }, [&] { return b.IsMasterClient(); }));
    a.Service();
    EXPECT_EQ(la.lines.back(), "disconnected ServerTimeout");
    EXPECT_FALSE(a.InRoom());
    a.RemoveCallbackTarget(&la);
    b.RemoveCallbackTarget(&lb);
}

TEST(RedisProcesses, WhenTheServerGoesClientsAreToldAndDatabaseRequestsFail) {
    RedisTestServer server;
    if (!server.Running()) GTEST_SKIP() << "Redis cases skipped: " << server.Problem();
    Engine::Testing::TempFolder temp;
    Engine::Testing::TestWorld world;
    RedisMultiplayerService service(server.Address(), {"gone", 3000});
    RedisDatabase database(server.Address(), "gone");
    BackendStoreOptions o;
    o.Folder = temp.File("backend");
    o.PasswordIterations = 8;
    BackendStore store(o);
    CloudBackend backend(store);
    database.SetWriterCheck([&store](const std::string& token) { return store.VerifyIdToken(token); });
    backend.UseDatabase(database);
    MultiplayerClient client(service);
    RecordingListener listener;
    client.AddCallbackTarget(&listener);
    AppSettings settings;
    settings.AppVersion = "1.0";
    client.ConnectUsingSettings(settings);
    ASSERT_TRUE(PumpUntil([&] { client.Service(); }, [&] { return client.IsConnectedAndReady(); }));
    client.CreateRoom("doomed", {});
    ASSERT_TRUE(PumpUntil([&] { client.Service(); }, [&] { return client.InRoom(); }));

    server.Stop();
    EXPECT_FALSE(client.Rpc(0, "Anyone", CallTarget::All));
    client.Service();
    EXPECT_EQ(listener.lines.back(), "disconnected ServerTimeout");
    EXPECT_FALSE(client.InRoom());
    auto read = backend.GetDatabase().GetReference("rooms").GetValueAsync();
    ASSERT_TRUE(read.IsFaulted());
    try {
        std::rethrow_exception(read.Exception());
    } catch (const DatabaseException& e) {
        EXPECT_EQ(e.ErrorCode(), DatabaseError::NetworkError);
    }
    client.RemoveCallbackTarget(&listener);
}

TEST(RedisProcesses, AServerBehindAPasswordTakesOnlyThePasswordOfTheSettings) {
    RedisTestServer server("correct horse battery");
    if (!server.Running()) GTEST_SKIP() << "Redis cases skipped: " << server.Problem();
    const std::string text = "redis://127.0.0.1:" + std::to_string(server.Address().Port);
    const char* kept = std::getenv(RedisPasswordVariable);
    const std::string previous = kept ? kept : "";
    std::string error;
    ::unsetenv(RedisPasswordVariable);
    const RedisAddress without = *ParseRedisAddress(text, error);
    try {
        RedisConnection c(without);
        ADD_FAILURE() << "connected without the password";
    } catch (const RedisError& e) {
        EXPECT_EQ(std::string(e.what()), text + " asks for a password: set VANTOR_REDIS_PASSWORD");
    }
    ::setenv(RedisPasswordVariable, "wrong", 1);
    const RedisAddress wrong = *ParseRedisAddress(text, error);
    try {
        RedisConnection c(wrong);
        ADD_FAILURE() << "connected with a wrong password";
    } catch (const RedisError& e) {
        EXPECT_NE(std::string(e.what()).find(text + " refused the sign-in: "), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("wrong"), std::string::npos);  // the password is never quoted
    }
    // The default user by name, as Redis names it, with the password of the settings.
    ::setenv(RedisPasswordVariable, "correct horse battery", 1);
    const RedisAddress right = *ParseRedisAddress("redis://default@127.0.0.1:" + std::to_string(server.Address().Port), error);
    if (previous.empty()) ::unsetenv(RedisPasswordVariable);
    else ::setenv(RedisPasswordVariable, previous.c_str(), 1);
    EXPECT_EQ(right.Text().find("correct"), std::string::npos);
    Engine::Testing::TestWorld world;
    RedisMultiplayerService service(right, {"auth", 3000});
    RedisDatabase database(right, "auth");
    database.Write({{{"rooms", "locked"}, 1}}, "");
    EXPECT_EQ(database.Read({"rooms", "locked"}, {}).Value(), 1);
    MultiplayerClient client(service);
    client.SetUserId("u");
    client.ConnectUsingSettings({"", "", "1.0", "eu"});
    EXPECT_TRUE(PumpUntil([&] { client.Service(); }, [&] { return client.IsConnectedAndReady(); }));
}

} // namespace
} // namespace Platform::Testing
