/*
 * Loads rim instances onto the wheel mounts and switches the matching tyres on. Start launches
 * FirstFrame, which loads the session's rim index; later choices enter through SelectRimByIndex,
 * which drops the loaded rims and starts a new load. LoadIndex finds the catalogue entries for an
 * index, LoadEntry fills the mounts one by one, and _rimsByIndex collects the results for ShowList
 * and LoadedRims. Loads suspend, so they carry the generation they began with and look the stand
 * up again after waiting. OnCreate has to run before Start, because it finds the car stand that
 * Start tests.
 */
#include "garage/RimsStand.h"

#include "core/GameSession.h"
#include "engine/content/ContentSystem.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/RimsController.h"

namespace Client {

CarStand* RimsStand::GetCarStand() const { return _carStand.Get(); }

namespace {
// Hides the rim at once, then gives it back to the content system. Destroy takes over when there
// is no content system or ReleaseInstance returns false.
void ReleaseRim(Engine::SceneObject* go) {
    if (!go) return;
    go->SetActive(false);
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (!content || !content->ReleaseInstance(go)) Engine::Object::Destroy(go);
}
} // namespace

// A copy has loaded nothing.
RimsStand::RimsStand(const RimsStand& other)
    : Engine::Component(other),
      _smallSpawnPositions(other._smallSpawnPositions),
      _middleSpawnPositions(other._middleSpawnPositions),
      _largeSpawnPositions(other._largeSpawnPositions),
      _xLargeSpawnPositions(other._xLargeSpawnPositions),
      SmallTires(other.SmallTires),
      MiddleTires(other.MiddleTires),
      LargeTires(other.LargeTires),
      XLargeTires(other.XLargeTires),
      RimsStandChanged(other.RimsStandChanged) {}

void RimsStand::OnCreate() {
    _carStand = GetComponentInParent<CarStand>(true);
    if (CarStand* stand = _carStand.Get()) {
        _gameSession = stand->GameSession();
        _rimsByIndex.clear();
    }
}

void RimsStand::Start() {
    if (_carStand) FirstFrame(Engine::Ref<RimsStand>(this)).Forget();
}

// Static, with a Ref instead of this, because the stand can be destroyed while the rims load.
// Without a session the index falls back to 0.
Engine::Task<void> RimsStand::FirstFrame(Engine::Ref<RimsStand> self) {
    RimsStand* stand = self.Get();
    GameSession* session = stand->_gameSession.Get();
    stand->_index = session ? session->SelectedRimsIndex() : 0;
    co_await stand->CreateSelectedRims();
    // The pointer from before the wait may dangle, so it is fetched again. _index is read afresh
    // too: a selection made during the load has already changed it, and that newer index is the
    // one announced and shown.
    stand = self.Get();
    if (!stand) co_return;
    stand->RimsStandChanged.Invoke(stand->_index);
    stand->DeactivateTires();
    stand->SelectRim();
}

const std::vector<Engine::Ref<Engine::Transform>>& RimsStand::GetSpawnPositionsByType(::RimsType type) const {
    switch (type) {
    case ::RimsType::Small: return _smallSpawnPositions;
    case ::RimsType::Middle: return _middleSpawnPositions;
    case ::RimsType::Large: return _largeSpawnPositions;
    case ::RimsType::XLarge: return _xLargeSpawnPositions;
    }
    // The switch has no default, so a value cast from outside the four enumerators ends up here.
    throw Engine::ArgumentOutOfRangeException("type");
}

const std::vector<Engine::Ref<Engine::SceneObject>>& RimsStand::GetTiresByType(::RimsType type) const {
    switch (type) {
    case ::RimsType::Small: return SmallTires;
    case ::RimsType::Middle: return MiddleTires;
    case ::RimsType::Large: return LargeTires;
    case ::RimsType::XLarge: return XLargeTires;
    }
    throw Engine::ArgumentOutOfRangeException("type");
}

Engine::Task<void> RimsStand::CreateSelectedRims() { co_await LoadIndex(Engine::Ref<RimsStand>(this), _index, _generation); }

// Nobody waits for this load; its rims turn up in _rimsByIndex as they arrive. The generation is
// taken at the call, so a later release makes the load stale.
void RimsStand::CreateRimsForIndex(int index) { LoadIndex(Engine::Ref<RimsStand>(this), index, _generation).Forget(); }

Engine::Task<void> RimsStand::CreateRims(CarRimsItem entry) {
    co_await LoadEntry(Engine::Ref<RimsStand>(this), std::move(entry), _generation);
}

// Does nothing when the stand, the car or its rim data is absent. Several entries may share one
// index, and they are loaded in catalogue order: with indices 1, 3, 3 and a request for 3, the
// second and third are loaded.
Engine::Task<void> RimsStand::LoadIndex(Engine::Ref<RimsStand> self, int index, unsigned generation) {
    RimsStand* stand = self.Get();
    CarStand* carStand = stand ? stand->_carStand.Get() : nullptr;
    PlayerBehaviour* car = carStand ? carStand->CurrentCar() : nullptr;
    const CarRimsData* rims = car ? car->RimsData() : nullptr;
    if (!rims) co_return;
    const std::vector<CarRimsItem> items = rims->Rims.RimsItems; // copied: the walk outlives this frame
    for (const CarRimsItem& entry : items) {
        if (entry.RimsIndex != index) continue;
        stand = self.Get();
        // Checked before each matching entry, because the previous LoadEntry may have waited long
        // enough for another selection to replace this one.
        if (!stand || stand->_generation != generation) co_return;
        co_await LoadEntry(self, entry, generation);
    }
}

// The entry is taken by value so that it stays valid across the waits, whatever happens to the
// catalogue or the caller.
Engine::Task<void> RimsStand::LoadEntry(Engine::Ref<RimsStand> self, CarRimsItem entry, unsigned generation) {
    RimsStand* stand = self.Get();
    if (!stand) co_return;
    Engine::Debug::Log("Create rims");
    // operator[] creates an empty list, so the index is already known to ShowList and LoadedRims
    // before the first rim has arrived.
    stand->_rimsByIndex[entry.RimsIndex];
    // A copy, since a reference into the stand's own vectors would dangle if the stand went during
    // a wait.
    std::vector<Engine::Ref<Engine::Transform>> mounts = stand->GetSpawnPositionsByType(entry.RimsType);
    for (const auto& mountRef : mounts) {
        Engine::Transform* mount = mountRef.Get();
        if (!mount) continue;
        RimsController* rim = co_await InstantiateRim(entry.RimsPrefab, mount);
        stand = self.Get();
        if (!stand || stand->_generation != generation) {
            // Superseded (or the car went): this rim must not stay on the car.
            if (rim) ReleaseRim(&rim->GetSceneObject());
            co_return;
        }
        // One failed rim leaves its mount empty; the remaining mounts are still tried.
        if (!rim) continue;
        rim->IsRimsShow = true;
        rim->RimsType = entry.RimsType;
        rim->Id = entry.RimsIndex;
        rim->GetSceneObject().SetActive(true);
        stand->_rimsByIndex[entry.RimsIndex].emplace_back(rim);
    }
    stand = self.Get();
    if (!stand || stand->_generation != generation) co_return;
    // Tyres are switched on after the mounts are done, and through the rims that exist. If every
    // load failed, this switches no tyres on.
    for (const auto& ref : stand->_rimsByIndex[entry.RimsIndex])
        if (RimsController* rim = ref.Get()) {
            rim->GetSceneObject().SetActive(true);
            ActivateTires(stand->GetTiresByType(rim->RimsType));
        }
}

// The key is a by-value parameter so that it is still there for the log messages after the wait.
// On success the caller receives the rim and has to keep it or release it.
Engine::Task<RimsController*> RimsStand::InstantiateRim(std::string key, Engine::Transform* mount) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (!content) {
        Engine::Debug::LogError("Failed to instantiate rim: " + key);
        co_return nullptr;
    }
    // The raw mount pointer cannot tell whether its transform survived the wait; this Ref can, and
    // it decides below whether a failure is logged.
    const Engine::Ref<Engine::Transform> mountRef(mount);
    auto handle = content->InstantiateAsync(key, mount);
    co_await handle.Task();
    // Fetched again because the content system may have gone while the load was pending; the
    // releases below test it for null.
    content = Engine::ContentSystem::Current();
    Engine::SceneObject* go = handle.Status() == Engine::OperationStatus::Succeeded ? handle.Result() : nullptr;
    if (!go) {
        // A car that went with its scene (a test drive leaving the garage) takes no rims: no fault.
        if (mountRef) Engine::Debug::LogError("Failed to instantiate rim: " + key);
        if (content && handle.IsValid()) content->Release(handle);
        co_return nullptr;
    }
    auto* rim = go->GetComponent<RimsController>();
    if (!rim) {
        Engine::Debug::LogError("RimsController not found in rim prefab: " + key);
        if (content) {
            // The prefab did instantiate, so the unusable object has to be given back as well as
            // the handle, or it would stay on the wheel mount.
            content->ReleaseInstance(go);
            if (handle.IsValid()) content->Release(handle);
        }
        co_return nullptr;
    }
    co_return rim;
}

