/*
 * Creates the race vehicles one at a time and runs each one's set-up list before moving on to the
 * next. VehiclesRef finds a template, clones and places it, then waits for the clone's
 * VehiclePrefabInit to finish and collects its vehicle info. The set-up steps are methods
 * returning bool that are called once per frame until they return true, and
 * VehiclePrefabInitAssistant registers several of them by name. RaceLinks supplies optional
 * callbacks into the rest of the game, so each is tested before use. Progress is reported through
 * the b_InitDone flags, which are cleared at the start of a routine and set at its end.
 */
#include "arcade/vehicles/input/VehicleSpawning.h"

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleStep.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<VehiclesRef> VehiclesRef::instance;

void VehiclesRef::OnCreate() {
    if (!instance) instance = Engine::Ref<VehiclesRef>(this);
}

void VehiclesRef::OnDestroy() {
    // Only the registered component clears the reference; destroying a duplicate leaves it intact.
    if (instance.Get() == this) instance = nullptr;
}

// Maps spawn order to grid slots, using each slot from 0 to n-1 once. With n = 8 and one player,
// vehicle 0 takes slot 0 and vehicles 1 to 7 take slots 7 down to 1. With two players, vehicles 0
// and 1 keep their slots and vehicles 2 to 7 take 7 down to 2. With any other count the order is
// reversed, so vehicle 0 gets slot 7.
int VehiclesRef::GridSlot(int i, int n, int players) {
    if (players == 1) return i == 0 ? 0 : n - i;
    if (players == 2) return i < 2 ? i : n - i + 1;
    return n - 1 - i;
}

// Searches the assigned templates first, then the roots of the template scene, and last the
// general object lookup; the first match by name wins.
Engine::SceneObject* VehiclesRef::FindTemplate(const std::string& name) const {
    for (const auto& t : templates)
        if (t && t->Name() == name) return t.Get();
    if (Engine::World* world = Engine::World::Current())
        for (Engine::SceneObject* root : world->TemplateScene().GetRootSceneObjects())
            if (root->Name() == name) return root;
    return Engine::SceneObject::Find(name);
}

bool VehiclesRef::bInstantiateVehicle(const std::vector<int>& vehicles) {
    return VehicleStep(*this, b_InitInProgress, b_InitDone, [this, vehicles] { return SpawnRoutine(vehicles); });
}

