/*
 * SetUp chooses the room service and the database by the test parameter and leaves both behind
 * base-class pointers, so one test body serves either kind. Accounts and identity tokens come from
 * the BackendStore in both kinds; under Redis the store also checks the tokens of database
 * writers. Players are clients of the one service and share its rooms. A request shows its result
 * after Pump has served the clients, and a database write reaches listeners after Settle.
 */
#pragma once
// One fixture for the room-and-database suite, on the in-process stand-ins or on a Redis server.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/RealtimeDatabase.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "platform/redis/RedisDatabase.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "tests/platform/multiplayer/MultiplayerTestRoom.h"
#include "tests/platform/redis/RedisTestServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Platform::Testing {

enum class ServiceKind { InProcess, Redis };

inline std::string KindName(const ::testing::TestParamInfo<ServiceKind>& info) {
    return info.param == ServiceKind::InProcess ? "InProcess" : "Redis";
}

class OnlineServices : public ::testing::TestWithParam<ServiceKind> {
protected:
    void SetUp() override {
        BackendStoreOptions o;
        o.Folder = temp.File("backend");
        o.PasswordIterations = 8;
        store = std::make_unique<BackendStore>(o);
        if (GetParam() == ServiceKind::Redis) {
            RedisTestServer& server = RedisTestServer::Shared();
            // Skipping returns from SetUp with service and database still null; gtest then leaves
            // out the test body but still runs TearDown, which must cope with that.
            if (!server.Running()) GTEST_SKIP() << "Redis cases skipped: " << server.Problem();
            ns = RedisTestServer::FreshNamespace();
            service = std::make_unique<RedisMultiplayerService>(server.Address(), RedisMultiplayerOptions{ns, 3000});
            redisDatabase = std::make_unique<RedisDatabase>(server.Address(), ns);
            // The lambda reads store through this, which holds because store is declared before
            // redisDatabase and so is destroyed after it.
            redisDatabase->SetWriterCheck([this](const std::string& token) { return store->VerifyIdToken(token); });
            database = redisDatabase.get();
        } else {
            service = std::make_unique<MultiplayerService>();
            database = store.get();
        }
    }

    // A backend client of the suite's database.
    std::unique_ptr<CloudBackend> NewBackend() {
        auto backend = std::make_unique<CloudBackend>(*store);
        backend->UseDatabase(*database);
        return backend;
    }

    // A client named "P<n>" with user id "user-<n>", listener attached, not connected.
    TestPlayer& AddPlayer() {
        // Numbers follow the order of adding, from one: the first player is P1 with user-1.
        TestPlayer p;
        p.client = std::make_unique<MultiplayerClient>(*service);
        p.listener = std::make_unique<RecordingListener>();
        const std::string n = std::to_string(players.size() + 1);
        p.client->SetNickName("P" + n);
        p.client->SetUserId("user-" + n);
        p.client->AddCallbackTarget(p.listener.get());
        players.push_back(std::move(p));
        return players.back();
    }

    TestPlayer& AddConnectedPlayer(const std::string& region = "eu") {
        TestPlayer& p = AddPlayer();
        AppSettings settings;
        settings.AppVersion = "1.0";
        settings.FixedRegion = region;
        p->ConnectUsingSettings(settings);
        Pump();
        return p;
    }

    void Pump(int frames = 1) {
        for (int f = 0; f < frames; ++f)
            for (auto& p : players)
                if (p.client) p->Service();
    }

    // Lets the listeners of the database hear what was written.
    void Settle() {
        // In process there is no redisDatabase, and stepping the frame alone is enough.
        if (redisDatabase) redisDatabase->Refresh();
        world.StepFrame();
    }

    Engine::Testing::TempFolder temp;
    Engine::Testing::TestWorld world;
    std::string ns;
    std::unique_ptr<BackendStore> store;
    std::unique_ptr<RedisDatabase> redisDatabase;
    RealtimeDatabase* database = nullptr;
    std::unique_ptr<MultiplayerAuthority> service;
    // A deque, because tests hold several TestPlayer references at once and push_back leaves
    // references to its elements valid, which a vector would not.
    std::deque<TestPlayer> players;  // go before the service

    void TearDown() override { players.clear(); }
};

} // namespace Platform::Testing
