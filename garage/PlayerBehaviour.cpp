/*
 * Paints a car by part type, drives its engine, wheels and body constraints, and answers questions
 * about it from the catalogue and the saved cars. Creation fills in missing component links, and
 * Start queues a colour pass that reads the saved paint through the parent CarStand. Part painting
 * goes through DetailTargets, which turns a part type into the materials to write, while whole-car
 * painting walks _carMaterials. Catalogue records are looked up by key on each call, and a missing
 * link or record generally ends in a no-op or a neutral value.
 */
#include "garage/PlayerBehaviour.h"

#include "core/GameSession.h"
#include "core/catalog/CarBodyPartsData.h"
#include "core/catalog/CarRimsData.h"
#include "core/catalog/PaintMaterialsData.h"
#include "core/catalog/VehicleStaticData.h"
#include "core/data/CarSaveModel.h"
#include "core/data/SavedCarContainer.h"
#include "engine/content/ContentSystem.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "garage/HideObjectsSystem.h"
#include "engine/log/Exceptions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "garage/CarStand.h"
#include "garage/ExhaustStand.h"
#include "garage/FrontBumperStand.h"
#include "garage/FrontFenderStand.h"
#include "garage/HoodsStand.h"
#include "garage/MirrorStand.h"
#include "garage/RearBumperStand.h"
#include "garage/RearFenderStand.h"
#include "garage/SideSkirtStand.h"
#include "garage/SpoilerStand.h"
#include "garage/TrunkStand.h"
#include "garage/VinylStand.h"
#include "garage/ZarvekPerformanceController.h"
#include "paint/PaintingSystem.h"
#include "platform/vehiclekit/AxleManager.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/Gearbox.h"
#include "platform/vehiclekit/KitWheel.h"

using Client::BodyPartsType;
using Game::Core::Data::VehicleStaticData;

namespace {

// An absent content system and an empty key both give null, so callers have a single case to
// check.
template <typename T>
const T* Catalogue(const std::string& key) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (!content || key.empty()) return nullptr;
    return content->LoadResource<T>(key);
}

// Runs a frame after Start and looks up the stand and its painting system only after that wait. If
// either is missing, it logs a warning and leaves the materials as they are.
Engine::Routine ColourPass(PlayerBehaviour& car) {
    co_await Engine::Wait::NextFrame();
    CarStand* stand = car.GetCarStand();
    if (!stand || !stand->PaintingSystem()) {
        Engine::Debug::LogWarning("[PlayerBehaviour] PaintingSystem недоступен, цвета не применены");
        co_return;
    }
    car.ApplyDefaultPartColors();
    car.ApplySavedMaterials();
}

// Checks only the numeric range, 0 up to Roof. A value inside it that DetailTargets has no case
// for passes and simply paints nothing.
void CheckType(BodyPartsType type) {
    if (static_cast<int>(type) > static_cast<int>(BodyPartsType::Roof) || static_cast<int>(type) < 0)
        throw Engine::ArgumentOutOfRangeException(
            "type", "Unsupported body part type. (Parameter 'type')\nActual value was " +
                        std::to_string(static_cast<int>(type)) + ".");
}

} // namespace

// Links the template has already set are kept, and only empty ones are searched for on this
// object. The stand is looked up every time, since it depends on where the car is parented.
void PlayerBehaviour::OnCreate() {
    _carStand = GetComponentInParent<CarStand>(true);
    if (!_carController) _carController = GetComponent<Platform::VehicleKit::CarController>();
    if (!_performanceController) _performanceController = GetComponent<ZarvekPerformanceController>();
    if (!_rigidBody) _rigidBody = GetComponent<Engine::Rigidbody>();
}

void PlayerBehaviour::Start() { StartRoutine(ColourPass(*this)); }

const VehicleStaticData* PlayerBehaviour::VehicleStaticData() const {
    return Catalogue<Game::Core::Data::VehicleStaticData>(_vehicleStaticDataKey);
}

// Takes two lookups: the car's record names the key of its parts catalogue. A null result can mean
// that either one is missing.
const CarBodyPartsData* PlayerBehaviour::BodyPartsData() const {
    const auto* data = VehicleStaticData();
    return data ? Catalogue<CarBodyPartsData>(data->CarBodyPartsItemData) : nullptr;
}