// Takes the list by value, so the routine owns its copy across the waits even if the caller's
// vector is gone.
Engine::Routine VehiclesRef::SpawnRoutine(std::vector<int> vehicles) {
    b_InitDone = false;
    const PlayerMainMenuSelection& selection = InfoRememberMainMenuSelection::Selection();
    const int n = static_cast<int>(vehicles.size());
    RaceLinks& links = RaceLinks::Current();
    for (int i = 0; i < n; ++i) {
        const int id = vehicles[static_cast<std::size_t>(i)];
        const VehicleGlobalData* catalogue = vehicleGlobalData;
        // A missing catalogue or an id out of range gives an empty name, which ends in the error
        // below.
        const std::string prefab =
            catalogue && id >= 0 && id < static_cast<int>(catalogue->carParametersList.size())
                ? catalogue->carParametersList[static_cast<std::size_t>(id)].Prefab
                : std::string();
        Engine::SceneObject* source = prefab.empty() ? nullptr : FindTemplate(prefab);
        if (!source) {
            Engine::Debug::LogError("[VehiclesRef] Vehicle " + std::to_string(id) + " has no template \"" + prefab +
                                    "\"; it is left out");
            // The others keep their numbers: if vehicle 1 is left out, the next is still
            // "Player_2" and slot numbers are still worked out from the full count. listVehicles
            // then ends up shorter than the request.
            continue;
        }
        Engine::SceneObject& vehicle = Engine::Object::Instantiate(*source);
        vehicle.SetName("Player_" + std::to_string(i));
        vehicle.SetActive(true);
        auto* init = vehicle.GetComponent<VehiclePrefabInit>();
        const int checkpoints = links.trackCheckpointCount ? links.trackCheckpointCount() : -1;
        // Grid placement needs at least three checkpoints and the callback. The count is -1 when
        // no track supplies one, which leads to the start-line fallback.
        if (checkpoints >= 3 && links.returnGridPosition) {
            const int slot = GridSlot(i, n, selection.HowManyPlayer);
            if (init) init->startGridPosition = slot;
            Engine::Transform& root = vehicle.GetTransform();
            // Polled until it reports that the vehicle is placed, so the set-up below starts from
            // the final position.
            auto placed = [&links, slot, &root] { return links.returnGridPosition(slot, root); };
            Engine::Wait::Until wait(placed);
            co_await wait;
        } else {
            // Without a start-line group the clone keeps its own pose; the rotation offset is
            // added either way.
            Engine::Transform* group = links.startLineGroup ? links.startLineGroup() : nullptr;
            if (group) vehicle.GetTransform().SetPositionAndRotation(group->Position(), group->Rotation());
            vehicle.GetTransform().SetLocalEulerAngles(vehicle.GetTransform().LocalEulerAngles() + InstantiateOffsetRotation);
        }
        // Game mode 5 uses set-up list 2 and every other mode list 0.
        if (init) init->bInitVehicleInfo(selection.currentGameMode == 5 ? 2 : 0, i, id);
        if (Engine::Transform* body = vehicle.GetTransform().GetChild(0))
            if (auto* inputs = body->GetSceneObject().GetComponent<CarPlayerInputs>()) inputs->isInputEnabled = false;
        if (init) {
            Engine::Ref<VehiclePrefabInit> watched(init);
            // The reference goes empty if the vehicle is destroyed during its set-up, which ends
            // the wait instead of blocking the remaining vehicles.
            auto done = [watched] { return !watched || watched->b_InitDone; };
            Engine::Wait::Until wait(done);
            co_await wait;
            if (watched) listVehicles.push_back(watched->vehicleInfo);
        }
    }
    co_await Engine::Wait::Seconds(2.0f);
    b_InitDone = true;
}

// ---------------------------------------------------------------------------------------------

void VehiclePrefabInit::Start() {
    // Self-started set-up always uses player 0 and vehicle 0, with the list chosen in
    // currentSelectedList.
    if (b_AutoInit) StartRoutine(InitVehicleRoutine(currentSelectedList, 0, 0));
}

bool VehiclePrefabInit::bInitVehicleInfo(int whichInit, int playerID, int vehicleID) {
    return VehicleStep(*this, b_InitInProgress, b_InitDone,
                       [this, whichInit, playerID, vehicleID] { return InitVehicleRoutine(whichInit, playerID, vehicleID); });
}

Engine::Routine VehiclePrefabInit::InitVehicleRoutine(int whichMethodist, int playerID, int vehicleID) {
    b_InitDone = false;
    playerNumber = playerID;
    vehicleDataID = vehicleID;
    if (whichMethodist >= 0 && whichMethodist < static_cast<int>(initVehiclePrefabList.size())) {
        // Held by reference across the waits, so initVehiclePrefabList must not be changed while
        // the routine runs.
        const MethodList& list = initVehiclePrefabList[static_cast<std::size_t>(whichMethodist)].methodsList;
        for (std::size_t j = 0; j < list.size(); ++j) {
            float waited = 0.0f;
            // A step is called again each frame until it returns true, so it must tolerate
            // repeated calls. With entryTimeOut at 1 and frames of 0.25 seconds, the calls come at
            // 0, 0.25, 0.5, 0.75 and 1; if the fifth also fails, the step is logged and skipped so
            // that the later ones still run.
            while (!callMethods.Call_One_Bool_Method(list, static_cast<int>(j))) {
                if (waited >= entryTimeOut) {
                    Engine::Debug::LogError("[VehiclePrefabInit] " + GetSceneObject().Name() + ": set-up step " +
                                            list[j].methodInfoName + " did not finish; skipped");
                    break;
                }
                co_await Engine::Wait::NextFrame();
                waited += Engine::Time::deltaTime();
            }
        }
    } else {
        Engine::Debug::LogWarning("[VehiclePrefabInit] " + GetSceneObject().Name() + " has no set-up list " +
                                  std::to_string(whichMethodist));
    }
    // Set even after a skipped step or a missing list, because SpawnRoutine waits for it before
    // going on.
    b_InitDone = true;
}

