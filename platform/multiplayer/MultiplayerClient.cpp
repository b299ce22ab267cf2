/*
 * Turns the game's requests into calls on the shared authority, and the authority's answers into
 * listener calls. A request checks state_ first, in many cases moves it to an in-between value
 * such as Joining or Leaving, and then calls service_. What follows is queued with Post() and runs
 * inside Service() on a later tick. There the Deliver methods bring the local view of the room
 * (room_, objects_, speaking_, local_) up to date before they raise listeners, so a handler that
 * reads the client sees the new situation. Messages carry a room id, which lets Service() drop
 * news of a room the client has left.
 */
#include "platform/multiplayer/MultiplayerClient.h"

#include "engine/core/MainLoop.h"
#include "engine/log/Debug.h"
#include "platform/multiplayer/MultiplayerAuthority.h"

namespace Platform {

namespace {
// These are the kinds that MultiplayerAuthority::Matchmake() takes and that DeliverJoinFailed()
// compares as plain numbers, so a change here has to be made in both places too.
constexpr int kCreate = 0;
constexpr int kJoin = 1;
constexpr int kJoinOrCreate = 2;
constexpr int kJoinRandom = 3;
constexpr int kJoinRandomOrCreate = 4;
} // namespace

// Registers in the body, after all members are constructed, because the authority can reach the
// client from that moment on.
MultiplayerClient::MultiplayerClient(MultiplayerAuthority& service) : service_(service), recorder_(*this) {
    service_.Register(*this);
}

MultiplayerClient::~MultiplayerClient() {
    // The loop hook holds `this`; it goes first so that no later PreUpdate calls Service() on a
    // destroyed client.
    Detach();
    service_.Unregister(*this);
}

void MultiplayerClient::SetNickName(std::string nickName) {
    local_.NickName = std::move(nickName);
    // Carried into the next join; the members of the current room keep the name they were given.
}

// Every state not listed counts as connected, including the passing ones such as Joining, Leaving
// and Disconnecting. A new ClientState value falls into that group unless it is added to the list.
bool MultiplayerClient::IsConnected() const {
    switch (state_) {
    case ClientState::PeerCreated:
    case ClientState::ConnectingToMaster:
    case ClientState::Disconnected:
        return false;
    default:
        return true;
    }
}

bool MultiplayerClient::IsConnectedAndReady() const {
    return state_ == ClientState::ConnectedToMaster || state_ == ClientState::JoinedLobby ||
           state_ == ClientState::Joined;
}

// The figure is read from the authority's region list, not measured here; 0 also stands for a
// region that the list does not contain.
int MultiplayerClient::GetPing() const {
    if (!IsConnected()) return 0;
    for (const RegionInfo& r : service_.Regions())
        if (r.Code == region_) return r.Ping;
    return 0;
}

bool MultiplayerClient::ConnectUsingSettings(const AppSettings& settings) {
    if (state_ != ClientState::PeerCreated && state_ != ClientState::Disconnected) {
        Engine::Debug::LogWarning("[Multiplayer] Connect refused: the client is already connected or connecting");
        return false;
    }
    settings_ = settings;
    // The token has to be in place before service_.Connect(), since the authority reads authToken_
    // to decide which user id the connect may have.
    if (authTokenSource_) authToken_ = authTokenSource_();
    state_ = ClientState::ConnectingToMaster;
    service_.Connect(*this, settings.FixedRegion);
    return true;
}

bool MultiplayerClient::ConnectToRegion(const std::string& region) {
    if (region.empty()) {
        Engine::Debug::LogWarning("[Multiplayer] ConnectToRegion needs a region code");
        return false;
    }
    // Unlike ConnectUsingSettings(), this also works from a connected state, even from inside a
    // room, so it can switch regions without a Disconnect() in between.
    if (state_ == ClientState::ConnectingToMaster || state_ == ClientState::Joining ||
        state_ == ClientState::Disconnecting) {
        Engine::Debug::LogWarning("[Multiplayer] ConnectToRegion refused in state " + std::string(ToString(state_)));
        return false;
    }
    // The old room is dropped at once and without an OnRoomLeave. Its messages still in the queue
    // then fail the room check in Service().
    if (inRoomView_) ClearRoomView();
    if (authTokenSource_) authToken_ = authTokenSource_();
    state_ = ClientState::ConnectingToMaster;
    service_.Connect(*this, region);
    return true;
}

void MultiplayerClient::Disconnect() {
    if (state_ == ClientState::PeerCreated || state_ == ClientState::Disconnected) return;
    // From here Service() drops room news and DeliverConnected() ignores a late answer;
    // DeliverDisconnected() completes the change to Disconnected.
    state_ = ClientState::Disconnecting;
    service_.Disconnect(*this, DisconnectCause::DisconnectByClientLogic, false);
}

bool MultiplayerClient::CanRequest(const char* what, bool needRoom) const {
    const bool ok = needRoom ? InRoom() : IsConnectedAndReady();
    if (!ok) {
        Engine::Debug::LogWarning(std::string("[Multiplayer] ") + what + " refused in state " +
                                  std::string(ToString(state_)));
    }
    return ok;
}

// Not a plain test: on success it already moves the client to Joining. Callers therefore validate
// their arguments before calling it and must go on to Matchmake(), or the client would stay in
// Joining with no answer to end it.
bool MultiplayerClient::ReadyForMatchmaking(const char* what) {
    if (state_ != ClientState::ConnectedToMaster && state_ != ClientState::JoinedLobby) {
        Engine::Debug::LogWarning(std::string("[Multiplayer] ") + what + " refused in state " +
                                  std::string(ToString(state_)));
        return false;
    }
    // DeliverJoinFailed() returns to this state. A client in JoinedLobby whose join fails goes
    // JoinedLobby, Joining, JoinedLobby, and one outside the lobby goes back to ConnectedToMaster.
    stateBeforeJoin_ = state_;
    state_ = ClientState::Joining;
    return true;
}

bool MultiplayerClient::JoinLobby() {
    // Already there: no request is sent, so no new lobby callback follows from this call.
    if (state_ == ClientState::JoinedLobby) return true;
    if (state_ != ClientState::ConnectedToMaster) {
        Engine::Debug::LogWarning("[Multiplayer] JoinLobby refused in state " + std::string(ToString(state_)));
        return false;
    }
    state_ = ClientState::JoiningLobby;
    service_.JoinLobby(*this);
    return true;
}

bool MultiplayerClient::LeaveLobby() {
    if (state_ != ClientState::JoinedLobby) return false;
    service_.LeaveLobby(*this);
    return true;
}

bool MultiplayerClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (!ReadyForMatchmaking("CreateRoom")) return false;
    service_.Matchmake(*this, kCreate, name, options, {}, 0);
    return true;
}

