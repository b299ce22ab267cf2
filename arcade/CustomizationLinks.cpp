/*
 * Fills hooks held in two shared places, RaceLinks::Current() and VehicleCustomization::raceSide,
 * with lambdas that find their component at the time of the call. A hook is set only while it is
 * empty, so one given earlier stays.
 */
#include "arcade/CustomizationLinks.h"

#include "arcade/menus/garage/VehicleCustomization.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/VehicleSpawning.h"

namespace Arcade {

void LinkVehicleCustomization() {
    ConnectCustomizationStore();
    RaceLinks& links = RaceLinks::Current();
    if (!links.applyCustomization)
        links.applyCustomization = [](Engine::SceneObject& vehicleRoot) {
            if (auto* custom = vehicleRoot.GetComponentInChildren<VehicleCustomization>(true)) custom->InitCustomPerformance();
        };
    VehicleCustomization::RaceSide& side = VehicleCustomization::raceSide;
    if (!side.inRace) side.inRace = [] { return static_cast<bool>(VehiclesRef::instance); };
    if (!side.playerNumber)
        side.playerNumber = [](const VehicleCustomization& custom) -> std::optional<int> {
            // Gives no number until the car's VehicleInfo exists and has b_InitDone set, so that
            // "not yet" differs from player 0.
            const VehicleInfo* info = VehicleInfo::Of(custom.GetSceneObject());
            if (!info || !info->b_InitDone) return std::nullopt;
            return info->playerNumber;
        };
}

} // namespace Arcade