// ---------------------------------------------------------------------------------------------

void VehiclePrefabInitAssistant::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("EnableObject", &VehiclePrefabInitAssistant::EnableObject);
    R::Register("DisableObject", &VehiclePrefabInitAssistant::DisableObject);
    R::Register("UpdateModelLayer", &VehiclePrefabInitAssistant::UpdateModelLayer);
    R::Register("InitModeFive", &VehiclePrefabInitAssistant::InitModeFive);
    R::Register("InitVehicleCustmization", &VehiclePrefabInitAssistant::InitVehicleCustmization);
    R::Register("DisableTheDriverInsideVehicle", &VehiclePrefabInitAssistant::DisableTheDriverInsideVehicle);
}

// A null object counts as done: returning false would only have the step repeated until its
// time-out.
bool VehiclePrefabInitAssistant::EnableObject(Engine::SceneObject* obj) {
    if (obj) obj->SetActive(true);
    return true;
}

bool VehiclePrefabInitAssistant::DisableObject(Engine::SceneObject* obj) {
    if (obj) obj->SetActive(false);
    return true;
}

bool VehiclePrefabInitAssistant::UpdateModelLayer(Engine::SceneObject* obj) {
    if (!obj) return true;
    const RaceLinks& links = RaceLinks::Current();
    Engine::Transform* parent = GetTransform().Parent();
    const int pivot = parent && links.garagePivotId ? links.garagePivotId(parent->GetSceneObject()) : -1;
    int entry = -1;
    // Only pivots 4 and 5 change layers, through entries 5 and 8. Any other pivot, or no parent,
    // leaves the model as it is.
    if (pivot == 4) entry = 5;
    else if (pivot == 5) entry = 8;
    if (entry < 0) return true;
    const int layer = links.layerOfEntry ? links.layerOfEntry(entry) : entry;
    // The lambda receives itself as an argument so that it can recurse. An inactive object is
    // skipped with everything below it, while one on layer 2 keeps its layer but its children are
    // still visited.
    auto visit = [layer](auto& self, Engine::SceneObject& o) -> void {
        if (!o.ActiveInHierarchy()) return;
        if (o.Layer() != 2) o.SetLayer(layer);
        for (Engine::Transform* child : o.GetTransform().Children()) self(self, child->GetSceneObject());
    };
    visit(visit, *obj);
    return true;
}

bool VehiclePrefabInitAssistant::InitModeFive() {
    Engine::Transform* body = GetTransform().GetChild(0);
    if (body) {
        Engine::SceneObject& car = body->GetSceneObject();
        // Path following is switched off before the body is made dynamic and freed of its
        // constraints.
        if (const auto& off = RaceLinks::Current().disablePathFollower) off(car);
        if (auto* rb = car.GetComponent<Engine::Rigidbody>()) {
            rb->SetIsKinematic(false);
            rb->SetConstraints(Engine::RigidbodyConstraints::None);
        }
    }
    Engine::Debug::Log("INFO:" + GetSceneObject().Name() + " is set up as Mode 5.");
    return true;
}

bool VehiclePrefabInitAssistant::InitVehicleCustmization() {
    // Each set-up applies the customisation from the car's reference values, so running the set-up
    // again does not raise the car's performance once more.
    if (auto* controller = GetSceneObject().GetComponentInChildren<CarController>(true))
        controller->RestoreCustomizationReference();
    // Must come after the restore above, which would otherwise undo the values just applied.
    if (const auto& apply = RaceLinks::Current().applyCustomization) apply(GetSceneObject());
    return true;
}

bool VehiclePrefabInitAssistant::DisableTheDriverInsideVehicle() {
    // Covers the tagged drivers found in the scene, not just the one in this vehicle.
    for (TagCharacterInsideVehicle* tag : Engine::Object::FindAllInScene<TagCharacterInsideVehicle>())
        tag->GetSceneObject().SetActive(false);
    return true;
}

} // namespace Arcade