bool MultiplayerClient::JoinRoom(const std::string& name) {
    if (name.empty()) {
        Engine::Debug::LogWarning("[Multiplayer] JoinRoom needs a room name");
        return false;
    }
    if (!ReadyForMatchmaking("JoinRoom")) return false;
    service_.Matchmake(*this, kJoin, name, {}, {}, 0);
    return true;
}

bool MultiplayerClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
    if (name.empty()) {
        Engine::Debug::LogWarning("[Multiplayer] JoinOrCreateRoom needs a room name");
        return false;
    }
    if (!ReadyForMatchmaking("JoinOrCreateRoom")) return false;
    service_.Matchmake(*this, kJoinOrCreate, name, options, {}, 0);
    return true;
}

bool MultiplayerClient::JoinRandomRoom(const NetProperties& expected, int expectedMaxPlayers) {
    if (!ReadyForMatchmaking("JoinRandomRoom")) return false;
    service_.Matchmake(*this, kJoinRandom, {}, {}, expected, expectedMaxPlayers);
    return true;
}

bool MultiplayerClient::JoinRandomOrCreateRoom(const NetProperties& expected, int expectedMaxPlayers,
                                               const std::string& roomName, const RoomOptions& options) {
    if (!ReadyForMatchmaking("JoinRandomOrCreateRoom")) return false;
    service_.Matchmake(*this, kJoinRandomOrCreate, roomName, options, expected, expectedMaxPlayers);
    return true;
}

bool MultiplayerClient::LeaveRoom(bool /*becomeInactive*/) {
    if (!InRoom()) {
        Engine::Debug::LogWarning("[Multiplayer] LeaveRoom refused in state " + std::string(ToString(state_)));
        return false;
    }
    // Leaving makes Service() discard further news of the room, while the room view itself stays
    // readable until DeliverLeftRoom() clears it.
    state_ = ClientState::Leaving;
    service_.LeaveRoom(*this);
    return true;
}

