/*
 * Builds vinyl layers from catalogue entries, either from saved records or as a single preview,
 * and stamps the listed ones on request. Start loads the car's catalogue and then calls
 * SpawnDecals, whose task creates, places and lists the layers with a pause between them.
 * SelectVinylByIndex swaps the preview, which is held in _currentVinyl and not added to
 * VinylLayers here. ApplyAll later walks VinylLayers and marks layers as applied. The spawning and
 * stamping tasks hold the stand by Ref and look it up again after their waits.
 */
#include "garage/VinylStand.h"

#include <algorithm>
#include <exception>

#include "core/GameSession.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "core/catalog/VehicleStaticData.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "paint/DecalFollower.h"
#include "paint/PaintDecal.h"

namespace Client {

namespace {
void DestroyLayer(VinylLayer* layer) {
    if (layer == nullptr) return;
    Engine::SceneObject& go = layer->GetSceneObject();
    go.SetActive(false);
    Engine::Object::Destroy(&go);
}
} // namespace

void PlaceLayer(VinylLayer& layer, const Decal& record, const ::VinylItem& entry) {
    if (Engine::Transform* t = layer.Transform()) {
        // Local values, so the record is relative to the layer's parent, which CreateLayer sets to
        // the spawn point or, without one, to the stand.
        t->SetLocalPosition(record.position);
        t->SetLocalRotation(record.rotation);
        t->SetLocalScale(record.scale);
    }
    // Angle, decal size, colour and picture are set only if the layer has a decal; the transform
    // above is set regardless.
    if (PaintDecal* decal = layer.Decal()) {
        layer.SetAngle(record.angle);
        layer.SetScale(record.scale);
        decal->Color = record.color;
        decal->Texture = decal->Shape = Game::Core::Vinyls::VinylTexture(entry.VinylImage);
    }
}

// A copy carries the authored settings only: no layers, no preview.
VinylStand::VinylStand(const VinylStand& other)
    : Engine::Component(other),
      _spawnPosition(other._spawnPosition),
      VinylStandChanged(other.VinylStandChanged),
      _vinylItems(other._vinylItems) {}

void VinylStand::OnCreate() {
    _carStand = GetComponentInParent<CarStand>(true);
    if (CarStand* stand = _carStand.Get()) _gameSession = stand->GameSession();
}

void VinylStand::Start() {
    CarStand* stand = _carStand.Get();
    // The catalogue has to be in place before SpawnDecals, which checks record ids against it. If
    // any link in this chain is missing, _vinylItems keeps what it already held.
    if (!stand) return;
    // The vinyls of the car shown on the stand, which the saved decals and the previews index.
    if (const PlayerBehaviour* car = stand->CurrentCar())
        if (const auto* vehicle = car->VehicleStaticData(); vehicle != nullptr && !vehicle->VinylsData.empty())
            if (Engine::ContentSystem* content = Engine::ContentSystem::Current())
                if (const auto* vinyls = content->LoadResource<::VinylsData>(vehicle->VinylsData))
                    _vinylItems = vinyls->Vinyls.VinylItems;
    // A preview that was never applied is thrown away; an applied one stays on the car and is
    // merely no longer the current one.
    if (VinylLayer* preview = _currentVinyl.Get(); preview != nullptr && !preview->IsApplied) DestroyLayer(preview);
    _currentVinyl = nullptr;
    SpawnDecals();
    VinylStandChanged.Invoke(_index);
    SelectVinyl();
}

std::vector<VinylLayer*> VinylStand::Layers() const {
    std::vector<VinylLayer*> layers;
    for (const auto& ref : VinylLayers)
        if (VinylLayer* layer = ref.Get(); layer != nullptr && !layer->GetSceneObject().IsDestroyed()) layers.push_back(layer);
    return layers;
}

// Takes the entry off the list without destroying the layer object; that is left to the caller.
bool VinylStand::RemoveLayer(const VinylLayer* layer) {
    auto it = std::find_if(VinylLayers.begin(), VinylLayers.end(), [layer](const auto& ref) { return ref.Get() == layer; });
    if (it == VinylLayers.end()) return false;
    VinylLayers.erase(it);
    return true;
}

// The new layer is not added to VinylLayers, so the caller decides whether it is a listed layer or
// a preview.
VinylLayer* VinylStand::CreateLayer(int index) {
    if (index < 0 || index >= static_cast<int>(_vinylItems.size())) return nullptr;
    const std::string& key = _vinylItems[static_cast<std::size_t>(index)].VinylPrefab;
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    // The registry is asked first, so LoadTemplate is called only for a key it knows; anything
    // else takes the plain-object branch.
    const Engine::SceneObject* prefab = content && !key.empty() && content->Registry().HasKey(key) ? content->LoadTemplate(key) : nullptr;
    Engine::Transform* parent = _spawnPosition.Get() ? _spawnPosition.Get() : &GetTransform();
    Engine::SceneObject* go = nullptr;
    if (prefab != nullptr) {
        go = &Engine::Object::Instantiate(*prefab, parent);
    } else {
        // A vinyl without a template of its own still gets a layer object to place and stamp.
        go = &GetSceneObject().GetWorld().CreateSceneObject(key.empty() ? "Vinyl" : key, &GetSceneObject().GetScene());
        go->GetTransform().SetParent(parent, false);
        go->AddComponent<PaintDecal>();
        go->AddComponent<DecalHit>();
        go->AddComponent<Game::MainMenu::Garage::DecalFollower>();
        go->AddComponent<VinylLayer>();
    }
    go->SetActive(true);
    VinylLayer* layer = go->GetComponent<VinylLayer>();
    // Covers templates that come without a VinylLayer of their own.
    if (layer == nullptr) layer = &go->AddComponent<VinylLayer>();
    layer->Id = index;
    return layer;
}

void VinylStand::SpawnDecals() {
    CarStand* stand = _carStand.Get();
    GameSession* session = stand ? stand->GameSession() : nullptr;
    if (!session) return;
    // Set before the task starts, so IsSpawningDecals is true as soon as this call returns.
    // Without a session neither the flag nor DecalsSpawned is touched.
    _spawning = true;
    SpawnDecalsAsync(Engine::Ref<VinylStand>(this), session->LoadDecals(session->CarIndex())).Forget();
}

// Layers are appended in record order. With five catalogue items and saved ids 2, 7, 0, the list
// gains layers 2 and 0, and 7 is logged and skipped without a pause.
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
        if (VinylLayer* layer = stand->CreateLayer(record.id)) {
            layer->IsBought = true;
            PlaceLayer(*layer, record, stand->_vinylItems[static_cast<std::size_t>(record.id)]);
            stand->VinylLayers.emplace_back(layer);
        }
        co_await Engine::Delay(10);
    }
    if (VinylStand* stand = self.Get()) {
        // Cleared before the event, so listeners that ask IsSpawningDecals already get false.
        stand->_spawning = false;
        stand->DecalsSpawned.Invoke();
    }
}

