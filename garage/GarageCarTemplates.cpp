/*
 * Builds the garage's cars, body parts, rims and vinyl layers in code and registers them as
 * content templates under the catalogue's keys. Register reads the catalogue index, matches each
 * vehicle to its shop entry and derives a spec; RegisterCar then stores builders for the car and
 * its parts. Nothing is built at that point: the Build functions run later, when the content
 * system calls a stored builder with an empty root. The builders therefore capture copies of all
 * they need, as the loaded catalogue data is gone by then.
 */
#include "garage/GarageCarTemplates.h"

#include "core/catalog/VinylsData.h"
#include "paint/DecalFollower.h"
#include "paint/PaintDecal.h"
#include "paint/VinylLayer.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/catalog/CarBodyPartsData.h"
#include "core/catalog/CarRimsData.h"
#include "core/catalog/CarShopData.h"
#include "core/catalog/CatalogLoader.h"
#include "core/catalog/VehicleStaticData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "garage/ExhaustFlameEffect.h"
#include "garage/ExhaustStand.h"
#include "garage/FrontBumperStand.h"
#include "garage/FrontFenderStand.h"
#include "garage/FrontLightsStand.h"
#include "garage/HoodsStand.h"
#include "garage/MirrorStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/RearBumperController.h"
#include "garage/RearBumperStand.h"
#include "garage/RearFenderStand.h"
#include "garage/RearLightsStand.h"
#include "garage/RimsController.h"
#include "garage/RimsStand.h"
#include "garage/SideSkirtStand.h"
#include "garage/SpoilerStand.h"
#include "garage/TrunkStand.h"
#include "garage/VinylStand.h"
#include "garage/ZarvekPerformanceApplier.h"
#include "garage/ZarvekPerformanceController.h"
#include "platform/vehiclekit/AddOns.h"
#include "platform/vehiclekit/AxleManager.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/CarEngine.h"
#include "platform/vehiclekit/Differential.h"
#include "platform/vehiclekit/Gearbox.h"
#include "platform/vehiclekit/KitWheel.h"
#include "platform/vehiclekit/NetworkSync.h"
#include "platform/vehiclekit/Nitrous.h"
#include "platform/vehiclekit/Stability.h"

using namespace Platform::VehicleKit;
using Client::BodyPartsType;

