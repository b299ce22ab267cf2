/*
 * Reads and writes a player's records in the backend database: the full user record and the
 * character text under users, and a small public profile under profiles, all keyed by the user id.
 * The coroutines catch what the awaited database calls throw, log it and answer with false or
 * Failed, so PlayerDataController can act on a result instead of an exception. Loads keep an
 * absent record apart from a failed one, because the controller uploads over the first but holds
 * back after the second.
 */
#include "core/RemoteSaveService.h"

#include <exception>
#include <map>

#include <nlohmann/json.hpp>

#include "core/data/SaveRecordsJson.h"
#include "engine/log/Debug.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"

namespace {

constexpr const char* kUsers = "users";
constexpr const char* kCharacter = "CharacterCustomization";
constexpr const char* kFriends = "Friends";
constexpr const char* kProfiles = "profiles";

// True when the friend list names at least one friend; the default list holds one empty id.
bool HasFriends(const Server::FriendList& friends) {
    for (const auto& id : friends.Friends)
        if (id && !id->empty()) return true;
    return false;
}

// A null pointer and an exception not derived from std::exception both give the fallback text.
std::string ErrorText(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

} // namespace

RemoteSaveService::RemoteSaveService() : RemoteSaveService(Platform::CloudBackend::DefaultInstance()) {}

RemoteSaveService::RemoteSaveService(Platform::CloudBackend& backend)
    : _db(backend.GetDatabase().RootReference()), _auth(&backend.GetAuth()) {}

Platform::DatabaseReference RemoteSaveService::UserNode(const std::string& userId) const {
    return _db.Child(kUsers).Child(userId);
}

// The task reads user again after its first await, for the profile, so the caller must keep the
// record alive until the task ends.
Engine::Task<bool> RemoteSaveService::SaveUser(const Server::User& user) {
    const std::string userId = user.UserId.value_or(std::string());
    if (userId.empty()) {
        Engine::Debug::LogError("[RemoteSaveService] Failed to save user: the user record has no id");
        co_return false;
    }
    const nlohmann::ordered_json json = SaveRecordsJson::ToJson(user);
    // The record holds ids, names and the whole save: not for the device log of every player.
    Engine::Debug::LogDebug("[SAVE JSON] " + json.dump(2));

    std::map<std::string, nlohmann::json> children;
    for (const auto& [key, value] : json.items()) {
        // A list without a real id is left out of the update, so the default list with its one
        // empty id is not sent over stored friends.
        if (key == kFriends && !HasFriends(user.Friends)) continue;
        // The ordered JSON type differs from the map's value type; going through text converts it.
        children[key] = nlohmann::json::parse(value.dump());
    }
    std::exception_ptr error;
    try {
        co_await UserNode(userId).UpdateChildrenAsync(children);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        Engine::Debug::LogError("[RemoteSaveService] Failed to save user: " + ErrorText(error));
        co_return false;
    }
    // The public side others read (the friend search, the rating board) without the whole record.
    nlohmann::json profile = nlohmann::json::object();
    // Written after the full record has gone through. If this second write fails the answer is
    // false although the record is stored, and a later save writes both again.
    profile["UserId"] = userId;
    profile["ShortUserId"] = user.ShortUserId.value_or(std::string());
    profile["PlayerName"] = user.PlayerName.value_or(std::string());
    profile["Reputations"] = user.SaveData.Currency.Reputations;
    try {
        co_await _db.Child(kProfiles).Child(userId).SetValueAsync(profile);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        Engine::Debug::LogError("[RemoteSaveService] Failed to save the public profile: " + ErrorText(error));
        co_return false;
    }
    co_return true;
}

Engine::Task<RemoteLoadResult<Server::User>> RemoteSaveService::LoadUser(std::string userId) {
    RemoteLoadResult<Server::User> result;
    if (userId.empty()) {
        Engine::Debug::LogError("[RemoteSaveService] Failed to load user: no user id");
        result.Status = RemoteLoadStatus::Failed;
        co_return result;
    }
    Platform::Snapshot snapshot;
    std::exception_ptr error;
    try {
        snapshot = co_await UserNode(userId).GetValueAsync();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        Engine::Debug::LogError("[RemoteSaveService] Failed to load user: " + ErrorText(error));
        result.Status = RemoteLoadStatus::Failed;
        co_return result;
    }
    if (!snapshot.Exists()) {
        result.Status = RemoteLoadStatus::NotFound;
        co_return result;
    }
    const std::string text = snapshot.GetRawJsonValue();
    Engine::Debug::LogDebug("[REMOTE LOAD RAW JSON]\n" + text);
    Server::User user;
    std::string reason;
    if (!SaveRecordsJson::TryRead(text, user, &reason)) {
        // A record that is there but unreadable must not be taken for a missing one: the defaults
        // would be uploaded over it.
        Engine::Debug::LogError("[RemoteSaveService] Failed to load user: " + reason);
        result.Status = RemoteLoadStatus::Failed;
        co_return result;
    }
    // A readable record can lack a SaveData object, for instance when it holds just the character
    // text. It counts as NotFound so the save starts from defaults, yet Value is filled so
    // LoadAsync can still restore its friends.
    const bool hasSave = snapshot.Value().contains("SaveData") && snapshot.Value()["SaveData"].is_object();
    result.Status = hasSave ? RemoteLoadStatus::Found : RemoteLoadStatus::NotFound;
    result.Value = std::move(user);
    co_return result;
}

Engine::Task<bool> RemoteSaveService::SaveCharacterCustomization(std::string userId, std::string json) {
    // No text means nothing to write and counts as success, even without a user id; otherwise
    // SaveAll would keep its changed mark for a player with no character data.
    if (json.empty()) co_return true;
    if (userId.empty()) {
        Engine::Debug::LogError("[RemoteSaveService] Failed to save character customization: no user id");
        co_return false;
    }
    std::exception_ptr error;
    try {
        // Stored as a child of the user's node, beside the fields SaveUser writes.
        co_await UserNode(userId).Child(kCharacter).SetRawJsonValueAsync(json);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        Engine::Debug::LogError("[RemoteSaveService] Failed to save character customization: " + ErrorText(error));
        co_return false;
    }
    co_return true;
}

Engine::Task<RemoteLoadResult<std::string>> RemoteSaveService::LoadCharacterCustomization(std::string userId) {
    RemoteLoadResult<std::string> result;
    if (userId.empty()) {
        Engine::Debug::LogError("[RemoteSaveService] Failed to load character customization: no user id");
        result.Status = RemoteLoadStatus::Failed;
        co_return result;
    }
    Platform::Snapshot snapshot;
    std::exception_ptr error;
    try {
        snapshot = co_await UserNode(userId).Child(kCharacter).GetValueAsync();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        Engine::Debug::LogError("[RemoteSaveService] Failed to load character customization: " + ErrorText(error));
        result.Status = RemoteLoadStatus::Failed;
        co_return result;
    }
    // An absent character record returns with no error logged and Value unset; LoadAsync then
    // leaves the character service alone.
    if (!snapshot.Exists()) co_return result;
    result.Status = RemoteLoadStatus::Found;
    result.Value = snapshot.GetRawJsonValue();
    co_return result;
}
