#pragma once
// The vinyl spot of a car: under the garage car stand it re-creates the decal layers saved for the
// car, previews one catalogue vinyl at a time, and on request paints the layers one after another.
// Its timed work (the spacing of re-created layers, the frames between paints) stops when the car
// is released. The painting itself is the paint studio's: it installs DecalPainter.
#include <functional>
#include <string>
#include <vector>

#include "core/catalog/VinylsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "core/data/Decal.h"

class CarStand;
class GameSession;

namespace Client {

// One decal layer on the car.
struct VinylLayer {
    Engine::Ref<Engine::SceneObject> Object; // under the stand's spawn point; owned by the car's tree
    int Id = 0;                             // index into the car's vinyl catalogue
    bool IsBought = false;
    bool IsApplied = false;
    Decal Record; // placement, angle, colour and scale as saved
};

class VinylStand final : public Engine::Component {
public:
    VinylStand() = default;
    VinylStand(const VinylStand& other);

    Engine::Ref<Engine::Transform> _spawnPosition;
    std::vector<VinylLayer> VinylLayers;
    Engine::UiEvent<int> VinylStandChanged;
    // Paints one layer onto the car (the paint studio's); without one a layer is only marked applied.
    std::function<Engine::Task<void>(VinylLayer&)> DecalPainter;

    Engine::Transform* SpawnPosition() const { return _spawnPosition.Get(); }
    const std::vector<::VinylItem>& VinylItems() const { return _vinylItems; }
    void SetVinylItems(std::vector<::VinylItem> items) { _vinylItems = std::move(items); }
    VinylLayer* CurrentVinyl() { return _hasPreview ? &_currentVinyl : nullptr; }
    void SetCurrentVinyl(VinylLayer layer) {
        _currentVinyl = std::move(layer);
        _hasPreview = true;
    }
    int Index() const { return _index; }

    void SelectVinylByIndex(int index);
    void SelectVinyl() { VinylStandChanged.Invoke(_index); }
    Engine::Task<void> ApplyDecalVinyls();
    void DespawnPreviousVinyls();
    void SpawnDecals();

protected:
    void OnCreate() override;
    void Start() override;

private:
    static Engine::Task<void> SpawnDecalsAsync(Engine::Ref<VinylStand> self, std::vector<Decal> records);
    static Engine::Task<void> ApplyAll(Engine::Ref<VinylStand> self);
    Engine::SceneObject* SpawnLayer(const std::string& templateKey);

    Engine::Ref<CarStand> _carStand;
    Engine::Ref<GameSession> _gameSession;
    VinylLayer _currentVinyl;
    bool _hasPreview = false;
    int _index = 0;
    std::vector<::VinylItem> _vinylItems;
};

} // namespace Client