namespace {

// Measures shared by all cars. The wheels stand 1.6 apart across the car (twice HalfTrack) and the
// axles 2.65 apart (1.35 + 1.3). Mass also feeds the suspension spring in Wheel, so changing it
// alters both together.
constexpr float Mass = 1200.0f;
constexpr float HalfTrack = 0.8f;
constexpr float FrontAxleZ = 1.35f;
constexpr float RearAxleZ = -1.3f;
constexpr float WheelY = -0.15f;
constexpr float WheelRadius = 0.34f;

// Creates the child in the parent's own scene and sets the local position after parenting, so
// `local` is relative to the parent.
Engine::SceneObject& Child(Engine::SceneObject& parent, const std::string& name, Engine::Vector3 local = {}) {
    Engine::SceneObject& go = parent.GetWorld().CreateSceneObject(name, &parent.GetScene());
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    go.GetTransform().SetLocalPosition(local);
    return go;
}

KitWheel& Wheel(Engine::SceneObject& root, const std::string& name, Engine::Vector3 local) {
    Engine::SceneObject& go = Child(root, name, local);
    auto& collider = go.AddComponent<Engine::WheelCollider>();
    collider.SetRadius(WheelRadius);
    collider.SetSuspensionDistance(0.3f);
    Engine::JointSpring spring;
    // Stiff enough for a quarter of the car's weight to press the spring by 0.1: 1200 * 9.81 / 4 =
    // 2943, divided by 0.1 gives 29430. The damper is 12 percent of that, about 3532. The weight
    // of the car alone thus uses a third of the 0.3 suspension distance.
    spring.spring = Mass * 9.81f / 4.0f / 0.1f;
    spring.damper = spring.spring * 0.12f;
    spring.targetPosition = 0.5f;
    collider.SetSuspensionSpring(spring);
    auto& wheel = go.AddComponent<KitWheel>();
    wheel.wheelCollider = &collider;
    return wheel;
}

// Order is front left, front right, rear left, rear right. BuildCar picks the wheels by these
// indexes and Mounts walks them in turn, so the order must stay.
const Engine::Vector3 WheelPositions[4] = {
    {-HalfTrack, WheelY, FrontAxleZ}, {HalfTrack, WheelY, FrontAxleZ},
    {-HalfTrack, WheelY, RearAxleZ},  {HalfTrack, WheelY, RearAxleZ}};

// Each stand gets its own child object, which is also the place where its parts are spawned. Only
// painted stands receive a material; it is named after the root and the stand, and is created per
// car, so painting one car leaves the others alone.
template <typename Stand>
Stand& AddStand(Engine::SceneObject& root, const std::string& name, bool painted, Engine::Vector3 local) {
    Engine::SceneObject& go = Child(root, name, local);
    auto& stand = go.AddComponent<Stand>();
    stand._spawnPositions = &go.GetTransform();
    if (painted) stand._material = Engine::Material::Create("Standard", root.Name() + "_" + name);
    return stand;
}

// Adds `count` rim mounts and as many tires for one size. Positions repeat after four, so index 5
// lands on the front right wheel again. The two lists are filled in step: entry i of both belongs
// to the same wheel.
void Mounts(Engine::SceneObject& root, const std::string& size, int count,
            std::vector<Engine::Ref<Engine::Transform>>& mounts, std::vector<Engine::Ref<Engine::SceneObject>>& tires) {
    for (int i = 0; i < count; ++i) {
        const Engine::Vector3 at = WheelPositions[i % 4];
        mounts.emplace_back(&Child(root, "Rim " + size + " " + std::to_string(i), at).GetTransform());
        Engine::SceneObject& tire = Child(root, "Tire " + size + " " + std::to_string(i), at);
        // All sizes sit at the same wheel positions, so every tire starts switched off; otherwise
        // the sizes would show on top of each other.
        tire.SetActive(false);
        tires.emplace_back(&tire);
    }
}

} // namespace

