#pragma once
// The component of every "NetworkPlayer" object, on every client of the room. It reads the car's
// 15 integers (the owner's customisation record, then its grid slot), has the car installer build
// that car with the owner's own parts under carVisualRoot, ties the kit's network synchronisation
// to the object's view (the owner sends, everybody else follows), and on the owner's client only
// switches voice on (unless the player muted the microphone on the recorder), registers the car in the race and
// hands it to the scene installer. On the other clients the car is a peer-driven competitor of
// their race: the owner reports each of its laps over the object's view ("RPC_LapCompleted": lap,
// race time, lap time), and those reports, not the copy's own crossings, count its laps and its
// finish, so every client ends with one finishing order. Skins that arrive for the owner go on
// this car only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/CarCustomizationData.h"
#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "online/skins/NetworkSkinSystem.h"
#include "online/skins/TextureShareManager.h"
#include "platform/multiplayer/NetValue.h"

class GameInstaller;
class GameSession;
class ICarInstaller;
class PlayerBehaviour;
class RaceCompetitor;
class RaceManager;
namespace Engine {
class Renderer;
class Texture;
class Transform;
} // namespace Engine
namespace Platform {
class NetworkView;
class VoiceView;
struct RemoteCall;
} // namespace Platform

// To the skin system of its scene it is one of the skinned cars: it registers while it lives.
class NetworkPlayerCarBehaviour : public Engine::Component, public Engine::IInjectable, public SkinShare::ISkinnedCar {
public:
    static constexpr const char* kLapReport = "RPC_LapCompleted";

    NetworkPlayerCarBehaviour() = default;
    // A copy starts with no car read or built.
    NetworkPlayerCarBehaviour(const NetworkPlayerCarBehaviour& other);
    ~NetworkPlayerCarBehaviour() override;

    Engine::Ref<Engine::Transform> carVisualRoot;
    // The scene's race and installer; the scene's instances when not set.
    Engine::Ref<RaceManager> raceManager;
    GameInstaller* gameInstaller = nullptr; // not owned
    // Cars of the catalogue: a record naming another is ignored (0: not checked).
    int catalogueCarCount = 0;
    // Slots of the scene's grid as the spawner found it: a slot past it is ignored (0: not checked).
    int gridSlotCount = 0;
    // What the scene does with each car once it is built (the level gives it its skin body and
    // bakes the own one); may be empty.
    std::function<void(NetworkPlayerCarBehaviour&)> carBuilt;

    // --- injected ---
    ICarInstaller* _carInstaller = nullptr;
    GameSession* _gameSession = nullptr;
    void InjectDependencies(Engine::InjectionContainer& container) override;

    void ConnectVoice();
    void TriggerCustomization();
    Engine::Task<void> ApplyCustomization(Client::CarCustomizationData customization);
    void RegisterInRaceManager(RaceCompetitor& competitor);
    // Another player's car: one more competitor of this client's race, driven by its owner.
    void RegisterPeerInRace(RaceCompetitor& competitor);
    void ApplyTextureToCar(const std::string& textureType, std::shared_ptr<Engine::Texture> texture);
    // From the skin share: the owner's user id says whose skin the texture is.
    void OnTextureDownloaded(const std::string& ownerUserId, const std::string& textureType, std::shared_ptr<Engine::Texture> texture);
    void OnTextureApplied(const std::string& playerId, const std::string& textureType, std::shared_ptr<Engine::Texture> texture);

    // A remote call addressed to this object's view (the spawner passes them on).
    void OnRemoteCall(const Platform::RemoteCall& call);

    const Client::CarCustomizationData& Customization() const { return _customization; }
    int SpawnPositionIndex() const { return _spawnPositionIndex; }
    bool IsMine() const override;
    std::string OwnerNickname() const;
    std::string OwnerUserId() const;
    // --- as the skin system sees the car ---
    std::string OwnerIdentifier() const override; // the owner's user id, else the nickname
    std::string OwnerNickName() const override { return OwnerNickname(); }
    bool HasOwner() const override;
    // The renderers of the built car's paintable textures, each once; none before the car is built.
    std::vector<Engine::Renderer*> SkinRenderers() const override;
    // The car built under carVisualRoot; null before (or without) one.
    PlayerBehaviour* Car() const;
    bool Assembled() const { return _assembled; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ReportLap(RaceCompetitor& competitor);
    // A skin that came before the car was built: the share's cache still holds the owner's.
    void ApplyCachedSkin();
    void ApplyLapReport(const Platform::NetArgs& args);
    RaceCompetitor* Competitor() const;

    Platform::NetworkView* _nimbraView = nullptr;
    Platform::VoiceView* _voiceView = nullptr;
    Client::CarCustomizationData _customization;
    int _spawnPositionIndex = -1;
    Engine::Ref<PlayerBehaviour> _car;
    bool _assembled = false;
    Engine::Task<void> _assembly;
    std::uint64_t _lapListener = 0;            // on the own car's lap event
    Engine::Ref<SkinShare::NetworkSkinSystem> _skins; // the scene's, registered with while this lives
    std::uint64_t _skinListener = 0;                // on its OnTextureApplied
    Engine::Ref<SkinShare::TextureShareManager> _share; // the scene's skin share, listened to while this lives
    std::uint64_t _downloadListener = 0;               // on its OnTextureDownloaded
    std::vector<Platform::NetArgs> _earlyLaps; // the owner's reports that came before the car was built
};
