#include "garage/VinylStand.h"

#include "core/GameSession.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "core/catalog/VehicleStaticData.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"

namespace Client {

namespace {
void DestroyLayer(Engine::SceneObject* go) {
    if (!go) return;
    go->SetActive(false);
    Engine::Object::Destroy(go);
}
} // namespace

// A copy carries the authored settings only: no layers, no preview.
VinylStand::VinylStand(const VinylStand& other)
    : Engine::Component(other),
      _spawnPosition(other._spawnPosition),
      VinylStandChanged(other.VinylStandChanged),
      DecalPainter(other.DecalPainter),
      _vinylItems(other._vinylItems) {}

void VinylStand::OnCreate() {
    _carStand = GetComponentInParent<CarStand>(true);
    if (CarStand* stand = _carStand.Get()) _gameSession = stand->GameSession();
}

void VinylStand::Start() {
    CarStand* stand = _carStand.Get();
    if (!stand) return;
    // The vinyls of the car shown on the stand, which the saved decals and the previews index.
    if (const PlayerBehaviour* car = stand->CurrentCar())
        if (const auto* vehicle = car->VehicleStaticData(); vehicle != nullptr && !vehicle->VinylsData.empty())
            if (Engine::ContentSystem* content = Engine::ContentSystem::Current())
                if (const auto* vinyls = content->LoadResource<::VinylsData>(vehicle->VinylsData))
                    _vinylItems = vinyls->Vinyls.VinylItems;
    if (_hasPreview) DestroyLayer(_currentVinyl.Object.Get());
    _hasPreview = false;
    SpawnDecals();
    VinylStandChanged.Invoke(_index);
    SelectVinyl();
}

Engine::SceneObject* VinylStand::SpawnLayer(const std::string& templateKey) {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    const Engine::SceneObject* layer = content && !templateKey.empty() ? content->LoadTemplate(templateKey) : nullptr;
    Engine::Transform* parent = _spawnPosition.Get() ? _spawnPosition.Get() : &GetTransform();
    Engine::SceneObject& go = layer ? Engine::Object::Instantiate(*layer, parent)
                                   : GetSceneObject().GetWorld().CreateSceneObject(templateKey.empty() ? "Vinyl" : templateKey);
    if (!layer) go.GetTransform().SetParent(parent, false);
    go.SetActive(true);
    return &go;
}

void VinylStand::SpawnDecals() {
    CarStand* stand = _carStand.Get();
    GameSession* session = stand ? stand->GameSession() : nullptr;
    if (!session) return;
    SpawnDecalsAsync(Engine::Ref<VinylStand>(this), session->LoadDecals(session->CarIndex())).Forget();
}

Engine::Task<void> VinylStand::SpawnDecalsAsync(Engine::Ref<VinylStand> self, std::vector<Decal> records) {
    for (const Decal& record : records) {
        VinylStand* stand = self.Get();
        if (!stand) co_return; // the car was released meanwhile
        if (record.id < 0 || record.id >= static_cast<int>(stand->_vinylItems.size())) {
            // One stale record must not cost the player the layers after it.
            Engine::Debug::LogError("[VinylStand] Saved decal " + std::to_string(record.id) +
                                    " is not in this car's vinyl catalogue; skipped");
            continue;
        }
        VinylLayer layer;
        layer.Object = stand->SpawnLayer(stand->_vinylItems[record.id].VinylPrefab);
        layer.IsBought = true;
        layer.Id = record.id;
        layer.Record = record;
        if (Engine::SceneObject* go = layer.Object.Get()) {
            auto& t = go->GetTransform();
            t.SetLocalPosition(record.position);
            t.SetLocalRotation(record.rotation);
            t.SetLocalScale(record.scale);
        }
        stand->VinylLayers.push_back(std::move(layer));
        co_await Engine::Delay(10);
    }
}

void VinylStand::SelectVinylByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_vinylItems.size())) {
        Engine::Debug::LogError("Index out of range");
        return;
    }
    if (_hasPreview && !_currentVinyl.IsApplied) DestroyLayer(_currentVinyl.Object.Get());
    VinylLayer preview;
    preview.Id = index;
    preview.Object = SpawnLayer(_vinylItems[index].VinylPrefab);
    _currentVinyl = std::move(preview);
    _hasPreview = true;
    _index = index;
    VinylStandChanged.Invoke(index);
    Engine::Debug::Log("[Decal] Changed");
}

void VinylStand::DespawnPreviousVinyls() {
    for (VinylLayer& layer : VinylLayers) DestroyLayer(layer.Object.Get());
    VinylLayers.clear();
}

Engine::Task<void> VinylStand::ApplyDecalVinyls() { co_await ApplyAll(Engine::Ref<VinylStand>(this)); }

Engine::Task<void> VinylStand::ApplyAll(Engine::Ref<VinylStand> self) {
    for (std::size_t i = 0;; ++i) {
        VinylStand* stand = self.Get();
        if (!stand || i >= stand->VinylLayers.size()) co_return;
        co_await Engine::Wait::Frames(100);
        stand = self.Get();
        if (!stand || i >= stand->VinylLayers.size()) co_return; // released, or the list shrank
        Engine::Debug::Log("Applied decals");
        if (stand->DecalPainter) {
            VinylLayer layer = stand->VinylLayers[i]; // the painter may outlive the stand's list
            co_await stand->DecalPainter(layer);
            stand = self.Get();
            if (!stand) co_return;
            if (i < stand->VinylLayers.size()) stand->VinylLayers[i].IsApplied = true;
        } else {
            stand->VinylLayers[i].IsApplied = true;
        }
    }
}

} // namespace Client
