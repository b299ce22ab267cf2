/*
 * Holds the player's friends in memory, stores them in the cloud database and settles requests and
 * removals between two players. Neither player writes the other's friend list: each leaves marks
 * under friendRequests, and the other finds them by polling through LookupTimer, CheckSentRequests
 * and CheckRemovals. A change to _friends is followed by SaveFriends and then by the added or
 * deleted notice, which passes the new list to the session and the panel. Coroutines that use the
 * component after a wait hold a reference to it and test it first.
 */
#include "online/FriendSystem.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "core/data/SaveRecordsJson.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "online/RoomFriendPanel.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "ui/ServerStartup.h"

namespace {

// When A asks B, the entries are friendRequests/B/incoming/A and friendRequests/A/outgoing/B. B's
// consent is friendRequests/B/accepted/A, and friendRequests/A/removed/B says that A took B off.
std::string RequestPath(const std::string& owner, const char* kind, const std::string& other) {
    return "friendRequests/" + owner + "/" + kind + "/" + other;
}

Engine::Routine LookupTimer(Engine::Ref<FriendSystem> self) {
    co_await Engine::Wait::Seconds(FriendSystem::FirstLookupSeconds);
    // The reference is tested again between the calls because each of them may run code that
    // destroys the component. The two checks are not waited for, so the interval does not include
    // their database time.
    while (self) {
        self->UpdateFriendsStatus();
        if (self) self->CheckSentRequests().Forget();
        if (self) self->CheckRemovals().Forget();
        co_await Engine::Wait::Seconds(FriendSystem::LookupIntervalSeconds);
    }
}

} // namespace

// Returns a copy, so a caller can loop over it with waits in between while _friends changes.
std::vector<std::string> FriendSystem::FriendIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, _] : _friends) ids.push_back(id);
    return ids;
}

void FriendSystem::OnCreate() {
    Platform::CloudBackend& backend = Backend ? *Backend : Platform::CloudBackend::DefaultInstance();
    _client = Client ? Client : &OnlineServices::Multiplayer();
    // A backend set from outside brings its own session, even a null one; the game's session is
    // used only with the default backend.
    _session = Backend ? Session : GameSession::Instance();
    _databaseReference = backend.GetDatabase().RootReference();
    if (!_roomFriendPanel) _roomFriendPanel = GetComponentInChildren<RoomFriendPanel>(true);
    if (_roomFriendPanel && !_roomFriendPanel->_friendSystem) _roomFriendPanel->_friendSystem = this;
    const std::string uid = backend.GetAuth().CurrentUserId();
    // Without a user _userId stays unset, the component is not registered with the client and no
    // friends are loaded. The request methods and SaveFriends test _userId and do nothing then.
    if (uid.empty()) {
        Engine::Debug::LogError("User is not authenticated.");
        return;
    }
    _userId = uid;
    _client->AddCallbackTarget(this);
    _registered = true;
    LoadFriends().Forget();
}

// The timer starts without a signed-in user as well; its calls then return at once, as there are
// no friends and no user id.
void FriendSystem::Start() { StartRoutine(LookupTimer(Engine::Ref<FriendSystem>(this))); }

void FriendSystem::OnEnable() {
    _startedId = ServerStartup::ServerStarted.AddListener([] {});
    _failedId = ServerStartup::ServerFailed.AddListener([this] { _inGame = false; });
}

void FriendSystem::OnDisable() {
    ServerStartup::ServerStarted.RemoveListener(_startedId);
    ServerStartup::ServerFailed.RemoveListener(_failedId);
}

void FriendSystem::OnDestroy() {
    // Taken off only if it was registered; the client would otherwise keep a pointer to a
    // destroyed component.
    if (_registered && _client) _client->RemoveCallbackTarget(this);
    _registered = false;
}

// Changes memory only. True means the id was new, and callers save and announce on that result
// alone, so a repeated id causes neither a second write nor a second notice.
bool FriendSystem::Add(const std::string& id) {
    if (id.empty() || _friends.count(id)) return false;
    _friends[id] = true;
    return true;
}

