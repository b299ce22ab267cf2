/*
 * Looks up and records owned body parts for one car, working directly on the save record it was
 * given. Set CurrentCarIndex first: each call searches the garage for that car again and does
 * nothing, or answers false, when there is none. The part kind then selects one of the car's index
 * lists, and a changed record is passed whole to the save function.
 */
#include "core/data/SavedBodyPartContainer.h"

#include <algorithm>

using Client::BodyPartsType;

SavedBodyPartContainer::SavedBodyPartContainer(Server::SaveUserData& saveData, SaveWriter writeSave)
    : _saveData(&saveData), writeSave_(std::move(writeSave)) {}

Client::CarSaveModel* SavedBodyPartContainer::GetCurrentCar() {
    for (auto& car : _saveData->Garage.Cars) {
        // CurrentCarIndex is matched against the car's own CarIndex and is not a position in Cars.
        // The returned pointer goes stale when cars are added to or removed from that vector.
        if (car.CarIndex == CurrentCarIndex) {
            return &car;
        }
    }
    return nullptr;
}

std::vector<int>& SavedBodyPartContainer::GetPartIndexList(Client::BodyPartSaveModel& parts, BodyPartsType type,
                                                           std::vector<int>& scratch) {
    switch (type) {
    case BodyPartsType::Exhaust: return parts.ExhaustIndex;
    case BodyPartsType::FrontBumper: return parts.FrontBumperIndex;
    case BodyPartsType::FrontFender: return parts.FrontFenderIndex;
    case BodyPartsType::FrontLights: return parts.FrontLightsIndex;
    case BodyPartsType::Hood: return parts.HoodIndex;
    case BodyPartsType::Mirror: return parts.MirrorIndex;
    case BodyPartsType::Number: return parts.NumberIndex;
    case BodyPartsType::RearBumper: return parts.RearBumperIndex;
    case BodyPartsType::RearFender: return parts.RearFenderIndex;
    case BodyPartsType::RearLights: return parts.RearLightsIndex;
    case BodyPartsType::SideSkirt: return parts.SideSkirtIndex;
    case BodyPartsType::Spoiler: return parts.SpoilerIndex;
    case BodyPartsType::Trunk: return parts.TrunkIndex;
    default: break;
    }
    // Cleared so that a caller reusing its scratch vector does not see indexes left from an
    // earlier call.
    scratch.clear();
    return scratch;
}

void SavedBodyPartContainer::AddBodyPart(BodyPartsType type, int index) {
    Client::CarSaveModel* car = GetCurrentCar();
    if (car == nullptr) {
        return;
    }
    std::vector<int> scratch;
    std::vector<int>& list = GetPartIndexList(car->BodyParts, type, scratch);
    // An index already owned is neither added again nor saved again.
    if (std::find(list.begin(), list.end(), index) != list.end()) {
        return;
    }
    list.push_back(index); // lands in `scratch` for the paint-only kinds: recorded nowhere
    if (writeSave_) {
        writeSave_(*_saveData);
    }
}

bool SavedBodyPartContainer::ContainsBodyPart(BodyPartsType type, int index) {
    Client::CarSaveModel* car = GetCurrentCar();
    if (car == nullptr) {
        return false;
    }
    std::vector<int> scratch;
    const std::vector<int>& list = GetPartIndexList(car->BodyParts, type, scratch);
    // Always false for kinds without a list, since the search then runs over the empty scratch,
    // even straight after AddBodyPart was called with the same arguments.
    return std::find(list.begin(), list.end(), index) != list.end();
}