bool MultiplayerClient::SetRoomProperties(const NetProperties& changes) {
    if (!CanRequest("SetRoomProperties", true)) return false;
    return service_.SetRoomProperties(*this, changes);
}

bool MultiplayerClient::SetRoomOpen(bool open) {
    if (!CanRequest("SetRoomOpen", true)) return false;
    // The -1 fills the place of the flag this call is not about: SetRoomOpen(false) sends (0, -1),
    // and SetRoomVisible(true) sends (-1, 1).
    return service_.SetRoomFlags(*this, open ? 1 : 0, -1);
}

bool MultiplayerClient::SetRoomVisible(bool visible) {
    if (!CanRequest("SetRoomVisible", true)) return false;
    return service_.SetRoomFlags(*this, -1, visible ? 1 : 0);
}

bool MultiplayerClient::SetLocalPlayerProperties(const NetProperties& changes) {
    // Kept for the joins to come in any case, so a later room starts with them.
    MergeProperties(pendingLocalProperties_, changes);
    // In a room local_ is not touched here. The change shows once DeliverPlayerProperties() runs,
    // so reading the properties straight after this call can still give the old values.
    if (InRoom()) return service_.SetPlayerProperties(*this, local_.ActorNumber, changes);
    MergeProperties(local_.CustomProperties, changes);
    return true;
}

bool MultiplayerClient::SetPlayerProperties(int actorNumber, const NetProperties& changes) {
    if (!CanRequest("SetPlayerProperties", true)) return false;
    if (actorNumber != local_.ActorNumber)
        Engine::Debug::LogWarning("[Multiplayer] SetPlayerProperties refused: a player sets only its own properties");
    if (actorNumber == local_.ActorNumber) MergeProperties(pendingLocalProperties_, changes);
    return service_.SetPlayerProperties(*this, actorNumber, changes);
}

bool MultiplayerClient::Rpc(int viewId, const std::string& methodName, CallTarget target, NetArgs args) {
    if (methodName.empty()) {
        Engine::Debug::LogWarning("[Multiplayer] Rpc needs a method name");
        return false;
    }
    if (!CanRequest("Rpc", true)) return false;
    return service_.Rpc(*this, viewId, methodName, target, std::move(args));
}

bool MultiplayerClient::RemoveBufferedRpcs(int actorNumber) {
    if (!CanRequest("RemoveBufferedRpcs", true)) return false;
    return service_.RemoveBufferedRpcs(*this, actorNumber);
}

int MultiplayerClient::Instantiate(const std::string& templateName, Engine::Vector3 position,
                                   Engine::Quaternion rotation, int group, NetArgs data) {
    // 0 is the failure value. An empty template name returns it silently, a wrong state with the
    // warning from CanRequest().
    if (templateName.empty() || !CanRequest("Instantiate", true)) return 0;
    return service_.Instantiate(*this, templateName, position, rotation, group, std::move(data), false);
}

int MultiplayerClient::InstantiateRoomObject(const std::string& templateName, Engine::Vector3 position,
                                             Engine::Quaternion rotation, int group, NetArgs data) {
    if (templateName.empty() || !CanRequest("InstantiateRoomObject", true)) return 0;
    // Whether this client is the master is left to the authority to decide; the local flag is not
    // consulted, and a 0 is what reports the refusal.
    const int viewId = service_.Instantiate(*this, templateName, position, rotation, group, std::move(data), true);
    if (viewId == 0) Engine::Debug::LogWarning("[Multiplayer] Only the master client can instantiate room objects");
    return viewId;
}

bool MultiplayerClient::Destroy(int viewId) {
    if (!CanRequest("Destroy", true)) return false;
    const bool ok = service_.Destroy(*this, viewId);
    if (!ok) Engine::Debug::LogWarning("[Multiplayer] Destroy refused for view " + std::to_string(viewId));
    return ok;
}

