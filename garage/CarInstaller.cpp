/*
 * Builds a complete car from a customisation record: the template is instantiated and injected,
 * then body parts go on, then rims. AssembleCarAsync drives these steps and turns an exception
 * into a logged error and a null result. Body parts are created without waiting, whereas the
 * template and the rims load asynchronously, so the car is tracked by a Ref that is checked after
 * waits. The rear bumper must be fitted before the exhaust, whose pipes are parented to points on
 * it. The config flags decide which steps run and whether a failed part or rim ends the work.
 */
#include "garage/CarInstaller.h"

#include <exception>

#include "core/CarInstallerConfig.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CarBodyPartsData.h"
#include "core/catalog/CarRimsData.h"
#include "core/catalog/CarShopData.h"
#include "core/data/CarSaveModel.h"
#include "core/data/SavedCarContainer.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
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
#include "garage/RimsStand.h"
#include "garage/SideSkirtStand.h"
#include "garage/SpoilerStand.h"
#include "garage/TrunkStand.h"

using Client::BodyPartsType;

namespace {

std::string TypeText(BodyPartsType type) { return Client::BodyPartsTypeName(type); }

std::string RimsTypeText(RimsType type) {
    switch (type) {
    case RimsType::Small: return "Small";
    case RimsType::Middle: return "Middle";
    case RimsType::Large: return "Large";
    case RimsType::XLarge: return "XLarge";
    }
    // A value outside the named types, which a cast from data can produce, is printed as its
    // number so that the warning still identifies it.
    return std::to_string(static_cast<int>(type));
}

} // namespace

void CarInstaller::InjectDependencies(Engine::InjectionContainer& container) {
    _container = &container;
    _gameSystem = container.TryResolve<GameSystem>();
    _gameSession = container.TryResolve<GameSession>();
    _config = container.TryResolve<CarInstallerConfig>();
}

// With no config injected each switch counts as on: parts and rims are fitted, errors do not stop
// the assembly and warnings are written.
bool CarInstaller::EnableBodyParts() const { return !_config || _config->EnableBodyParts(); }
bool CarInstaller::EnableRims() const { return !_config || _config->EnableRims(); }
bool CarInstaller::ContinueOnBodyPartError() const { return !_config || _config->ContinueOnBodyPartError(); }
bool CarInstaller::ContinueOnRimsError() const { return !_config || _config->ContinueOnRimsError(); }

void CarInstaller::LogWarning(const std::string& message) const {
    if (!_config || _config->EnableDetailedLogging()) Engine::Debug::LogWarning("[CarInstaller] " + message);
}

// Errors do not depend on the detailed-logging flag, which silences warnings only.
void CarInstaller::LogError(const std::string& message) { Engine::Debug::LogError("[CarInstaller] " + message); }

// Starts from the session's current selection and replaces the twelve part indexes with those
// saved for the requested car. The rims index is not replaced, so it comes from the session even
// when the part indexes come from a saved car.
Client::CarCustomizationData CarInstaller::LocalCustomization(int carIndex) const {
    Client::CarCustomizationData data;
    if (_gameSession) data = _gameSession->GetSelectedCarCustomization();
    // The session's record describes its selected car, so the index is overwritten before any
    // return; otherwise asking for car 4 while car 1 is selected would assemble car 1.
    data.CarIndex = carIndex;
    SavedCarContainer* cars = _gameSession ? _gameSession->SavedCarContainer() : nullptr;
    if (!cars) return data;
    for (const Client::CarSaveModel& saved : cars->Cars()) {
        if (saved.CarIndex != carIndex) continue;
        data.ExhaustIndex = saved.LastActiveExhaust;
        data.FrontBumperIndex = saved.LastActiveFrontBumper;
        data.FrontFenderIndex = saved.LastActiveFrontFender;
        data.FrontLightIndex = saved.LastActiveFrontLights;
        data.HoodIndex = saved.LastActiveHood;
        data.MirrorIndex = saved.LastActiveMirror;
        data.RearBumperIndex = saved.LastActiveRearBumper;
        data.RearFenderIndex = saved.LastActiveRearFender;
        data.RearLightIndex = saved.LastActiveRearLights;
        data.SideSkirtIndex = saved.LastActiveSideSkirt;
        data.SpoilerIndex = saved.LastActiveSpoiler;
        data.TrunkIndex = saved.LastActiveTrunk;
        // The first saved entry with this index wins.
        break;
    }
    return data;
}

