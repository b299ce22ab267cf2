// The shared store over a Redis server on loopback (a redis-server of the benchmark's own):
// writing and reading one user record with 10 and with 100,000 other users in the store, and
// joining (and leaving) a room among 1 and 1,000 rooms. A store that grows should not make one
// player's record or one room cost more.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/redis/RedisDatabase.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "tests/platform/redis/RedisTestServer.h"

namespace {

using nlohmann::json;
using Platform::Testing::RedisTestServer;

// A user record as the game stores it under "users"/<uid>.
json UserRecord(int n) {
    return {{"UserId", "user-" + std::to_string(n)},
            {"ShortUserId", "0000" + std::to_string(1000 + n % 9000)},
            {"PlayerName", "Player" + std::to_string(10000 + n % 90000)},
            {"SaveData", {{"Currency", {{"Coins", 1200 + n}, {"Gems", 40}, {"Reputations", n % 500}}},
                          {"Garage", {{"SelectedCarIndex", n % 3}, {"Cars", json::array({{{"CarIndex", n % 3}}})}}}}}};
}

bool Quiet() {
    static const bool once = [] {
        Engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    return once;
}

void BM_UserRecordWriteRead(benchmark::State& state) {
    Quiet();
    RedisTestServer& server = RedisTestServer::Shared();
    if (!server.Running()) {
        state.SkipWithError(("no Redis server: " + server.Problem()).c_str());
        return;
    }
    const int others = static_cast<int>(state.range(0));
    const std::string ns = RedisTestServer::FreshNamespace();
    Platform::RedisDatabase database(server.Address(), ns);
    // The other users, each writing its own record as the game does.
    for (int n = 0; n < others; ++n)
        database.Write({{{"users", "user-" + std::to_string(n)}, UserRecord(n)}}, "user-" + std::to_string(n));
    const std::string me = "user-me";
    int round = 0;
    for (auto _ : state) {
        json record = UserRecord(++round);
        database.Write({{{"users", me}, record}}, me);
        const Platform::Snapshot read = database.Read({"users", me}, {});
        benchmark::DoNotOptimize(read);
    }
    state.counters["others"] = others;
}
BENCHMARK(BM_UserRecordWriteRead)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_JoinRoom(benchmark::State& state) {
    Quiet();
    RedisTestServer& server = RedisTestServer::Shared();
    if (!server.Running()) {
        state.SkipWithError(("no Redis server: " + server.Problem()).c_str());
        return;
    }
    const int rooms = static_cast<int>(state.range(0));
    const std::string ns = RedisTestServer::FreshNamespace();
    Platform::RedisMultiplayerService service(server.Address(), {ns, 30000});
    Platform::AppSettings settings;
    settings.AppVersion = "1.0";
    // Each room is kept by a member of its own.
    std::vector<std::unique_ptr<Platform::MultiplayerClient>> hosts;
    for (int i = 0; i < rooms; ++i) {
        auto host = std::make_unique<Platform::MultiplayerClient>(service);
        host->SetUserId("host-" + std::to_string(i));
        host->ConnectUsingSettings(settings);
        host->Service();
        Platform::RoomOptions options;
        options.MaxPlayers = 4;
        host->CreateRoom("room " + std::to_string(i), options);
        host->Service();
        hosts.push_back(std::move(host));
    }
    Platform::MultiplayerClient joiner(service);
    joiner.SetUserId("joiner");
    joiner.ConnectUsingSettings(settings);
    for (int i = 0; i < 50 && !joiner.IsConnectedAndReady(); ++i) joiner.Service();
    int round = 0;
    for (auto _ : state) {
        joiner.JoinRoom("room " + std::to_string(round++ % rooms));
        for (int i = 0; i < 50 && !joiner.InRoom(); ++i) joiner.Service();
        joiner.LeaveRoom();
        for (int i = 0; i < 50 && joiner.InRoom(); ++i) joiner.Service();
        // The hosts hear the comings and goings; their queues are not the measure.
        if (round % 64 == 0)
            for (auto& host : hosts) host->Service();
    }
    state.counters["rooms"] = rooms;
}
BENCHMARK(BM_JoinRoom)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
