/*
 * Connects a chat client to the text, input field and button of the screen. OnCreate makes the
 * client with this component as its listener, Update services it, and OnDestroy disconnects it
 * before letting it go. Incoming lines run from OnChannelMessages through SafeText to Append;
 * outgoing ones go from the button straight to the client and are not added to the text here. The
 * client is null outside online mode, so the methods that can run without it test for that.
 */
#include "online/ChatSystem.h"

#include <cctype>

#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/multiplayer/MultiplayerClient.h"

using Engine::Debug;

namespace {
const char* LevelName(Platform::DebugLevel level) {
    switch (level) {
    case Platform::DebugLevel::Off: return "OFF";
    case Platform::DebugLevel::Error: return "ERROR";
    case Platform::DebugLevel::Warning: return "WARNING";
    case Platform::DebugLevel::Info: return "INFO";
    case Platform::DebugLevel::All: return "ALL";
    }
    return "UNKNOWN";
}

// Empty text counts as blank. The bytes are read as unsigned char because std::isspace is
// undefined for negative values, which a plain char can give for bytes from 0x80 up.
bool Blank(const std::string& text) {
    for (unsigned char ch : text)
        if (!std::isspace(ch)) return false;
    return true;
}
} // namespace

// The client, the player name and the button listener id are left out, as they belong to the
// component that made them.
ChatSystem::ChatSystem(const ChatSystem& other)
    : Engine::Component(other), Platform::IChatListener(other), _chatText(other._chatText),
      _sendMessageText(other._sendMessageText), _sendMessageButton(other._sendMessageButton),
      _chatLength(other._chatLength), service(other.service), appIdChat(other.appIdChat) {}

ChatSystem::~ChatSystem() = default;

// Walks the text one UTF-8 character at a time. The cap counts bytes taken from the input, not
// bytes written: 200 characters "<" all fit a cap of 200 and come out as 800 bytes of "&lt;".
std::string ChatSystem::SafeText(const std::string& raw, std::size_t maxBytes) {
    std::string out;
    std::size_t kept = 0; // bytes of `raw` taken
    for (std::size_t i = 0; i < raw.size();) {
        const unsigned char lead = static_cast<unsigned char>(raw[i]);
        // The lead byte tells the length of the character: 0xE2 >> 4 is 0xE, so three bytes. With
        // a cap of 4, two letters followed by such a character give 2 + 3 = 5, and only the
        // letters are kept. A byte that is no valid lead counts as one.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (kept + length > maxBytes) break; // never half a character
        // substr stops at the end of the input, so a lead byte that promises more bytes than
        // remain gives a shorter piece and ends the loop.
        const std::string piece = raw.substr(i, length);
        if (piece == "<") out += "&lt;";
        else if (piece == ">") out += "&gt;";
        else if (piece == "&") out += "&amp;";
        else if (length == 1 && lead < 0x20) out += ' '; // a line break would forge a line of its own
        else out += piece;
        kept += length;
        i += length;
    }
    // The result is tested rather than the input, because control characters have become spaces by
    // now: a text of 0x01 bytes alone is blank only after the loop.
    return Blank(out) ? std::string() : out;
}

void ChatSystem::OnCreate() {
    GameSession* session = GameSession::Instance();
    if (!session || !session->IsOnlineMode) {
        GetSceneObject().SetActive(false);
        return;
    }
    _playerName = session->GetPlayerNickname();
    // A service set on the component takes the place of the device's own.
    Platform::MultiplayerAuthority& chat = service ? *service : OnlineServices::Multiplayer().Authority();
    _chatClient = std::make_unique<Platform::ChatClient>(chat, *this);
    // Lines go under the signed-in account's verified id; the nickname is only what others see.
    Platform::Auth& auth = Platform::CloudBackend::DefaultInstance().GetAuth();
    // Without a signed-in account the nickname stands in as the user id.
    const std::string userId = auth.CurrentUserId().empty() ? _playerName : auth.CurrentUserId();
    // Every line is checked against the token: a fresh one from the auth service each time the
    // held one has expired, so an hour-long session is not cut off.
    _chatClient->SetAuthToken(auth.CurrentIdToken());
    _chatClient->SetAuthTokenSource([] { return Platform::CloudBackend::DefaultInstance().GetAuth().CurrentIdToken(); });
    // The token, its source and the nickname are all given before Connect, so the connection
    // starts with them in place.
    _chatClient->SetNickName(_playerName);
    _chatClient->Connect(appIdChat, OnlineServices::MultiplayerSettings().AppVersion, userId);
}

