#pragma once
// The backend copy of the player: the user record and the character record under
// "users"/<user id>. No operation fails towards its caller: errors are logged and reported in the
// result, so a caller can tell a record that does not exist from a backend that did not answer.
#include <optional>
#include <string>

#include "core/data/User.h"
#include "engine/tasks/Task.h"

enum class RemoteLoadStatus {
    Found,
    NotFound, // the backend answered: there is no such record
    Failed,   // the backend did not answer or refused; nothing is known about the record
};

template <typename T>
struct RemoteLoadResult {
    RemoteLoadStatus Status = RemoteLoadStatus::NotFound;
    std::optional<T> Value; // set when Found

    bool Failed() const { return Status == RemoteLoadStatus::Failed; }
};

class IRemoteSaveService {
public:
    virtual ~IRemoteSaveService() = default;
    // True when the backend took the write.
    virtual Engine::Task<bool> SaveUser(const Server::User& user) = 0;
    virtual Engine::Task<RemoteLoadResult<Server::User>> LoadUser(std::string userId) = 0;
    // An empty text writes nothing and counts as done.
    virtual Engine::Task<bool> SaveCharacterCustomization(std::string userId, std::string json) = 0;
    virtual Engine::Task<RemoteLoadResult<std::string>> LoadCharacterCustomization(std::string userId) = 0;
};
