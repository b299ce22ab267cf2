#pragma once
// `vantor netrace --clients N`: N clients of one in-process multiplayer service, each in a world of
// its own, join a private room; the master starts it ("AddressableScene"), every client opens the
// level (an oval of two laps), spawns its networked car, which the garage's car installer builds with its owner's
// customisation, at the slot the
// master gave it, reports ready, and on the master's start the race autopilot drives each own car
// to the finish. It prints each client's view of the grid (owner, car, parts, slot), the remote
// cars' positions as each client sees them next to where their owners have them, each client's
// results, the chat lines and the microphone states.
//
// With a server (`--backend redis://HOST:PORT`) the room is on it and other processes' players
// race in it too: the run waits for the room to hold `players`, and its frames keep to a pace on
// the wall clock.
#include <string>

namespace Vantor {

struct NetRaceRequest {
    int clients = 2;      // this process's players
    int players = 0;      // the room's players, other processes' included; `clients` when fewer
    std::string backend;  // the server's address; empty for a room of this process alone
    std::string contentRoot = "content"; // the catalogue and the car templates
};

// 0 when every client saw every car with its owner's parts at distinct slots, the remote copies
// stayed within the tolerance of their owners' cars and every client's race finished in one
// order; 1 otherwise.
int RunNetRace(const NetRaceRequest& request);

} // namespace Vantor
