#pragma once
// The car's switchboard, on the root of every drivable car template: it links the twelve part
// stands, the rims and vinyl stands, the kit's car controller, the catalogue record and the paint
// materials of the car, and the performance controller. Through it the game paints the car per
// part type, starts and stops the engine, freezes the car on the stand, reads the catalogue ratings
// and applies tuning.
#include <memory>
#include <string>
#include <vector>

#include "core/catalog/CarPerformanceData.h"
#include "core/data/BodyPartsType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tasks/Task.h"

class CarStand;
class ZarvekPerformanceController;
struct CarBodyPartsData;
struct CarRimsData;
struct MaterialSettings;
namespace Game::Core::Data {
class VehicleStaticData;
}
namespace Engine {
class Collider;
class Material;
class Rigidbody;
} // namespace Engine
namespace Platform::VehicleKit {
class CarController;
}
namespace Client {
class RimsStand;
class ExhaustStand;
class SpoilerStand;
class RearBumperStand;
class FrontBumperStand;
class RearLightsStand;
class FrontLightsStand;
class RearFenderStand;
class FrontFenderStand;
class HoodsStand;
class SideSkirtStand;
class MirrorStand;
class TrunkStand;
class VinylStand;
} // namespace Client

class PlayerBehaviour : public Engine::Component {
public:
    // Rigid-body constraints on the stand: position x and z and every rotation frozen.
    static constexpr int KinematicConstraints = 122;

    PlayerBehaviour() = default;
    PlayerBehaviour(const PlayerBehaviour&) = default;

    Engine::Ref<Client::RimsStand> RimsStand;
    Engine::Ref<Client::ExhaustStand> ExhaustStand;
    Engine::Ref<Client::SpoilerStand> SpoilerStand;
    Engine::Ref<Client::RearBumperStand> RearBumperStand;
    Engine::Ref<Client::FrontBumperStand> FrontBumperStand;
    Engine::Ref<Client::RearLightsStand> RearLightsStand;
    Engine::Ref<Client::FrontLightsStand> FrontLightsStand;
    Engine::Ref<Client::RearFenderStand> RearFenderStand;
    Engine::Ref<Client::FrontFenderStand> FrontFenderStand;
    Engine::Ref<Client::HoodsStand> HoodsStand;
    Engine::Ref<Client::SideSkirtStand> SideSkirtStand;
    Engine::Ref<Client::MirrorStand> MirrorStand;
    Engine::Ref<Client::TrunkStand> TrunkStand;
    Engine::Ref<Client::VinylStand> VinylStand;

    Engine::Ref<Platform::VehicleKit::CarController> _carController;
    // Content key of the car's catalogue record (a VehicleStaticData data asset).
    std::string _vehicleStaticDataKey;
    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<Engine::Rigidbody> _rigidBody;
    std::shared_ptr<Engine::Material> _doorMaterial;
    std::vector<std::shared_ptr<Engine::Material>> _carMaterials;
    std::vector<std::shared_ptr<Engine::Material>> _bodyMaterials; // painted for the part type Roof
    bool isCarInGamemode = false; // set for the player's car by the race-scene installer
    int CarIndex = 0;             // the car's catalogue index
    Engine::Ref<ZarvekPerformanceController> _performanceController;

    // The catalogue record and the part and rims catalogues it names; null when missing.
    // The content system keeps them for the run.
    const Game::Core::Data::VehicleStaticData* VehicleStaticData() const;
    const CarBodyPartsData* BodyPartsData() const;
    const CarRimsData* RimsData() const;

    bool IsExclusive() const { return _isExclusive; }
    void SetIsExclusive(bool value) { _isExclusive = value; }
    const std::vector<std::shared_ptr<Engine::Material>>& CarMaterials() const { return _carMaterials; }
    void SetCarMaterials(std::vector<std::shared_ptr<Engine::Material>> materials) { _carMaterials = std::move(materials); }
    // By catalogue material names: a material of that name the car has is kept, others are made.
    void SetCarMaterials(const std::vector<std::string>& names);
    const std::string& Name() const;
    void SetName(std::string name);
    CarStand* GetCarStand() const;

    bool HasBodyPart(Client::BodyPartsType type) const;
    void ApplyDefaultPartColors();
    // Throws ArgumentOutOfRangeException for a type above Roof.
    void ChangeDetailColor(Client::BodyPartsType type, Engine::Color color);
    void ApplySavedMaterials();
    void ChangeDetailMaterial(Client::BodyPartsType type, const MaterialSettings& settings);
    void ChangeCarColor(Engine::Color color);
    void ChangeMaterials(const MaterialSettings* settings);
    Engine::Task<void> ApplyDecalVinyls();

    void StartEngine();
    void StopEngine();
    void DisableWheelsComponents();
    void EnableKinematic();
    void DisableKinematic();
    void SetGameMode(bool value) { isCarInGamemode = value; }
    bool IsCarInGameMode() const { return isCarInGamemode; }
    Engine::Rigidbody* GetCarRigidbody() const;
    Platform::VehicleKit::CarController* GetCarController() const;

    std::string GetCarName() const;
    std::string GetCarSubName() const;
    float GetCurrentSpeed() const;
    float GetEngineTorque() const;
    float GetSteerAngle() const;
    float GetNitro() const;
    void SetZarvekSpeed(float value);
    void SetZarvekBoost(float value);
    void SetZarvekControl(float value);
    void UpdateMaxSpeed();
    void UpdateAllPerformance();
    void ApplySpecificUpgrade(PerformanceName name);
    std::string GetPerformanceInfo() const;

protected:
    void OnCreate() override;
    void Start() override;
    // A trigger with a HideObjectsSystem switches its lists of scene objects as the car drives in.
    void OnEnterTrigger(Engine::Collider& other) override;

private:
    std::vector<Engine::Material*> DetailTargets(Client::BodyPartsType type, bool forMaterial) const;

    bool _isExclusive = false;
    Engine::Ref<CarStand> _carStand;
};
