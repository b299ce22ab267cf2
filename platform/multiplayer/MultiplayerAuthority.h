#pragma once
// The authority that MultiplayerClient and ChatClient objects talk to: it decides every request
// (who joins, who is master, who hears a call) and posts what follows to the clients' queues,
// where it reaches the game inside their Service(). Two implementations: the in-process
// MultiplayerService (the default) and one over a Redis server that several processes share.
//
// Connecting with an identity token: when a token verifier is set, a connect is accepted only
// with a token it verifies, and the player's user id is the verified one, whatever the client
// was told with SetUserId; every later request that changes what others see checks the token
// again, so an expired one stops working. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/multiplayer/MultiplayerTypes.h"
#include "platform/multiplayer/NetworkEvents.h"
#include "platform/multiplayer/Room.h"

namespace Platform {

class MultiplayerClient;
class ChatClient;

// The user id a token proves, or nothing.
using TokenVerifier = std::function<std::optional<std::string>(const std::string& idToken)>;

class MultiplayerAuthority {
public:
    virtual ~MultiplayerAuthority() = default;

    virtual const std::vector<RegionInfo>& Regions() const = 0;
    void SetTokenVerifier(TokenVerifier verifier) { verifier_ = std::move(verifier); }
    bool VerifiesTokens() const { return static_cast<bool>(verifier_); }
    // The user id `idToken` proves; nothing when it proves none or no verifier is set.
    std::optional<std::string> VerifyToken(const std::string& idToken) const;

    // The instance the game's services take: installed, or a built-in in-process service made on
    // first use. Not owned when installed.
    static MultiplayerAuthority& DefaultInstance();
    static void SetDefaultInstance(MultiplayerAuthority* authority);
    static void ResetDefaultInstance();

    // --- what the clients call --------------------------------------------------------------
    virtual void Register(MultiplayerClient& client) = 0;
    virtual void Unregister(MultiplayerClient& client) = 0;
    // Runs at the start of every client's Service(): an authority in another process brings in
    // what it has sent since.
    virtual void Poll() {}
    virtual void Connect(MultiplayerClient& client, const std::string& region) = 0;
    virtual void Disconnect(MultiplayerClient& client, DisconnectCause cause, bool purge) = 0;
    virtual void JoinLobby(MultiplayerClient& client) = 0;
    virtual void LeaveLobby(MultiplayerClient& client) = 0;
    // kind: 0 create, 1 join, 2 join-or-create, 3 join random, 4 join random or create.
    virtual void Matchmake(MultiplayerClient& client, int kind, const std::string& name, const RoomOptions& options,
                           const NetProperties& expected, int expectedMaxPlayers) = 0;
    virtual void LeaveRoom(MultiplayerClient& client) = 0;
    virtual bool SetRoomProperties(MultiplayerClient& client, const NetProperties& changes) = 0;
    virtual bool SetRoomFlags(MultiplayerClient& client, int open, int visible) = 0;
    virtual bool SetPlayerProperties(MultiplayerClient& client, int actorNumber, const NetProperties& changes) = 0;
    virtual bool Rpc(MultiplayerClient& client, int viewId, const std::string& method, CallTarget target,
                     NetArgs args) = 0;
    virtual bool RemoveBufferedRpcs(MultiplayerClient& client, int actorNumber) = 0;
    virtual int Instantiate(MultiplayerClient& client, const std::string& templateName, Engine::Vector3 position,
                            Engine::Quaternion rotation, int group, NetArgs data, bool roomObject) = 0;
    virtual bool Destroy(MultiplayerClient& client, int viewId) = 0;
    // To the other members; the controller of the object only (its owner, the master for room objects).
    virtual bool SendObjectState(MultiplayerClient& client, int viewId, NetArgs state) = 0;
    virtual void FindFriends(MultiplayerClient& client, const std::vector<std::string>& userIds) = 0;
    virtual void SetSpeaking(MultiplayerClient& client, bool speaking) = 0;

    virtual void ChatRegister(ChatClient& client) = 0;
    virtual void ChatUnregister(ChatClient& client) = 0;
    virtual void ChatSubscribe(ChatClient& client, const std::vector<std::string>& channels, int lastMessageId,
                               int historyLength) = 0;
    virtual void ChatUnsubscribe(ChatClient& client, const std::vector<std::string>& channels) = 0;
    // False when refused (ChatAuthorized).
    virtual bool ChatPublish(ChatClient& client, const std::string& channel, const std::string& message) = 0;

protected:
    // The user id a connect may use: the verified one, the client's own when no verifier is
    // set, or nothing when the token is refused.
    std::optional<std::string> ConnectingUserId(const MultiplayerClient& client) const;
    // Asked by every request after the connect that others see: true without a verifier, or while
    // the client's token (taken anew from its token source once it no longer holds) still proves
    // the user it connected as. Otherwise the request is refused and the client disconnected
    // (InvalidAuthentication): a token that expired or is not the backend's proves nobody.
    bool Authorized(MultiplayerClient& client);
    // The same for a chat client's publish: true without a verifier, or while its token (taken
    // anew from its token source once it no longer holds) proves the user it connected as.
    // Otherwise the line is refused with a warning; the client stays connected, so one that gets
    // a fresh token goes on.
    bool ChatAuthorized(ChatClient& client);

private:
    TokenVerifier verifier_;
};

} // namespace Platform
