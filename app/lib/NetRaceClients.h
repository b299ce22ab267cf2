#pragma once
// Computer-driven clients of one room in one process, each with its own main loop, world, clock,
// content and project container (catalogue, session, the garage's car installer), racing a race
// level of its own world with the room's networked cars. The process-wide instances (the current
// world, scheduler and content, RaceManager::instance) are switched to the client whose frame
// runs, and back to the caller's after it; each loop keeps its own clock. `vantor netrace`
// races such clients alone; `vantor online` races them beside the device's own client.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IPlayerDataController.h"
#include "core/data/SaveUserData.h"
#include "race/RaceSeams.h"
#include "race/installers/RaceAiBridge.h"

class ChatSystem;
class GameSession;
class NetworkPlayerCarBehaviour;
class PlayerNetworkSpawner;
class RaceCompetitor;
class RaceManager;
class VoiceSystem;
namespace Engine {
class Button;
class ContentSystem;
class InjectionContainer;
class InputField;
class MainLoop;
class ProjectContainer;
class SceneObject;
class Text;
class World;
} // namespace Engine
namespace Client {
struct TestTrack;
} // namespace Client
namespace Platform {
class MultiplayerAuthority;
class MultiplayerClient;
} // namespace Platform

namespace Vantor {

inline constexpr double kNetFrame = 0.02;

struct NetRaceSession : IRaceSession {
    std::string nickname;
    bool IsOnlineMode() const override { return true; }
    std::string GetPlayerNickname() const override { return nickname; }
};

struct NoSaving : IPlayerDataController {
    void SaveLocally() override {}
    void TrySyncWithServer(bool) override {}
};

// Declared so that the scene container goes first, then the world (whose components listen to the
// client), then the client.
struct NetClient {
    NetClient();
    ~NetClient();
    std::string name;
    std::unique_ptr<Platform::MultiplayerClient> ownClient; // when the client is the run's own
    Platform::MultiplayerClient* client = nullptr;          // this player's connection
    Server::SaveUserData record;
    NoSaving controller;
    NetRaceSession raceSession;
    RaceAiBridge vehicles;
    std::unique_ptr<Engine::MainLoop> loop;
    std::unique_ptr<Engine::ContentSystem> content;
    std::unique_ptr<Engine::ProjectContainer> project;
    std::unique_ptr<Engine::InjectionContainer> scene;
    GameSession* session = nullptr;
    RaceManager* race = nullptr;
    PlayerNetworkSpawner* spawner = nullptr;
    ChatSystem* chat = nullptr;
    Engine::Text* chatText = nullptr;
    Engine::InputField* chatField = nullptr;
    Engine::Button* chatSend = nullptr;
    VoiceSystem* voice = nullptr;
    Engine::Button* micButton = nullptr;
    // Called as the client's frame (or set-up) begins; what it returns runs as it ends: more of the
    // process-wide instances that are the client's while it runs. May be empty.
    std::function<std::function<void()>()> scopeHook;
    bool levelOpen = false;
    double clock = 0.0;       // game seconds this client has run
    double startAt = -1.0;    // when its race starts after the master's call; -1: not called yet
    bool started = false;

    Engine::World& World();
    NetworkPlayerCarBehaviour* CarOf(int actor) const;
};

using NetClients = std::vector<std::unique_ptr<NetClient>>;

// A client with its own loop (physics installed), world, session, content (catalogue, car
// templates) and project container. Its connection is `connection` when given (re-attached to
// the new loop), else one of its own on `service`. The caller fills `record` and then calls
// StartSession.
std::unique_ptr<NetClient> MakeNetClient(const std::string& name, const std::string& contentRoot,
                                         Platform::MultiplayerAuthority& service,
                                         Platform::MultiplayerClient* connection = nullptr);
// The session from `record`, in online mode.
void StartSession(NetClient& c);

// `frames` frames of `delta` seconds of each client, each in its own world.
void StepNetClients(NetClients& clients, int frames, double delta = kNetFrame);

// The race level `levelId` in the client's world: its track, grid and finish line, the race
// manager with its room view, the scene installer and the network spawner.
void OpenLevel(NetClient& c, int levelId, int laps);
void AddChatAndVoice(NetClient& c);
// The pieces of a client's road: the autopilot's route along the track, and the line laps are
// counted from (on `layer` when one is given).
void BuildWorldAutopilotLayout(Engine::World& world, const Client::TestTrack& track);
Engine::SceneObject& AddLapLine(Engine::World& world, const Client::TestTrack& track, const std::string& name, int layer = -1);
// Runs `work` as the client's own: its world, content and race are the process's meanwhile.
void InClientScope(NetClient& c, const std::function<void()>& work);

// On the master's start call (the race's ready signal), each client's race starts `countdown`
// game seconds later and the race autopilot takes its own car. Races not of `clients` are left
// to their own scene. Returns the listener to end with EndRaceStart.
std::uint64_t StartRacesOnTheMastersCall(NetClients& clients, double countdown);
void EndRaceStart(std::uint64_t listener);

// The client's race tells the room's master it is ready, as a level scene does once its player is on the grid.
void ReportReady(NetClient& c);

// Another world's copy of a car must not push the owner's car in this world.
void DisableRemoteColliders(PlayerNetworkSpawner& spawner);

// The worlds go before the clients and the service they listen to.
void ShutdownNetClients(NetClients& clients);

std::string MicState(const NetClient& c);
// "OWNER in slot N, car C, rims R, exhaust E, hood H, spoiler S, model M (own car, in the race)",
// or "(remote, follows its owner)" for another player's car.
std::string GridLine(const NetworkPlayerCarBehaviour& car);
// "P. NAME T s, best lap B s", or "P. NAME did not finish".
std::string ResultLine(const RaceCompetitor& competitor);

// The chat box's text, line by line, without the empty ones.
std::vector<std::string> ChatLines(const std::string& text);

// A member that leaves takes its car out of the others' races, so in a room shared between
// processes each member marks when it has its results and stays until every member still in the
// room has marked too; a slower process then still finds every car in its results.
void MarkResultsTaken(Platform::MultiplayerClient& client);
bool EveryMemberHasTakenResults(const Platform::MultiplayerClient& client);

} // namespace Vantor
