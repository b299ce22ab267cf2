#pragma once
// The local save of the player's record, as the player data controller sees it.
#include <optional>

namespace Server {
struct SaveUserData;
}

class ILocalStorageService {
public:
    virtual ~ILocalStorageService() = default;
    virtual void Save(const Server::SaveUserData& data) = 0;
    // Nothing when there is no readable save.
    virtual std::optional<Server::SaveUserData> Load() = 0;
    virtual void Reset() = 0;
};