// Assembles a complete car on an empty root: body and collider, drivetrain, axles, controller,
// then the PlayerBehaviour with its stands. PlayerBehaviour comes late because it is handed
// pointers to the parts made before it.
void GarageCarTemplates::BuildCar(Engine::SceneObject& root, const CarTemplateSpec& spec) {
    auto& body = root.AddComponent<Engine::Rigidbody>();
    body.SetMass(Mass);
    // Lowered a little below the root's origin, which makes the car less ready to roll over.
    body.SetCenterOfMass({0.0f, -0.2f, 0.0f});
    auto& collider = root.AddComponent<Engine::BoxCollider>();
    collider.SetSize({1.8f, 0.6f, 4.2f});

    Engine::SceneObject& drivetrain = Child(root, "Drivetrain");
    auto& engine = drivetrain.AddComponent<CarEngine>();
    engine.maxTorque = spec.MaxTorque;
    drivetrain.AddComponent<Gearbox>();
    drivetrain.AddComponent<Differential>();
    drivetrain.AddComponent<Stability>();
    auto& addOns = drivetrain.AddComponent<AddOns>();
    addOns.nitrous = &drivetrain.AddComponent<Nitrous>();

    auto& axles = root.AddComponent<AxleManager>();
    Axle front;
    front.name = "Front";
    front.leftWheel = &Wheel(root, "Wheel FL", WheelPositions[0]);
    front.rightWheel = &Wheel(root, "Wheel FR", WheelPositions[1]);
    front.isSteering = true;
    front.maxSteerAngle = spec.SteerAngle;
    Axle rear;
    rear.name = "Rear";
    rear.leftWheel = &Wheel(root, "Wheel RL", WheelPositions[2]);
    rear.rightWheel = &Wheel(root, "Wheel RR", WheelPositions[3]);
    // Rear-wheel drive: the front axle only steers, while the rear one is driven and takes the
    // handbrake.
    rear.isPowered = true;
    rear.hasHandbrake = true;
    rear.brakeBias = 0.7f;
    // The axles are copied into the manager, so they must be filled in completely before this
    // line.
    axles.axles = {front, rear};

    auto& controller = root.AddComponent<CarController>();
    controller.maxSpeed = spec.MaxSpeed;
    // Idle until a room's networked car binds it; the car on the stand or an offline race never does.
    root.AddComponent<Platform::VehicleKit::NetworkSync>().SetEnabled(false);

    auto& car = root.AddComponent<PlayerBehaviour>();
    car._vehicleStaticDataKey = spec.VehicleDataKey;
    car.CarIndex = spec.CarIndex;
    car._carController = &controller;
    car._collider = &collider;
    car._rigidBody = &body;
    car._doorMaterial = Engine::Material::Create("Standard", spec.Key + "_Door");
    car._bodyMaterials = {Engine::Material::Create("Standard", spec.Key + "_Roof")};
    // The rear bumper's stand comes first, so that its start runs before the exhaust stand's.
    car.RearBumperStand = &AddStand<Client::RearBumperStand>(root, "RearBumperStand", true, {0, 0, -2.1f});
    car.ExhaustStand = &AddStand<Client::ExhaustStand>(root, "ExhaustStand", true, {0, -0.2f, -2.2f});
    car.SpoilerStand = &AddStand<Client::SpoilerStand>(root, "SpoilerStand", true, {0, 0.5f, -2.0f});
    car.FrontBumperStand = &AddStand<Client::FrontBumperStand>(root, "FrontBumperStand", true, {0, 0, 2.1f});
    car.RearLightsStand = &AddStand<Client::RearLightsStand>(root, "RearLightsStand", false, {0, 0.2f, -2.1f});
    car.FrontLightsStand = &AddStand<Client::FrontLightsStand>(root, "FrontLightsStand", false, {0, 0.2f, 2.1f});
    car.RearFenderStand = &AddStand<Client::RearFenderStand>(root, "RearFenderStand", true, {0, 0, -1.3f});
    car.FrontFenderStand = &AddStand<Client::FrontFenderStand>(root, "FrontFenderStand", true, {0, 0, 1.35f});
    car.HoodsStand = &AddStand<Client::HoodsStand>(root, "HoodsStand", true, {0, 0.3f, 1.5f});
    car.SideSkirtStand = &AddStand<Client::SideSkirtStand>(root, "SideSkirtStand", true, {0, -0.3f, 0});
    car.MirrorStand = &AddStand<Client::MirrorStand>(root, "MirrorStand", true, {0, 0.5f, 0.6f});
    car.TrunkStand = &AddStand<Client::TrunkStand>(root, "TrunkStand", true, {0, 0.3f, -1.8f});

    // Built by hand and not through AddStand, since rims need a set of mounts for each size and
    // not one spawn place.
    Engine::SceneObject& rimsObject = Child(root, "RimsStand");
    auto& rims = rimsObject.AddComponent<Client::RimsStand>();
    // With four mounts per size, the four calls add 16 rim mounts and 16 tires. They hang from the
    // car's root, not from the RimsStand object.
    Mounts(root, "Small", spec.WheelMountsPerSize, rims._smallSpawnPositions, rims.SmallTires);
    Mounts(root, "Middle", spec.WheelMountsPerSize, rims._middleSpawnPositions, rims.MiddleTires);
    Mounts(root, "Large", spec.WheelMountsPerSize, rims._largeSpawnPositions, rims.LargeTires);
    Mounts(root, "XLarge", spec.WheelMountsPerSize, rims._xLargeSpawnPositions, rims.XLargeTires);
    car.RimsStand = &rims;

    Engine::SceneObject& vinylObject = Child(root, "VinylStand");
    auto& vinyl = vinylObject.AddComponent<Client::VinylStand>();
    vinyl._spawnPosition = &vinylObject.GetTransform();
    car.VinylStand = &vinyl;

    car._performanceController = &root.AddComponent<ZarvekPerformanceController>();
}

