// One frame of state sync for ten networked cars on the in-process multiplayer service: the owner's
// ten kit cars send their states, another client's ten copies follow them (one world holds both,
// the copies without colliders). Also reports the payload each car sends per second. The same over
// a Redis server on loopback (a redis-server of the benchmark's own, when the program is there),
// the two clients on services of their own so that every state crosses the server.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitCarFactory.h"
#include "platform/vehiclekit/KitSettings.h"
#include "platform/vehiclekit/NetworkSync.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "tests/platform/redis/RedisTestServer.h"

using namespace Engine;
using Platform::VehicleKit::CarController;
using Platform::VehicleKit::NetworkSync;

namespace {

// Payload bytes of one state as its values' sizes add up (no framing).
std::size_t PayloadBytes(const Platform::NetArgs& state) {
    // Goes by the type each value holds, not by its number: a Vector3, a Quaternion and a float
    // make 12 + 16 + 4 = 32. A type not listed here adds nothing, so a new kind of value in the
    // state needs its own branch.
    std::size_t bytes = 0;
    for (const Platform::NetValue& v : state) {
        if (std::holds_alternative<float>(v) || std::holds_alternative<int>(v)) bytes += 4;
        else if (std::holds_alternative<bool>(v)) bytes += 1;
        else if (std::holds_alternative<Vector3>(v)) bytes += 12;
        else if (std::holds_alternative<Quaternion>(v)) bytes += 16;
    }
    return bytes;
}

// Frames until `done`, a few hundred at most (a server answers within a few).
template <typename Done>
void RunUntil(MainLoop& loop, Done done) {
    // The condition is tested before each step, so one already met costs no frame. Giving up after
    // 500 steps, 10 s of game time, is not reported: the caller has to test the condition again.
    for (int i = 0; i < 500 && !done(); ++i) loop.Step(0.02);
}

void TenCarsFrame(benchmark::State& state, Platform::MultiplayerAuthority& ownerSide, Platform::MultiplayerAuthority& viewerSide) {
    Debug::SetConsoleEnabled(false);
    Platform::VehicleKit::KitSettings::Reset();
    // Declared outside the block below, so both clients outlive the loop they are attached to.
    Platform::MultiplayerClient owner(ownerSide), viewer(viewerSide);
    {
        MainLoop loop;
        World& world = loop.GetWorld();
        World::SetCurrent(&world);
        PhysicsScene::Install(loop);
        SceneObject& ground = world.CreateSceneObject("Ground");
        // The box is 1 m high, so its top lies at y = 0, below the cars created at 0.6.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({1000, 1, 1000});
        owner.SetUserId("owner");
        viewer.SetUserId("viewer");
        owner.AttachTo(loop);
        viewer.AttachTo(loop);
        const Platform::AppSettings settings{"", "", "1.0", "eu"};
        owner.ConnectUsingSettings(settings);
        viewer.ConnectUsingSettings(settings);
        // The order matters: both clients are connected before the room is made, and the owner is
        // in it before the viewer asks to join by name.
        RunUntil(loop, [&] { return owner.IsConnectedAndReady() && viewer.IsConnectedAndReady(); });
        owner.CreateRoom("bench", {});
        RunUntil(loop, [&] { return owner.InRoom(); });
        viewer.JoinRoom("bench");
        RunUntil(loop, [&] { return viewer.InRoom(); });
        // RunUntil may have run out of steps, so a failed join shows up only here.
        if (!viewer.InRoom()) {
            state.SkipWithError("the viewer could not join the room");
            owner.Detach();
            viewer.Detach();
            return;
        }
        std::vector<CarController*> cars;
        std::vector<NetworkSync*> senders;
        for (int i = 0; i < 10; ++i) {
            const int view = owner.Instantiate("NetworkPlayer", {}, Quaternion::identity, 0, {});
            // Five cars to a row, 5 m apart, with rows 10 m apart: car 7 stands at x = 10, z = 10.
            auto& car = Platform::VehicleKit::KitCarFactory::Create(world, "Car", {(i % 5) * 5.0f, 0.6f, (i / 5) * 10.0f});
            // Copies all start at z = 300, so copies 2 and 7 share one spot; with their colliders
            // off they cannot push each other.
            auto& copy = Platform::VehicleKit::KitCarFactory::Create(world, "Copy", {(i % 5) * 5.0f, 0.6f, 300.0f});
            for (auto* c : copy.GetSceneObject().GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
            auto& send = car.GetSceneObject().AddComponent<NetworkSync>();
            // The car and its copy are paired by the same view and the owner's actor number; the
            // last argument marks the sending side.
            send.Bind(owner, view, owner.LocalPlayer().ActorNumber, true);
            copy.GetSceneObject().AddComponent<NetworkSync>().Bind(viewer, view, owner.LocalPlayer().ActorNumber, false);
            car.StartEngine();
            car.throttleInput = 0.5f;
            cars.push_back(&car);
            senders.push_back(&send);
        }
        // One second of game time lets the cars get going before timing; the count taken next
        // leaves its states out of the sending rate.
        loop.RunFrames(50, 0.02);
        const std::size_t sentBefore = senders.front()->StatesSent();
        std::size_t frames = 0;
        for (auto _ : state) {
            // A step runs the whole loop, so the time per iteration includes the physics of the
            // cars as well as the sync.
            loop.Step(0.02);
            ++frames;
        }
        // Rates are per second of game time, not wall time: 500 frames are 10 s, so 100 states
        // sent by the first car would give 10 per second.
        const double seconds = static_cast<double>(frames) * 0.02;
        const double statesPerSecond = static_cast<double>(senders.front()->StatesSent() - sentBefore) / seconds;
        Platform::VehicleKit::CarNetState probe;
        state.counters["bytes_per_car_per_s"] = statesPerSecond * static_cast<double>(PayloadBytes(NetworkSync::Encode(probe)));
        state.counters["states_per_car_per_s"] = statesPerSecond;
        // Senders are found too, and IsMine leaves them out. Nothing is subtracted for the warm-up
        // here, so this is a total over all copies and not comparable with the rates above.
        std::size_t received = 0;
        for (auto* copy : Engine::Object::FindAllInScene<NetworkSync>())
            if (!copy->IsMine()) received += copy->StatesReceived();
        state.counters["states_received"] = static_cast<double>(received);
        // Done inside the block, while the loop the clients are attached to still exists.
        owner.Disconnect();
        viewer.Disconnect();
        owner.Detach();
        viewer.Detach();
    }
    World::SetCurrent(nullptr);
    Platform::VehicleKit::KitSettings::Reset();
}
void BM_NetSyncFrameTenCars(benchmark::State& state) {
    // One service stands on both sides, so the two clients meet in the same process.
    Platform::MultiplayerService service;
    TenCarsFrame(state, service, service);
}
BENCHMARK(BM_NetSyncFrameTenCars)->Unit(benchmark::kMicrosecond);

void BM_NetSyncFrameTenCarsRedis(benchmark::State& state) {
    Platform::Testing::RedisTestServer& server = Platform::Testing::RedisTestServer::Shared();
    // Without a running server the benchmark reports the reason and ends before any service is
    // created.
    if (!server.Running()) {
        state.SkipWithError(("no Redis server: " + server.Problem()).c_str());
        return;
    }
    Platform::RedisMultiplayerService ownerSide(server.Address()), viewerSide(server.Address());
    TenCarsFrame(state, ownerSide, viewerSide);
}
BENCHMARK(BM_NetSyncFrameTenCarsRedis)->Unit(benchmark::kMicrosecond);

} // namespace
