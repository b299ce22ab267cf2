/*
 * Connects one chat user to the MultiplayerAuthority and reports back to a listener. Connect and
 * Disconnect change the client's state at once but queue their notices in inbox_, and Service
 * delivers them, so the owner must keep calling Service to hear anything from the queue. Callbacks
 * go through Relay, which strips the sender names that PublishMessage puts in front of messages
 * and stores them for NickNameOf.
 */
#include "platform/multiplayer/ChatClient.h"

#include "engine/log/Debug.h"
#include "platform/multiplayer/MultiplayerAuthority.h"

namespace Platform {

std::string_view ToString(ChatState state) {
    switch (state) {
    case ChatState::Uninitialized: return "Uninitialized";
    case ChatState::ConnectingToFrontEnd: return "ConnectingToFrontEnd";
    case ChatState::ConnectedToFrontEnd: return "ConnectedToFrontEnd";
    case ChatState::Disconnecting: return "Disconnecting";
    case ChatState::Disconnected: return "Disconnected";
    }
    // Reached only by a value that is none of the enumerators.
    return "Unknown";
}

namespace {
// A line with a name: the mark, the name, the separator, the text. Neither control character can
// be typed into a chat field, so a plain line never reads as named.
constexpr char kNameMark = '\x1e';
constexpr char kTextMark = '\x1f';
} // namespace

// Passes everything on to the client's listener, taking the sender's name off each line first.
class ChatClient::Relay final : public IChatListener {
public:
    Relay(ChatClient& owner, IChatListener& target) : owner_(owner), target_(target) {}
    void OnChatLog(DebugLevel level, const std::string& message) override { target_.OnChatLog(level, message); }
    void OnDisconnected() override { target_.OnDisconnected(); }
    void OnConnected() override { target_.OnConnected(); }
    void OnChatStateChanged(ChatState state) override { target_.OnChatStateChanged(state); }
    void OnChannelMessages(const std::string& channel, const std::vector<std::string>& senders,
                           const std::vector<std::string>& messages) override {
        std::vector<std::string> texts;
        texts.reserve(messages.size());
        // For mark, "Ann", separator, "hi", the separator is at index 4: substr(1, 3) gives "Ann"
        // and the text starts at index 5. A line lacking either character passes through whole,
        // and the texts keep the count and order of the messages, so they still match `senders` by
        // index.
        for (std::size_t i = 0; i < messages.size(); ++i) {
            const std::string& line = messages[i];
            const std::size_t split = line.find(kTextMark);
            if (!line.empty() && line[0] == kNameMark && split != std::string::npos) {
                // A later line replaces the sender's stored name; a line without a name leaves it
                // as it was.
                if (i < senders.size()) owner_.nickNames_[senders[i]] = line.substr(1, split - 1);
                texts.push_back(line.substr(split + 1));
            } else {
                texts.push_back(line);
            }
        }
        target_.OnChannelMessages(channel, senders, texts);
    }
    void OnPrivateMessage(const std::string& sender, const std::string& message, const std::string& channel) override {
        target_.OnPrivateMessage(sender, message, channel);
    }
    void OnChannelsJoined(const std::vector<std::string>& channels, const std::vector<bool>& results) override {
        target_.OnChannelsJoined(channels, results);
    }
    void OnChannelsLeft(const std::vector<std::string>& channels) override { target_.OnChannelsLeft(channels); }
    void OnFriendStatus(const std::string& user, int status, bool gotMessage, const std::string& message) override {
        target_.OnFriendStatus(user, status, gotMessage, message);
    }
    void OnUserJoinedChannel(const std::string& channel, const std::string& user) override {
        target_.OnUserJoinedChannel(channel, user);
    }
    void OnUserLeftChannel(const std::string& channel, const std::string& user) override {
        target_.OnUserLeftChannel(channel, user);
    }

private:
    ChatClient& owner_;
    IChatListener& target_;
};

// relay_ must be declared before listener_ in the class, because members are initialized in
// declaration order and listener_ binds to *relay_. Relay only stores the reference to this
// half-built client.
ChatClient::ChatClient(MultiplayerAuthority& service, IChatListener& listener)
    : service_(service), relay_(std::make_unique<Relay>(*this, listener)), listener_(*relay_) {}

// Empty until a named line from that user has arrived through the relay.
std::string ChatClient::NickNameOf(const std::string& userId) const {
    auto it = nickNames_.find(userId);
    return it == nickNames_.end() ? std::string() : it->second;
}

// Takes the client off the service without telling the listener. The service must therefore
// outlive a connected client.
ChatClient::~ChatClient() {
    if (connected_) service_.ChatUnregister(*this);
}

// When the service verifies tokens, the id comes from the token and the `userId` argument is
// ignored, so it may be empty. Otherwise `userId` is taken as given and must not be empty. True
// means the connection was started; OnConnected follows from a later Service.
bool ChatClient::Connect(const std::string& /*appId*/, const std::string& appVersion, const std::string& userId) {
    if (connected_) {
        Engine::Debug::LogWarning("[Chat] Connect refused: already connected");
        return false;
    }
    if (userId.empty() && !service_.VerifiesTokens()) {
        Engine::Debug::LogWarning("[Chat] Connect refused: no user id");
        return false;
    }
    if (service_.VerifiesTokens()) {
        std::optional<std::string> verified = service_.VerifyToken(authToken_);
        // The stored token is tried first; the source is asked only when that one fails, and only
        // once. The fresh token replaces the stored one even if it fails as well.
        if (!verified && authTokenSource_) {
            authToken_ = authTokenSource_();
            verified = service_.VerifyToken(authToken_);
        }
        if (!verified) {
            Engine::Debug::LogWarning("[Chat] Connect refused: the identity token was not verified");
            return false;
        }
        userId_ = *verified;
    } else {
        userId_ = userId;
    }
    appVersion_ = appVersion;
    connected_ = true;
    service_.ChatRegister(*this);
    state_ = ChatState::ConnectingToFrontEnd;
    // Queued so that the listener is not called from inside Connect, before the caller has its
    // result.
    Post([this] {
        if (state_ != ChatState::ConnectingToFrontEnd) return;
        SetState(ChatState::ConnectedToFrontEnd);
        listener_.OnConnected();
    });
    return true;
}

void ChatClient::Disconnect() {
    if (!connected_) return;
    service_.ChatUnregister(*this);
    connected_ = false;
    // Drops whatever was still waiting, so the disconnect notice posted below is the next thing
    // the listener gets from the queue.
    inbox_.clear();
    state_ = ChatState::Disconnecting;
    Post([this] {
        channels_.clear();
        SetState(ChatState::Disconnected);
        listener_.OnDisconnected();
    });
}

void ChatClient::Service() {
    service_.Poll();
    // What arrives while the listener runs waits for the next call.
    std::size_t due = inbox_.size();
    // The count alone is not enough, because a callback may call Disconnect, which clears the
    // queue. With three entries due and the first one disconnecting, only the new disconnect
    // notice is left; it runs in this same call, and the empty check then ends the loop.
    while (due-- > 0 && !inbox_.empty()) {
        // Moved out and removed before it runs, so a callback that changes inbox_ cannot destroy
        // the function being executed.
        auto deliver = std::move(inbox_.front());
        inbox_.pop_front();
        deliver();
    }
}

// True says only that the request was passed to the service, not that the channels were joined.
bool ChatClient::Subscribe(const std::vector<std::string>& channels, int lastMessageId, int historyLength) {
    if (!CanChat() || channels.empty()) {
        Engine::Debug::LogWarning("[Chat] Subscribe refused in state " + std::string(ToString(state_)));
        return false;
    }
    service_.ChatSubscribe(*this, channels, lastMessageId, historyLength);
    return true;
}

bool ChatClient::Unsubscribe(const std::vector<std::string>& channels) {
    if (!CanChat() || channels.empty()) return false;
    service_.ChatUnsubscribe(*this, channels);
    return true;
}

bool ChatClient::PublishMessage(const std::string& channel, const std::string& message) {
    if (!CanChat() || channel.empty()) {
        Engine::Debug::LogWarning("[Chat] Publish refused in state " + std::string(ToString(state_)));
        return false;
    }
    // Without a nickname the message goes out unmarked, and the receiving relay passes it on as it
    // is.
    if (nickName_.empty()) return service_.ChatPublish(*this, channel, message);
    std::string line(1, kNameMark);
    // Both marks are taken out of the name so that the first separator in the line is the one
    // added below. The message needs no such filter, because the relay splits at the first
    // separator only.
    for (char ch : nickName_)
        if (ch != kNameMark && ch != kTextMark) line += ch;
    line += kTextMark;
    line += message;
    return service_.ChatPublish(*this, channel, line);
}

void ChatClient::Post(std::function<void()> deliver) { inbox_.push_back(std::move(deliver)); }

void ChatClient::SetState(ChatState state) {
    // Set before the call, so a listener that asks for the state already sees the new one.
    state_ = state;
    listener_.OnChatStateChanged(state);
}

} // namespace Platform
