#pragma once
// One player's connection to the multiplayer service.
//
// Requests (connect, join, set a property, call a method) go to the service at once and return
// whether they could be sent; what they cause comes back as messages that the client holds in its
// queue and delivers, in the order the service produced them, when Service() runs (or on the main
// loop's PreUpdate when attached). While IsMessageQueueRunning() is false, messages are held, not
// dropped, and delivered in order once it is resumed. Every message waits at least one Service()
// call, plus the latency in frames.
//
// The client's picture of its room (CurrentRoom, NetworkObjects) changes only as messages are
// delivered, so it is always the picture its callbacks have seen. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/multiplayer/MultiplayerListeners.h"
#include "platform/multiplayer/MultiplayerTypes.h"
#include "platform/multiplayer/NetworkEvents.h"
#include "platform/multiplayer/Room.h"
#include "platform/multiplayer/VoiceRecorder.h"

namespace Engine {
class MainLoop;
}

namespace Platform {

class MultiplayerAuthority;
class MultiplayerService;
class RedisMultiplayerService;

class MultiplayerClient {
public:
    // `service` must outlive the client.
    explicit MultiplayerClient(MultiplayerAuthority& service);
    ~MultiplayerClient();
    MultiplayerClient(const MultiplayerClient&) = delete;
    MultiplayerClient& operator=(const MultiplayerClient&) = delete;

    // The service this client talks to (the chat client of the same player connects to it too).
    MultiplayerAuthority& Authority() const { return service_; }

    // Identity, sent with every connect and join.
    void SetNickName(std::string nickName);
    const std::string& NickName() const { return local_.NickName; }
    void SetUserId(std::string userId) { local_.UserId = std::move(userId); }
    const std::string& UserId() const { return local_.UserId; }
    // The backend's identity token, sent with every connect; an authority that verifies tokens
    // takes the user id from it (UserId() then reads the verified id once connected).
    void SetAuthToken(std::string idToken) { authToken_ = std::move(idToken); }
    const std::string& AuthToken() const { return authToken_; }
    // Asked for the token at every connect, so the connection is always the current sign-in's.
    void SetAuthTokenSource(std::function<std::string()> source) { authTokenSource_ = std::move(source); }

    // Connection. The region is settings.FixedRegion, or the best ping when it is empty.
    bool ConnectUsingSettings(const AppSettings& settings);
    // With the settings of the last ConnectUsingSettings; a connected client moves region.
    bool ConnectToRegion(const std::string& region);
    void Disconnect();

    ClientState State() const { return state_; }
    bool IsConnected() const;
    bool IsConnectedAndReady() const;
    bool InLobby() const { return state_ == ClientState::JoinedLobby; }
    bool InRoom() const { return state_ == ClientState::Joined; }
    const std::string& CloudRegion() const { return region_; }
    const std::string& AppVersion() const { return settings_.AppVersion; }
    // Round-trip time to the current region in milliseconds; 0 when not connected.
    int GetPing() const;

    bool JoinLobby();
    bool LeaveLobby();

    // Room requests. An empty name on create lets the service name the room.
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    bool JoinRoom(const std::string& name);
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options);
    // The first open, visible, not full room whose lobby-listed properties equal `expected`
    // (and whose maximum is `expectedMaxPlayers`, when that is not 0), in creation order.
    bool JoinRandomRoom(const NetProperties& expected = {}, int expectedMaxPlayers = 0);
    bool JoinRandomOrCreateRoom(const NetProperties& expected, int expectedMaxPlayers, const std::string& roomName,
                                const RoomOptions& options);
    // Inactive slots are not kept by this service: becoming inactive leaves like any leave.
    bool LeaveRoom(bool becomeInactive = false);

    // Null outside a room (or before the join answer is delivered).
    const Room* CurrentRoom() const { return inRoomView_ ? &room_ : nullptr; }
    const Player& LocalPlayer() const { return local_; }
    bool IsMasterClient() const { return inRoomView_ && room_.MasterClientId == local_.ActorNumber; }
    const Player* MasterClient() const { return inRoomView_ ? room_.GetPlayer(room_.MasterClientId) : nullptr; }

