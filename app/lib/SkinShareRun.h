#pragma once
// `vantor online --skins`: every client of the room uploads its skin, and the device's skin share
// finds, fetches (or takes from its cache) and puts each one on that player's networked car, which the
// viewer's scene builds with the game's car installer from the peer's record.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/AccountRun.h"
#include "online/skins/TextureShareManager.h"

class BakeSystem;
namespace Engine {
class WorkerPool;
}
namespace Platform {
class FolderObjectStorage;
class HttpWebRequest;
class IObjectStorage;
class MultiplayerClient;
class UploadAddressService;
} // namespace Platform
namespace SkinShare {
class BakeSystemTextureShareIntegration;
class NetworkSkinSystem;
} // namespace SkinShare

namespace Vantor {

struct SkinPeer {
    Platform::MultiplayerClient* client = nullptr;
    std::string name;
    std::string backendUserId; // names the peer's skin
    std::string idToken;       // the peer's backend identity, for its upload addresses
};

// The endpoint and bucket of "http(s)://HOST[:PORT]/BUCKET"; false and why when it is not one.
bool ParseStorageAddress(const std::string& text, std::string& endpoint, std::string& bucket, std::string& why);

// Where a run's clients store their skins: the data folder's store ("skin-store"), or the
// S3-compatible store of a storage address, reached through addresses the backend signs, one
// client store per identity, so no client holds the storage secret.
class SkinStores {
public:
    SkinStores(const std::string& dataFolder, const std::string& storageAddress, const std::string& skinsFolder);
    ~SkinStores();
    SkinStores(const SkinStores&) = delete;
    SkinStores& operator=(const SkinStores&) = delete;

    // The store of the client whose identity is `idToken` (read at each upload for a getter).
    Platform::IObjectStorage* For(const std::string& idToken);
    Platform::IObjectStorage* For(std::function<std::string()> idToken);
    // A skin share's settings over `storage`; the uploads named after `backendUserId` when given,
    // else after the device's sign-in.
    SkinShare::SkinShareSettings Settings(Platform::IObjectStorage* storage, std::string backendUserId = {}) const;

    std::string Bucket, BucketAddress;
    std::unique_ptr<Platform::HttpWebRequest> Web; // public GETs of an S3 store

private:
    std::string endpoint_;
    std::unique_ptr<Platform::FolderObjectStorage> folder_;
    std::unique_ptr<Platform::UploadAddressService> addresses_;
    std::vector<std::unique_ptr<Platform::IObjectStorage>> clients_;

public:
    // The S3 store's calls run here; declared last, so it finishes them before the stores go.
    std::unique_ptr<Engine::WorkerPool> Workers;
};

// While it lives, the device shares skins through the run's store: the garage's and the room
// levels' skin shares are configured from it.
class DeviceSkinShare {
public:
    DeviceSkinShare(const std::string& dataFolder, const std::string& storageAddress);
    ~DeviceSkinShare();
    DeviceSkinShare(const DeviceSkinShare&) = delete;
    DeviceSkinShare& operator=(const DeviceSkinShare&) = delete;
    SkinStores& Stores() { return stores_; }
    // The run's, while one lives.
    static DeviceSkinShare* Current();

private:
    SkinStores stores_;
};

// The process-wide instances of one client's skin share. Clients of one process, each in its own
// world, switch them in for the frames they run, as they do the race's.
struct SkinShareSlots {
    SkinShare::TextureShareManager* manager = nullptr;
    SkinShare::NetworkSkinSystem* skins = nullptr;
    BakeSystem* bake = nullptr;
    SkinShare::BakeSystemTextureShareIntegration* integration = nullptr;
};
// Makes `slots` the process's; returns the ones it replaced.
SkinShareSlots SwapSkinShareSlots(SkinShareSlots slots);

// The player bakes the car on the garage stand (a body of `size`² pixels): what the garage's skin
// share then uploads, in a room at once, else on joining one. True when the bake completed.
bool BakeInGarage(const AccountRunContext& context, int size, const std::string& when);

// `viewer` runs the skin share whose finds are printed; every peer publishes a skin of its own.
// With a `storageAddress` the skins go to that S3-compatible store: the backend signs each
// client's upload addresses for its own files (its signing settings from the VANTOR_STORAGE_*
// variables), and every client fetches the public addresses over HTTP. 0 when every peer's skin
// ended on its own car.
int ShareSkins(const AccountRunContext& context, const SkinPeer& viewer, const std::vector<SkinPeer>& peers,
               const std::string& storageAddress = {});

} // namespace Vantor
