#pragma once
// The signed-in player's friends: the list under "users"/<own>/"Friends", requests under
// "friendRequests"/<uid>/("incoming"|"outgoing"|"accepted")/<other>, the search by short id over
// the public profiles, and each friend's presence from the multiplayer service's friend lookup.
//
// A request is answered in the receiver's own node: accepting removes the incoming entry and
// leaves an "accepted" mark, rejecting removes both. The requester's client sees the answer (at
// load and on every timer step), adds an accepting friend to its own list and removes its
// outgoing entry, so friendship ends up on both sides and no entry stays behind.
//
// Removing a friend works the same way: the remover leaves a "removed" mark in its own node, and
// the other side, seeing it at load and on every timer step, takes the remover off its own list.
// Befriending the same player again clears the own mark.
//
// Main thread only. The backend client and the multiplayer client are set before the object is
// first activated; without them the default instance and the device's client are taken.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data/User.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "platform/backend/DatabaseReference.h"
#include "platform/multiplayer/MultiplayerListeners.h"

namespace Platform {
class CloudBackend;
class MultiplayerClient;
} // namespace Platform
class GameSession;
class RoomFriendPanel;

class FriendSystem : public Engine::Component, public Platform::IRoomListener {
public:
    static constexpr double FirstLookupSeconds = 2.0;
    static constexpr double LookupIntervalSeconds = 5.0;
    static constexpr double ApplyDelaySeconds = 0.5;

    Platform::CloudBackend* Backend = nullptr;     // not owned; null: the default instance
    Platform::MultiplayerClient* Client = nullptr; // not owned; null: the device's client
    // The session that holds the friend ids; with no backend given, the game's session.
    GameSession* Session = nullptr;

    Engine::UiEvent<std::string> FriendAdded;
    Engine::UiEvent<std::string> FriendDeleted;

    const std::optional<std::string>& UserId() const { return _userId; }
    const std::optional<Platform::DatabaseReference>& DatabaseReference() const { return _databaseReference; }
    std::vector<std::string> FriendIds() const;
    bool IsFriend(const std::string& id) const { return _friends.count(id) != 0; }
    bool InGame() const { return _inGame; }
    bool Loaded() const { return _loaded; }

    Engine::Task<void> SendFriendRequest(std::string shortUserId);
    Engine::Task<void> AcceptFriend(std::string requesterId);
    Engine::Task<void> RejectFriend(std::string requesterId);
    Engine::Task<void> AddFriend(std::string shortUserId);
    void RemoveFriend(const std::string& userId);
    // The user id of the profile with this short id, or none. Faults when the query fails.
    Engine::Task<std::optional<std::string>> FindUserByShortId(std::string shortUserId);
    // The user record, or none. Faults when the read fails.
    Engine::Task<std::optional<Server::User>> GetUserById(std::string userId);
    // Looks at the answers to the own outgoing requests (accepted: befriend; answered: clean up).
    Engine::Task<void> CheckSentRequests();
    // Takes off the own list every friend who has removed this player on their side.
    Engine::Task<void> CheckRemovals();
    void UpdateFriendStatus(const std::vector<std::string>& ids);
    void RefreshAllFriendStatuses();
    void UpdateFriendsStatus();

    void SetPanel(RoomFriendPanel* panel) { _roomFriendPanel = panel; }

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnFriendsUpdate(const std::vector<Platform::FriendInfo>& friends) override;
    void OnRoomJoin() override;
    void OnRoomJoinFailed(short code, const std::string& message) override;
    void OnRandomJoinFailed(short code, const std::string& message) override;
    void OnRoomLeave() override;

private:
    Engine::Task<void> LoadFriends();
    void SaveFriends();
    void OnFriendAdded(const std::string& id);
    void OnFriendDeleted(const std::string& id);
    bool Add(const std::string& id);
    Platform::DatabaseReference Root() const { return *_databaseReference; }

    std::map<std::string, bool> _friends;
    std::optional<std::string> _userId;
    std::optional<Platform::DatabaseReference> _databaseReference;
    RoomFriendPanel* _roomFriendPanel = nullptr; // a child of this object
    GameSession* _session = nullptr;
    Platform::MultiplayerClient* _client = nullptr;
    bool _inGame = false;
    bool _loaded = false;
    bool _registered = false;
    Engine::ListenerId _startedId = 0, _failedId = 0;
};