void RimsStand::SelectRimByIndex(int index) {
    // The release must come before the new load, because it raises the generation that the load
    // captures. In the other order the fresh load would be stale from the start.
    ReleaseAllRims();
    if (!_rimsByIndex.count(index)) {
        Engine::Debug::Log("Create rims");
        CreateRimsForIndex(index);
    }
    _index = index;
    RimsStandChanged.Invoke(index);
}

// Shows what is already loaded and never starts a load. An unknown index returns before the tyres
// are touched, so they stay as they were.
void RimsStand::ShowList(int index) {
    auto it = _rimsByIndex.find(index);
    if (it == _rimsByIndex.end()) return;
    DeactivateTires();
    for (const auto& ref : it->second)
        if (RimsController* rim = ref.Get()) {
            rim->GetSceneObject().SetActive(true);
            ActivateTires(GetTiresByType(rim->RimsType));
        }
}

void RimsStand::SelectRim() {
    RimsStandChanged.Invoke(_index);
    ShowList(_index);
}

// Reloads even if the installed rim is the one on show, since SelectRimByIndex releases first.
// Without a session, index 0 is selected.
void RimsStand::ReturnToCurrentRim() {
    GameSession* session = _gameSession.Get();
    const int installed = session ? session->SelectedRimsIndex() : 0;
    Engine::Debug::Log("ReturnToCurrentRim: " + std::to_string(installed));
    SelectRimByIndex(installed);
}

