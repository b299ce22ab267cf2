/*
 * Finds rooms by name and numbers them by position.
 */
#include "core/catalog/ServerRoomData.h"

const ServerRoomInfo* ServerRoomData::GetDataByRoomName(const std::string& name) const {
    // An earlier entry's CountryName match wins over a later entry's Scene match.
    for (const auto& room : Rooms)
        if (room.Scene == name || room.CountryName == name) return &room;
    return nullptr;
}

void ServerRoomData::FieldCountryId() {
    for (std::size_t i = 0; i < Rooms.size(); ++i) Rooms[i].CountryId = static_cast<int>(i);
}
