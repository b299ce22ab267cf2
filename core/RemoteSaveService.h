#pragma once
// The backend copy in the realtime database: "users"/<user id> holds the user record, its
// "CharacterCustomization" child the character record.
//
// The user record is written child by child (UserId, ShortUserId, PlayerName, Gender, SaveData,
// Friends) instead of replacing the node, so that what other screens keep under the node
// survives a save: the character record, and the friends list when the saving session holds no
// friend ids (the friend screens write "Friends" themselves). Each save also writes the public
// profile "profiles"/<user id> (UserId, ShortUserId, PlayerName, Reputations) that the friend
// search and the rating board read.
#include <string>

#include "core/IRemoteSaveService.h"
#include "platform/backend/DatabaseReference.h"

namespace Platform {
class Auth;
class CloudBackend;
} // namespace Platform

class RemoteSaveService final : public IRemoteSaveService {
public:
    // Over the backend's default instance.
    RemoteSaveService();
    // Does not own `backend`; it must outlive the service.
    explicit RemoteSaveService(Platform::CloudBackend& backend);

    Engine::Task<bool> SaveUser(const Server::User& user) override;
    // NotFound also for a user node without save data (its other fields are then in Value).
    Engine::Task<RemoteLoadResult<Server::User>> LoadUser(std::string userId) override;
    Engine::Task<bool> SaveCharacterCustomization(std::string userId, std::string json) override;
    Engine::Task<RemoteLoadResult<std::string>> LoadCharacterCustomization(std::string userId) override;

private:
    Platform::DatabaseReference UserNode(const std::string& userId) const;

    Platform::DatabaseReference _db; // the database root
    Platform::Auth* _auth;           // not owned; the backend client owns it
};
