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
    std::string idToken;       // the peer's backend identity, for its upload addresses
};

// The endpoint and bucket of "http(s)://HOST[:PORT]/BUCKET"; false and why when it is not one.
bool ParseStorageAddress(const std::string& text, std::string& endpoint, std::string& bucket, std::string& why);

// `viewer` runs the skin share whose finds are printed; every peer publishes a skin of its own.
// With a `storageAddress` the skins go to that S3-compatible store: the backend signs each
// client's upload addresses for its own files (its signing settings from the VANTOR_STORAGE_*
// variables), and every client fetches the public addresses over HTTP. 0 when every peer's skin
// ended on its own car.
int ShareSkins(const AccountRunContext& context, const SkinPeer& viewer, const std::vector<SkinPeer>& peers,
               const std::string& storageAddress = {});

} // namespace Vantor