Engine::Task<void> FriendSystem::LoadFriends() {
    Engine::Ref<FriendSystem> self = this;
    Engine::Task<Platform::Snapshot> reading = Root().Child("users").Child(*_userId).Child("Friends").GetValueAsync();
    Platform::Snapshot snapshot = co_await reading;
    if (!self) co_return;
    // With no stored record the list in memory and the panel are left as they are, and the checks
    // below still run.
    if (snapshot.Exists()) {
        Server::FriendList list{{}};
        try {
            list = nlohmann::ordered_json::parse(snapshot.GetRawJsonValue()).get<Server::FriendList>();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[Friends] Unreadable friend list: ") + e.what());
        }
        _friends.clear();
        for (const auto& id : list.Friends)
            if (id) Add(*id); // the record's default list holds one empty id: no friend
        const std::vector<std::string> ids = FriendIds();
        if (_session) _session->SetFriendIds(ids);
        if (_roomFriendPanel) _roomFriendPanel->UpdateFriendList(ids);
    }
    _loaded = true;
    // Requests are settled before removals and not beside them, so a friend accepted just now is
    // already in the list that CheckRemovals goes through.
    Engine::Task<void> checking = CheckSentRequests();
    co_await checking;
    if (!self) co_return;
    Engine::Task<void> removals = CheckRemovals();
    co_await removals;
}

// Writes the whole list, not a difference, so _friends must be changed before the call. The write
// is not waited for.
void FriendSystem::SaveFriends() {
    if (!_userId) return;
    nlohmann::json list = nlohmann::json::object();
    // The ids sit in an object under a key of the same name, so they end up at
    // users/{id}/Friends/Friends.
    list["Friends"] = FriendIds();
    Root().Child("users").Child(*_userId).Child("Friends").SetValueAsync(list).Forget();
}

void FriendSystem::OnFriendAdded(const std::string& id) {
    FriendAdded.Invoke(id);
    // Read after the event, so a change that a listener made to the list is included.
    const std::vector<std::string> ids = FriendIds();
    if (_session) _session->SetFriendIds(ids);
    if (_roomFriendPanel) _roomFriendPanel->UpdateFriendList(ids);
}

void FriendSystem::OnFriendDeleted(const std::string& id) {
    FriendDeleted.Invoke(id);
    const std::vector<std::string> ids = FriendIds();
    if (_session) _session->SetFriendIds(ids);
    if (_roomFriendPanel) _roomFriendPanel->UpdateFriendList(ids);
}

// Turns the short id a player types into the full user id, which is the key of the matching
// profile. If several profiles match, the first one returned is taken.
Engine::Task<std::optional<std::string>> FriendSystem::FindUserByShortId(std::string shortUserId) {
    Engine::Debug::Log("Searching for user with ShortUserId: " + shortUserId);
    Engine::Task<Platform::Snapshot> query =
        Root().Child("profiles").OrderByChild("ShortUserId").EqualTo(std::string_view(shortUserId)).GetValueAsync();
    Platform::Snapshot result = co_await query;
    if (!result.Exists() || !result.HasChildren()) {
        Engine::Debug::LogWarning("[Friends] No users found with the given ShortUserId.");
        co_return std::nullopt;
    }
    const std::string key = result.Children().front().Key();
    Engine::Debug::Log("[Friends] Found user: " + key);
    co_return key;
}

// An empty id, a missing record and an unreadable one all give an empty result; a caller cannot
// tell them apart.
Engine::Task<std::optional<Server::User>> FriendSystem::GetUserById(std::string userId) {
    if (userId.empty()) co_return std::nullopt;
    Engine::Task<Platform::Snapshot> reading = Root().Child("users").Child(userId).GetValueAsync();
    Platform::Snapshot snapshot = co_await reading;
    if (!snapshot.Exists()) co_return std::nullopt;
    Server::User user;
    if (!SaveRecordsJson::TryRead(snapshot.GetRawJsonValue(), user)) co_return std::nullopt;
    co_return user;
}

Engine::Task<void> FriendSystem::SendFriendRequest(std::string shortUserId) {
    if (!_userId) co_return;
    Engine::Ref<FriendSystem> self = this;
    Engine::Task<std::optional<std::string>> finding = FindUserByShortId(shortUserId);
    const std::optional<std::string> target = co_await finding;
    // An unknown short id and the player's own id both end here without writing anything.
    if (!self || !target || *target == *_userId) co_return;
    // A copy, so the log line after the write needs nothing from the component, which may be gone
    // by then.
    const std::string own = *_userId;
    std::map<std::string, nlohmann::json> update;
    // Both sides of the request go into one update, since CheckSentRequests takes an outgoing
    // entry without its incoming partner for an answered request.
    update[RequestPath(*target, "incoming", own)] = true;
    update[RequestPath(own, "outgoing", *target)] = true;
    update[RequestPath(own, "removed", *target)] = nullptr; // asking again undoes an earlier removal
    Engine::Task<void> writing = Root().UpdateChildrenAsync(update);
    co_await writing;
    Engine::Debug::Log("[Friend] Sent friend request from " + own + " to " + *target);
}