    // Any member may set them; the change reaches every member, this one included, as a message.
    // A null value removes the key.
    bool SetRoomProperties(const NetProperties& changes);
    // Inside IRoomMembersListener::OnRoomPropertiesChanged: the actor number of the member whose
    // change is being delivered; 0 elsewhere.
    int RoomPropertiesSender() const { return roomPropertiesSender_; }
    bool SetRoomOpen(bool open);
    bool SetRoomVisible(bool visible);
    // Outside a room the properties are kept and carried into the next join.
    bool SetLocalPlayerProperties(const NetProperties& changes);
    // Of the local player only: the service refuses another member's (false).
    bool SetPlayerProperties(int actorNumber, const NetProperties& changes);

    // Remote call by method name to the networked object `viewId` (0: room-wide).
    bool Rpc(int viewId, const std::string& methodName, CallTarget target, NetArgs args = {});
    // Drops the buffered calls of `actorNumber`: one's own, or anyone's when master.
    bool RemoveBufferedRpcs(int actorNumber);

    // A networked object owned by this player; its view id, or 0 when not in a room.
    int Instantiate(const std::string& templateName, Engine::Vector3 position, Engine::Quaternion rotation, int group,
                    NetArgs data);
    // Master only: an object that stays when its creator leaves.
    int InstantiateRoomObject(const std::string& templateName, Engine::Vector3 position, Engine::Quaternion rotation,
                              int group, NetArgs data);
    // The owner, or the master for room objects and players who left.
    bool Destroy(int viewId);
    // The object's latest state to the other members, who hear it through OnNetworkObjectState;
    // only from the object's controller (IsMine), and kept for nobody who joins later.
    bool SendObjectState(int viewId, NetArgs state);
    const std::map<int, NetworkObjectInfo>& NetworkObjects() const { return objects_; }
    const NetworkObjectInfo* FindNetworkObject(int viewId) const;
    bool IsMine(int viewId) const;

    bool IsMessageQueueRunning() const { return queueRunning_; }
    void SetMessageQueueRunning(bool running) { queueRunning_ = running; }
    // Delivers every message that is due, unless the queue is paused.
    void Service();
    std::size_t PendingMessageCount() const { return inbox_.size(); }
    void SetLatencyFrames(int frames) { latencyFrames_ = frames < 0 ? 0 : frames; }
    int LatencyFrames() const { return latencyFrames_; }
    // Runs Service() at every PreUpdate of `loop` until Detach or destruction; the loop must
    // outlive the attachment.
    void AttachTo(Engine::MainLoop& loop);
    void Detach();

    // Answered through IRoomListener::OnFriendsUpdate, in the order asked.
    bool FindFriends(const std::vector<std::string>& userIds);

    VoiceRecorder& Recorder() { return recorder_; }
    const VoiceRecorder& Recorder() const { return recorder_; }
    bool IsSpeaking(int actorNumber) const;

    // Listeners are not owned; remove them before they are destroyed. A target implementing
    // several interfaces is registered for each.
    template <typename T>
    void AddCallbackTarget(T* target) {
        if constexpr (std::is_base_of_v<IConnectionListener, T>) AddUnique(connection_, static_cast<IConnectionListener*>(target));
        if constexpr (std::is_base_of_v<ILobbyListener, T>) AddUnique(lobby_, static_cast<ILobbyListener*>(target));
        if constexpr (std::is_base_of_v<IRoomListener, T>) AddUnique(matchmaking_, static_cast<IRoomListener*>(target));
        if constexpr (std::is_base_of_v<IRoomMembersListener, T>) AddUnique(inRoom_, static_cast<IRoomMembersListener*>(target));
        if constexpr (std::is_base_of_v<INetworkEventListener, T>) AddUnique(events_, static_cast<INetworkEventListener*>(target));
    }
    template <typename T>
    void RemoveCallbackTarget(T* target) {
        if constexpr (std::is_base_of_v<IConnectionListener, T>) Remove(connection_, static_cast<IConnectionListener*>(target));
        if constexpr (std::is_base_of_v<ILobbyListener, T>) Remove(lobby_, static_cast<ILobbyListener*>(target));
        if constexpr (std::is_base_of_v<IRoomListener, T>) Remove(matchmaking_, static_cast<IRoomListener*>(target));
        if constexpr (std::is_base_of_v<IRoomMembersListener, T>) Remove(inRoom_, static_cast<IRoomMembersListener*>(target));
        if constexpr (std::is_base_of_v<INetworkEventListener, T>) Remove(events_, static_cast<INetworkEventListener*>(target));
    }

private:
    friend class MultiplayerAuthority;
    friend class MultiplayerService;
    friend class RedisMultiplayerService;
    friend class VoiceRecorder;

