#pragma once
// The in-process multiplayer service: the authority that several MultiplayerClient (and
// ChatClient) objects of one process connect to, so a test can play a room with two or more
// players. It keeps regions, the lobby, rooms with their members, properties, cached events and
// networked objects, and the chat channels. Requests are decided here at once; their effects are
// posted to each client's queue and reach the game when that client's Service() runs.
//
// Faults for tests: a refused connect, refused joins, a dropped connection.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/multiplayer/MultiplayerAuthority.h"
#include "platform/multiplayer/MultiplayerTypes.h"
#include "platform/multiplayer/NetworkEvents.h"
#include "platform/multiplayer/Room.h"

namespace Platform {

class MultiplayerClient;
class ChatClient;

class MultiplayerService final : public MultiplayerAuthority {
public:
    // Regions "eu", "us" and "asia" with pings 30, 90 and 150 ms until set otherwise.
    MultiplayerService();
    ~MultiplayerService() override;
    MultiplayerService(const MultiplayerService&) = delete;
    MultiplayerService& operator=(const MultiplayerService&) = delete;

    void SetRegions(std::vector<RegionInfo> regions);
    void SetRegionPing(const std::string& code, int ping);
    const std::vector<RegionInfo>& Regions() const override;

    // Latency of clients created from now on (each client can change its own).
    void SetDefaultLatencyFrames(int frames);
    int DefaultLatencyFrames() const;

    // The next connect fails with `cause`.
    void InjectConnectFailure(DisconnectCause cause);
    // The next `count` create or join requests are refused with `code`.
    void InjectJoinFailure(short code, int count = 1);
    // The service loses the client: it leaves its room (the others see it go) and is told
    // OnDisconnected(cause) at its next Service(); messages still queued for it are lost.
    void DropConnection(MultiplayerClient& client, DisconnectCause cause = DisconnectCause::ClientTimeout);

    // What the lobby of `appVersion` in `region` lists now, in creation order.
    std::vector<RoomInfo> ListedRooms(const std::string& appVersion, const std::string& region) const;
    int RoomCount() const;

    // Messages a chat channel keeps for subscribers who come later (100 by default).
    void SetChatHistoryLimit(int messages);

private:
    friend class MultiplayerClient;
    friend class ChatClient;
    struct Impl;

    // Requests of MultiplayerClient; false when the service refuses outright.
    void Register(MultiplayerClient& client) override;
    void Unregister(MultiplayerClient& client) override;
    void Connect(MultiplayerClient& client, const std::string& region) override;
    void Disconnect(MultiplayerClient& client, DisconnectCause cause, bool purge) override;
    void JoinLobby(MultiplayerClient& client) override;
    void LeaveLobby(MultiplayerClient& client) override;
    // kind: 0 create, 1 join, 2 join-or-create, 3 join random, 4 join random or create.
    void Matchmake(MultiplayerClient& client, int kind, const std::string& name, const RoomOptions& options,
                   const NetProperties& expected, int expectedMaxPlayers) override;
    void LeaveRoom(MultiplayerClient& client) override;
    bool SetRoomProperties(MultiplayerClient& client, const NetProperties& changes) override;
    bool SetRoomFlags(MultiplayerClient& client, int open, int visible) override;
    bool SetPlayerProperties(MultiplayerClient& client, int actorNumber, const NetProperties& changes) override;
    bool Rpc(MultiplayerClient& client, int viewId, const std::string& method, CallTarget target, NetArgs args) override;
    bool RemoveBufferedRpcs(MultiplayerClient& client, int actorNumber) override;
    int Instantiate(MultiplayerClient& client, const std::string& templateName, Engine::Vector3 position,
                    Engine::Quaternion rotation, int group, NetArgs data, bool roomObject) override;
    bool Destroy(MultiplayerClient& client, int viewId) override;
    bool SendObjectState(MultiplayerClient& client, int viewId, NetArgs state) override;
    void FindFriends(MultiplayerClient& client, const std::vector<std::string>& userIds) override;
    void SetSpeaking(MultiplayerClient& client, bool speaking) override;

    // Requests of ChatClient.
    void ChatRegister(ChatClient& client) override;
    void ChatUnregister(ChatClient& client) override;
    void ChatSubscribe(ChatClient& client, const std::vector<std::string>& channels, int lastMessageId,
                       int historyLength) override;
    void ChatUnsubscribe(ChatClient& client, const std::vector<std::string>& channels) override;
    bool ChatPublish(ChatClient& client, const std::string& channel, const std::string& message) override;

    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
