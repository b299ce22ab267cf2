#pragma once
// Shows the chosen rim set on the car on the garage stand: one rim instance per wheel mount of the
// rim's size class, loaded as content, and the tyre set of that class. Every selection releases what
// was loaded and loads afresh; loads of a superseded selection (or that finish after the car went)
// are released as they arrive. Inert outside the garage.
#include <map>
#include <string>
#include <vector>

#include "core/catalog/CarRimsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

class CarStand;
class GameSession;
class RimsController;

namespace Client {

class RimsStand final : public Engine::Component {
public:
    RimsStand() = default;
    RimsStand(const RimsStand& other);

    std::vector<Engine::Ref<Engine::Transform>> _smallSpawnPositions;
    std::vector<Engine::Ref<Engine::Transform>> _middleSpawnPositions;
    std::vector<Engine::Ref<Engine::Transform>> _largeSpawnPositions;
    std::vector<Engine::Ref<Engine::Transform>> _xLargeSpawnPositions;
    std::vector<Engine::Ref<Engine::SceneObject>> SmallTires;
    std::vector<Engine::Ref<Engine::SceneObject>> MiddleTires;
    std::vector<Engine::Ref<Engine::SceneObject>> LargeTires;
    std::vector<Engine::Ref<Engine::SceneObject>> XLargeTires;

    Engine::UiEvent<int> RimsStandChanged;

    const std::vector<Engine::Ref<Engine::Transform>>& SmallSpawnPositions() const { return _smallSpawnPositions; }
    const std::vector<Engine::Ref<Engine::Transform>>& MiddleSpawnPositions() const { return _middleSpawnPositions; }
    const std::vector<Engine::Ref<Engine::Transform>>& LargeSpawnPositions() const { return _largeSpawnPositions; }
    const std::vector<Engine::Ref<Engine::Transform>>& XLargeSpawnPositions() const { return _xLargeSpawnPositions; }
    // Throws ArgumentOutOfRangeException for a size class outside the four.
    const std::vector<Engine::Ref<Engine::Transform>>& GetSpawnPositionsByType(::RimsType type) const;
    const std::vector<Engine::Ref<Engine::SceneObject>>& GetTiresByType(::RimsType type) const;

    void SelectRimByIndex(int index);
    void SelectRim();
    void ReturnToCurrentRim();
    void ReleaseAllRims();
    void DeactivateTires();
    static void ActivateTires(const std::vector<Engine::Ref<Engine::SceneObject>>& tires);
    static void DeactivateAllTires(const std::vector<Engine::Ref<Engine::SceneObject>>& tires);

    Engine::Task<void> CreateSelectedRims();
    Engine::Task<void> CreateRims(CarRimsItem entry);
    void CreateRimsForIndex(int index);
    // Loads one rim under `mount`; null (logged) when it fails or has no RimsController.
    static Engine::Task<RimsController*> InstantiateRim(std::string key, Engine::Transform* mount);

    int Index() const { return _index; }
    // The instances loaded for a rim index (empty when none).
    std::vector<RimsController*> LoadedRims(int index) const;
    CarStand* GetCarStand() const;

protected:
    void OnCreate() override;
    void Start() override;

private:
    static Engine::Task<void> FirstFrame(Engine::Ref<RimsStand> self);
    static Engine::Task<void> LoadIndex(Engine::Ref<RimsStand> self, int index, unsigned generation);
    static Engine::Task<void> LoadEntry(Engine::Ref<RimsStand> self, CarRimsItem entry, unsigned generation);
    void ShowList(int index);

    Engine::Ref<CarStand> _carStand;
    Engine::Ref<GameSession> _gameSession;
    std::map<int, std::vector<Engine::Ref<RimsController>>> _rimsByIndex; // owns the loaded instances
    int _index = 0;
    unsigned _generation = 0; // bumped by every release; a load of an older generation is stale
};

} // namespace Client
