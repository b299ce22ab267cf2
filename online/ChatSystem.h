#pragma once
// The global chat of the online screens: connects the player to the chat service under the
// signed-in account's user id (the service verifies it), subscribes to "GlobalChat" with its
// history and shows every line as "\n{name}: {text}", clearing the conversation once it has
// reached _chatLength characters before the next batch. Names and texts come from other players:
// markup is escaped, line breaks flattened, both are capped, and blank lines are neither sent nor
// shown. Hidden (and not connected) outside online mode.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "platform/multiplayer/ChatClient.h"

namespace Engine {
class Button;
class InputField;
class Text;
} // namespace Engine
namespace Platform {
class MultiplayerAuthority;
}

class ChatSystem : public Engine::Component, public Platform::IChatListener {
public:
    static constexpr const char* kChannel = "GlobalChat";
    static constexpr std::size_t kMaxTextBytes = 200;
    static constexpr std::size_t kMaxNameBytes = 32;

    ChatSystem() = default;
    // A copy has no chat client of its own until it is created.
    ChatSystem(const ChatSystem& other);
    ~ChatSystem() override;

    Engine::Ref<Engine::Text> _chatText;
    Engine::Ref<Engine::InputField> _sendMessageText;
    Engine::Ref<Engine::Button> _sendMessageButton;
    int _chatLength = 500;
    // The chat service and settings; the device's multiplayer service when null.
    Platform::MultiplayerAuthority* service = nullptr; // not owned
    std::string appIdChat;

    void OnSendButtonClick();
    // What a line from a peer becomes on screen: escaped, on one line, capped; empty when blank.
    static std::string SafeText(const std::string& raw, std::size_t maxBytes);

    Platform::ChatClient* Client() const { return _chatClient.get(); }
    const std::string& PlayerName() const { return _playerName; }

    // IChatListener
    void OnChatLog(Platform::DebugLevel level, const std::string& message) override;
    void OnDisconnected() override;
    void OnConnected() override;
    void OnChatStateChanged(Platform::ChatState state) override;
    void OnChannelMessages(const std::string& channel, const std::vector<std::string>& senders,
                           const std::vector<std::string>& messages) override;
    void OnChannelsJoined(const std::vector<std::string>& channels, const std::vector<bool>& results) override;
    void OnChannelsLeft(const std::vector<std::string>& channels) override;
    void OnUserJoinedChannel(const std::string& channel, const std::string& user) override;
    void OnUserLeftChannel(const std::string& channel, const std::string& user) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Append(const std::string& text);

    std::unique_ptr<Platform::ChatClient> _chatClient;
    std::string _playerName;
    Engine::ListenerId _sendListener = 0;
};
