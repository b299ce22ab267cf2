/*
 * Keeps a copy of a car's four ratings so that later edits can be undone. GetDefaultValue must run
 * before SetDefaultPerformance, which would otherwise write the initial zeros.
 */
#include "core/catalog/VehicleStaticData.h"

#include "engine/log/Debug.h"

namespace Game::Core::Data {

void VehicleStaticData::GetDefaultValue() {
    // Without this check a second call would replace the kept ratings with edited ones.
    if (_defaultValueSet) return;
    _maxSpeed = CarMaxSpeed;
    _boost = CarBoost;
    _control = CarControl;
    _nitro = CarNitro;
    _defaultValueSet = true;
    Engine::Debug::Log("MaxSpeed: " + std::to_string(_maxSpeed) + ", Boost: " + std::to_string(_boost) +
                       ", Control " + std::to_string(_control) + ", Nitro: " + std::to_string(_nitro));
}

void VehicleStaticData::SetDefaultPerformance() {
    CarMaxSpeed = _maxSpeed;
    CarBoost = _boost;
    CarControl = _control;
    CarNitro = _nitro;
}

} // namespace Game::Core::Data
