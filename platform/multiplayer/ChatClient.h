#pragma once
// A connection to the chat part of the multiplayer service: public channels that keep a history
// for later subscribers, and the messages published in them, each with its sender. Like the
// realtime client, nothing happens between frames: answers and messages are queued and reach the
// listener in order when Service() runs. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class MultiplayerAuthority;
class MultiplayerService;
class RedisMultiplayerService;

enum class ChatState {
    Uninitialized,
    ConnectingToFrontEnd,
    ConnectedToFrontEnd,
    Disconnecting,
    Disconnected,
};

std::string_view ToString(ChatState state);

enum class DebugLevel { Off, Error, Warning, Info, All };

class IChatListener {
public:
    virtual ~IChatListener() = default;
    virtual void OnChatLog(DebugLevel /*level*/, const std::string& /*message*/) {}
    virtual void OnDisconnected() {}
    virtual void OnConnected() {}
    virtual void OnChatStateChanged(ChatState /*state*/) {}
    // Senders and messages pair up by position.
    virtual void OnChannelMessages(const std::string& /*channel*/, const std::vector<std::string>& /*senders*/,
                               const std::vector<std::string>& /*messages*/) {}
    virtual void OnPrivateMessage(const std::string& /*sender*/, const std::string& /*message*/,
                                  const std::string& /*channel*/) {}
    virtual void OnChannelsJoined(const std::vector<std::string>& /*channels*/, const std::vector<bool>& /*results*/) {}
    virtual void OnChannelsLeft(const std::vector<std::string>& /*channels*/) {}
    virtual void OnFriendStatus(const std::string& /*user*/, int /*status*/, bool /*gotMessage*/,
                                const std::string& /*message*/) {}
    virtual void OnUserJoinedChannel(const std::string& /*channel*/, const std::string& /*user*/) {}
    virtual void OnUserLeftChannel(const std::string& /*channel*/, const std::string& /*user*/) {}
};

class ChatClient {
public:
    // Neither is owned; both must outlive the client.
    ChatClient(MultiplayerAuthority& service, IChatListener& listener);
    ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    // False (and a warning) without a user id or while already connected. When the service
    // verifies tokens, the user is the one the token set with SetAuthToken proves, whatever
    // `userId` says, and without such a token the connect is refused.
    bool Connect(const std::string& appId, const std::string& appVersion, const std::string& userId);
    void SetAuthToken(std::string idToken) { authToken_ = std::move(idToken); }
    // Where a fresh token comes from once the one held no longer holds (it expired): every publish
    // is checked, so a long session takes a new one from the auth service instead of being cut off.
    void SetAuthTokenSource(std::function<std::string()> source) { authTokenSource_ = std::move(source); }
    void Disconnect();
    void Service();

    // historyLength: -1 all the channel keeps, 0 none, n the last n newer than lastMessageId.
    bool Subscribe(const std::vector<std::string>& channels, int lastMessageId = 0, int historyLength = -1);
    bool Unsubscribe(const std::vector<std::string>& channels);
    // Reaches every subscriber of the channel, the sender included. False (and a warning) when
    // the service verifies tokens and the client's token (fresh from its source) proves no longer
    // the user it connected as.
    bool PublishMessage(const std::string& channel, const std::string& message);

    // The name shown with this client's lines; the sender stays the connected (verified) user id.
    // Lines carry the name to the other chat clients, which hand the listener the text alone.
    void SetNickName(std::string nickName) { nickName_ = std::move(nickName); }
    const std::string& NickName() const { return nickName_; }
    // The name a sender's lines came with; empty when none came.
    std::string NickNameOf(const std::string& userId) const;

    ChatState State() const { return state_; }
    bool CanChat() const { return state_ == ChatState::ConnectedToFrontEnd; }
    const std::string& UserId() const { return userId_; }
    const std::string& AppVersion() const { return appVersion_; }
    const std::set<std::string>& PublicChannels() const { return channels_; }

private:
    friend class MultiplayerAuthority;
    friend class MultiplayerService;
    friend class RedisMultiplayerService;

    class Relay;
    void Post(std::function<void()> deliver);
    void SetState(ChatState state);

    MultiplayerAuthority& service_;
    std::unique_ptr<Relay> relay_;  // before listener_: reads the names off the lines first
    IChatListener& listener_;
    ChatState state_ = ChatState::Uninitialized;
    std::string userId_;
    std::string authToken_;
    std::function<std::string()> authTokenSource_;
    std::string appVersion_;
    std::string nickName_;
    std::map<std::string, std::string> nickNames_;  // by sender, as their lines named them
    std::set<std::string> channels_;  // subscribed, as the service has confirmed
    std::deque<std::function<void()>> inbox_;
    bool connected_ = false;           // as the service sees it
};

} // namespace Platform