Engine::Task<void> FriendSystem::AcceptFriend(std::string requesterId) {
    if (!_userId || requesterId.empty()) co_return;
    // For an id that is already a friend the save and the notice are skipped, but the answer below
    // is still written, so the requester is not left waiting.
    if (Add(requesterId)) {
        SaveFriends();
        OnFriendAdded(requesterId);
    }
    RefreshAllFriendStatuses();
    std::map<std::string, nlohmann::json> update;
    // The incoming entry is cleared in the same update that sets the accepted mark. The requester
    // looks at incoming first, and finding it gone with no accepted mark would read as a refusal.
    update[RequestPath(*_userId, "incoming", requesterId)] = nullptr;
    update[RequestPath(*_userId, "accepted", requesterId)] = true; // tells the requester
    // A removal mark left from earlier would make the requester's CheckRemovals take this player
    // off again.
    update[RequestPath(*_userId, "removed", requesterId)] = nullptr;
    Engine::Task<void> writing = Root().UpdateChildrenAsync(update);
    co_await writing;
}

Engine::Task<void> FriendSystem::RejectFriend(std::string requesterId) {
    if (!_userId || requesterId.empty()) co_return;
    // Only the own entries; the requester cleans its outgoing entry when it sees the answer.
    std::map<std::string, nlohmann::json> update;
    update[RequestPath(*_userId, "incoming", requesterId)] = nullptr;
    // With both entries gone the requester's check comes out as declined; an accepted mark from an
    // earlier request would turn it into consent.
    update[RequestPath(*_userId, "accepted", requesterId)] = nullptr;
    Engine::Task<void> writing = Root().UpdateChildrenAsync(update);
    co_await writing;
}

Engine::Task<void> FriendSystem::AddFriend(std::string shortUserId) {
    if (!_userId) co_return;
    Engine::Ref<FriendSystem> self = this;
    Engine::Task<std::optional<std::string>> finding = FindUserByShortId(shortUserId);
    const std::optional<std::string> id = co_await finding;
    if (!self) co_return;
    if (!id) {
        Engine::Debug::LogError("[Friends] No user found with ShortUserId: " + shortUserId);
        co_return;
    }
    // An id that is already a friend ends here, with no save and no notice.
    if (!Add(*id)) co_return;
    SaveFriends();
    // Clears this player's earlier removal of the same id; the other side would otherwise still
    // act on it.
    Root().Child(RequestPath(*_userId, "removed", *id)).RemoveValueAsync().Forget();
    Engine::Debug::Log("[Friends] Success add friend: " + *id);
    UpdateFriendStatus({*id});
    OnFriendAdded(*id);
}

void FriendSystem::RemoveFriend(const std::string& userId) {
    Engine::Debug::Log("[Friends] Attempting to remove friend: " + userId);
    if (!_friends.count(userId)) {
        Engine::Debug::Log("[Friends] Friend " + userId + " not found in the list.");
        return;
    }
    // Erased before the save and the notice, as both read the current list.
    _friends.erase(userId);
    SaveFriends();
    // The other side's list is its own to write: it reads this mark and takes this player off.
    if (_userId) {
        std::map<std::string, nlohmann::json> update;
        update[RequestPath(*_userId, "removed", userId)] = true;
        update[RequestPath(*_userId, "accepted", userId)] = nullptr; // an old answer must not befriend again
        Root().UpdateChildrenAsync(update).Forget();
    }
    OnFriendDeleted(userId);
    RefreshAllFriendStatuses();
}

// Looks, friend by friend, for the mark that RemoveFriend leaves. The mark is not deleted here;
// its owner clears it by asking, accepting or adding again.
Engine::Task<void> FriendSystem::CheckRemovals() {
    if (!_userId) co_return;
    Engine::Ref<FriendSystem> self = this;
    const std::string own = *_userId;
    for (const std::string& id : FriendIds()) {
        Engine::Task<Platform::Snapshot> reading = Root().Child(RequestPath(id, "removed", own)).GetValueAsync();
        Platform::Snapshot mark = co_await reading;
        if (!self) co_return;
        // The friend is looked up again because the list may have changed during the read; one
        // already gone is not announced twice.
        if (!mark.Exists() || !_friends.count(id)) continue;
        Engine::Debug::Log("[Friends] Removed by " + id);
        _friends.erase(id);
        SaveFriends();
        OnFriendDeleted(id);
    }
}

