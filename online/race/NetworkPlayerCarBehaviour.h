#pragma once
// The component of every "NetworkPlayer" object, on every client of the room. It reads the car's
// 15 integers (the owner's customisation record, then its grid slot), has the car installer build
// that car with the owner's own parts under carVisualRoot, ties the kit's network synchronisation
// to the object's view (the owner sends, everybody else follows), and on the owner's client only
// switches voice on (unless the player muted the microphone on the recorder), registers the car in the race and
// hands it to the scene installer. Skins that arrive for the owner go on this car only.
#include <memory>
#include <string>

#include "core/data/CarCustomizationData.h"
#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

class GameInstaller;
class GameSession;
class ICarInstaller;
class PlayerBehaviour;
class RaceCompetitor;
class RaceManager;
namespace Engine {
class Texture;
class Transform;
} // namespace Engine
namespace Platform {
class NetworkView;
class VoiceView;
} // namespace Platform

class NetworkPlayerCarBehaviour : public Engine::Component, public Engine::IInjectable {
public:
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

    // --- injected ---
    ICarInstaller* _carInstaller = nullptr;
    GameSession* _gameSession = nullptr;
    void InjectDependencies(Engine::InjectionContainer& container) override;

    void ConnectVoice();
    void TriggerCustomization();
    Engine::Task<void> ApplyCustomization(Client::CarCustomizationData customization);
    void RegisterInRaceManager(RaceCompetitor& competitor);
    void ApplyTextureToCar(const std::string& textureType, std::shared_ptr<Engine::Texture> texture);
    // From the skin share: the owner's user id says whose skin the texture is.
    void OnTextureDownloaded(const std::string& ownerUserId, const std::string& textureType, std::shared_ptr<Engine::Texture> texture);
    void OnTextureApplied(const std::string& playerId, const std::string& textureType, std::shared_ptr<Engine::Texture> texture);

    const Client::CarCustomizationData& Customization() const { return _customization; }
    int SpawnPositionIndex() const { return _spawnPositionIndex; }
    bool IsMine() const;
    std::string OwnerNickname() const;
    std::string OwnerUserId() const;
    // The car built under carVisualRoot; null before (or without) one.
    PlayerBehaviour* Car() const;
    bool Assembled() const { return _assembled; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::NetworkView* _nimbraView = nullptr;
    Platform::VoiceView* _voiceView = nullptr;
    Client::CarCustomizationData _customization;
    int _spawnPositionIndex = -1;
    Engine::Ref<PlayerBehaviour> _car;
    bool _assembled = false;
    Engine::Task<void> _assembly;
};