const CarRimsData* PlayerBehaviour::RimsData() const {
    const auto* data = VehicleStaticData();
    return data ? Catalogue<CarRimsData>(data->CarRimsData) : nullptr;
}

// The new list follows the order and length of names, and materials not named are dropped. With B
// and C present, asking for A and B gives a new A and the existing B. A name listed twice shares
// one existing material, but gets two separate ones if it has to be created.
void PlayerBehaviour::SetCarMaterials(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<Engine::Material>> materials;
    for (const std::string& name : names) {
        std::shared_ptr<Engine::Material> found;
        // There is no early exit, so among materials of the same name the last one is taken.
        for (const auto& m : _carMaterials)
            if (m && m->Name() == name) found = m;
        materials.push_back(found ? found : Engine::Material::Create("Standard", name));
    }
    // Replaced only after the loop, because the search above still reads the old list.
    _carMaterials = std::move(materials);
}

const std::string& PlayerBehaviour::Name() const { return GetSceneObject().Name(); }
void PlayerBehaviour::SetName(std::string name) { GetSceneObject().SetName(std::move(name)); }

// Body, Door and Roof need no entry in the parts catalogue, but the catalogue itself must load,
// otherwise even they count as absent.
bool PlayerBehaviour::HasBodyPart(BodyPartsType type) const {
    const CarBodyPartsData* parts = BodyPartsData();
    if (!parts) return false;
    if (type == BodyPartsType::Body || type == BodyPartsType::Door || type == BodyPartsType::Roof) return true;
    for (const auto& container : parts->BodyParts)
        if (container.BodyPartsType == type) return true;
    return false;
}

// Returns borrowed pointers that the stands and this car own, meant for immediate use: replacing a
// stand's material can leave them dangling. The list is empty when the stand is unlinked or has no
// material yet.
std::vector<Engine::Material*> PlayerBehaviour::DetailTargets(BodyPartsType type, bool forMaterial) const {
    std::vector<Engine::Material*> targets;
    // Generic because each stand is a different class; all it needs is a _material member.
    auto stand = [&targets](auto* s) {
        if (s && s->_material) targets.push_back(s->_material.get());
    };
    switch (type) {
    case BodyPartsType::Exhaust: stand(ExhaustStand.Get()); break;
    case BodyPartsType::FrontBumper: stand(FrontBumperStand.Get()); break;
    case BodyPartsType::FrontFender: stand(FrontFenderStand.Get()); break;
    case BodyPartsType::Hood: stand(HoodsStand.Get()); break;
    case BodyPartsType::Mirror: stand(MirrorStand.Get()); break;
    case BodyPartsType::RearBumper: stand(RearBumperStand.Get()); break;
    case BodyPartsType::RearFender: stand(RearFenderStand.Get()); break;
    case BodyPartsType::SideSkirt: stand(SideSkirtStand.Get()); break;
    case BodyPartsType::Spoiler: stand(SpoilerStand.Get()); break;
    case BodyPartsType::Trunk: stand(TrunkStand.Get()); break;
    case BodyPartsType::Body:
        // A Body colour has no target of its own; a Body material goes to the door.
        if (forMaterial && _doorMaterial) targets.push_back(_doorMaterial.get());
        break;
    case BodyPartsType::Door:
        if (_doorMaterial) targets.push_back(_doorMaterial.get());
        break;
    case BodyPartsType::Roof:
        for (const auto& m : _bodyMaterials)
            if (m) targets.push_back(m.get());
        break;
    default: break; // lights and the number plate are not painted
    }
    return targets;
}

void PlayerBehaviour::ApplyDefaultPartColors() {
    CarStand* stand = GetCarStand();
    GameSession* session = stand ? stand->GameSession() : nullptr;
    PaintingSystem* paint = stand ? stand->PaintingSystem() : nullptr;
    if (!session || !paint) return;
    const int car = session->CarIndex();
    for (BodyPartsType type : Client::AllBodyPartsTypes) {
        if (!HasBodyPart(type)) continue;
        // The most specific colour wins: white, then the car's colour, then the part's own. A red
        // car with a blue hood entry gets a blue hood and red for the other parts.
        Engine::Color color = Engine::Color::white;
        if (const auto* carColor = paint->CarColors().Find(car)) color = *carColor;
        if (const auto* parts = paint->CarPartColors().Find(car))
            if (const auto* partColor = parts->Find(type)) color = *partColor;
        ChangeDetailColor(type, color);
    }
}

