// Networked player cars between clients of one room: every client builds every car with its
// owner's parts at distinct grid slots, only the owner registers, hands over and transmits, and the
// other clients' copies follow the owner's car; a peer's bad data builds nothing.
#include <set>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/PixelTexture.h"
#include "online/skins/NetworkSkinSystem.h"
#include "platform/multiplayer/NetworkView.h"
#include "tests/online/race/NetworkRaceFixture.h"

namespace NetworkRaceTest {
namespace {

using Platform::ViewSynchronization;

class NetworkPlayerCarTest : public NetworkRaceFixture {};

TEST_F(NetworkPlayerCarTest, EveryClientBuildsEveryCarWithItsOwnersPartsAndOnlyTheOwnerRaces) {
    Peer& a = Join(1, 2);
    Peer& b = Join(3, 4);
    Peer& c = Join(5, 1);
    ASSERT_TRUE(a.client->IsMasterClient());
    for (Peer* p : {&c, &b, &a}) OpenLevel(*p); // the master's scene last: the others wait for their slots
    Pump(20);

    std::set<int> slots;
    for (Peer* owner : {&a, &b, &c}) slots.insert(owner->spawner->SpawnedSlot());
    EXPECT_EQ(3u, slots.size()); // nobody starts inside another car
    for (int slot : slots) EXPECT_TRUE(slot >= 0 && slot < 4) << slot;

    for (Peer* viewer : {&a, &b, &c}) {
        SCOPED_TRACE("viewer P" + std::to_string(viewer->Actor()));
        ASSERT_EQ(3u, viewer->Cars().size());
        EXPECT_EQ(3u, viewer->installer->built.size());
        EXPECT_EQ(0, viewer->installer->indexOnlyCalls);
        for (Peer* owner : {&a, &b, &c}) {
            NetworkPlayerCarBehaviour* car = viewer->CarOf(owner->Actor());
            ASSERT_NE(nullptr, car);
            ASSERT_TRUE(car->Assembled());
            // The owner's own record: its car and its spoiler, whoever shows it.
            EXPECT_EQ(owner->session->GetSelectedCarCustomization(), car->Customization());
            EXPECT_EQ(owner->record.Garage.Cars[0].LastActiveSpoiler, car->Customization().SpoilerIndex);
            EXPECT_EQ(owner->spawner->SpawnedSlot(), car->SpawnPositionIndex());
            EXPECT_EQ(car->Customization().CarIndex, car->Car()->CarIndex);
            EXPECT_EQ(ViewSynchronization::Unreliable, car->GetComponent<Platform::NetworkView>()->synchronization);
            EXPECT_EQ(owner == viewer, car->IsMine());
        }
        // The own car is this client's player and with its installer; the others race driven by their owners.
        NetworkPlayerCarBehaviour* own = viewer->CarOf(viewer->Actor());
        ASSERT_EQ(3u, viewer->race->raceCompetitors.size());
        for (RaceCompetitor* competitor : viewer->race->raceCompetitors)
            EXPECT_EQ(competitor != own->Car()->GetComponent<RaceCompetitor>(), competitor->peerDriven);
        EXPECT_EQ(own->Car()->GetComponent<RaceCompetitor>(), viewer->race->playerCompetitor.Get());
        EXPECT_EQ(own->Car(), viewer->gameInstaller->PlayerCar());
        EXPECT_TRUE(viewer->client->Recorder().TransmitEnabled());
    }
}

TEST_F(NetworkPlayerCarTest, RemoteCopiesFollowTheirOwnersCars) {
    Peer& a = Join(1, 0);
    Peer& b = Join(2, 0);
    OpenLevel(a);
    OpenLevel(b);
    Pump(20);
    // Both clients share one process: a client's copy must not push the other client's own car.
    for (Peer* viewer : {&a, &b})
        for (Peer* owner : {&a, &b})
            if (viewer != owner)
                for (auto* col : viewer->CarOf(owner->Actor())->Car()->GetSceneObject().GetComponentsInChildren<Engine::Collider>(true))
                    col->SetEnabled(false);
    for (Peer* p : {&a, &b}) {
        auto* kit = p->CarOf(p->Actor())->Car()->GetComponent<Platform::VehicleKit::CarController>();
        auto* body = kit->GetComponent<Engine::Rigidbody>();
        body->SetConstraints(Engine::RigidbodyConstraints::None); // the race would free them at the start
        kit->StartEngine();
        kit->throttleInput = 1.0f;
    }
    for (int second = 0; second < 3; ++second) {
        Pump(50);
        for (Peer* viewer : {&a, &b})
            for (Peer* owner : {&a, &b}) {
                if (viewer == owner) continue;
                const auto* original = owner->CarOf(owner->Actor())->Car();
                const auto* copy = viewer->CarOf(owner->Actor())->Car();
                const float speed = original->GetComponent<Engine::Rigidbody>()->Velocity().Magnitude();
                const float gap = Engine::Vector3::Distance(original->GetSceneObject().GetTransform().Position(),
                                                            copy->GetSceneObject().GetTransform().Position());
                // The copy runs the interpolation delay behind, plus a frame of delivery.
                EXPECT_LT(gap, speed * 0.3f + 1.0f) << "second " << second;
                if (second == 2) {
                    EXPECT_GT(speed, 5.0f); // they do race
                }
            }
    }
}

TEST_F(NetworkPlayerCarTest, APeersBadDataBuildsNoCar) {
    Peer& a = Join(1, 0);
    OpenLevel(a);
    Pump(10);
    const std::size_t builtBefore = a.installer->built.size();
    Client::CarCustomizationData record;
    record.CarIndex = 2;
    auto with = [&](int index, Platform::NetValue value) {
        Platform::NetArgs data = record.ToArray();
        data.emplace_back(1);
        data[static_cast<std::size_t>(index)] = std::move(value);
        return data;
    };
    const struct {
        const char* name;
        Platform::NetArgs data;
        const char* log; // empty: nothing logged
    } cases[] = {
        {"fourteen values", record.ToArray(), ""},
        {"car not in the catalogue", with(0, 99), "car 99 is not in the catalogue"},
        {"negative car", with(0, -1), "car -1 is not in the catalogue"},
        {"slot past the grid", with(14, 4), "grid slot 4 is not on the grid"},
        {"text in the record", with(6, std::string("hood")), "value 6 is not an integer: hood"},
        {"float slot", with(14, 1.0f), "the grid slot is not an integer: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a.ctx->Log().Clear();
        const int view = a.client->Instantiate(PlayerNetworkSpawner::kTemplateName, {}, Engine::Quaternion::identity, 0, c.data);
        Pump(3);
        NetworkPlayerCarBehaviour* car = nullptr;
        for (auto* candidate : a.Cars())
            if (candidate->GetComponent<Platform::NetworkView>()->ViewId() == view) car = candidate;
        ASSERT_NE(nullptr, car);
        EXPECT_FALSE(car->Assembled());
        EXPECT_EQ(-1, car->SpawnPositionIndex());
        EXPECT_EQ(builtBefore, a.installer->built.size());
        if (*c.log) {
            EXPECT_TRUE(a.ctx->Log().Has(Engine::LogType::Error, std::string("[CarNetworkPlayer] Ignored the car of P1: ") + c.log));
        }
    }
}

TEST_F(NetworkPlayerCarTest, AMutedPlayersCarKeepsVoiceOffAndOfflineNothingSpawns) {
    Peer& a = Join(1, 0);
    Peer& b = Join(2, 0);
    b.session->IsOnlineMode = false;
    OpenLevel(a);
    a.client->Recorder().SetPlayerMuted(true);
    OpenLevel(b);
    Pump(20);
    EXPECT_FALSE(a.client->Recorder().TransmitEnabled());
    EXPECT_TRUE(a.ctx->Log().Has(Engine::LogType::Info, "[Voice] Microphone is muted; not transmitting"));
    ASSERT_NE(nullptr, a.CarOf(a.Actor()));
    EXPECT_TRUE(a.CarOf(a.Actor())->Assembled());
    // Offline the spawner asks for no car.
    EXPECT_EQ(0, b.spawner->SpawnedViewId());
    EXPECT_EQ(nullptr, a.CarOf(b.Actor()));
}

// The texture in "_BaseMap" of the car's body panel; null when the panel kept the shared paint.
std::shared_ptr<Engine::Texture> BodySkin(const NetworkPlayerCarBehaviour& car) {
    const auto renderers = car.SkinRenderers();
    if (renderers.size() != 1 || !renderers[0]->HasOwnMaterial()) return nullptr;
    return renderers[0]->GetMaterial()->GetTexture("_BaseMap");
}

TEST_F(NetworkPlayerCarTest, EachPlayersSkinEndsOnThatPlayersNetworkedCarOnly) {
    Peer& a = Join(1, 0);
    Peer& b = Join(2, 0);
    Peer& c = Join(3, 0);
    // P1's scene holds the skin system, and a paintable renderer that is no car's.
    Engine::World& world = a.ctx->GetWorld();
    Engine::World::SetCurrent(&world);
    auto& skins = world.CreateSceneObject("NetworkSkinSystem").AddComponent<SkinShare::NetworkSkinSystem>();
    auto& billboard = world.CreateSceneObject("Billboard");
    auto& stray = billboard.AddComponent<Engine::MeshRenderer>();
    stray.SetSharedMaterial(std::make_shared<Engine::Material>("Standard", "Billboard"));
    billboard.AddComponent<PaintableMeshTexture>();
    for (Peer* p : {&c, &b, &a}) OpenLevel(*p);
    Pump(20);
    // Only the cars of P1's scene, each with its own body panel.
    ASSERT_EQ(3u, skins.Cars().size());
    for (Peer* owner : {&a, &b, &c}) EXPECT_EQ(1u, a.CarOf(owner->Actor())->SkinRenderers().size());

    const auto skin = [](const char* name) { return Engine::PixelTexture::Create(4, 4, name); };
    const auto second = skin("Final of P2"), third = skin("Final of P3"), own = skin("Final of P1");
    // The downloads end in any order; each texture names the player whose pass produced it.
    skins.OnTextureDownloaded("user-3", "Final", third);
    skins.OnTextureDownloaded("user-2", "Final", second);
    skins.OnTextureDownloaded("user-1", "Final", own);
    EXPECT_EQ(second, BodySkin(*a.CarOf(b.Actor())));
    EXPECT_EQ(third, BodySkin(*a.CarOf(c.Actor())));
    EXPECT_EQ(nullptr, BodySkin(*a.CarOf(a.Actor()))); // the own car never changes
    EXPECT_FALSE(stray.HasOwnMaterial());
    // The other clients have no skin system: their copies keep their paint.
    EXPECT_EQ(nullptr, BodySkin(*b.CarOf(c.Actor())));

    // A car that goes leaves the system.
    Engine::World::SetCurrent(&world);
    c.client->LeaveRoom();
    Pump(10);
    EXPECT_EQ(2u, skins.Cars().size());
}

// Each networked car listens to the skin share itself: a texture of its owner's skin goes on it,
// one of another player's skin does not, and the own car never changes.
TEST_F(NetworkPlayerCarTest, ACarWearsTheTexturesTheSkinShareFetchesForItsOwner) {
    Peer& a = Join(1, 0);
    Peer& b = Join(2, 0);
    Peer& c = Join(3, 0);
    Engine::World& world = a.ctx->GetWorld();
    Engine::World::SetCurrent(&world);
    auto& share = world.CreateSceneObject("TextureShare").AddComponent<SkinShare::TextureShareManager>();
    for (Peer* p : {&c, &b, &a}) OpenLevel(*p);
    Pump(20);
    const auto metallic = [](const NetworkPlayerCarBehaviour& car) -> std::shared_ptr<Engine::Texture> {
        const auto renderers = car.SkinRenderers();
        if (renderers.empty() || !renderers[0]->HasOwnMaterial()) return nullptr;
        return renderers[0]->GetMaterial()->GetTexture("_MetallicGlossMap");
    };
    const auto texture = Engine::PixelTexture::Create(4, 4, "Metallic of P2");
    share.OnTextureDownloaded.Invoke("user-2", SkinShare::SkinIdForUser("user-2"), "Metallic", texture);
    EXPECT_EQ(texture, metallic(*a.CarOf(b.Actor())));
    EXPECT_EQ(nullptr, metallic(*a.CarOf(c.Actor())));
    EXPECT_EQ(nullptr, metallic(*b.CarOf(b.Actor()))); // its owner's own car
    Engine::Object::DestroyImmediate(&share.GetSceneObject());
}

} // namespace
} // namespace NetworkRaceTest