Engine::Task<PlayerBehaviour*> CarInstaller::AssembleCarAsync(int carIndex, Engine::Vector3 position,
                                                             Engine::Vector3 eulerRotation) {
    return AssembleCarAsync(LocalCustomization(carIndex), position, eulerRotation);
}

Engine::Task<PlayerBehaviour*> CarInstaller::AssembleCarAsync(const Client::CarCustomizationData& customizationIn,
                                                             Engine::Vector3 position, Engine::Vector3 eulerRotation) {
    const Client::CarCustomizationData customization = customizationIn; // the caller's record may not outlive the wait
    const int carIndex = customization.CarIndex;
    try {
        const CarShopData* catalogue = _gameSystem ? _gameSystem->CarData : nullptr;
        // The index is a position in CarItems, so with 5 cars 0 to 4 pass and 5 is refused. A
        // missing game system or catalogue ends in the same error.
        if (!catalogue || carIndex < 0 || carIndex >= static_cast<int>(catalogue->CarItems.size())) {
            LogError("Invalid car index: " + std::to_string(carIndex));
            co_return nullptr;
        }
        const std::string key = catalogue->CarItems[carIndex].Prefab;
        Engine::ContentSystem* content = Engine::ContentSystem::Current();
        if (!content) {
            LogError("Failed to spawn car: " + key);
            co_return nullptr;
        }
        auto handle = content->InstantiateAsync(key, position, Engine::Quaternion::Euler(eulerRotation));
        co_await handle.Task();
        // The result is read only after the operation has succeeded; any other status is treated
        // as no car.
        Engine::SceneObject* car = handle.Status() == Engine::OperationStatus::Succeeded ? handle.Result() : nullptr;
        if (!car) {
            LogError("Failed to spawn car: " + key);
            co_return nullptr;
        }
        // Without a container the car stays uninjected and the assembly goes on.
        if (_container) _container->InjectSceneObject(*car);
        PlayerBehaviour* player = car->GetComponent<PlayerBehaviour>();
        if (!player) {
            LogError("PlayerBehaviour component not found on spawned car");
            co_return nullptr;
        }
        // The raw pointer cannot tell whether the car was destroyed during a wait, but the Ref
        // can. It is tested before the rims are started and read once more for the return value,
        // so a car that went while its rims loaded comes back as null.
        Engine::Ref<PlayerBehaviour> playerRef(player);
        if (EnableBodyParts()) co_await InstallBodyPartsAsync(*player, customization);
        if (!playerRef) co_return nullptr;
        if (EnableRims()) co_await InstallRimsAsync(*player, customization.RimsIndex);
        co_return playerRef.Get();
    } catch (const std::exception& e) {
        LogError(std::string("Error during car assembly: ") + e.what());
        co_return nullptr;
    }
}

// Maps a part type to its field in the record. A type without a field gives 0, the first variant;
// the value is not range-checked here, which InstallBodyPart does against the container.
int CarInstaller::GetSelectedIndex(const Client::CarCustomizationData& c, BodyPartsType type) {
    switch (type) {
    case BodyPartsType::Exhaust: return c.ExhaustIndex;
    case BodyPartsType::FrontBumper: return c.FrontBumperIndex;
    case BodyPartsType::FrontFender: return c.FrontFenderIndex;
    case BodyPartsType::FrontLights: return c.FrontLightIndex;
    case BodyPartsType::Hood: return c.HoodIndex;
    case BodyPartsType::Mirror: return c.MirrorIndex;
    case BodyPartsType::RearBumper: return c.RearBumperIndex;
    case BodyPartsType::RearFender: return c.RearFenderIndex;
    case BodyPartsType::RearLights: return c.RearLightIndex;
    case BodyPartsType::SideSkirt: return c.SideSkirtIndex;
    case BodyPartsType::Spoiler: return c.SpoilerIndex;
    case BodyPartsType::Trunk: return c.TrunkIndex;
    default: return 0;
    }
}

