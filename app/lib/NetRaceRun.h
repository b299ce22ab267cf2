#pragma once
// `vantor netrace --clients N`: N clients of one in-process multiplayer service, each in a world of
// its own, join a private room; the master starts it ("AddressableScene"), every client opens the
// level, spawns its networked car with its own customisation at the slot the master gave it, and
// drives for a few seconds. It prints each client's view of the grid (owner, car, parts, slot),
// the remote cars' positions as each client sees them next to where their owners have them, the
// chat lines and the microphone states.
#include <string>

namespace Vantor {

// 0 when every client saw every car with its owner's parts at distinct slots and the remote
// copies stayed within the tolerance of their owners' cars; 1 otherwise.
int RunNetRace(int clients, double seconds);

} // namespace Vantor
