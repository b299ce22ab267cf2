#pragma once
// The car installer: instantiates a car template from content, injects it, and fits the body parts
// and the rims that the car's customisation record names. Part and rim indexes are checked against
// the car's catalogue; a bad one costs that part, never the car. Keeps no state between calls, so
// several assemblies (one per networked car) may run at once.
#include <string>
#include <vector>

#include "core/ICarInstaller.h"
#include "core/data/BodyPartsType.h"
#include "engine/content/IInjectable.h"
#include "core/data/CarCustomizationData.h"

class CarInstallerConfig;
class GameSession;
class GameSystem;
struct CarBodyPartsItemContainer;
enum class RimsType : int;
namespace Engine {
class InjectionContainer;
class SceneObject;
class Transform;
} // namespace Engine

class CarInstaller final : public ICarInstaller, public Engine::IInjectable {
public:
    Engine::Task<PlayerBehaviour*> AssembleCarAsync(int carIndex, Engine::Vector3 position,
                                                    Engine::Vector3 eulerRotation) override;
    Engine::Task<PlayerBehaviour*> AssembleCarAsync(const Client::CarCustomizationData& customization,
                                                    Engine::Vector3 position, Engine::Vector3 eulerRotation) override;

    void InjectDependencies(Engine::InjectionContainer& container) override;

    // The local player's record for a car: the parts saved for that car (the session's current car's
    // when it is not owned) and the installed rims.
    Client::CarCustomizationData LocalCustomization(int carIndex) const;
    static int GetSelectedIndex(const Client::CarCustomizationData& customization, Client::BodyPartsType type);
    static Engine::Transform* GetSpawnPosition(Client::BodyPartsType type, PlayerBehaviour& player);
    std::vector<Engine::Transform*> GetExhaustSpawnPositions(PlayerBehaviour& player);

private:
    Engine::Task<void> InstallBodyPartsAsync(PlayerBehaviour& player, const Client::CarCustomizationData& customization);
    void InstallBodyPart(const CarBodyPartsItemContainer& container, PlayerBehaviour& player,
                         const Client::CarCustomizationData& customization);
    Engine::Task<void> InstallRimsAsync(PlayerBehaviour& player, int rimsIndex);
    Engine::Task<Engine::SceneObject*> SafeInstantiateRim(std::string key, Engine::Transform* parent);
    Engine::SceneObject& InstantiatePart(const std::string& key, Engine::Transform* parent);

    bool EnableBodyParts() const;
    bool EnableRims() const;
    bool ContinueOnBodyPartError() const;
    bool ContinueOnRimsError() const;
    void LogWarning(const std::string& message) const;
    static void LogError(const std::string& message);

    // None owned; the container's singletons live for the run. Any may be null (then defaults).
    GameSystem* _gameSystem = nullptr;
    GameSession* _gameSession = nullptr;
    Engine::InjectionContainer* _container = nullptr;
    CarInstallerConfig* _config = nullptr;
};
