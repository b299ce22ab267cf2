#pragma once
// The public room's world in `vantor online`: once the player's flow has joined the room, the
// device's client loads the open world as the game builds it, and each computer-driven member
// drives the same road in a world of its own (its connection moves to that world's loop), with its
// networked car in the room. Prints each client's networked cars with their owners, a short drive
// of every own car under the race autopilot and how far each client saw every car go, and the way
// out: the world's garage button takes the player out of the room, the members' worlds drop its
// car and the garage comes back.
#include <memory>
#include <string>

#include "app/lib/AccountRun.h"

namespace Engine {
class MainLoop;
}
namespace Platform {
class MultiplayerClient;
}

namespace Vantor {

class PublicWorldVisit {
public:
    explicit PublicWorldVisit(const AccountRunContext& device);
    ~PublicWorldVisit(); // the members' worlds go here, before their connections
    PublicWorldVisit(const PublicWorldVisit&) = delete;
    PublicWorldVisit& operator=(const PublicWorldVisit&) = delete;

    // A computer-driven member of the room, the `index`th, which opens the road at once: it is in the room.
    void AddMember(const std::string& name, Platform::MultiplayerClient& connection, int index);
    // The device's context whose frame is the room's.
    const AccountRunContext& Context() const;

    // With the world loaded on the device: 0 when every client built every member's car with its
    // owner's record and every car, own or followed, went down the road.
    int Visit();
    // The player leaves through the world's garage button: 0 when the player is out of the room,
    // every member's world dropped its car and the garage is back.
    int Leave();
    // The members put their cars away and close their worlds; their connections go back to `loop`.
    void Close(Engine::MainLoop& loop);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Vantor