// Finds the mount through the car's own stand for the type. Null can mean an unlisted type, a car
// without that stand or a stand with no mount set, and the caller handles these alike.
Engine::Transform* CarInstaller::GetSpawnPosition(BodyPartsType type, PlayerBehaviour& p) {
    Client::BodyPartStand* stand = nullptr;
    switch (type) {
    case BodyPartsType::Exhaust: stand = p.ExhaustStand.Get(); break;
    case BodyPartsType::FrontBumper: stand = p.FrontBumperStand.Get(); break;
    case BodyPartsType::FrontFender: stand = p.FrontFenderStand.Get(); break;
    case BodyPartsType::FrontLights: stand = p.FrontLightsStand.Get(); break;
    case BodyPartsType::Hood: stand = p.HoodsStand.Get(); break;
    case BodyPartsType::Mirror: stand = p.MirrorStand.Get(); break;
    case BodyPartsType::RearBumper: stand = p.RearBumperStand.Get(); break;
    case BodyPartsType::RearFender: stand = p.RearFenderStand.Get(); break;
    case BodyPartsType::RearLights: stand = p.RearLightsStand.Get(); break;
    case BodyPartsType::SideSkirt: stand = p.SideSkirtStand.Get(); break;
    case BodyPartsType::Spoiler: stand = p.SpoilerStand.Get(); break;
    case BodyPartsType::Trunk: stand = p.TrunkStand.Get(); break;
    default: break;
    }
    return stand ? stand->SpawnPositions() : nullptr;
}

// Tries three sources in order: the point list of the fitted rear bumper, the bumper's single
// point, then the exhaust stand's own mount. It relies on the bumper being fitted already, because
// the controller is searched for beneath the bumper stand. The result can still be empty when none
// of them is set.
std::vector<Engine::Transform*> CarInstaller::GetExhaustSpawnPositions(PlayerBehaviour& player) {
    std::vector<Engine::Transform*> points;
    if (Client::RearBumperStand* bumper = player.RearBumperStand.Get()) {
        if (auto* controller = bumper->GetComponentInChildren<Client::RearBumperController>(true)) {
            // Empty handles are dropped, so a list of four points with one unset yields three. The
            // limit on pipes is applied later, in InstallBodyPart.
            for (const auto& point : controller->ExhaustPoints)
                if (Engine::Transform* t = point.Get()) points.push_back(t);
            if (!points.empty()) return points;
            if (Engine::Transform* single = controller->ExhaustPoint.Get()) return {single};
        }
    }
    LogWarning("Using fallback exhaust positions from ExhaustStand");
    if (Client::ExhaustStand* exhaust = player.ExhaustStand.Get())
        if (Engine::Transform* t = exhaust->SpawnPositions()) points.push_back(t);
    return points;
}

// Prefers the container, and falls back to a plain instantiation from content when there is none.
// The fallback throws on an unknown key rather than returning null, and InstallBodyPart catches
// that.
Engine::SceneObject& CarInstaller::InstantiatePart(const std::string& key, Engine::Transform* parent) {
    if (_container) return _container->InstantiateTemplate(key, parent);
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    const Engine::SceneObject* part = content ? content->LoadTemplate(key) : nullptr;
    if (!part) throw std::runtime_error("there is no object template '" + key + "'");
    return Engine::Object::Instantiate(*part, parent);
}

