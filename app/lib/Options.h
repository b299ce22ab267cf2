#pragma once
// Command line of `vantor`, the headless game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/OnlineRun.h"

namespace Vantor {

enum class PrivacyAnswer { Accept, Decline };

struct RaceRequest {
    std::string mode; // a game mode name, e.g. "Circuit"
    int level = 0;
};

// What the embedded store answers the "shop" command's purchase, and whether the run stops after
// the payment, before the game hears of it.
struct ShopRequest {
    std::string storeAnswer = "success"; // success, cancel, decline, defer
    bool stopBeforeDelivery = false;
};

struct Options {
    std::string dataFolder = "vantor-data";
    int frames = 600;                   // frames to run in the garage once the start-up is over
    std::optional<double> seconds;      // game seconds to run instead of a frame count
    std::uint32_t seed = 1;
    std::string deviceId = "vantor-headless-device";
    bool verbose = false;
    bool help = false;
    std::string remoteConfigFile;       // JSON object of remote-configuration values; empty: none
    PrivacyAnswer privacy = PrivacyAnswer::Accept;
    std::optional<std::string> clock;   // fixed device clock, ISO-8601 UTC; empty: the system clock
    std::string backend;                // "redis://HOST:PORT" of the online services; empty: in-process
    double timeLimit = 600.0;           // game seconds a scenario may take before the run fails
    std::string command;                // subcommand; empty plays the default scenario
    std::vector<std::string> arguments; // what follows the subcommand
    std::optional<RaceRequest> race;    // read from the arguments of "race"
    RaceRequest tasksRace{"PointToPoint", 0}; // the race of "tasks", from its arguments
    bool garage = false;                // the "garage" command: a scripted garage session
    bool paint = false;                 // the "paint" command: a scripted paint session
    bool vinyl = false;                 // the "vinyl" command: a scripted vinyl session
    bool character = false;             // the "character" command: a scripted visit of the character screen
    bool tour = false;                  // the "tour" command: race, garage session, race again
    bool settings = false;              // the "settings" command: walk the settings window
    bool stats = false;                 // the "stats" command: print the statistics list
    bool testDrive = false;             // the "test-drive" command: a car's test drive from the car screen
    bool testScenes = false;            // the "test-scenes" command: the test menu's scenes one by one
    bool tasks = false;                 // the "tasks" command: the task lists around a race and a claim
    bool arcade = false;                // the "arcade" command: boot the arcade menus and walk them
    bool arcadeDrive = false;           // "arcade drive": the arcade car on its test ground
    int arcadePlayers = 1;              // "arcade drive --players N"
    int arcadeAi = 0;                   // "arcade drive --ai N": a race against N computer drivers
    int arcadeLaps = 2;                 // "arcade drive --laps L"
    std::string arcadeRaceTrack = "ArcadeCircuit"; // "arcade drive --track NAME"
    bool arcadeRoad = false;            // "arcade --mode M ...": the whole road, menu to race to menu
    int arcadeMode = 0;                 // "arcade --mode arcade|time-trial|championship"
    int arcadeCar = 0;                  // "arcade --car N"
    int arcadeRoadLaps = 0;             // "arcade --laps L"; 0: the track's own count
    bool arcadeSelect = false;          // "arcade select": the slide shows, gauges and language chooser
    bool arcadeGarage = false;          // "arcade garage": buy, customise and pick a car
    std::optional<std::string> arcadeTrack; // "arcade track [--track NAME]": the test track to race on
    bool arcadeResults = false;         // "arcade results": result pages, rewards and leaderboard on the circuit
    bool netrace = false;               // the "netrace" command: networked cars of N clients in one room
    int netraceClients = 2;             // "netrace --clients N"
    int netracePlayers = 0;             // "netrace --players T": the room's players with --backend
    bool lobby = false;                 // the "lobby" command: the scene lobby's road
    std::optional<ShopRequest> shop;    // read from the arguments of "shop"
    std::optional<AccountRequest> account; // read from the arguments of "account"
    std::optional<OnlineRequest> online;   // read from the arguments of "online"
    std::optional<AccountRequest> social;  // read from the arguments of "social"
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

} // namespace Vantor
