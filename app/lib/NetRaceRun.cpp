#include "app/lib/NetRaceRun.h"
#include "app/lib/NetRaceClients.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <memory>
#include <set>
#include <vector>

#include "core/GameSession.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "garage/PlayerBehaviour.h"
#include "online/race/NetworkPlayerCarBehaviour.h"
#include "online/race/PlayerNetworkSpawner.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "platform/redis/RedisConnection.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "platform/multiplayer/NetworkView.h"
#include "platform/vehiclekit/KitSettings.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

namespace Vantor {

namespace {

constexpr float kTolerance = 2.0f; // metres between a remote copy and its owner's car, plus its delay
constexpr const char* kLevel = "NetRace";
constexpr int kLaps = 2;
constexpr int kPacedFrameMicros = 5000; // a 20 ms frame every 5 ms of the wall clock: four times real time
constexpr double kRaceLimit = 300.0; // seconds of race time before the run gives up on a finish

void Say(const std::string& line) { Engine::Debug::Log("[NetRace] " + line); }

std::string Format(Engine::Vector3 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

// Frames of a run whose room spans processes go at a fixed pace on the wall clock, so that every
// process's clock runs alike (the cars' states are timed by their senders' clocks).
struct Pacer {
    bool wallClock = false;
    std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();
    void Wait() {
        if (!wallClock) return;
        next += std::chrono::microseconds(kPacedFrameMicros);
        std::this_thread::sleep_until(next);
    }
};

void Shutdown(NetClients& clients) {
    ShutdownNetClients(clients);
    Platform::VehicleKit::KitSettings::Reset();
}

void Step(NetClients& clients, int frames, Pacer& pace) {
    for (int f = 0; f < frames; ++f) {
        StepNetClients(clients, 1);
        pace.Wait();
    }
}

// Steps until `done`, for at most `seconds` of game time.
template <typename Done>
bool StepUntil(NetClients& clients, Pacer& pace, double seconds, Done done) {
    for (double t = 0.0; t < seconds && !done(); t += kNetFrame) Step(clients, 1, pace);
    return done();
}

} // namespace

int RunNetRace(const NetRaceRequest& request) {
    Platform::VehicleKit::KitSettings::Reset();
    // One service for all clients in this process, or the server other processes race on.
    std::unique_ptr<Platform::MultiplayerAuthority> service;
    const bool shared = !request.backend.empty();
    if (shared) {
        std::string why;
        const auto address = Platform::ParseRedisAddress(request.backend, why);
        try {
            if (!address) throw Platform::RedisError(why);
            service = std::make_unique<Platform::RedisMultiplayerService>(*address);
        } catch (const Platform::RedisError& e) {
            Engine::Debug::LogError(std::string("[NetRace] The server cannot be used: ") + e.what());
            return 2;
        }
    } else {
        service = std::make_unique<Platform::MultiplayerService>();
    }
    const int count = request.clients;
    const int players = std::max(request.players, count);
    // Names and ids of their own in every process of a shared room.
    const std::string tag = shared ? "-" + std::to_string(::getpid()) : std::string();
    NetClients clients;
    for (int i = 0; i < count; ++i) {
        auto c = MakeNetClient("P" + std::to_string(i + 1) + tag, request.contentRoot, *service);
        c->client->SetUserId("netrace-user-" + std::to_string(i + 1) + tag);
        // Each player's own garage: another car of the catalogue and other parts (three of each).
        c->record.Garage.Cars.resize(1);
        auto& car = c->record.Garage.Cars[0];
        car.CarIndex = i % 3;
        car.LastActiveSpoiler = (i + 1) % 3;
        car.LastActiveHood = (2 * i) % 3;
        car.LastActiveExhaust = (count - i) % 3;
        c->record.Garage.LastActiveCar = car.CarIndex;
        c->record.Garage.SelectedCarIndex = car.CarIndex;
        StartSession(*c);
        c->client->ConnectUsingSettings(Platform::AppSettings{"", "", "1.0", "eu"});
        clients.push_back(std::move(c));
    }
    Pacer pace{shared};
    Step(clients, 3, pace);
    Platform::RoomOptions privateRoom;
    privateRoom.MaxPlayers = players;
    privateRoom.IsVisible = false;
    for (auto& c : clients) {
        c->client->JoinOrCreateRoom("netrace", privateRoom);
        StepUntil(clients, pace, 10.0, [&c] { return c->client->InRoom(); });
    }
    for (auto& c : clients) AddChatAndVoice(*c);
    Step(clients, 3, pace);
    // The other processes' players come when they come: a minute at most.
    const auto roomFull = [&clients, players] {
        const Platform::Room* room = clients.front()->client->CurrentRoom();
        return room && room->PlayerCount() >= players;
    };
    if (!StepUntil(clients, pace, 60.0, roomFull)) {
        Say("the room \"netrace\" did not fill");
        Shutdown(clients);
        return 1;
    }
    NetClient* master = nullptr;
    for (auto& c : clients)
        if (c->client->IsMasterClient()) master = c.get();
    const Platform::Room& room = *clients.front()->client->CurrentRoom();
    const Platform::Player* masterPlayer = clients.front()->client->MasterClient();
    Say((masterPlayer ? masterPlayer->NickName : std::string("nobody")) + " is the master of the room \"netrace\" with " +
        std::to_string(room.PlayerCount()) + " players");

    // The master starts: closes and hides the room, then names the level; everyone loads it.
    if (master) {
        master->client->SetRoomOpen(false);
        master->client->SetRoomVisible(false);
        master->client->SetRoomProperties({{"AddressableScene", std::string(kLevel)}});
    }
    const auto everyCarBuilt = [&clients, players] {
        for (auto& c : clients) {
            const Platform::Room* r = c->client->CurrentRoom();
            if (!c->levelOpen && r && Platform::PropertyOr<std::string>(r->CustomProperties, "AddressableScene", "") == kLevel) {
                c->client->SetMessageQueueRunning(false); // the level's installer lets them in again
                Say(c->name + " loads the level " + kLevel);
                OpenLevel(*c, 0, kLaps);
            }
        }
        for (auto& c : clients) {
            if (!c->levelOpen || c->spawner->NetworkCars().size() < static_cast<std::size_t>(players)) return false;
            for (Engine::SceneObject* go : c->spawner->NetworkCars())
                if (!go->GetComponent<NetworkPlayerCarBehaviour>()->Assembled()) return false;
        }
        return true;
    };
    StepUntil(clients, pace, 60.0, everyCarBuilt);
    Step(clients, 30, pace);

    bool ok = true;
    for (auto& viewer : clients) {
        if (!viewer->levelOpen) {
            Say(viewer->name + " never loaded the level");
            ok = false;
            continue;
        }
        std::set<int> slots;
        for (Engine::SceneObject* go : viewer->spawner->NetworkCars()) {
            auto* car = go->GetComponent<NetworkPlayerCarBehaviour>();
            if (!car->Assembled()) continue;
            const Client::CarCustomizationData& r = car->Customization();
            // This process's players' records are at hand: their cars must wear them.
            bool own = true;
            for (auto& owner : clients)
                if (owner->client->LocalPlayer().ActorNumber == car->GetComponent<Platform::NetworkView>()->object.OwnerActor)
                    own = r == owner->session->GetSelectedCarCustomization();
            ok = ok && own;
            slots.insert(car->SpawnPositionIndex());
            Say(viewer->name + " grid: " + GridLine(*car) + (own ? "" : " WRONG PARTS"));
        }
        Say(viewer->name + " race has " + std::to_string(viewer->race->raceCompetitors.size()) + " registered car(s)");
        if (static_cast<int>(viewer->race->raceCompetitors.size()) != players) {
            Say(viewer->name + " misses a car of the room");
            ok = false;
        }
        if (static_cast<int>(slots.size()) != players) {
            Say("two cars share a grid slot");
            ok = false;
        }
    }
    if (!ok) {
        Shutdown(clients);
        return 1;
    }

    // A shared process: a world's copy of another client's car must not push that client's own car.
    for (auto& viewer : clients) DisableRemoteColliders(*viewer->spawner);
    // The start over the room: each client reports its scene ready, the master starts the race for
    // all, and on each client the race autopilot takes the own car.
    const std::uint64_t startListener = StartRacesOnTheMastersCall(clients, 0.0);
    for (auto& c : clients) ReportReady(*c);
    StepUntil(clients, pace, 30.0, [&clients] {
        for (auto& c : clients)
            if (!c->race->raceStarted) return false;
        return true;
    });
    for (auto& c : clients)
        Say(c->name + (c->race->raceStarted ? " starts the race on the master's call" : " never got the start"));

    // Chat while driving; the second player mutes half way.
    clients[0]->chatField->SetText("gl hf");
    clients[0]->chatSend->OnClick().Invoke();
    if (clients.size() > 1) {
        clients[1]->chatField->SetText("<b>see you at the line</b>");
        clients[1]->chatSend->OnClick().Invoke();
    }
    for (auto& c : clients) Say(MicState(*c));
    float worstGap = 0.0f;
    const auto allFinished = [&clients] {
        for (auto& c : clients)
            if (!c->race->raceFinished) return false;
        return true;
    };
    const int limit = static_cast<int>(kRaceLimit);
    for (int s = 1; s <= limit && !allFinished(); ++s) {
        Step(clients, static_cast<int>(1.0 / kNetFrame), pace);
        if (s == 2 && clients.size() > 1) {
            clients[1]->micButton->OnClick().Invoke();
            Say(MicState(*clients[1]) + " after a press");
        }
        for (auto& viewer : clients)
            for (Engine::SceneObject* go : viewer->spawner->NetworkCars()) {
                auto* car = go->GetComponent<NetworkPlayerCarBehaviour>();
                if (car->IsMine()) continue;
                const Engine::Vector3 at = car->Car()->GetSceneObject().GetTransform().Position();
                const int actor = car->GetComponent<Platform::NetworkView>()->object.OwnerActor;
                NetClient* owner = nullptr;
                for (auto& c : clients)
                    if (c->client->LocalPlayer().ActorNumber == actor) owner = c.get();
                if (!owner) { // another process's car: where it is, as this client sees it
                    if (s % 10 == 0) Say(std::to_string(s) + " s " + viewer->name + " sees " + car->OwnerNickname() + " at " + Format(at));
                    continue;
                }
                const PlayerBehaviour* original = owner->CarOf(actor)->Car();
                const Engine::Vector3 truth = original->GetSceneObject().GetTransform().Position();
                const float speed = original->GetComponent<Engine::Rigidbody>()->Velocity().Magnitude();
                const float gap = Engine::Vector3::Distance(at, truth);
                const float allowed = kTolerance + speed * 0.3f;
                worstGap = std::max(worstGap, gap);
                char line[64];
                std::snprintf(line, sizeof line, ", %.1f m behind at %.1f m/s", static_cast<double>(gap),
                              static_cast<double>(speed));
                if (s % 10 == 0)
                    Say(std::to_string(s) + " s " + viewer->name + " sees " + owner->name + " at " + Format(at) +
                        ", owner at " + Format(truth) + line);
                if (gap > allowed) ok = false;
            }
    }
    // The results as each client's race has them: one order on every client, each car with its
    // owner's times. Printed before anyone leaves, which takes its car out of the others' races.
    std::string firstOrder;
    bool sameOrder = true;
    for (auto& c : clients) {
        std::string order;
        for (const RaceCompetitor* competitor : c->race->raceCompetitors) {
            Say(c->name + " results: " + ResultLine(*competitor));
            if (!order.empty()) order += ", ";
            order += competitor->competitorInformation.name;
        }
        if (firstOrder.empty()) firstOrder = order;
        sameOrder = sameOrder && order == firstOrder && c->race->raceFinished;
    }
    if (sameOrder) {
        Say("Every client has the finishing order " + firstOrder);
    } else {
        Say("The clients' finishing orders differ, or a race did not finish");
        ok = false;
    }
    EndRaceStart(startListener);
    // The other processes take the last reports and the chat lines before this one goes.
    for (auto& c : clients) MarkResultsTaken(*c->client);
    if (shared) {
        const auto everyoneHasResults = [&clients] {
            for (auto& c : clients)
                if (!EveryMemberHasTakenResults(*c->client)) return false;
            return true;
        };
        if (!StepUntil(clients, pace, kRaceLimit, everyoneHasResults)) Say("Another process never took its results");
        StepUntil(clients, pace, 2.0, [] { return false; });
    }
    for (auto& c : clients) {
        Say(c->name + " chat:");
        const std::string& text = c->chatText->GetText();
        for (const std::string& line : ChatLines(text)) Say("  " + line);
    }
    char worst[64];
    std::snprintf(worst, sizeof worst, "%.2f m", static_cast<double>(worstGap));
    if (count < 2)
        Say("The remote cars are other processes': each as this client saw it above");
    else
        Say(std::string(ok ? "Every client saw every remote car follow its owner's; largest gap " : "A remote car strayed; largest gap ") +
            worst);

    for (auto& c : clients) c->client->Disconnect();
    Shutdown(clients);
    return ok ? 0 : 1;
}

} // namespace Vantor