bool MultiplayerClient::SendObjectState(int viewId, NetArgs state) {
    if (!CanRequest("SendObjectState", true)) return false;
    // IsMine() looks in objects_, which DeliverInstantiate() fills, so a view id is refused here
    // until the object's creation has been delivered.
    if (!IsMine(viewId)) {
        Engine::Debug::LogWarning("[Multiplayer] SendObjectState refused for view " + std::to_string(viewId) +
                                  ": not this player's object");
        return false;
    }
    return service_.SendObjectState(*this, viewId, std::move(state));
}

// The pointer leads into objects_ and dangles once the object is destroyed or the room view is
// cleared. Look it up again after Service() instead of keeping it.
const NetworkObjectInfo* MultiplayerClient::FindNetworkObject(int viewId) const {
    auto it = objects_.find(viewId);
    return it == objects_.end() ? nullptr : &it->second;
}

bool MultiplayerClient::IsMine(int viewId) const {
    const NetworkObjectInfo* object = FindNetworkObject(viewId);
    if (!object || !inRoomView_) return false;
    // Room objects follow the master: when DeliverMasterSwitched() moves the role, they change
    // hands without any message about the objects themselves.
    if (object->IsRoomObject()) return IsMasterClient();
    return object->OwnerActor == local_.ActorNumber;
}

bool MultiplayerClient::FindFriends(const std::vector<std::string>& userIds) {
    if (!CanRequest("FindFriends", false)) return false;
    service_.FindFriends(*this, userIds);
    return true;
}

bool MultiplayerClient::IsSpeaking(int actorNumber) const {
    // The local player's flag comes straight from the recorder, without the trip through the
    // authority. The others come from speaking_, where an unknown actor counts as silent.
    if (inRoomView_ && actorNumber == local_.ActorNumber) return recorder_.IsCurrentlyTransmitting();
    auto it = speaking_.find(actorNumber);
    return it != speaking_.end() && it->second;
}

void MultiplayerClient::SpeakingChanged() { service_.SetSpeaking(*this, recorder_.IsCurrentlyTransmitting()); }

void MultiplayerClient::Post(std::uint64_t roomId, std::function<void()> deliver) {
    Message m;
    // Never in the Service() call that is running: the next one at the earliest.
    m.readyTick = tick_ + 1 + static_cast<std::uint64_t>(latencyFrames_);
    // Id 0 marks a message tied to no room, which Service() does not filter. The answer to
    // LeaveRoom() needs it, because in state Leaving every message with a room id is dropped.
    m.roomId = roomId;
    m.deliver = std::move(deliver);
    inbox_.push_back(std::move(m));
}

void MultiplayerClient::Service() {
    // Polling comes before the tick advances, so a message posted during the poll with no latency
    // is already due in this same call.
    service_.Poll();
    ++tick_;
    // Ticks go on counting while the queue is paused, so everything that came due meanwhile goes
    // out, in order, in the first call after it resumes. The loop tests the flag again because a
    // handler may pause the queue halfway.
    if (!queueRunning_) return;
    // FIFO, and a message never overtakes an earlier one even when the latency has changed.
    while (queueRunning_ && !inbox_.empty() && inbox_.front().readyTick <= tick_) {
        // Taken off the queue before it runs, so that a handler which posts messages or calls
        // Service() itself does not meet the same message again.
        Message m = std::move(inbox_.front());
        inbox_.pop_front();
        // Room news for a room already left, or being left, no longer concerns this client.
        if (m.roomId != 0 && (!inRoomView_ || m.roomId != roomId_ || state_ == ClientState::Leaving ||
                              state_ == ClientState::Disconnecting))
            continue;
        m.deliver();
    }
}

void MultiplayerClient::AttachTo(Engine::MainLoop& loop) {
    // Keeps the client on one loop with one hook at most. The loop is held by plain pointer and
    // must outlive the attachment, since Detach() calls into it.
    Detach();
    loop_ = &loop;
    hookId_ = loop.AddHook(Engine::LoopPhase::PreUpdate, [this] { Service(); });
}

void MultiplayerClient::Detach() {
    if (loop_) loop_->RemoveHook(hookId_);
    loop_ = nullptr;
    hookId_ = 0;
}

// Leaves state_ to the caller. Of local_ only the actor number and the master flag are reset; user
// id, nickname and custom properties carry over to the next room.
void MultiplayerClient::ClearRoomView() {
    inRoomView_ = false;
    roomId_ = 0;
    room_ = Room{};
    objects_.clear();
    speaking_.clear();
    local_.ActorNumber = 0;
    local_.IsMasterClient = false;
}