// The check comes before any write, so a rejected type leaves every material unchanged.
void PlayerBehaviour::ChangeDetailColor(BodyPartsType type, Engine::Color color) {
    CheckType(type);
    for (Engine::Material* m : DetailTargets(type, false)) m->SetColor("_Color", color);
}

void PlayerBehaviour::ApplySavedMaterials() {
    CarStand* stand = GetCarStand();
    GameSession* session = stand ? stand->GameSession() : nullptr;
    PaintingSystem* paint = stand ? stand->PaintingSystem() : nullptr;
    if (!session || !paint) return;
    const auto* parts = paint->CarPartMaterials().Find(session->CarIndex());
    const auto* catalogue = Catalogue<PaintMaterialsData>("PaintMaterialsData");
    if (!parts || !catalogue) return;
    for (BodyPartsType type : Client::AllBodyPartsTypes) {
        const std::string* name = parts->Find(type);
        // Each step may come up empty: no saved name, a name that does not parse, or a type the
        // catalogue lacks. That part then keeps its current material and the loop moves on.
        const auto materialType = name ? ParseMaterialType(*name) : std::nullopt;
        const MaterialSettings* settings = materialType ? catalogue->Find(*materialType) : nullptr;
        if (settings) ChangeDetailMaterial(type, *settings);
    }
}

// Body and Door both resolve to the door material here, so when both have settings the one applied
// later wins.
void PlayerBehaviour::ChangeDetailMaterial(BodyPartsType type, const MaterialSettings& settings) {
    CheckType(type);
    for (Engine::Material* m : DetailTargets(type, true)) {
        m->SetFloat("_GlossMapScale", settings.Roughness);
        m->SetFloat("_Metallic", settings.Metallic);
        // Textures are named in the catalogue; none are resident here, so the slots are cleared.
        m->SetTexture("_BumpMap", nullptr);
        m->SetTexture("_MainTex", nullptr);
    }
}

// Bypasses the part types and writes one colour to every material in _carMaterials.
void PlayerBehaviour::ChangeCarColor(Engine::Color color) {
    for (const auto& m : _carMaterials)
        if (m) m->SetColor("_Color", color);
}

// Null settings change nothing. Unlike the per-part version, this also sets the bump strength and
// the texture tiling.
void PlayerBehaviour::ChangeMaterials(const MaterialSettings* settings) {
    if (!settings) return;
    for (const auto& m : _carMaterials) {
        if (!m) continue;
        m->SetFloat("_GlossMapScale", settings->Roughness);
        m->SetFloat("_Metallic", settings->Metallic);
        m->SetFloat("_BumpScale", settings->NormalMap);
        m->SetVector("_Tiling", {settings->XTilingScale, settings->YTilingScale, 0.0f, 0.0f});
        m->SetTexture("_MainTex", nullptr);
        m->SetTexture("_BumpMap", nullptr);
    }
}

// Finishes when the vinyl stand's own task does, or straight away when no stand is linked.
Engine::Task<void> PlayerBehaviour::ApplyDecalVinyls() {
    if (Client::VinylStand* vinyl = VinylStand.Get()) co_await vinyl->ApplyDecalVinyls();
}

void PlayerBehaviour::StartEngine() {
    auto* car = GetCarController();
    if (!car) return;
    car->StartEngine();
    // Neutral is released only after the start call; StopEngine does the reverse and engages it
    // once the engine is killed.
    if (auto* gearbox = car->GetGearbox()) gearbox->neutralEngaged = false;
}

void PlayerBehaviour::StopEngine() {
    auto* car = GetCarController();
    if (!car) return;
    car->KillEngine();
    if (auto* gearbox = car->GetGearbox()) gearbox->neutralEngaged = true;
}

// Disables both the kit wheel and its wheel collider, as they are separate components. Nothing in
// this class turns them back on.
void PlayerBehaviour::DisableWheelsComponents() {
    auto* car = GetCarController();
    auto* axles = car ? car->GetAxleManager() : nullptr;
    if (!axles) return;
    for (auto& axle : axles->axles)
        for (auto* wheel : {axle.leftWheel.Get(), axle.rightWheel.Get()}) {
            if (!wheel) continue;
            wheel->SetEnabled(false);
            if (auto* collider = wheel->GetWheelCollider()) collider->SetEnabled(false);
        }
}

