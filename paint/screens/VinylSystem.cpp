/*
 * Turns stored decal records and catalogue entries into vinyl layers on the stand's car, and turns
 * applied layers back into records. The store half reads and writes preference text and remembers
 * the cars whose text it failed to parse; the component half spawns layers and tracks them in a
 * list, a map by id and a current reference. A vinyl starts as an unapplied preview set by
 * SelectVinylAsync, joins the list and map in ApplyVinylAsync, and leaves them in
 * DeleteVinylAsync. OnCreate has to run before loading or selecting, since it makes the store. A
 * layer's id is its index in the catalogue.
 */
#include "paint/screens/VinylSystem.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/GameSession.h"
#include "core/catalog/VehicleStaticData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/VinylStand.h"
#include "paint/PaintDecal.h"
#include "paint/VinylLayer.h"

namespace Client {

namespace {

// Car 3 gives "3_Decals". Changing this format would leave decals already stored under the old key
// unread.
std::string Key(int carIndex) { return std::to_string(carIndex) + "_Decals"; }

// Follows stand, current car, static data and content key to the loaded asset, giving null as soon
// as one link is missing. The pointer leads into that asset, so callers read it and do not own it.
const std::vector<::VinylItem>* CatalogueOf(CarStand* stand) {
    const PlayerBehaviour* car = stand != nullptr ? stand->CurrentCar() : nullptr;
    const auto* vehicle = car != nullptr ? car->VehicleStaticData() : nullptr;
    if (vehicle == nullptr || vehicle->VinylsData.empty()) return nullptr;
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    // The registry is asked first, so a key it does not know ends here as "no catalogue" without a
    // load being tried.
    if (content == nullptr || content->Registry().FindDataAsset(vehicle->VinylsData) == nullptr) return nullptr;
    const auto* vinyls = content->LoadResource<::VinylsData>(vehicle->VinylsData);
    return vinyls != nullptr ? &vinyls->Vinyls.VinylItems : nullptr;
}

} // namespace

// --- the store ---

VinylDataService::VinylDataService(CarStand* carStand) : _carStand(carStand) {}
// Affects only which catalogue Items reads; saving and loading get their car index from the
// caller.
void VinylDataService::SetCarStand(CarStand* carStand) { _carStand = carStand; }

// Hands out a copy, so a coroutine can keep using the list after a suspension whatever happens to
// the car on the stand. With no catalogue the result is an empty list and a warning.
std::vector<::VinylItem> VinylDataService::Items() const {
    const auto* items = CatalogueOf(_carStand.Get());
    if (items == nullptr) {
        Engine::Debug::LogWarning("No vinyl items found");
        return {};
    }
    return *items;
}

// A failure while reading the catalogue is logged and becomes an empty list, so callers meet it as
// an index out of range.
Engine::Task<std::vector<::VinylItem>> VinylDataService::GetVinylItemsAsync() {
    std::vector<::VinylItem> items;
    try {
        items = Items();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error loading vinyl items: ") + e.what());
    }
    co_return items;
}

// Empty text, "{}", null and {"decals": null} all count as readable with no decals. A bare array
// and {"decals": [...]} give their records, while a value such as 5 or {"a": 1} returns false with
// the reason in error.
bool VinylDataService::Parse(const std::string& text, std::vector<Decal>& decals, std::string& error) {
    decals.clear();
    try {
        if (text.empty()) return true;
        const nlohmann::json json = nlohmann::json::parse(text);
        const nlohmann::json* list = &json;
        if (json.is_object()) {
            if (json.empty()) return true; // "{}": nothing stored
            if (!json.contains("decals")) throw std::runtime_error("an object without \"decals\"");
            // Points into json, which stays alive to the end of the try block, so neither stored
            // shape needs copying.
            list = &json.at("decals");
        }
        if (list->is_null()) return true;
        if (!list->is_array()) throw std::runtime_error("not a list of decals");
        // One malformed record makes the whole value unreadable: if the third of three throws, the
        // catch clears the two already read, so no partial list gets out.
        for (const auto& item : *list) decals.push_back(item.get<Decal>());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        decals.clear();
        return false;
    }
}

// Returns true only when the text was handed to the preferences without an exception. The decals
// come by value, so the coroutine owns them for as long as it runs.
Engine::Task<bool> VinylDataService::SaveVinylDataAsync(std::vector<Decal> decals, int carIndex) {
    bool written = false;
    try {
        // The mark is set and cleared by LoadVinylDataAsync alone, so a car that was never loaded
        // through this service is not held back here.
        if (_unreadable.count(carIndex) != 0) {
            // What is stored could not be read: writing now would lose it.
            Engine::Debug::LogError("Error saving vinyl data: the stored decals of car " + std::to_string(carIndex) +
                                    " could not be read and are kept");
        } else {
            Engine::Preferences::SetString(Key(carIndex), DecalsToJson(decals));
            Engine::Preferences::Save();
            Engine::Debug::Log("Saved " + std::to_string(decals.size()) + " decals for car " + std::to_string(carIndex));
            written = true;
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error saving vinyl data: ") + e.what());
    }
    co_return written;
}

Engine::Task<std::vector<Decal>> VinylDataService::LoadVinylDataAsync(int carIndex) {
    std::vector<Decal> decals;
    std::string error;
    // The "{}" default makes a missing key parse as an empty list, which also lifts an earlier
    // unreadable mark for the car.
    const std::string text = Engine::Preferences::GetString(Key(carIndex), "{}");
    if (Parse(text, decals, error)) {
        _unreadable.erase(carIndex);
        Engine::Debug::Log("Loaded " + std::to_string(decals.size()) + " decals for car " + std::to_string(carIndex));
    } else {
        // Blocks later saves for this car. The caller still receives an empty list, so the mark is
        // what tells "nothing stored" from "could not be read".
        _unreadable.insert(carIndex);
        Engine::Debug::LogError("Error loading vinyl data: " + error);
    }
    co_return decals;
}

// --- the component ---

VinylSystem::VinylSystem(const VinylSystem& other) : Engine::Component(other), _spawnPosition(other._spawnPosition) {}

// Without a stand above it the component stays without a data service, and the methods that need
// one log an error or throw.
void VinylSystem::OnCreate() {
    _carStand = GetComponentInParent<CarStand>(true);
    if (!_carStand) {
        Engine::Debug::LogError("CarStand not found in parent components");
        return;
    }
    _dataService = std::make_unique<VinylDataService>(_carStand.Get());
    Engine::Debug::Log("VinylSystem initialized successfully");
}

// Nobody awaits this load; LoadSavedVinylsAsync logs its own exceptions.
void VinylSystem::Start() { LoadSavedVinylsAsync().Forget(); }

// Falls back to 0 when there is no stand or session, so loading and saving then use the key of car
// 0.
int VinylSystem::GetCarIndex() const {
    CarStand* stand = _carStand.Get();
    GameSession* session = stand != nullptr ? stand->GameSession() : nullptr;
    return session != nullptr ? session->CarIndex() : 0;
}

const std::vector<::VinylItem>* VinylSystem::Catalogue() const { return CatalogueOf(_carStand.Get()); }

// Skips references whose layer has been destroyed, so callers get non-null pointers in the order
// the layers were applied. Saving relies on this to write live layers only.
std::vector<VinylLayerRef*> VinylSystem::AppliedVinyls() const {
    std::vector<VinylLayerRef*> layers;
    for (const auto& ref : _appliedVinyls)
        if (VinylLayerRef* layer = ref.Get()) layers.push_back(layer);
    return layers;
}

// True only for a preview; once ApplyVinylAsync marks the same layer as applied this turns false,
// although it is still the current vinyl.
bool VinylSystem::IsVinylSpawned() const {
    VinylLayerRef* current = _currentVinyl.Get();
    return current != nullptr && !current->IsApplied;
}

// Null means either that the id is unknown or that its layer has since been destroyed.
VinylLayerRef* VinylSystem::GetVinylById(int id) const {
    auto it = _vinylById.find(id);
    return it != _vinylById.end() ? it->second.Get() : nullptr;
}

// Makes an instance of the item's template under the spawn position. Null covers a missing content
// system, an empty or unregistered key and a template that did not load; callers must also check
// that the instance carries a layer.
Engine::SceneObject* VinylSystem::Spawn(const ::VinylItem& item) {
    Engine::Transform* parent = _spawnPosition.Get();
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (content == nullptr || item.VinylPrefab.empty() || !content->Registry().HasKey(item.VinylPrefab)) return nullptr;
    const Engine::SceneObject* prefab = content->LoadTemplate(item.VinylPrefab);
    if (prefab == nullptr) return nullptr;
    Engine::SceneObject& go = Engine::Object::Instantiate(*prefab, parent);
    // The copy is switched on whatever state the template was in.
    go.SetActive(true);
    return &go;
}

// Rebuilds one saved layer, or returns null so that the loader can skip the record and go on with
// the next. It does not register the layer; LoadSavedVinylsAsync does that.
VinylLayerRef* VinylSystem::CreateVinylFromDecalData(const Decal& record) {
    try {
        const auto* items = Catalogue();
        // An id past the end is skipped without a log entry, while a negative one is thrown and
        // logged below. With 10 catalogue items, 9 is used, 10 is skipped quietly and -1 is
        // reported.
        if (items == nullptr || record.id >= static_cast<int>(items->size())) return nullptr;
        if (record.id < 0) throw std::out_of_range("negative vinyl id " + std::to_string(record.id));
        const ::VinylItem& item = (*items)[static_cast<std::size_t>(record.id)];
        Engine::SceneObject* go = Spawn(item);
        VinylLayerRef* layer = go != nullptr ? go->GetComponent<VinylLayerRef>() : nullptr;
        if (layer == nullptr) {
            // The instance is already in the scene, so it must be destroyed here or it would stay
            // there with nothing referring to it.
            if (go != nullptr) Engine::Object::Destroy(go);
            throw std::runtime_error("vinyl template without a layer");
        }
        // A layer that comes from the store counts as placed and paid for, unlike the fresh
        // preview made by CreateVinyl.
        layer->IsApplied = layer->IsBought = true;
        layer->Id = record.id;
        go->GetTransform().SetLocalPosition(record.position);
        go->GetTransform().SetLocalRotation(record.rotation);
        go->GetTransform().SetLocalScale(record.scale);
        // Runs after the local position, rotation and scale are set, and only for a layer that has
        // a decal.
        if (layer->Decal() != nullptr) PlaceLayer(*layer, record, item);
        return layer;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error creating vinyl from decal data: ") + e.what());
        return nullptr;
    }
}

Engine::Task<void> VinylSystem::LoadSavedVinylsAsync() {
    // The component may be destroyed while the load is suspended, so after the await it is reached
    // through this reference and not through this.
    Engine::Ref<VinylSystem> self(this);
    try {
        if (!_dataService) throw std::runtime_error("DataService is not initialized");
        Engine::Task<std::vector<Decal>> load = _dataService->LoadVinylDataAsync(GetCarIndex());
        const std::vector<Decal> records = co_await load;
        VinylSystem* system = self.Get();
        if (system == nullptr) co_return;
        for (const Decal& record : records) {
            VinylLayerRef* layer = system->CreateVinylFromDecalData(record);
            if (layer == nullptr) continue;
            system->_appliedVinyls.emplace_back(layer);
            // The map keeps one layer per id: if two records both have id 4, the list holds both
            // layers and the map the later one.
            system->_vinylById[layer->Id] = layer;
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error loading saved vinyls: ") + e.what());
    }
}

Engine::Task<void> VinylSystem::SaveVinylDataAsync() {
    try {
        std::vector<Decal> records;
        // The records are collected before the await, and the component is not touched after it,
        // so no reference to self is needed here.
        for (VinylLayerRef* layer : AppliedVinyls()) records.push_back(layer->GetDecalData());
        if (!_dataService) throw std::runtime_error("DataService is not initialized");
        Engine::Task<bool> save = _dataService->SaveVinylDataAsync(std::move(records), GetCarIndex());
        co_await save;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error saving vinyl data: ") + e.what());
    }
}

// A missing service is thrown and not caught here, so dealing with it is left to the caller.
Engine::Task<std::vector<::VinylItem>> VinylSystem::GetVinylItemsAsync() {
    if (!_dataService) throw std::runtime_error("DataService is not initialized");
    Engine::Task<std::vector<::VinylItem>> items = _dataService->GetVinylItemsAsync();
    std::vector<::VinylItem> list = co_await items;
    co_return list;
}

Engine::Task<void> VinylSystem::ClearCurrentVinylAsync() {
    // Only an unapplied preview is destroyed. An applied layer stays on the car and merely stops
    // being the current one.
    if (VinylLayerRef* current = _currentVinyl.Get(); current != nullptr && !current->IsApplied)
        Engine::Object::Destroy(&current->GetSceneObject());
    _currentVinyl = nullptr;
    co_return;
}

// Spawns a preview and returns it without making it current or entering it in the list or map;
// SelectVinylAsync stores it. Each failure is logged and gives null, except the component's own
// destruction, which gives null quietly.
Engine::Task<VinylLayerRef*> VinylSystem::CreateVinyl(int index) {
    Engine::Ref<VinylSystem> self(this);
    VinylLayerRef* result = nullptr;
    try {
        if (!_dataService) {
            Engine::Debug::LogError("DataService is not initialized in CreateVinyl");
            co_return nullptr;
        }
        Engine::Task<std::vector<::VinylItem>> load = _dataService->GetVinylItemsAsync();
        const std::vector<::VinylItem> items = co_await load;
        VinylSystem* system = self.Get();
        if (system == nullptr) co_return nullptr;
        if (index < 0 || index >= static_cast<int>(items.size())) {
            Engine::Debug::LogError("Invalid vinyl index in CreateVinyl: " + std::to_string(index) +
                                    ", total items: " + std::to_string(items.size()));
            co_return nullptr;
        }
        // Refers into the local copy of the list, which lives as long as this coroutine.
        const ::VinylItem& item = items[static_cast<std::size_t>(index)];
        if (item.VinylPrefab.empty()) {
            Engine::Debug::LogError("Vinyl prefab is null for index: " + std::to_string(index));
            co_return nullptr;
        }
        if (!system->_spawnPosition) {
            Engine::Debug::LogError("Spawn position is null");
            co_return nullptr;
        }
        Engine::SceneObject* go = system->Spawn(item);
        result = go != nullptr ? go->GetComponent<VinylLayerRef>() : nullptr;
        if (result == nullptr) {
            if (go != nullptr) Engine::Object::Destroy(go);
            Engine::Debug::LogError("Failed to instantiate vinyl prefab");
            co_return nullptr;
        }
        // IsApplied has to be false for a preview: ClearCurrentVinylAsync destroys, and
        // ApplyVinylAsync accepts, only layers without that flag.
        result->IsApplied = result->IsBought = false;
        result->Id = index;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error creating vinyl: ") + e.what());
        result = nullptr;
    }
    co_return result;
}

// Replaces the current preview: checks the index, clears the old one, creates the new one and then
// tells the listeners. The result is true only if a layer was made and the event went through
// without an exception.
Engine::Task<bool> VinylSystem::SelectVinylAsync(int index) {
    Engine::Ref<VinylSystem> self(this);
    bool ok = false;
    try {
        if (index < 0) {
            Engine::Debug::LogError("Invalid vinyl index");
            co_return false;
        }
        if (!_dataService) {
            Engine::Debug::LogError("DataService is not initialized");
            co_return false;
        }
        Engine::Task<std::vector<::VinylItem>> load = _dataService->GetVinylItemsAsync();
        const std::vector<::VinylItem> items = co_await load;
        // Checked before the clearing, so an index out of range leaves the present preview on the
        // car.
        if (index >= static_cast<int>(items.size())) {
            Engine::Debug::LogError("Vinyl index " + std::to_string(index) + " out of range. Total items: " + std::to_string(items.size()));
            co_return false;
        }
        VinylSystem* system = self.Get();
        if (system == nullptr) co_return false;
        Engine::Task<void> clear = system->ClearCurrentVinylAsync();
        co_await clear;
        Engine::Task<VinylLayerRef*> create = system->CreateVinyl(index);
        VinylLayerRef* layer = co_await create;
        // Looked up again because the component could have gone during the awaits above.
        system = self.Get();
        if (system == nullptr) co_return false;
        // Stored even when null, since the previous preview has already been cleared by now.
        system->_currentVinyl = layer;
        if (layer == nullptr) {
            Engine::Debug::LogError("Failed to create vinyl for index: " + std::to_string(index));
            co_return false;
        }
        system->OnVinylSelected.Invoke(index);
        ok = true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error selecting vinyl: ") + e.what());
        ok = false;
    }
    co_return ok;
}

// Turns the preview into a layer of the car. It refuses when there is no current vinyl or it is
// already applied, so a second call for the same layer adds nothing. True means the layer was
// registered; a failed save is only logged.
Engine::Task<bool> VinylSystem::ApplyVinylAsync() {
    VinylLayerRef* current = _currentVinyl.Get();
    if (current == nullptr || current->IsApplied) co_return false;
    Engine::Ref<VinylSystem> self(this);
    Engine::Ref<VinylLayerRef> layer(current);
    current->IsApplied = true;
    // Must come before the save, which writes what the list holds at that moment.
    _appliedVinyls.emplace_back(current);
    _vinylById[current->Id] = current;
    Engine::Task<void> save = SaveVinylDataAsync();
    co_await save;
    // The event is raised after the save, and its argument is null if the layer was destroyed in
    // the meantime.
    if (VinylSystem* system = self.Get()) system->OnVinylApplied.Invoke(layer.Get());
    co_return true;
}

Engine::Task<bool> VinylSystem::DeleteVinylAsync(int id) {
    auto it = _vinylById.find(id);
    if (it == _vinylById.end()) co_return false;
    // Read before the erase, which invalidates the iterator.
    VinylLayerRef* layer = it->second.Get();
    _vinylById.erase(it);
    // Matches by layer and not by id, so another layer with the same id stays in the list. If the
    // layer was already destroyed, the pointer is null and this removes the dead references
    // instead.
    std::erase_if(_appliedVinyls, [layer](const auto& ref) { return ref.Get() == layer; });
    if (layer != nullptr) {
        // Dropped so that the current vinyl does not go on naming a layer about to be destroyed.
        if (layer == _currentVinyl.Get()) _currentVinyl = nullptr;
        Engine::Object::Destroy(&layer->GetSceneObject());
    }
    Engine::Ref<VinylSystem> self(this);
    Engine::Task<void> save = SaveVinylDataAsync();
    co_await save;
    if (VinylSystem* system = self.Get()) system->OnVinylDeleted.Invoke(id);
    co_return true;
}

// Changes the layer in the scene and notifies listeners but does not save; the new placement
// reaches the store with the next SaveVinylDataAsync, such as the one made when a vinyl is applied
// or deleted.
Engine::Task<bool> VinylSystem::UpdateVinylTransformAsync(int id, Engine::Vector3 position, Engine::Quaternion rotation,
                                                          Engine::Vector3 scale) {
    VinylLayerRef* layer = GetVinylById(id);
    if (layer == nullptr) co_return false;
    bool ok = true;
    try {
        layer->GetTransform().SetPosition(position);
        layer->GetTransform().SetRotation(rotation);
        layer->SetScale(scale);
        // Inside the try block, so a listener that throws makes the result false although the
        // layer has already moved.
        OnVinylUpdated.Invoke(layer);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error updating vinyl transform: ") + e.what());
        ok = false;
    }
    co_return ok;
}

// Works like the transform update: false for an unknown or destroyed layer, and the colour is not
// saved here.
Engine::Task<bool> VinylSystem::UpdateVinylColorAsync(int id, Engine::Color color) {
    VinylLayerRef* layer = GetVinylById(id);
    if (layer == nullptr) co_return false;
    bool ok = true;
    try {
        layer->SetColor(color);
        OnVinylUpdated.Invoke(layer);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error updating vinyl color: ") + e.what());
        ok = false;
    }
    co_return ok;
}

// Empties the scene and the bookkeeping but leaves the store alone, so the saved decals can be
// loaded again until a later save replaces them.
void VinylSystem::ClearAllVinyls() {
    for (VinylLayerRef* layer : AppliedVinyls()) Engine::Object::Destroy(&layer->GetSceneObject());
    _appliedVinyls.clear();
    _vinylById.clear();
    _currentVinyl = nullptr;
}

} // namespace Client