// Derives both flags from the ids. With MasterClientId 1 and local actor 2, player 1 gets
// IsMasterClient, player 2 gets IsLocal, and local_ becomes a copy of player 2. It must run after
// any change to the players, the master or the local actor number; if the local player is not in
// the list, local_ keeps its values.
void MultiplayerClient::RefreshPlayerFlags() {
    for (auto& [actor, player] : room_.Players) {
        player.IsLocal = actor == local_.ActorNumber;
        player.IsMasterClient = actor == room_.MasterClientId;
    }
    if (const Player* self = room_.GetPlayer(local_.ActorNumber)) {
        local_ = *self;
    }
}

void MultiplayerClient::DeliverConnected(const std::string& region, const std::vector<RegionInfo>& regions,
                                         bool regionList) {
    // The answer to a connect can still be queued when the game calls Disconnect(); it must not
    // bring the client back to life.
    if (state_ == ClientState::Disconnected || state_ == ClientState::Disconnecting) return;
    region_ = region;
    state_ = ClientState::ConnectedToMaster;
    Raise(connection_, [](IConnectionListener& l) { l.OnConnected(); });
    if (regionList) Raise(connection_, [&](IConnectionListener& l) { l.OnRegionsReceived(regions); });
    // Checked again because a handler above may have joined the lobby or disconnected, and then
    // the client is no longer ready for rooms.
    if (state_ == ClientState::ConnectedToMaster)
        Raise(connection_, [](IConnectionListener& l) { l.OnReadyForRooms(); });
}

void MultiplayerClient::DeliverDisconnected(DisconnectCause cause) {
    // A disconnect inside a room raises no OnRoomLeave, so listeners that hold room data have to
    // let go of it in OnDisconnected.
    ClearRoomView();
    state_ = ClientState::Disconnected;
    Raise(connection_, [cause](IConnectionListener& l) { l.OnDisconnected(cause); });
}

void MultiplayerClient::DeliverJoinedRoom(std::uint64_t roomId, const Room& room, int localActor, bool created) {
    inRoomView_ = true;
    roomId_ = roomId;
    room_ = room;
    objects_.clear();
    speaking_.clear();
    // Must precede RefreshPlayerFlags(), which finds the local player in room_ by this number. The
    // objects were cleared above, so those of the new room have to arrive through
    // DeliverInstantiate().
    local_.ActorNumber = localActor;
    RefreshPlayerFlags();
    state_ = ClientState::Joined;
    // The creator of a room gets both calls, creation first; everyone else gets OnRoomJoin alone.
    if (created) Raise(matchmaking_, [](IRoomListener& l) { l.OnRoomCreated(); });
    Raise(matchmaking_, [](IRoomListener& l) { l.OnRoomJoin(); });
    // A recorder that was already transmitting before the join reports no change of its own, so
    // the new room is told here.
    if (recorder_.IsCurrentlyTransmitting()) SpeakingChanged();
}

void MultiplayerClient::DeliverJoinFailed(int kind, short code, const std::string& message) {
    // Only a client still in Joining goes back; a Disconnect() made while the answer was under way
    // keeps its state.
    if (state_ == ClientState::Joining) state_ = stateBeforeJoin_;
    // A failed join leaves the lobby on the service side only when it got as far as a room,
    // which a failure never does: the client is where it was.
    if (kind == 0) {
        Raise(matchmaking_, [&](IRoomListener& l) { l.OnRoomCreateFailed(code, message); });
    } else if (kind == 1) {
        Raise(matchmaking_, [&](IRoomListener& l) { l.OnRoomJoinFailed(code, message); });
    } else {
        Raise(matchmaking_, [&](IRoomListener& l) { l.OnRandomJoinFailed(code, message); });
    }
}

void MultiplayerClient::DeliverLeftRoom() {
    ClearRoomView();
    // Joined is accepted too, for a leave that did not start with LeaveRoom(). The client ends up
    // outside the lobby even if it joined the room from there, so it has to call JoinLobby() again
    // for room lists.
    if (state_ == ClientState::Leaving || state_ == ClientState::Joined) state_ = ClientState::ConnectedToMaster;
    Raise(matchmaking_, [](IRoomListener& l) { l.OnRoomLeave(); });
    // An OnRoomLeave handler may already have started another join or a disconnect; readiness is
    // announced only if the state still holds.
    if (state_ == ClientState::ConnectedToMaster)
        Raise(connection_, [](IConnectionListener& l) { l.OnReadyForRooms(); });
}

