#pragma once
// Friend user ids; built only from a sequence of ids (there is no empty constructor).
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Server {

struct FriendList {
    explicit FriendList(std::vector<std::optional<std::string>> friends) : Friends(std::move(friends)) {}

    std::vector<std::optional<std::string>> Friends;

    bool operator==(const FriendList&) const = default;
};

} // namespace Server

// The backend copy's JSON form (SaveRecordsJson). The list has no empty constructor, so the JSON
// library is told how to make one.
template <>
struct nlohmann::adl_serializer<Server::FriendList> {
    static void to_json(nlohmann::ordered_json& json, const Server::FriendList& value);
    static Server::FriendList from_json(const nlohmann::ordered_json& json);
};
