#pragma once
// The screen figures of one car and the keys of its part, rims and tuning catalogues.
#include <string>

#include "engine/math/Vector2Int.h"

namespace Game::Core::Data {

class VehicleStaticData {
public:
    Engine::Vector2Int _size{1024, 1024};
    std::string CarName;
    std::string CarSubName;
    int CarMaxSpeed = 0;
    int CarBoost = 0;
    int CarControl = 0;
    int CarNitro = 0;
    // Keys of the data assets of this car.
    std::string CarPerformanceData;
    std::string CarRimsData;
    std::string CarBodyPartsViewData;
    std::string CarBodyPartsItemData;
    std::string VinylsData;
    std::string Prefab;

    Engine::Vector2Int Size() const { return _size; }

    // Authoring: keeps the four ratings once (later calls do nothing) and logs them.
    void GetDefaultValue();
    // Authoring: puts the kept ratings back.
    void SetDefaultPerformance();

private:
    int _maxSpeed = 0;
    int _boost = 0;
    int _control = 0;
    int _nitro = 0;
    bool _defaultValueSet = false;
};

} // namespace Game::Core::Data
