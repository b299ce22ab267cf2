/*
 * Shares car skins between the clients of one room and checks that they end up on the cars the
 * viewer sees. SkinStores supplies the storage, either a local folder or a web store with upload
 * addresses signed for each user, and DeviceSkinShare offers the same to the running game.
 * ShareSkins builds the peers' networked cars, uploads the viewer's skin, lets the peers upload
 * and publish theirs, waits for the downloads and then inspects the materials. BakeInGarage can
 * produce the viewer's skin beforehand, and SwapSkinShareSlots exchanges the global instances
 * these systems find each other by.
 */
#include "app/lib/SkinShareRun.h"

#include <chrono>
#include <memory>
#include <thread>
#include <set>

#include "core/ConnectionFyrlo.h"
#include "core/OnlineServices.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture.h"
#include "engine/tasks/WorkerPool.h"
#include "core/data/CarCustomizationData.h"
#include "engine/content/InjectionContainer.h"
#include "engine/render/Renderer.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/screens/GarageSceneBuilder.h"
#include "online/race/NetworkPlayerCarBehaviour.h"
#include "online/race/PlayerNetworkSpawner.h"
#include "online/skins/NetworkSkinSystem.h"
#include "paint/screens/BakeSceneSetup.h"
#include "online/skins/BakeSystemTextureShareIntegration.h"
#include "online/skins/SkinShareSetup.h"
#include "online/skins/TextureShareManager.h"
#include "paint/BakeSystem.h"
#include "platform/backend/Auth.h"
#include "platform/backend/DatabaseReference.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/HttpWebRequest.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/UploadAddressService.h"
#include "platform/storage/FolderObjectStorage.h"
#include "platform/storage/ObjectKey.h"
#include "platform/storage/PresignedUploadStorage.h"
#include "platform/storage/S3Settings.h"

namespace Vantor {

namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Online] " + line); }

// A 16² skin of one colour per client, for clients without a bake of their own.
SkinShare::TextureSet PlainSkin(std::uint8_t shade) {
    SkinShare::TextureSet set;
    // The shade goes into the first two colours only, so the third texture is the same for all
    // plain skins.
    const Engine::Color8 colours[3] = {{shade, 40, 40, 255}, {40, shade, 40, 255}, {128, 128, 255, 255}};
    for (int i = 0; i < 3; ++i) {
        auto texture = Engine::PixelTexture::Create(16, 16, SkinShare::TextureTypes[i]);
        texture->SetPixels32(std::vector<Engine::Color8>(256, colours[i]));
        set.emplace_back(SkinShare::TextureTypes[i], texture);
    }
    return set;
}