// Every part gets a mesh child. Rear bumpers also get exhaust points and exhausts get a flame;
// other types need nothing more. `variant` is the part's position in its catalogue container, with
// 0 taken as stock.
void GarageCarTemplates::BuildPart(Engine::SceneObject& root, const std::string& key, int partType, int variant) {
    (void)key;
    Child(root, "Mesh");
    if (partType == static_cast<int>(BodyPartsType::RearBumper)) {
        auto& controller = root.AddComponent<Client::RearBumperController>();
        // The stock bumper carries one pipe, the others two.
        const int points = variant == 0 ? 1 : 2;
        for (int i = 0; i < points; ++i) {
            // A single pipe sits off centre at x = 0.4; a pair sits at -0.45 and 0.45.
            // ExhaustStand puts the shown exhaust at the first point and its copy at the second,
            // so the order of the points decides which pipe is which.
            const float x = points == 1 ? 0.4f : (i == 0 ? -0.45f : 0.45f);
            controller.ExhaustPoints.emplace_back(&Child(root, "ExhaustPoint " + std::to_string(i), {x, -0.2f, -0.1f}).GetTransform());
        }
        // At least one point has always been added above, so front() has something to return.
        controller.ExhaustPoint = controller.ExhaustPoints.front();
    } else if (partType == static_cast<int>(BodyPartsType::Exhaust)) {
        auto& flame = root.AddComponent<Client::ExhaustFlameEffect>();
        // The flame is a child object of its own, so it can be switched on and off without
        // touching the pipe. ExhaustStand hides the flames it finds when it starts.
        Engine::SceneObject& fire = Child(root, "Flame", {0, 0, -0.2f});
        flame._flameEffect = &fire;
    }
}

// The same for all vinyls: nothing here depends on the key it was registered under.
void GarageCarTemplates::BuildVinylLayer(Engine::SceneObject& root) {
    root.AddComponent<PaintDecal>();
    root.AddComponent<DecalHit>();
    root.AddComponent<Game::MainMenu::Garage::DecalFollower>();
    root.AddComponent<Game::Core::Vinyls::VinylLayer>();
}

// One builder serves all rims as well; the different sizes are handled by the car's mounts, not by
// the rim.
void GarageCarTemplates::BuildRim(Engine::SceneObject& root) {
    root.AddComponent<RimsController>();
    Child(root, "Mesh");
}

// `parts` and `rims` may be null, in which case only the car itself is registered. Both are read
// during this call and not kept.
void GarageCarTemplates::RegisterCar(Engine::ContentRegistry& registry, const CarTemplateSpec& spec,
                                     const CarBodyPartsData* parts, const CarRimsData* rims) {
    // The spec is captured by value, because the caller's copy ends with its loop pass while the
    // builder lives on in the registry.
    registry.RegisterTemplate(spec.Key, [spec](Engine::SceneObject& root) { BuildCar(root, spec); });
    if (parts)
        for (const auto& container : parts->BodyParts)
            for (std::size_t i = 0; i < container.BodyPartItems.size(); ++i) {
                const CarBodyPartItem& item = container.BodyPartItems[i];
                // Cars can share a part, and the first registration wins. If one car lists a
                // bumper at index 0 and a later car lists the same key at index 2, it stays
                // variant 0 and keeps its single exhaust point.
                if (item.BodyPartPrefab.empty() || registry.HasKey(item.BodyPartPrefab)) continue;
                const int type = static_cast<int>(item.BodyPartsType);
                const int variant = static_cast<int>(i);
                registry.RegisterTemplate(item.BodyPartPrefab, [key = item.BodyPartPrefab, type, variant](Engine::SceneObject& root) {
                    BuildPart(root, key, type, variant);
                });
            }
    if (rims)
        for (const CarRimsItem& item : rims->Rims.RimsItems) {
            if (item.RimsPrefab.empty() || registry.HasKey(item.RimsPrefab)) continue;
            registry.RegisterTemplate(item.RimsPrefab, [](Engine::SceneObject& root) { BuildRim(root); });
        }
}