void RimsStand::ReleaseAllRims() {
    // Marks pending loads as stale. A load begun at generation 4 finds 5 when it resumes, releases
    // the rim it just received and ends. Values are compared for equality alone, and unsigned
    // wrap-around is well defined.
    ++_generation;
    for (auto& [index, list] : _rimsByIndex)
        for (const auto& ref : list)
            if (RimsController* rim = ref.Get()) ReleaseRim(&rim->GetSceneObject());
    _rimsByIndex.clear();
}

void RimsStand::DeactivateTires() {
    DeactivateAllTires(SmallTires);
    DeactivateAllTires(MiddleTires);
    DeactivateAllTires(LargeTires);
    DeactivateAllTires(XLargeTires);
}

void RimsStand::ActivateTires(const std::vector<Engine::Ref<Engine::SceneObject>>& tires) {
    for (const auto& tire : tires)
        if (Engine::SceneObject* go = tire.Get()) go->SetActive(true);
}

void RimsStand::DeactivateAllTires(const std::vector<Engine::Ref<Engine::SceneObject>>& tires) {
    for (const auto& tire : tires)
        if (Engine::SceneObject* go = tire.Get()) go->SetActive(false);
}

// While a load is still running this holds just the rims that have arrived so far; rims destroyed
// elsewhere are left out.
std::vector<RimsController*> RimsStand::LoadedRims(int index) const {
    std::vector<RimsController*> rims;
    auto it = _rimsByIndex.find(index);
    if (it != _rimsByIndex.end())
        for (const auto& ref : it->second)
            if (RimsController* rim = ref.Get()) rims.push_back(rim);
    return rims;
}

} // namespace Client
