#pragma once
// The vinyl layers of the car on a car stand behind one interface: preview a catalogue vinyl, apply
// it as a layer, delete, move, scale and recolour applied layers, and keep them per car in a store.
// It sits under a CarStand and loads the stand car's saved layers when it starts.
//
// The store shares the preference key "{car}_Decals" with the vinyl screen's decal store, whose
// array form owns the key: the store writes that form and reads both it and the older object form
// ({"decals": [...]}). A value it cannot read is never overwritten: saving refuses for that car
// until a reload finds the value readable (or absent).
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/catalog/VinylsData.h"
#include "core/data/Decal.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

class CarStand;
namespace Engine {
class Transform;
}
namespace Game::Core::Vinyls {
class VinylLayer;
}

namespace Client {

using VinylLayerRef = Game::Core::Vinyls::VinylLayer;

class IVinylDataService {
public:
    virtual ~IVinylDataService() = default;
    virtual Engine::Task<std::vector<::VinylItem>> GetVinylItemsAsync() = 0;
    virtual Engine::Task<bool> SaveVinylDataAsync(std::vector<Decal> decals, int carIndex) = 0;
    virtual Engine::Task<std::vector<Decal>> LoadVinylDataAsync(int carIndex) = 0;
};

class VinylDataService final : public IVinylDataService {
public:
    explicit VinylDataService(CarStand* carStand);
    void SetCarStand(CarStand* carStand);

    Engine::Task<std::vector<::VinylItem>> GetVinylItemsAsync() override;
    Engine::Task<bool> SaveVinylDataAsync(std::vector<Decal> decals, int carIndex) override;
    Engine::Task<std::vector<Decal>> LoadVinylDataAsync(int carIndex) override;

    // Reads a stored value of either shape; false (with `error`) when it is neither.
    static bool Parse(const std::string& text, std::vector<Decal>& decals, std::string& error);

private:
    std::vector<::VinylItem> Items() const;

    Engine::Ref<CarStand> _carStand;
    std::set<int> _unreadable; // cars whose stored value could not be read
};

class IVinylController {
public:
    virtual ~IVinylController() = default;
    virtual VinylLayerRef* CurrentVinyl() const = 0;
    virtual std::vector<VinylLayerRef*> AppliedVinyls() const = 0;
    virtual bool IsVinylSpawned() const = 0;
    virtual Engine::Task<bool> SelectVinylAsync(int index) = 0;
    virtual Engine::Task<bool> ApplyVinylAsync() = 0;
    virtual Engine::Task<bool> DeleteVinylAsync(int id) = 0;
    virtual Engine::Task<bool> UpdateVinylTransformAsync(int id, Engine::Vector3 position, Engine::Quaternion rotation,
                                                         Engine::Vector3 scale) = 0;
    virtual Engine::Task<bool> UpdateVinylColorAsync(int id, Engine::Color color) = 0;
    virtual Engine::Task<std::vector<::VinylItem>> GetVinylItemsAsync() = 0;
    virtual void ClearAllVinyls() = 0;
    virtual bool IsVinylApplied(int id) const = 0;
    virtual VinylLayerRef* GetVinylById(int id) const = 0;
};

class VinylSystem final : public Engine::Component, public IVinylController {
public:
    Engine::Ref<Engine::Transform> _spawnPosition;
    Engine::UiEvent<int> OnVinylSelected;
    Engine::UiEvent<VinylLayerRef*> OnVinylApplied;
    Engine::UiEvent<int> OnVinylDeleted;
    Engine::UiEvent<VinylLayerRef*> OnVinylUpdated;

    VinylSystem() = default;
    VinylSystem(const VinylSystem& other);

    VinylLayerRef* CurrentVinyl() const override { return _currentVinyl.Get(); }
    void SetCurrentVinyl(VinylLayerRef* layer) { _currentVinyl = layer; }
    std::vector<VinylLayerRef*> AppliedVinyls() const override;
    bool IsVinylSpawned() const override;
    Engine::Task<bool> SelectVinylAsync(int index) override;
    Engine::Task<bool> ApplyVinylAsync() override;
    Engine::Task<bool> DeleteVinylAsync(int id) override;
    Engine::Task<bool> UpdateVinylTransformAsync(int id, Engine::Vector3 position, Engine::Quaternion rotation,
                                                 Engine::Vector3 scale) override;
    Engine::Task<bool> UpdateVinylColorAsync(int id, Engine::Color color) override;
    Engine::Task<std::vector<::VinylItem>> GetVinylItemsAsync() override;
    void ClearAllVinyls() override;
    bool IsVinylApplied(int id) const override { return _vinylById.count(id) != 0 && _vinylById.at(id); }
    VinylLayerRef* GetVinylById(int id) const override;

    void SelectVinylByIndex(int index) { SelectVinylAsync(index).Forget(); }
    void ApplyCurrentVinyl() { ApplyVinylAsync().Forget(); }
    void DeleteVinylById(int id) { DeleteVinylAsync(id).Forget(); }
    VinylLayerRef* GetCurrentVinyl() const { return CurrentVinyl(); }
    std::vector<VinylLayerRef*> GetAllAppliedVinyls() const { return AppliedVinyls(); }
    Engine::Task<VinylLayerRef*> CreateVinyl(int index);
    Engine::Task<void> ClearCurrentVinylAsync();
    Engine::Task<void> LoadSavedVinylsAsync();
    Engine::Task<void> SaveVinylDataAsync();
    VinylLayerRef* CreateVinylFromDecalData(const Decal& record);
    int GetCarIndex() const;
    IVinylDataService* DataService() const { return _dataService.get(); }

    void OnCreate() override;
    void Start() override;

private:
    const std::vector<::VinylItem>* Catalogue() const;
    Engine::SceneObject* Spawn(const ::VinylItem& item);

    Engine::Ref<CarStand> _carStand;
    std::vector<Engine::Ref<VinylLayerRef>> _appliedVinyls;
    std::map<int, Engine::Ref<VinylLayerRef>> _vinylById;
    std::unique_ptr<IVinylDataService> _dataService;
    Engine::Ref<VinylLayerRef> _currentVinyl;
};

} // namespace Client