// Returns the number of cars registered, not of templates; 0 also stands for an index or shop
// catalogue that could not be read.
int GarageCarTemplates::Register(Engine::ContentRegistry& registry, const std::string& contentRoot) {
    const std::string indexPath = contentRoot + "/" + CatalogLoader::IndexPath;
    std::ifstream in(indexPath);
    // Parsing is told not to throw: a missing or malformed file gives a discarded value, which the
    // next check turns into a log line and a return of 0.
    nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    if (!in || index.is_discarded() || !index.contains("assets")) {
        Engine::Debug::LogError("[GarageCarTemplates] Cannot read the catalogue index " + indexPath);
        return 0;
    }
    // If two assets carry the same key, the later path replaces the earlier one. The whole index
    // is read before any vehicle is loaded, so the order of assets in the file does not matter for
    // lookups.
    std::map<std::string, std::string> paths; // key -> file
    std::vector<std::string> vehicles;
    for (const auto& asset : index["assets"]) {
        const std::string key = asset.value("key", "");
        paths[key] = contentRoot + "/" + asset.value("path", "");
        if (asset.value("type", "") == "VehicleStaticData") vehicles.push_back(key);
    }
    const auto shop = CatalogLoader::LoadFile<CarShopData>(paths["CarShopData"]);
    if (!shop) {
        Engine::Debug::LogError("[GarageCarTemplates] Cannot read the car catalogue");
        return 0;
    }
    int registered = 0;
    for (const std::string& vehicleKey : vehicles) {
        const auto vehicle = CatalogLoader::LoadFile<Game::Core::Data::VehicleStaticData>(paths[vehicleKey]);
        if (!vehicle) continue;
        // The car's index is its place in the shop list, found by comparing template keys. The
        // search does not stop at a hit, so the last match counts: hits at 1 and 4 give 4.
        // CarStand uses the same list, so the indexes agree. A vehicle without a shop entry is
        // left out and not counted.
        int carIndex = -1;
        for (std::size_t i = 0; i < shop->CarItems.size(); ++i)
            if (shop->CarItems[i].Prefab == vehicle->Prefab) carIndex = static_cast<int>(i);
        if (carIndex < 0) continue;
        CarTemplateSpec spec;
        spec.Key = vehicle->Prefab;
        spec.VehicleDataKey = vehicleKey;
        spec.CarIndex = carIndex;
        // Zero or a negative value keeps the default speed of the spec.
        if (vehicle->CarMaxSpeed > 0) spec.MaxSpeed = static_cast<float>(vehicle->CarMaxSpeed);
        // Catalogue ratings become physical values here: a boost of 50 gives a torque of 300 + 100
        // = 400, and a control of 75 gives a steering angle of 28 + 7.5 = 35.5 degrees. The cast
        // comes before the division, so the fraction is kept.
        spec.MaxTorque = 300.0f + 2.0f * static_cast<float>(vehicle->CarBoost);
        spec.SteerAngle = 28.0f + static_cast<float>(vehicle->CarControl) / 10.0f;
        std::optional<CarBodyPartsData> parts;
        // count() is asked first because operator[] would add an empty path for an unknown key.
        // Missing parts or rims data does not stop the car from being registered.
        if (paths.count(vehicle->CarBodyPartsItemData))
            parts = CatalogLoader::LoadFile<CarBodyPartsData>(paths[vehicle->CarBodyPartsItemData]);
        std::optional<CarRimsData> rims;
        if (paths.count(vehicle->CarRimsData)) rims = CatalogLoader::LoadFile<CarRimsData>(paths[vehicle->CarRimsData]);
        RegisterCar(registry, spec, parts ? &*parts : nullptr, rims ? &*rims : nullptr);
        if (paths.count(vehicle->VinylsData))
            if (const auto vinyls = CatalogLoader::LoadFile<VinylsData>(paths[vehicle->VinylsData]))
                for (const VinylItem& item : vinyls->Vinyls.VinylItems)
                    if (!item.VinylPrefab.empty() && !registry.HasKey(item.VinylPrefab))
                        registry.RegisterTemplate(item.VinylPrefab, [](Engine::SceneObject& root) { BuildVinylLayer(root); });
        ++registered;
    }
    return registered;
}