Engine::Task<void> CarInstaller::InstallBodyPartsAsync(PlayerBehaviour& player,
                                                       const Client::CarCustomizationData& customization) {
    const CarBodyPartsData* parts = player.BodyPartsData();
    if (!parts) co_return;
    // The rear bumper first: the exhaust goes on its points.
    for (const auto& container : parts->BodyParts)
        if (container.BodyPartsType == BodyPartsType::RearBumper) {
            // Only the first rear-bumper entry is fitted, since the second loop passes over that
            // type altogether.
            InstallBodyPart(container, player, customization);
            break;
        }
    // The two passes make the order independent of the catalogue: entries listed as Exhaust, Hood,
    // RearBumper are fitted as RearBumper, Exhaust, Hood.
    for (const auto& container : parts->BodyParts)
        if (container.BodyPartsType != BodyPartsType::RearBumper) InstallBodyPart(container, player, customization);
}

// Fits one part type. A bad index or an empty template key costs only this part, whatever the
// flags say. An exception is logged and, with ContinueOnBodyPartError off, thrown on, which makes
// AssembleCarAsync return null.
void CarInstaller::InstallBodyPart(const CarBodyPartsItemContainer& container, PlayerBehaviour& player,
                                   const Client::CarCustomizationData& customization) {
    const BodyPartsType type = container.BodyPartsType;
    try {
        const int index = GetSelectedIndex(customization, type);
        // With 3 variants, 0 to 2 pass; -1 and 3 are reported and the part is left out.
        if (index < 0 || index >= static_cast<int>(container.BodyPartItems.size())) {
            LogWarning("Invalid index " + std::to_string(index) + " for " + TypeText(type));
            return;
        }
        const CarBodyPartItem& item = container.BodyPartItems[index];
        if (item.BodyPartPrefab.empty()) {
            LogWarning("No prefab for " + TypeText(type) + " at index " + std::to_string(index));
            return;
        }
        // Other types go on one mount, while the exhaust may be instantiated twice, once per
        // point, and has flames to collect afterwards.
        if (type != BodyPartsType::Exhaust) {
            Engine::Transform* parent = GetSpawnPosition(type, player);
            if (!parent) {
                LogWarning("No spawn position for " + TypeText(type));
                if (!ContinueOnBodyPartError()) return;
            }
            InstantiatePart(item.BodyPartPrefab, parent);
            return;
        }
        const std::vector<Engine::Transform*> points = GetExhaustSpawnPositions(player);
        if (points.empty()) {
            LogWarning("No exhaust points found from bumper");
            // With the flag on, no pipe is fitted but the flame list below is still rebuilt.
            if (!ContinueOnBodyPartError()) return;
        } else {
            // Never more than two pipes, whatever the bumper offers.
            for (std::size_t i = 0; i < points.size() && i < 2; ++i) InstantiatePart(item.BodyPartPrefab, points[i]);
        }
        Client::ExhaustStand* exhaust = player.ExhaustStand.Get();
        Client::RearBumperStand* bumper = player.RearBumperStand.Get();
        // The pipes hang on the bumper's points, so their flames are searched for under the bumper
        // and then recorded on the exhaust stand. If either stand is missing, the recorded list is
        // left as it was.
        if (exhaust && bumper) {
            auto& flames = exhaust->ExhaustFlameEffects();
            // Cleared first, so that handles from an earlier fitting do not remain beside the new
            // ones.
            flames.clear();
            for (Client::ExhaustFlameEffect* flame : bumper->GetComponentsInChildren<Client::ExhaustFlameEffect>(true)) {
                flames.emplace_back(flame);
                flame->Hide();
            }
        }
    } catch (const std::exception& e) {
        LogError("Error installing " + TypeText(type) + ": " + e.what());
        if (!ContinueOnBodyPartError()) throw;
    }
}

