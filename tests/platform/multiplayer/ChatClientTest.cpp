/*
 * Drives several chat clients against one in-memory service and compares the callbacks they get,
 * written down as lines of text. A client hears about messages, joins and leaves when its own
 * Service is called, so the order of the Service calls decides what each recorder holds at a
 * check. The cases cover connecting and history, the bounds on that history, refused calls, and
 * what the others hear when someone leaves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/multiplayer/ChatClient.h"
#include "platform/multiplayer/MultiplayerService.h"

namespace Platform {
namespace {

// Turns each callback into one line, so a test can compare both content and order. The last line
// is the latest event.
class ChatRecorder final : public IChatListener {
public:
    std::vector<std::string> lines;
    void OnConnected() override { lines.push_back("connected"); }
    void OnDisconnected() override { lines.push_back("disconnected"); }
    void OnChatStateChanged(ChatState s) override { lines.push_back("state " + std::string(ToString(s))); }
    void OnChannelMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override {
        std::string line = channel + ":";
        // Senders and messages run in parallel: the same index belongs to one message. Two
        // messages in one batch give one line, such as "c: W=3 W=4".
        for (std::size_t i = 0; i < messages.size(); ++i) line += " " + senders[i] + "=" + messages[i];
        lines.push_back(line);
    }
    // Records just the first channel, which is enough because the tests subscribe to one at a
    // time. The per-channel results are ignored.
    void OnChannelsJoined(const std::vector<std::string>& channels, const std::vector<bool>&) override {
        lines.push_back("subscribed " + channels[0]);
    }
    void OnChannelsLeft(const std::vector<std::string>& channels) override { lines.push_back("unsubscribed " + channels[0]); }
    void OnUserJoinedChannel(const std::string& channel, const std::string& user) override {
        lines.push_back("user subscribed " + channel + " " + user);
    }
    void OnUserLeftChannel(const std::string& channel, const std::string& user) override {
        lines.push_back("user unsubscribed " + channel + " " + user);
    }
};

// The listener is declared before the client because the client is constructed with a reference to
// it and must be destroyed first.
struct Chatter {
    ChatRecorder listener;
    ChatClient client;
    Chatter(MultiplayerService& s, const std::string& name) : client(s, listener) {
        client.Connect("chat-app", "1.0", name);
        // Delivers the connection callbacks, so a Chatter is connected and has its first two lines
        // when the constructor returns.
        client.Service();
    }
};

TEST(Chat, ConnectsThenGetsTheChannelHistoryOnSubscribe) {
    MultiplayerService service;
    Chatter anna(service, "Anna");
    EXPECT_EQ(anna.listener.lines, (std::vector<std::string>{"state ConnectedToFrontEnd", "connected"}));
    ASSERT_TRUE(anna.client.Subscribe({"GlobalChat"}, 0, -1));
    anna.client.Service();
    anna.client.PublishMessage("GlobalChat", "hi");
    anna.client.PublishMessage("GlobalChat", "Привет 🚗");
    anna.client.Service();
    // Live messages come one per callback: both were waiting for this Service call, yet the last
    // line holds only the second.
    EXPECT_EQ(anna.listener.lines.back(), "GlobalChat: Anna=Привет 🚗");

    Chatter boris(service, "Boris");
    boris.client.Subscribe({"GlobalChat"}, 0, -1);
    boris.client.Service();
    // History is different: both old messages arrive in a single batch, after the "subscribed"
    // line. Boris gets no line about his own joining.
    EXPECT_EQ(boris.listener.lines, (std::vector<std::string>{"state ConnectedToFrontEnd", "connected",
                                                             "subscribed GlobalChat",
                                                             "GlobalChat: Anna=hi Anna=Привет 🚗"}));
    anna.client.Service();
    EXPECT_EQ(anna.listener.lines.back(), "user subscribed GlobalChat Boris");

    boris.client.PublishMessage("GlobalChat", "yo");
    anna.client.Service();
    boris.client.Service();
    EXPECT_EQ(anna.listener.lines.back(), "GlobalChat: Boris=yo");
    EXPECT_EQ(boris.listener.lines.back(), "GlobalChat: Boris=yo");
}

TEST(Chat, HistoryLengthAndLimitBoundWhatALaterSubscriberGets) {
    // Four messages are sent and the channel keeps 3, so "1" is gone. A history of -1 gives all
    // that is kept, 2 gives the newest two, and 0 gives no batch. A last id of 3 skips what the
    // reader already has and leaves "4", so ids count from 1.
    struct Case {
        int lastId;
        int history;
        const char* expected;  // nullptr: no message batch at all
    };
    const Case cases[] = {
        {0, -1, "c: W=2 W=3 W=4"},  // the channel keeps 3
        {0, 2, "c: W=3 W=4"},
        {0, 0, nullptr},
        {3, -1, "c: W=4"},
    };
    for (const Case& k : cases) {
        MultiplayerService service;
        service.SetChatHistoryLimit(3);
        Chatter writer(service, "W");
        // The writer is not subscribed: being connected is enough to publish, and the channel
        // keeps history without any subscriber.
        for (int i = 1; i <= 4; ++i) writer.client.PublishMessage("c", std::to_string(i));
        Chatter reader(service, "R");
        reader.client.Subscribe({"c"}, k.lastId, k.history);
        reader.client.Service();
        if (k.expected) {
            EXPECT_EQ(reader.listener.lines.back(), k.expected) << k.history;
        } else {
            // With no history the subscription itself stays the last event, so no empty batch was
            // delivered.
            EXPECT_EQ(reader.listener.lines.back(), "subscribed c");
        }
    }
}

TEST(Chat, RefusesBeforeConnectionAndTellsOthersAboutLeavers) {
    MultiplayerService service;
    ChatRecorder l;
    ChatClient idle(service, l);
    EXPECT_FALSE(idle.Subscribe({"GlobalChat"}));
    EXPECT_FALSE(idle.PublishMessage("GlobalChat", "x"));
    // An empty user name is refused even though nothing else is wrong with the call.
    EXPECT_FALSE(idle.Connect("app", "1.0", ""));

    Chatter a(service, "A");
    a.client.Subscribe({"GlobalChat"});
    a.client.Service();
    {
        Chatter b(service, "B");
        b.client.Subscribe({"GlobalChat"});
        b.client.Service();
        b.client.Disconnect();
        // Disconnect alone does not finish the matter for the listener; one more Service call
        // hands over "disconnected".
        b.client.Service();
        EXPECT_EQ(b.listener.lines.back(), "disconnected");
        EXPECT_EQ(b.client.State(), ChatState::Disconnected);
    }
    // B is already destroyed here, so the news of its leaving waited with the service until A
    // asked for it.
    a.client.Service();
    EXPECT_EQ(a.listener.lines.back(), "user unsubscribed GlobalChat B");
    a.client.Unsubscribe({"GlobalChat"});
    a.client.Service();
    EXPECT_EQ(a.listener.lines.back(), "unsubscribed GlobalChat");
    // The client's own channel list is emptied too, not just the listener told.
    EXPECT_TRUE(a.client.PublicChannels().empty());
}

} // namespace
} // namespace Platform
