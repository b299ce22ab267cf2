#pragma once
// The vinyl spot of a car: under the garage car stand it re-creates the decal layers saved for the
// car, previews one catalogue vinyl at a time, and on request stamps the layers one after another.
// Its timed work (the spacing of re-created layers, the frames between stamps) stops when the car
// is released. The layers are objects of their own (VinylLayer, with the decal beside it) under
// the spawn point; the stand lists them in placing order, which is the saved order.
#include <string>
#include <vector>

#include "core/catalog/VinylsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "core/data/Decal.h"
#include "paint/VinylLayer.h"

class CarStand;
class GameSession;

namespace Client {

using VinylLayer = Game::Core::Vinyls::VinylLayer;

class VinylStand final : public Engine::Component {
public:
    VinylStand() = default;
    VinylStand(const VinylStand& other);

    Engine::Ref<Engine::Transform> _spawnPosition;
    std::vector<Engine::Ref<VinylLayer>> VinylLayers;
    Engine::UiEvent<int> VinylStandChanged;
    // Raised once the saved layers are all re-created (also when there were none).
    Engine::UiEvent<> DecalsSpawned;

    Engine::Transform* SpawnPosition() const { return _spawnPosition.Get(); }
    const std::vector<::VinylItem>& VinylItems() const { return _vinylItems; }
    void SetVinylItems(std::vector<::VinylItem> items) { _vinylItems = std::move(items); }
    VinylLayer* CurrentVinyl() const { return _currentVinyl.Get(); }
    void SetCurrentVinyl(VinylLayer* layer) { _currentVinyl = layer; }
    int Index() const { return _index; }
    // The saved layers are still being re-created.
    bool IsSpawningDecals() const { return _spawning; }
    // The layers of the list that still exist, in order.
    std::vector<VinylLayer*> Layers() const;
    // Takes `layer` off the list (by identity); false when it is not there.
    bool RemoveLayer(const VinylLayer* layer);

    void SelectVinylByIndex(int index);
    void SelectVinyl() { VinylStandChanged.Invoke(_index); }
    Engine::Task<void> ApplyDecalVinyls();
    void DespawnPreviousVinyls();
    void SpawnDecals();
    // A layer object of catalogue entry `index` under the spawn point, active; null outside the catalogue.
    VinylLayer* CreateLayer(int index);

protected:
    void OnCreate() override;
    void Start() override;

private:
    static Engine::Task<void> SpawnDecalsAsync(Engine::Ref<VinylStand> self, std::vector<Decal> records);
    static Engine::Task<void> ApplyAll(Engine::Ref<VinylStand> self);

    Engine::Ref<CarStand> _carStand;
    Engine::Ref<GameSession> _gameSession;
    Engine::Ref<VinylLayer> _currentVinyl;
    int _index = 0;
    bool _spawning = false;
    std::vector<::VinylItem> _vinylItems;
};

// Sets a layer from its saved record: the placement on the car, the decal's angle, size and colour,
// and the vinyl's picture as texture and shape.
void PlaceLayer(VinylLayer& layer, const Decal& record, const ::VinylItem& entry);

} // namespace Client