// Each outgoing entry has three outcomes: the target's incoming entry still stands and it is left
// alone, an accepted mark exists and the target becomes a friend, or neither exists and the
// request was declined.
Engine::Task<void> FriendSystem::CheckSentRequests() {
    if (!_userId) co_return;
    Engine::Ref<FriendSystem> self = this;
    const std::string own = *_userId;
    Engine::Task<Platform::Snapshot> reading = Root().Child("friendRequests").Child(own).Child("outgoing").GetValueAsync();
    Platform::Snapshot sent = co_await reading;
    for (const Platform::Snapshot& child : sent.Children()) {
        const std::string target = child.Key();
        if (!self) co_return;
        Engine::Task<Platform::Snapshot> open = Root().Child(RequestPath(target, "incoming", own)).GetValueAsync();
        Platform::Snapshot stillOpen = co_await open;
        if (!self) co_return;
        if (stillOpen.Exists()) continue;
        Engine::Task<Platform::Snapshot> mark = Root().Child(RequestPath(target, "accepted", own)).GetValueAsync();
        Platform::Snapshot accepted = co_await mark;
        if (!self) co_return;
        if (accepted.Exists()) {
            Engine::Debug::Log("[Friends] Request accepted by " + target);
            // False when the target is already a friend, for example through an overlapping check,
            // so the save and the notice happen once.
            if (Add(target)) {
                SaveFriends();
                OnFriendAdded(target);
            }
        } else {
            Engine::Debug::Log("[Friends] Request to " + target + " was declined");
        }
        // The entry goes after either answer. The target's accepted mark stays, so a leftover
        // entry would befriend the target again at a later check, even after this player had
        // removed it.
        Engine::Task<void> cleaning = Root().Child(RequestPath(own, "outgoing", target)).RemoveValueAsync();
        co_await cleaning;
    }
}

// Only asks; the answer arrives through OnFriendsUpdate. Before OnCreate there is no client and
// the call does nothing.
void FriendSystem::UpdateFriendStatus(const std::vector<std::string>& ids) {
    if (_client) _client->FindFriends(ids);
}

void FriendSystem::RefreshAllFriendStatuses() { UpdateFriendStatus(FriendIds()); }

void FriendSystem::UpdateFriendsStatus() {
    // The timer's request is dropped when there are no friends, while RefreshAllFriendStatuses
    // passes even an empty list on, as after the last friend is removed.
    if (_friends.empty()) return;
    UpdateFriendStatus(FriendIds());
}

namespace {
// The answer is taken by value because the caller's list need not last through the delay. apply
// captures the bare component, so the reference must be tested before it is called.
Engine::Routine ApplyPresence(Engine::Ref<FriendSystem> self, std::vector<Platform::FriendInfo> answer,
                              std::function<void(const Platform::FriendInfo&)> apply) {
    co_await Engine::Wait::Seconds(FriendSystem::ApplyDelaySeconds);
    if (!self) co_return;
    for (const auto& entry : answer) apply(entry);
}
} // namespace

void FriendSystem::OnFriendsUpdate(const std::vector<Platform::FriendInfo>& friends) {
    StartRoutine(ApplyPresence(Engine::Ref<FriendSystem>(this), friends, [this](const Platform::FriendInfo& entry) {
        // Tested when the delay is over and not when the answer arrives: a friend removed in
        // between, or one without a row in the panel, is skipped.
        if (!_friends.count(entry.UserId) || !_roomFriendPanel) return;
        UserItemPrefab* item = _roomFriendPanel->ItemOf(entry.UserId);
        if (!item) return;
        // The friend's own room flag: this client being in a room says nothing about the friend.
        if (entry.IsInRoom) {
            Engine::Debug::Log("[Friends] User " + item->DisplayName() + " in game]");
            // The room flag is tested ahead of the online flag, so a friend with both set shows as
            // in game.
            item->Status().SetGameStatus();
        } else if (entry.IsOnline) {
            item->Status().SetOnlineStatus();
        } else {
            item->Status().SetOfflineStatus();
        }
    }));
}

void FriendSystem::OnRoomJoin() {
    // Follows this client's own room only; leaving, a failed join and a failed server start all
    // set it back.
    _inGame = true;
    Engine::Debug::Log("[Server] Join room");
}
void FriendSystem::OnRoomJoinFailed(short, const std::string&) { _inGame = false; }
void FriendSystem::OnRandomJoinFailed(short, const std::string&) { _inGame = false; }
void FriendSystem::OnRoomLeave() {
    _inGame = false;
    Engine::Debug::Log("[Server] Left room");
}
