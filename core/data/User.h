#pragma once
// The backend copy of a player: identity, display name and the save. Never stored locally.
#include "core/data/FriendList.h"
#include "core/data/SaveUserData.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Server {

struct User {
    std::optional<std::string> UserId;
    std::optional<std::string> ShortUserId; // eight lower-case hexadecimal digits
    std::optional<std::string> PlayerName;
    std::optional<std::string> Gender;      // never set by the game
    SaveUserData SaveData;
    FriendList Friends{{std::string()}};    // one empty id by default

    bool operator==(const User&) const = default;
};

// The backend copy's JSON form (SaveRecordsJson), so JsonExtensions::ToJson / FromJson take it.
void to_json(nlohmann::ordered_json& json, const User& value);
void from_json(const nlohmann::ordered_json& json, User& value);

} // namespace Server