void MultiplayerClient::DeliverPlayerEntered(const Player& player) {
    room_.Players[player.ActorNumber] = player;
    RefreshPlayerFlags();
    // Handlers get a copy, taken after the flags are set, because one of them may clear the room
    // view and with it the entry in room_.Players.
    const Player copy = room_.Players[player.ActorNumber];
    Raise(inRoom_, [&](IRoomMembersListener& l) { l.OnPlayerJoin(copy); });
}

void MultiplayerClient::DeliverPlayerLeft(int actorNumber) {
    auto it = room_.Players.find(actorNumber);
    if (it == room_.Players.end()) return;
    // Copied before the erase, which invalidates the iterator. Handlers see a room without the
    // player but still learn who left.
    const Player gone = it->second;
    room_.Players.erase(it);
    speaking_.erase(actorNumber);
    // The service has already removed the leaver's objects; their destroy messages come first.
    Raise(inRoom_, [&](IRoomMembersListener& l) { l.OnPlayerLeave(gone); });
}

void MultiplayerClient::DeliverMasterSwitched(int actorNumber) {
    room_.MasterClientId = actorNumber;
    RefreshPlayerFlags();
    const Player* master = room_.GetPlayer(actorNumber);
    // For an actor missing from the player list the new master id is kept and the flags are
    // refreshed, but no listener is told.
    if (!master) return;
    const Player copy = *master;
    Raise(inRoom_, [&](IRoomMembersListener& l) { l.OnMasterChanged(copy); });
}

void MultiplayerClient::DeliverRoomProperties(const NetProperties& changes, int senderActor) {
    MergeProperties(room_.CustomProperties, changes);
    // Holds the sender's actor number only while the handlers run and is back to 0 afterwards, so
    // it has to be read inside OnRoomPropertiesChanged.
    roomPropertiesSender_ = senderActor;
    Raise(inRoom_, [&](IRoomMembersListener& l) { l.OnRoomPropertiesChanged(changes); });
    roomPropertiesSender_ = 0;
}

void MultiplayerClient::DeliverPlayerProperties(int actorNumber, const NetProperties& changes) {
    auto it = room_.Players.find(actorNumber);
    if (it == room_.Players.end()) return;
    MergeProperties(it->second.CustomProperties, changes);
    // local_ is a separate copy of the player's entry, and RefreshPlayerFlags() does not run here,
    // so its properties are brought into line by hand.
    if (actorNumber == local_.ActorNumber) local_.CustomProperties = it->second.CustomProperties;
    const Player copy = it->second;
    Raise(inRoom_, [&](IRoomMembersListener& l) { l.OnPlayerPropertiesChanged(copy, changes); });
}

void MultiplayerClient::DeliverInstantiate(const NetworkObjectInfo& object) {
    // Stored before the event, so FindNetworkObject() and IsMine() already answer for the object
    // inside the handler. A repeated view id replaces the earlier entry.
    objects_[object.ViewId] = object;
    Raise(events_, [&](INetworkEventListener& l) { l.OnNetworkObjectInstantiated(object); });
}

void MultiplayerClient::DeliverDestroy(int viewId) {
    auto it = objects_.find(viewId);
    if (it == objects_.end()) return;
    const NetworkObjectInfo gone = it->second;
    // Removed before the event: inside the handler FindNetworkObject() gives null for this id, and
    // the copy passed along is what remains of the object.
    objects_.erase(it);
    Raise(events_, [&](INetworkEventListener& l) { l.OnNetworkObjectDestroyed(gone); });
}

void MultiplayerClient::DeliverObjectState(const ObjectStateUpdate& update) {
    // A state that overtook the object's creation, or came after its end, has nothing to move.
    if (!objects_.count(update.ViewId)) return;
    // The update is only passed on. objects_ keeps the data the object was created with, and
    // applying the new state is up to the listeners.
    Raise(events_, [&](INetworkEventListener& l) { l.OnNetworkObjectState(update); });
}

} // namespace Platform