void ChatSystem::OnEnable() {
    if (Engine::Button* button = _sendMessageButton.Get())
        _sendListener = button->OnClick().AddListener([this] { OnSendButtonClick(); });
}

void ChatSystem::OnDisable() {
    if (Engine::Button* button = _sendMessageButton.Get()) button->OnClick().RemoveListener(_sendListener);
    _sendListener = 0;
}

void ChatSystem::Update() {
    // The client is driven from here, once per update while the component runs.
    if (_chatClient) _chatClient->Service();
}

void ChatSystem::OnDestroy() {
    // The service holds the client until it is told; it must not outlive this component.
    if (_chatClient) _chatClient->Disconnect();
    _chatClient.reset();
}

void ChatSystem::OnSendButtonClick() {
    Engine::InputField* field = _sendMessageText.Get();
    if (!field || !_chatClient) return;
    // A sent text is cut at 4 * 200 = 800 bytes, without regard to characters. The receiving side
    // shows at most the first 200 and cuts between characters.
    const std::string text = field->GetText();
    // A blank line says nothing to anyone.
    if (!Blank(text)) _chatClient->PublishMessage(kChannel, text.substr(0, kMaxTextBytes * 4));
    // The field is cleared after a blank line too. Without a client the method has already
    // returned and the typed text stays.
    field->SetText("");
}

void ChatSystem::Append(const std::string& text) {
    if (Engine::Text* chat = _chatText.Get()) chat->SetText(chat->GetText() + text);
}

void ChatSystem::OnConnected() {
    std::string greeting = "\n";
    greeting += SafeText(_playerName, kMaxNameBytes);
    greeting += " says: Hello World!";
    Append(greeting); // shown here only, never sent
    // Subscribing on connection, not once in OnCreate, means that a later connection subscribes
    // again.
    _chatClient->Subscribe({kChannel}, 0, -1);
}

void ChatSystem::OnDisconnected() {
    if (_chatClient) _chatClient->Unsubscribe({kChannel});
}

void ChatSystem::OnChannelMessages(const std::string&, const std::vector<std::string>& senders,
                                   const std::vector<std::string>& messages) {
    Engine::Text* chat = _chatText.Get();
    // The length is in bytes, with names and escapes included, and is tested once per batch. At
    // 499 of 500 the text stays and the whole batch is added, so it can run past the limit.
    if (chat && static_cast<int>(chat->GetText().size()) >= _chatLength) chat->SetText("");
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::string text = SafeText(messages[i], kMaxTextBytes);
        if (text.empty()) continue;
        // The two lists may differ in length; a message without a sender gets an empty id.
        const std::string sender = i < senders.size() ? senders[i] : std::string();
        std::string name = _chatClient ? _chatClient->NickNameOf(sender) : std::string();
        if (name.empty()) name = sender;
        // Escaping comes after the choice between nickname and id, so both pass through it.
        name = SafeText(name, kMaxNameBytes);
        std::string line = "\n";
        line += name;
        line += ": ";
        line += text;
        Append(line);
    }
}

void ChatSystem::OnChatLog(Platform::DebugLevel level, const std::string& message) {
    Debug::Log(std::string("[Chat] ") + LevelName(level) + " , " + message, this);
}

void ChatSystem::OnChatStateChanged(Platform::ChatState state) {
    Debug::Log("[Chat] Current state: " + std::string(Platform::ToString(state)), this);
}

void ChatSystem::OnChannelsJoined(const std::vector<std::string>& channels, const std::vector<bool>&) {
    Debug::Log("[Chat] User: " + _playerName + " success connect to " + (channels.empty() ? "" : channels[0]), this);
}

void ChatSystem::OnChannelsLeft(const std::vector<std::string>& channels) {
    Debug::LogWarning("[Chat] User: " + _playerName + " disconnect to " + (channels.empty() ? "" : channels[0]), this);
}

void ChatSystem::OnUserJoinedChannel(const std::string& channel, const std::string& user) {
    Debug::Log("[Chat] User: " + user + " success connect to " + channel, this);
}

void ChatSystem::OnUserLeftChannel(const std::string& channel, const std::string& user) {
    Debug::LogWarning("[Chat] User: " + user + " disconnect to " + channel, this);
}
