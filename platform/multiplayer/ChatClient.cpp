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
    return "Unknown";
}

ChatClient::ChatClient(MultiplayerAuthority& service, IChatListener& listener)
    : service_(service), listener_(listener) {}

ChatClient::~ChatClient() {
    if (connected_) service_.ChatUnregister(*this);
}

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
        const std::optional<std::string> verified = service_.VerifyToken(authToken_);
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
    while (due-- > 0 && !inbox_.empty()) {
        auto deliver = std::move(inbox_.front());
        inbox_.pop_front();
        deliver();
    }
}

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
    service_.ChatPublish(*this, channel, message);
    return true;
}

void ChatClient::Post(std::function<void()> deliver) { inbox_.push_back(std::move(deliver)); }

void ChatClient::SetState(ChatState state) {
    state_ = state;
    listener_.OnChatStateChanged(state);
}

} // namespace Platform
