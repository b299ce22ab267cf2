#pragma once
// `vantor online`: the player (signed in or registered as `vantor account` does) and --clients N
// computer-driven clients on the same multiplayer service. The player enters online from the start
// screen, the lobby lists the prepared rooms with their counts, the player taps the room's region
// (its ping printed) and goes on to the spawn screen. Public (default): the clients and the player
// join the prepared room --room NAME ("Vantor map 1") and the player's flow loads the open world,
// where every member's networked car drives (PublicWorldVisit); the world's garage button leaves
// the room, and the online button brings the player back to the lobby.
// Private (--private): the player makes a private room for a level of the level save, bound to the
// clients (the player's friends for the run); one client joins, the master presses play and every
// member loads the level and races it: the device's client in the level scene the game loads, each
// computer-driven client in a world of its own with the same track, the race autopilot driving
// every own car. Prints states, rooms, players, master and scene, then each client's grid (owner,
// car, parts, slot), the laps and positions as each client sees them, the results (one finishing
// order on every client), the chat lines and the microphone states.
#include <string>

#include "app/lib/AccountRun.h"

namespace Engine {
class MainLoop;
}

namespace Vantor {

struct OnlineRequest {
    int clients = 1;
    std::string room = "Vantor map 1";
    bool privateRoom = false;
    int laps = 0; // the room race's laps; 0: the level's own
    bool skins = false; // every client shares its skin
    // "http(s)://HOST[:PORT]/BUCKET" of an S3-compatible store for the skins; empty: the folder store
    std::string storage;
    AccountRequest account;
};

int RunOnline(const OnlineRequest& request, const AccountRunContext& context, Engine::MainLoop& loop);

} // namespace Vantor