// Requests to a real store run on worker threads: over HTTP each frame also gives them real time.
template <typename Done>
bool StepUntil(const AccountRunContext& context, int frames, Done done, bool network = false) {
    // The limit counts frames, not time. With network set, each frame also sleeps 5 ms, so 600
    // frames leave the workers at least 3 seconds.
    for (int i = 0; i < frames && !done(); ++i) {
        context.Step();
        if (network) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

} // namespace

// Splits the address at the first slash after the host. The outputs are written only on success;
// on failure they keep their values and why holds the reason.
bool ParseStorageAddress(const std::string& text, std::string& endpoint, std::string& bucket, std::string& why) {
    // Without "://" the kind stays empty and is refused below, so later code can rely on a valid
    // scheme position.
    const auto scheme = text.find("://");
    const std::string kind = scheme == std::string::npos ? "" : text.substr(0, scheme);
    if (kind != "http" && kind != "https") {
        why = "the storage address must look like http(s)://HOST[:PORT]/BUCKET, not \"" + text + "\"";
        return false;
    }
    // The search starts behind the "://", whose own slashes would otherwise match. A slash found
    // right there means that the host is empty.
    const auto slash = text.find('/', scheme + 3);
    if (slash == std::string::npos || slash == scheme + 3) {
        why = "the storage address needs a host and a bucket: http(s)://HOST[:PORT]/BUCKET";
        return false;
    }
    // Everything after that slash is taken as the bucket, with closing slashes dropped: "skins//"
    // becomes "skins". Slashes inside the name are left for ValidateBucket to judge.
    std::string name = text.substr(slash + 1);
    while (!name.empty() && name.back() == '/') name.pop_back();
    if (std::string problem = Platform::ObjectKey::ValidateBucket(name); !problem.empty()) {
        why = "the bucket \"" + name + "\" cannot be used: " + problem;
        return false;
    }
    endpoint = text.substr(0, slash);
    bucket = name;
    return true;
}

SkinStores::SkinStores(const std::string& dataFolder, const std::string& storageAddress, const std::string& skinsFolder) {
    if (storageAddress.empty()) {
        // In folder mode Web, Workers and addresses_ stay null. ShareSkins recognises a real store
        // by Web, and For returns this folder for every token.
        folder_ = std::make_unique<Platform::FolderObjectStorage>(dataFolder + "/skin-store");
        Bucket = "skins";
        BucketAddress = "file://" + folder_->RootFolder() + "/" + Bucket + "/objects";
        return;
    }
    std::string why;
    // The address must have passed ParseStorageAddress before, since the reason for a refusal is
    // not reported from here.
    ParseStorageAddress(storageAddress, endpoint_, Bucket, why);
    BucketAddress = endpoint_ + "/" + Bucket;
    // The signing pair stays with the backend; no client store below holds it.
    Platform::S3Settings signing = Platform::S3Settings::FromEnvironment();
    signing.Endpoint = endpoint_;
    // The service signs only for keys the check accepts as the user's own. The folder name is
    // captured by value, because the service outlives the constructor's argument.
    addresses_ = std::make_unique<Platform::UploadAddressService>(
        Platform::CloudBackend::DefaultInstance().Store(), std::move(signing), Bucket,
        [skinsFolder](const std::string& uid, const std::string& key) { return SkinShare::IsOwnSkinKey(skinsFolder, uid, key); });
    Web = std::make_unique<Platform::HttpWebRequest>();
    Workers = std::make_unique<Engine::WorkerPool>(2);
    Say("skin store " + BucketAddress + ", uploads through addresses the backend signs");
}

// Defined here, where the types behind the unique_ptr members are complete, as deleting them
// requires.
SkinStores::~SkinStores() = default;

// For a client whose token stays the same for the whole run; the other overload asks for the token
// anew each time.
Platform::IObjectStorage* SkinStores::For(const std::string& idToken) {
    return For([idToken] { return idToken; });
}

// The returned storage belongs to this object and must not be used after it. Each call in web mode
// adds a store to clients_, and earlier pointers stay valid when the vector grows, because it
// holds unique_ptrs.
Platform::IObjectStorage* SkinStores::For(std::function<std::string()> idToken) {
    if (folder_) return folder_.get();
    // The local pointer lets the lambda capture the service alone and not this object.
    Platform::UploadAddressService* service = addresses_.get();
    clients_.push_back(std::make_unique<Platform::PresignedUploadStorage>(
        endpoint_, [service, idToken](const std::string& bucket, const std::string& key, const std::string& type) {
            return service->IssuePutAddress(idToken(), bucket, key, type);
        }));
    return clients_.back().get();
}

SkinShare::SkinShareSettings SkinStores::Settings(Platform::IObjectStorage* storage, std::string backendUserId) const {
    SkinShare::SkinShareSettings settings;
    settings.Storage = storage;
    settings.BucketName = Bucket;
    settings.BucketAddress = BucketAddress;
    settings.Web = Web.get();
    settings.StorageWorkers = Workers.get();
    // Without a user id SignedInUser keeps its default, which is how DeviceSkinShare uses these
    // settings.
    if (!backendUserId.empty()) settings.SignedInUser = [backendUserId] { return backendUserId; };
    return settings;
}

namespace {
// Points to the live DeviceSkinShare without owning it; the constructor sets it and the destructor
// clears it.
DeviceSkinShare* currentDeviceSkins = nullptr;
}

DeviceSkinShare* DeviceSkinShare::Current() { return currentDeviceSkins; }

DeviceSkinShare::DeviceSkinShare(const std::string& dataFolder, const std::string& storageAddress)
    : stores_(dataFolder, storageAddress, SkinShare::SkinShareSettings().SkinsFolder) {
    currentDeviceSkins = this;
    // The device's uploads carry the identity it is signed in with at the time.
    Platform::IObjectStorage* storage =
        stores_.For([] { return Platform::CloudBackend::DefaultInstance().GetAuth().CurrentIdToken(); });
    // The function keeps this and the storage pointer, so it must not be called once the object is
    // gone; the destructor removes it for that reason.
    SkinShare::SetDeviceSettings([this, storage] { return stores_.Settings(storage); });
}

DeviceSkinShare::~DeviceSkinShare() {
    SkinShare::SetDeviceSettings({});
    // If another instance has registered itself in the meantime, its entry is left in place.
    if (currentDeviceSkins == this) currentDeviceSkins = nullptr;
}

// Returns the old set, so passing that back to a second call restores it. Null entries simply
// empty their slots, and ownership does not change.
SkinShareSlots SwapSkinShareSlots(SkinShareSlots slots) {
    SkinShareSlots previous{SkinShare::TextureShareManager::Instance, SkinShare::NetworkSkinSystem::Instance,
                            BakeSystem::Instance, SkinShare::BakeSystemTextureShareIntegration::Instance};
    SkinShare::TextureShareManager::Instance = slots.manager;
    SkinShare::NetworkSkinSystem::Instance = slots.skins;
    BakeSystem::Instance = slots.bake;
    SkinShare::BakeSystemTextureShareIntegration::Instance = slots.integration;
    return previous;
}

bool BakeInGarage(const AccountRunContext& context, int size, const std::string& when) {
    Engine::World* world = Engine::World::Current();
    // Without a world the empty GarageScene takes the same way out as a garage that has no bake,
    // no stand or no car.
    const GarageScene garage = world ? GarageSceneBuilder::Find(*world) : GarageScene{};
    if (garage.Bake == nullptr || garage.Stand == nullptr || garage.Stand->CurrentCar() == nullptr) {
        Say("no garage bake " + when);
        return false;
    }
    BakeSystem& bake = *garage.Bake;
    // The size and the car's body panel have to be in place before the bake starts.
    bake.textureSize = size;
    CarBodyStandIn::Attach(*garage.Stand->CurrentCar(), size, 2);
    auto task = bake.StartGPUBake();
    // Gives the bake at most 120 frames. Whether it worked is decided by the outcome's state
    // below, not by this wait.
    StepUntil(context, 120, [&] { return task.IsCompleted(); });
    const bool done = bake.LastOutcome().State == BakeOutcome::Status::Completed;
    Say("baked the car on the garage stand " + when + ": " + BakeStatusName(bake.LastOutcome().State) + ", " +
        std::to_string(bake.GetBakedTextureCount()) + " textures of " + std::to_string(size) + "x" + std::to_string(size));
    return done;
}

// Returns 0 when all uploads worked and each peer's car wears a skin, otherwise 1. The viewer and
// the peers must be in the room already. After a timeout the run mostly goes on, so that the
// report shows how far each peer got.
int ShareSkins(const AccountRunContext& context, const SkinPeer& viewer, const std::vector<SkinPeer>& peers,
               const std::string& storageAddress) {
    Platform::MultiplayerClient& device = *viewer.client;
    if (!device.InRoom()) {
        Say("skins: not in a room, state " + std::string(Platform::ToString(device.State())));
        return 1;
    }
    // Lives until the function returns, and so outlasts the share objects that use its storage;
    // both ways out below destroy those first.
    SkinStores stores(context.DataFolder, storageAddress, SkinShare::SkinShareSettings().SkinsFolder);
    SkinShare::SkinShareSettings settings = stores.Settings(stores.For(viewer.idToken), viewer.backendUserId);
    Say("skin share of " + viewer.name);

    Engine::SceneObject& root = Engine::World::Current()->CreateSceneObject("TextureShare");
    auto& manager = root.AddComponent<SkinShare::TextureShareManager>();
    auto& skins = root.AddComponent<SkinShare::NetworkSkinSystem>();
    manager.Configure(settings, &device);
    // Every peer's networked car, as the viewer's scene builds it with the game's car installer
    // from the peer's record; the cars register with the skin system themselves.
    auto& spawnerGo = Engine::World::Current()->CreateSceneObject("PlayerNetworkSpawner");
    // The object stays inactive until the client, the services and the session are settled, so the
    // spawner does not start half configured.
    spawnerGo.SetActive(false);
    auto& spawner = spawnerGo.AddComponent<PlayerNetworkSpawner>();
    spawner.client = &device;
    if (context.Services) context.Services->InjectSceneObject(spawnerGo);
    // Comes after the injection, which could otherwise set the session again.
    spawner._gameSession = nullptr; // the viewer only shows the others' cars: it spawns none of its own
    spawnerGo.SetActive(true);
    int slot = 0;
    for (const SkinPeer& peer : peers) {
        Client::CarCustomizationData record;
        // Car indexes repeat after three: slot 3 gets index 0 and stands at x = 18. The slot
        // number travels as the last value behind the record's own.
        record.CarIndex = slot % 3;
        Platform::NetArgs data = record.ToArray();
        data.emplace_back(slot);
        peer.client->Instantiate(PlayerNetworkSpawner::kTemplateName, {6.0f * static_cast<float>(slot), 0.0f, 0.0f},
                                 Engine::Quaternion::identity, 0, std::move(data));
        ++slot;
    }
    // Finds the car by its owner each time instead of keeping a pointer. The result is null until
    // that peer's car has been spawned.
    const auto carOf = [&spawner](const std::string& userId) -> NetworkPlayerCarBehaviour* {
        for (Engine::SceneObject* go : spawner.NetworkCars())
            if (auto* car = go->GetComponent<NetworkPlayerCarBehaviour>(); car && car->OwnerUserId() == userId) return car;
        return nullptr;
    };
    const auto allBuilt = [&] {
        for (const SkinPeer& peer : peers)
            if (NetworkPlayerCarBehaviour* car = carOf(peer.client->UserId()); !car || !car->Assembled()) return false;
        return true;
    };
    // The steps below use each peer's car without a null check, so the run cannot go on unless all
    // of them are assembled.
    if (!StepUntil(context, 300, allBuilt)) {
        Say("the peers' networked cars were not built");
        for (Engine::SceneObject* car : spawner.NetworkCars()) Engine::Object::DestroyImmediate(car);
        Engine::Object::DestroyImmediate(&spawnerGo);
        Engine::Object::DestroyImmediate(&root);
        return 1;
    }
    // The body panel the skins go on, as the paint scene gives a car.
    for (const SkinPeer& peer : peers) {
        NetworkPlayerCarBehaviour* car = carOf(peer.client->UserId());
        CarBodyStandIn::Attach(*car->Car(), 16);
        Say("networked car of " + peer.name + ": " + car->Car()->GetSceneObject().Name() + ", " +
            std::to_string(car->SkinRenderers().size()) + " skin renderer(s)");
    }
    // Holds files that were downloaded but not yet reported as a skin; the two listeners below
    // work through it together.
    std::set<std::string> fetched;
    manager.Downloader().OnDownloadComplete.AddListener([&](std::string file, SkinShare::Texture texture) {
        fetched.insert(file);
        Say("fetched " + file + " (" + std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) + ")");
    });
    manager.OnTextureDownloaded.AddListener([&](std::string, std::string id, std::string type, SkinShare::Texture) {
        const std::string file = SkinShare::FileName(id, type);
        // erase removes a file that was just fetched and returns 1, so nothing is printed. On the
        // second look the name is no longer in the set, erase returns 0 and the texture is
        // reported as taken from the cache.
        if (!fetched.erase(file)) Say("took " + file + " from the cache");
    });
    skins.OnTextureApplied.AddListener([&](std::string owner, std::string type, SkinShare::Texture) {
        // The event names only the owner, so the peer is found by comparing the identifier of each
        // car.
        for (const SkinPeer& peer : peers)
            if (NetworkPlayerCarBehaviour* car = carOf(peer.client->UserId()); car && car->OwnerIdentifier() == owner)
                Say("skin " + type + " of " + car->OwnerNickName() + " on the networked car of " + peer.name + " (" +
                    car->Car()->GetSceneObject().Name() + ")");
    });

    // The device's own skin: the bake's results when this scene baked, else a plain one.
    SkinShare::TextureSet own;
    // Readable copies are uploaded, and the baked textures themselves stay with the bake system.
    if (BakeSystem* bake = BakeSystem::Instance)
        for (const auto& [type, texture] : bake->GetBakedTexturesForSync()) own.emplace_back(type, bake->CreateReadableCopy(texture));
    if (own.empty()) own = PlainSkin(200);
    auto upload = manager.UploadPlayerTextures(own);
    const bool network = stores.Web != nullptr;
    // A web store gets ten times the frames of the folder, and real time with each of them.
    StepUntil(context, network ? 600 : 60, [&] { return upload.IsCompleted(); }, network);
    // The result is read only from a finished task. A timeout and a failed upload both end as an
    // empty id.
    const std::optional<std::string> ownId = upload.IsCompleted() ? upload.Result() : std::nullopt;
    Say(ownId ? viewer.name + " uploaded skin " + *ownId + " (" + std::to_string(own.size()) + " files)" : "own skin upload failed");
    // A skin that could not be stored is a step that failed, whatever the others found.
    int failedUploads = ownId ? 0 : 1;

    // Every other client stores its skin and publishes it, as its own skin share would.
    std::uint8_t shade = 60;
    for (const SkinPeer& peer : peers) {
        SkinShare::TextureUploader uploader;
        // Each peer uploads through a store with its own token, so the backend checks the key
        // against that peer and not against the viewer.
        uploader.Initialize(stores.For(peer.idToken), settings.BucketName, settings.SkinsFolder, stores.Workers.get());
        const std::string id = SkinShare::SkinIdForUser(peer.backendUserId);
        bool stored = true;
        for (const auto& [type, texture] : PlainSkin(shade)) {
            auto put = uploader.UploadTextureAsync(texture, SkinShare::FileName(id, type));
            StepUntil(context, 600, [&] { return put.IsCompleted(); }, network);
            // One failed file makes the whole skin count as not stored. Result is asked only after
            // the task has completed successfully.
            stored = stored && put.IsCompletedSuccessfully() && put.Result();
        }
        // The shade wraps at 256: the peers get 60, 100, 140, 180, 220 and then 4.
        shade = static_cast<std::uint8_t>(shade + 40);
        if (!stored) {
            Say(peer.name + " could not store its skin");
            ++failedUploads;
            // Leaves out the publishing step, so the others are not sent looking for files that
            // are not there.
            continue;
        }
        // The properties go out only after all files are stored, because they are what tells the
        // other clients to fetch them.
        peer.client->SetLocalPlayerProperties({{SkinShare::SkinIdProperty, id}, {SkinShare::RevisionProperty, 1}});
        Say(peer.name + " uploaded skin " + id);
    }
    // Both parts are needed: the download count can be 0 before a peer's skin has been noticed at
    // all.
    const auto allSeen = [&] {
        for (const SkinPeer& peer : peers)
            if (!manager.SeenSkin(peer.client->UserId())) return false;
        return manager.PendingDownloads() == 0;
    };
    // A peer that failed to upload has published nothing here, so this wait can run through all
    // 600 frames. It is not an error in itself; the materials are checked below.
    StepUntil(context, 600, allSeen, network);
    for (const SkinPeer& peer : peers)
        if (auto seen = manager.SeenSkin(peer.client->UserId())) Say("found skin " + seen->first + " for " + peer.name);
    // A second look finds every skin in the cache.
    manager.ForceCheckAllPlayers();
    StepUntil(context, network ? 600 : 120, [&] { return manager.PendingDownloads() == 0; }, network);

    int exitCode = 0;
    if (failedUploads > 0) {
        Say(std::to_string(failedUploads) + " skin uploads failed: the skin store could not be reached or refused them");
        exitCode = 1;
    }
    for (const SkinPeer& peer : peers) {
        NetworkPlayerCarBehaviour* car = carOf(peer.client->UserId());
        const std::vector<Engine::Renderer*> renderers = car ? car->SkinRenderers() : std::vector<Engine::Renderer*>{};
        // Looks at the car's first skin renderer. It must exist and have a material of its own
        // before its texture is asked for, so the order of the tests matters.
        const bool skinned = !renderers.empty() && renderers.front()->HasOwnMaterial() &&
                             renderers.front()->GetMaterial()->GetTexture("_BaseMap");
        if (!skinned) {
            Say("no skin on the networked car of " + peer.name);
            exitCode = 1;
        }
    }
    // Read before the objects are destroyed, as the cache belongs to the manager.
    const SkinShare::CacheStats stats = manager.Cache()->GetCacheStats();
    Say("skin cache " + std::to_string(stats.MemoryCacheSize) + "/" + std::to_string(stats.MaxCacheSize) + ", " +
        std::to_string(stats.MemoryBytes) + " bytes");
    // The cars hold the viewer's connection, which goes before this world does.
    for (Engine::SceneObject* car : spawner.NetworkCars()) Engine::Object::DestroyImmediate(car);
    Engine::Object::DestroyImmediate(&spawnerGo);
    Engine::Object::DestroyImmediate(&root);
    return exitCode;
}

} // namespace Vantor