Engine::Task<void> CarInstaller::InstallRimsAsync(PlayerBehaviour& playerIn, int rimsIndex) {
    // Taken before the first wait, because the reference itself cannot show that the car has been
    // destroyed.
    Engine::Ref<PlayerBehaviour> player(&playerIn);
    const CarRimsData* rimsData = playerIn.RimsData();
    if (!rimsData) co_return;
    try {
        // The saved value is a rim index (as the garage stores it), not a list position.
        const CarRimsItem* rims = rimsData->FindByIndex(rimsIndex);
        if (!rims) {
            LogWarning("Invalid rims index: " + std::to_string(rimsIndex));
            co_return;
        }
        // A copy, so that the loop does not depend on the catalogue's record across its waits. The
        // points and tires are held as Refs for the same reason: one destroyed meanwhile reads as
        // null and is skipped.
        const CarRimsItem entry = *rims;
        Client::RimsStand* stand = playerIn.RimsStand.Get();
        std::vector<Engine::Ref<Engine::Transform>> points;
        std::vector<Engine::Ref<Engine::SceneObject>> tires;
        // A type outside 0 to 3 is never passed to the stand; the points stay empty and the
        // warning below reports it.
        if (stand && static_cast<int>(entry.RimsType) >= 0 && static_cast<int>(entry.RimsType) <= 3) {
            points = stand->GetSpawnPositionsByType(entry.RimsType);
            tires = stand->GetTiresByType(entry.RimsType);
        }
        if (points.empty()) {
            LogWarning("No spawn positions for rims type: " + RimsTypeText(entry.RimsType));
            // With the flag on, the loop has nothing to do, but tires found for the type are still
            // switched on.
            if (!ContinueOnRimsError()) co_return;
        }
        for (const auto& pointRef : points) {
            Engine::Transform* point = pointRef.Get();
            if (!point) continue;
            // The name is copied before the wait because the error message needs it afterwards,
            // when the point may be gone.
            const std::string pointName = point->GetSceneObject().Name();
            Engine::SceneObject* rim = co_await SafeInstantiateRim(entry.RimsPrefab, point);
            if (!player) co_return; // the car went while its rims loaded
            if (!rim) {
                Engine::Debug::LogError("[Rims] Abort: failed to spawn rim at " + pointName);
                // With the flag off, a failure at the second of four points leaves one rim fitted
                // and the tires not switched on. With it on, the third and fourth points are still
                // tried.
                if (!ContinueOnRimsError()) co_return;
            }
        }
        for (const auto& tire : tires)
            if (Engine::SceneObject* go = tire.Get()) go->SetActive(true);
    } catch (const std::exception& e) {
        LogError(std::string("Error installing rims: ") + e.what());
        if (!ContinueOnRimsError()) throw;
    }
}

// Checks the key in stages, so that a bad one ends in a specific log line and a null result before
// anything is instantiated. The key is taken by value so that the coroutine keeps its own copy
// across the waits.
Engine::Task<Engine::SceneObject*> CarInstaller::SafeInstantiateRim(std::string key, Engine::Transform* parent) {
    if (key.empty()) {
        Engine::Debug::LogError("[Rims] AssetReference is null");
        co_return nullptr;
    }
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    // The registry lookup needs no loading, so an unknown key is rejected before the first wait.
    if (!content || !content->Registry().HasKey(key)) {
        Engine::Debug::LogError("[Rims] Invalid RuntimeKey for " + key);
        co_return nullptr;
    }
    auto locations = content->LoadResourceLocationsAsync(key);
    co_await locations.Task();
    if (!locations.IsValid() || locations.Result().empty()) {
        Engine::Debug::LogError("[Rims] No resource locations for key: " + key);
        co_return nullptr;
    }
    auto download = content->DownloadDependenciesAsync(key);
    // The rim is not requested until the download of what it depends on has finished.
    co_await download.Task();
    Engine::Ref<Engine::Transform> parentRef(parent);
    auto handle = content->InstantiateAsync(key, parent);
    co_await handle.Task();
    Engine::SceneObject* rim = handle.Status() == Engine::OperationStatus::Succeeded ? handle.Result() : nullptr;
    if (!rim) {
        Engine::Debug::LogError("[Rims] Instantiate FAILED for key: " + key);
        // The caller receives only null and has no handle to release, so a failed operation is
        // given back here.
        if (handle.IsValid()) content->Release(handle);
        co_return nullptr;
    }
    co_return rim;
}
