#pragma once
// `vantor online --skins`: every client of the room uploads its skin, and the device's skin share
// finds, fetches (or takes from its cache) and puts each one on that player's networked car, which the
// viewer's scene builds with the game's car installer from the peer's record.
#include <string>
#include <vector>

#include "app/lib/AccountRun.h"

namespace Platform {
class MultiplayerClient;
}

namespace Vantor {

struct SkinPeer {
    Platform::MultiplayerClient* client = nullptr;
    std::string name;
    std::string backendUserId; // names the peer's skin
};

// `viewer` runs the skin share whose finds are printed; every peer publishes a skin of its own.
// 0 when every peer's skin ended on its own car.
int ShareSkins(const AccountRunContext& context, const SkinPeer& viewer, const std::vector<SkinPeer>& peers);

} // namespace Vantor