// Uses constraints rather than a kinematic flag. Position y stays free, so the car can still move
// vertically on the stand.
void PlayerBehaviour::EnableKinematic() {
    if (auto* body = GetCarRigidbody()) body->SetConstraints(static_cast<Engine::RigidbodyConstraints>(KinematicConstraints));
}

// Clears every constraint, including any that were set before EnableKinematic.
void PlayerBehaviour::DisableKinematic() {
    if (auto* body = GetCarRigidbody()) body->SetConstraints(Engine::RigidbodyConstraints::None);
}

CarStand* PlayerBehaviour::GetCarStand() const { return _carStand.Get(); }

Platform::VehicleKit::CarController* PlayerBehaviour::GetCarController() const { return _carController.Get(); }

// The fallback covers calls made before OnCreate has filled the link; its result is not stored.
Engine::Rigidbody* PlayerBehaviour::GetCarRigidbody() const {
    if (auto* body = _rigidBody.Get()) return body;
    return GetComponent<Engine::Rigidbody>();
}

std::string PlayerBehaviour::GetCarName() const {
    CarStand* stand = GetCarStand();
    return stand ? stand->GetCarName(CarIndex) : "Player";
}

std::string PlayerBehaviour::GetCarSubName() const {
    const auto* data = VehicleStaticData();
    return data ? data->CarSubName : std::string();
}

// A catalogue rating divided by 100, not the speed the car is moving at: 85 gives 0.85. The cast
// comes first so the fraction survives. Torque and steering ratings below scale the same way.
float PlayerBehaviour::GetCurrentSpeed() const {
    const auto* data = VehicleStaticData();
    return data ? static_cast<float>(data->CarMaxSpeed) / 100.0f : 0.0f;
}

float PlayerBehaviour::GetEngineTorque() const {
    const auto* data = VehicleStaticData();
    return data ? static_cast<float>(data->CarBoost) / 100.0f : 0.0f;
}

float PlayerBehaviour::GetSteerAngle() const {
    const auto* data = VehicleStaticData();
    return data ? static_cast<float>(data->CarControl) / 100.0f : 0.0f;
}

// Takes the first saved car with this index. Without a session, a container or a matching entry
// the level is 0.
float PlayerBehaviour::GetNitro() const {
    // This car's own level: the session's current car may be another one (the race, a peer's car).
    GameSession* session = GameSession::Instance();
    if (!session) return 0.0f;
    if (SavedCarContainer* cars = session->SavedCarContainer())
        for (const auto& saved : cars->Cars())
            if (saved.CarIndex == CarIndex) return static_cast<float>(saved.Tuning.Nitro);
    return 0.0f;
}

// Adds to the limit instead of replacing it, so calls accumulate: 220 with 10 applied twice
// becomes 240.
void PlayerBehaviour::SetZarvekSpeed(float value) {
    if (auto* car = GetCarController()) car->maxSpeed += value;
}

void PlayerBehaviour::SetZarvekBoost(float value) {
    if (auto* car = GetCarController()) car->brakeInput += value;
}

// Also cumulative: a steer angle of 35 with 5 added becomes 40, and a negative value lowers it.
void PlayerBehaviour::SetZarvekControl(float value) {
    if (auto* car = GetCarController()) car->steerAngle += value;
}

void PlayerBehaviour::UpdateMaxSpeed() {
    if (auto* controller = _performanceController.Get()) controller->UpdateMaxSpeed();
}

void PlayerBehaviour::UpdateAllPerformance() {
    if (auto* controller = _performanceController.Get()) controller->ApplyAllUpgrades();
}

void PlayerBehaviour::ApplySpecificUpgrade(PerformanceName name) {
    if (auto* controller = _performanceController.Get()) controller->ApplySpecificUpgrade(name);
}

std::string PlayerBehaviour::GetPerformanceInfo() const {
    if (auto* controller = _performanceController.Get()) return controller->GetPerformanceInfo();
    return "GameSession not found";
}

// Colliders without a HideObjectsSystem are ignored. The lists are applied again on every entry,
// and this class does not undo them when the car leaves.
void PlayerBehaviour::OnEnterTrigger(Engine::Collider& other) {
    if (const HideObjectsSystem* zone = other.GetComponent<HideObjectsSystem>()) zone->Apply();
}
