#pragma once
// Rooms of the in-process multiplayer service with one skin share per client, the folder store as
// the object storage and file:// requests for the public addresses; cars are small fakes.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/ConnectionFyrlo.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture.h"
#include "online/skins/BakeSystemTextureShareIntegration.h"
#include "online/skins/NetworkSkinSystem.h"
#include "online/skins/TextureShareManager.h"
#include "platform/FileWebRequest.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/DatabaseReference.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "platform/storage/FolderObjectStorage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace SkinTesting {

// One colour over the whole square, so a test may read any texel. The default 16 × 16 texture
// holds 256 pixels, or 1024 bytes at four bytes each.
inline SkinShare::Texture Solid(Engine::Color8 color, int size = 16) {
    auto texture = Engine::PixelTexture::Create(size, size);
    std::vector<Engine::Color8> pixels(static_cast<std::size_t>(size * size), color);
    texture->SetPixels32(pixels);
    return texture;
}

// The shade sits in a different channel per map, so maps that get mixed up are noticed as well as
// wrong skins. ThreeMaps(50) gives a Final of {50, 0, 0, 255} and a Normal of {0, 0, 50, 255}.
inline SkinShare::TextureSet ThreeMaps(std::uint8_t shade = 10) {
    return {{"Final", Solid({shade, 0, 0, 255})},
            {"Metallic", Solid({0, shade, 0, 255})},
            {"Normal", Solid({0, 0, shade, 255})}};
}

// A car reduced to one renderer with a shared material. The renderer belongs to the world's scene
// object, so a FakeCar must not be used after its world is gone.
class FakeCar final : public SkinShare::ISkinnedCar {
public:
    FakeCar(Engine::Testing::TestWorld& world, std::string userId, std::string nick, bool mine)
        : userId_(std::move(userId)), nick_(std::move(nick)), mine_(mine) {
        // Uses the member nick_, since the parameter nick has already been moved from.
        auto& go = world.CreateObject("Body of " + nick_);
        renderer = &go.AddComponent<Engine::MeshRenderer>();
        shared = std::make_shared<Engine::Material>("CarPaint");
        renderer->SetSharedMaterial(shared);
    }
    // Falls back to the nickname when the user id is empty.
    std::string OwnerIdentifier() const override { return userId_.empty() ? nick_ : userId_; }
    std::string OwnerNickName() const override { return nick_; }
    bool HasOwner() const override { return true; }
    bool IsMine() const override { return mine_; }
    std::vector<Engine::Renderer*> SkinRenderers() const override { return {renderer}; }
    // Null while the car still draws with its shared material, so a test can tell "no skin
    // applied" from an applied one without asking for the renderer's own material.
    std::shared_ptr<Engine::Texture> Base() const {
        return renderer->HasOwnMaterial() ? renderer->GetMaterial()->GetTexture("_BaseMap") : nullptr;
    }

    Engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<Engine::Material> shared;

private:
    std::string userId_, nick_;
    bool mine_;
};

class SkinShareWorld {
public:
    // Owns the network client but only borrows the manager, which lives on a scene object and
    // stays null for clients joined without one.
    struct Client {
        std::unique_ptr<Platform::MultiplayerClient> net;
        SkinShare::TextureShareManager* manager = nullptr;
        std::string userId;
    };

    // The initializers lean on the member order: temp must exist before storage and StoreOptions()
    // ask it for paths, and store before backend.
    SkinShareWorld() : storage(temp.File("objects")), store(StoreOptions()), backend(store), auth(backend.GetAuth()) {
        ConnectionFyrlo::AuthorizationPlayer = &auth;
        skins = &world.CreateObject("Skins").AddComponent<SkinShare::NetworkSkinSystem>();
    }
    // Scene objects that use a client are destroyed first, then the clients are detached from the
    // loop, and only after that do the members go, in reverse order of declaration.
    ~SkinShareWorld() {
        ConnectionFyrlo::AuthorizationPlayer = nullptr;
        for (auto& c : clients)
            if (c.manager) Engine::Object::DestroyImmediate(&c.manager->GetSceneObject());
        Engine::Object::DestroyImmediate(&skins->GetSceneObject());
        // Integrations hold their client: they go while the clients are still there.
        for (auto* integration : world.GetWorld().FindAllInScene<SkinShare::BakeSystemTextureShareIntegration>(true))
            Engine::Object::DestroyImmediate(&integration->GetSceneObject());
        for (auto& c : clients) c.net->Detach();
    }
    Platform::BackendStoreOptions StoreOptions() {
        Platform::BackendStoreOptions o;
        o.Folder = temp.File("backend");
        o.PasswordIterations = 8;
        return o;
    }
    SkinShare::SkinShareSettings Settings() {
        SkinShare::SkinShareSettings s;
        s.Storage = &storage;
        s.Web = &web;
        // The folder where the storage keeps the objects of bucket "skins", which makes whatever
        // an uploader stores readable through the web request.
        s.BucketAddress = "file://" + storage.RootFolder() + "/skins/objects";
        return s;
    }

    // A client in room "r"; only the first one gets the scene's manager (one per process), the
    // others publish through their own client.
    Client& Join(const std::string& nick, const std::string& userId, bool withManager) {
        Client c;
        c.userId = userId;
        c.net = std::make_unique<Platform::MultiplayerClient>(service);
        c.net->AttachTo(world.Loop());
        c.net->SetNickName(nick);
        c.net->SetUserId(userId);
        // Configured before connecting, so the manager is already listening when the room is
        // entered and players are announced.
        if (withManager) {
            c.manager = &world.CreateObject("TextureShare").AddComponent<SkinShare::TextureShareManager>();
            c.manager->Configure(Settings(), c.net.get());
        }
        Platform::AppSettings settings;
        settings.AppVersion = "1.0";
        c.net->ConnectUsingSettings(settings);
        // Taken before the move; the client object stays where it is when its unique_ptr moves
        // into the deque.
        Platform::MultiplayerClient* net = c.net.get();
        clients.push_back(std::move(c));
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(Step([&] { return net->IsConnectedAndReady(); }));
        net->JoinOrCreateRoom("r", {});
        EXPECT_TRUE(Step([&] { return net->InRoom(); }));
        world.StepFrames(3);
        return clients.back();
    }
    // The backend account whose id names the uploads.
    std::string SignIn() { return auth.SignInAnonymouslyAsync().Result().UserId; }

    // Tests the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame and one met by the final frame still counts.
    bool Step(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world.StepFrame();
        }
        return done();
    }
    // Stores a peer's skin files as its own client would have.
    void StoreSkin(const std::string& userId, std::uint8_t shade) {
        // Without a worker pool the upload finishes inside the call, so the files are in place on
        // return. Calling it again for the same user overwrites them under the same names.
        SkinShare::TextureUploader up;
        up.Initialize(&storage, "skins", "Content/Skins");
        for (auto& [type, tex] : ThreeMaps(shade))
            (void)up.UploadTextureAsync(tex, SkinShare::FileName(SkinShare::SkinIdForUser(userId), type));
    }

    // Declaration order is part of the design: the folder comes first and is removed last, and the
    // clients come last so that they go before the service and the loop they use.
    Engine::Testing::TempFolder temp;
    Engine::Testing::TestWorld world;
    Platform::FolderObjectStorage storage;
    Platform::FileWebRequest web;
    Platform::MultiplayerService service;
    Platform::BackendStore store;
    Platform::CloudBackend backend;
    Platform::Auth& auth;
    SkinShare::NetworkSkinSystem* skins = nullptr;
    std::deque<Client> clients; // references stay valid as players join
};

} // namespace SkinTesting