    struct Message {
        std::uint64_t readyTick = 0;
        std::uint64_t roomId = 0;  // not 0: dropped unless the client is still in that room
        std::function<void()> deliver;
    };

    template <typename L>
    static void AddUnique(std::vector<L*>& list, L* target) {
        if (!target) return;
        for (L* l : list)
            if (l == target) return;
        list.push_back(target);
    }
    template <typename L>
    static void Remove(std::vector<L*>& list, L* target) {
        std::erase(list, target);
    }
    // Calls `fn` on each listener present now that is still registered when its turn comes.
    template <typename L, typename F>
    void Raise(const std::vector<L*>& list, F&& fn) {
        const std::vector<L*> snapshot = list;
        for (L* l : snapshot) {
            bool present = false;
            for (L* live : list) present = present || live == l;
            if (present) fn(*l);
        }
    }

    bool CanRequest(const char* what, bool needRoom) const;
    bool ReadyForMatchmaking(const char* what);
    void Post(std::uint64_t roomId, std::function<void()> deliver);
    void ClearRoomView();
    void RefreshPlayerFlags();
    void SpeakingChanged();

    // Delivery of the service's messages.
    void DeliverConnected(const std::string& region, const std::vector<RegionInfo>& regions, bool regionList);
    void DeliverDisconnected(DisconnectCause cause);
    void DeliverJoinedRoom(std::uint64_t roomId, const Room& room, int localActor, bool created);
    void DeliverJoinFailed(int kind, short code, const std::string& message);
    void DeliverLeftRoom();
    void DeliverPlayerEntered(const Player& player);
    void DeliverPlayerLeft(int actorNumber);
    void DeliverMasterSwitched(int actorNumber);
    void DeliverRoomProperties(const NetProperties& changes, int senderActor);
    void DeliverPlayerProperties(int actorNumber, const NetProperties& changes);
    void DeliverInstantiate(const NetworkObjectInfo& object);
    void DeliverDestroy(int viewId);
    void DeliverObjectState(const ObjectStateUpdate& update);

    MultiplayerAuthority& service_;
    AppSettings settings_;
    std::string authToken_;
    std::function<std::string()> authTokenSource_;
    std::string connectedUserId_;  // the user the connect's token proved, whatever SetUserId says later
    ClientState state_ = ClientState::PeerCreated;
    ClientState stateBeforeJoin_ = ClientState::ConnectedToMaster;
    std::string region_;
    Player local_;
    NetProperties pendingLocalProperties_;

    bool inRoomView_ = false;
    int roomPropertiesSender_ = 0;
    std::uint64_t roomId_ = 0;
    Room room_;
    std::map<int, NetworkObjectInfo> objects_;
    std::map<int, bool> speaking_;

    std::deque<Message> inbox_;
    std::uint64_t tick_ = 0;
    int latencyFrames_ = 0;
    bool queueRunning_ = true;
    Engine::MainLoop* loop_ = nullptr;  // does not own
    std::uint64_t hookId_ = 0;

    VoiceRecorder recorder_;

    std::vector<IConnectionListener*> connection_;
    std::vector<ILobbyListener*> lobby_;
    std::vector<IRoomListener*> matchmaking_;
    std::vector<IRoomMembersListener*> inRoom_;
    std::vector<INetworkEventListener*> events_;
};

} // namespace Platform
