#pragma once
// Friend user ids; built only from a sequence of ids (there is no empty constructor).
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
