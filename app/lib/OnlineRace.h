#pragma once
// The race of `vantor online`'s private room, once its master has named the level: the device's
// client loads the level scene as the game loads it, each computer-driven member races the same
// track in a world of its own (its connection moves to that world's loop), and the race autopilot
// drives every own car from the master's start to the finish. Each frame of the room is one of the
// device and then one of every member, all of the same length.
#include <functional>
#include <memory>
#include <string>

#include "app/lib/AccountRun.h"

namespace Platform {
class MultiplayerClient;
}

namespace Vantor {

class OnlineRoomRace {
public:
    // `paced`: the room spans processes, so frames keep to a pace on the wall clock.
    OnlineRoomRace(const AccountRunContext& device, bool paced);
    ~OnlineRoomRace(); // the members' worlds go here, before their connections
    OnlineRoomRace(const OnlineRoomRace&) = delete;
    OnlineRoomRace& operator=(const OnlineRoomRace&) = delete;

    // A computer-driven member of the room, the `index`th, with its account's chat identity (and
    // where its chat takes a fresh token once that one expires).
    void AddMember(const std::string& name, Platform::MultiplayerClient& connection, int index,
                   const std::string& userId, const std::string& idToken,
                   std::function<std::string()> tokenSource = {});
    // The level the room plays: the members open it once the master names it and the device built it.
    void SetScene(const std::string& scene);
    // The device's context whose frame is the room's.
    const AccountRunContext& Context() const;

    // From the level loaded on the device to every client's finish. 0 when every client saw every
    // car with its owner's parts at distinct slots and every client ended with one finishing order.
    int Race();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Vantor