void VinylStand::SelectVinylByIndex(int index) {
    // A rejected index leaves the current preview and _index unchanged; with an empty catalogue
    // every index is rejected.
    if (index < 0 || index >= static_cast<int>(_vinylItems.size())) {
        Engine::Debug::LogError("Index out of range");
        return;
    }
    if (VinylLayer* preview = _currentVinyl.Get(); preview != nullptr && !preview->IsApplied) DestroyLayer(preview);
    _currentVinyl = CreateLayer(index);
    _index = index;
    VinylStandChanged.Invoke(index);
    Engine::Debug::Log("[Decal] Changed");
}

void VinylStand::DespawnPreviousVinyls() {
    // Layers() returns a separate vector of those still alive, so destroying them does not disturb
    // the walk. A preview that is not in the list is unaffected.
    for (VinylLayer* layer : Layers()) DestroyLayer(layer);
    VinylLayers.clear();
}

Engine::Task<void> VinylStand::ApplyDecalVinyls() { co_await ApplyAll(Engine::Ref<VinylStand>(this)); }

Engine::Task<void> VinylStand::ApplyAll(Engine::Ref<VinylStand> self) {
    // Walks by index because the vector may change during the waits, which would invalidate an
    // iterator.
    for (std::size_t i = 0;; ++i) {
        VinylStand* stand = self.Get();
        if (!stand || i >= stand->VinylLayers.size()) co_return;
        // The wait comes before each stamp, the first included, so three layers take at least 300
        // frames.
        co_await Engine::Wait::Frames(100);
        stand = self.Get();
        if (!stand || i >= stand->VinylLayers.size()) co_return; // released, or the list shrank
        Engine::Debug::Log("Applied decals");
        // A copy of the Ref, since a reference into the vector could dangle if the list changed
        // while the stamp is awaited.
        Engine::Ref<VinylLayer> layer = stand->VinylLayers[i];
        if (!layer) continue;
        try {
            Engine::Task<void> stamp = layer->ApplyDecal();
            co_await stamp;
        } catch (const std::exception& e) {
            // One layer that cannot be stamped leaves the others to be stamped.
            Engine::Debug::LogError(std::string("[VinylStand] ") + e.what());
        }
        // Looked up again, as the layer may have been destroyed during the stamp. The flag is what
        // spares a layer when the preview is replaced.
        if (VinylLayer* l = layer.Get()) l->IsApplied = true;
    }
}

} // namespace Client
