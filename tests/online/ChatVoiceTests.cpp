// The global chat and the microphone button on the in-process chat service: the greeting, the
// channel history, the lines in order under the sender's name, the clearing, what a peer's line may
// hold, and the button's flag, transmission, colours and analytics event.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/GameSession.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/ChatSystem.h"
#include "online/VoiceSystem.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/multiplayer/ChatClient.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// Another player's chat, straight on the service.
struct OtherPlayer : Platform::IChatListener {
    // The struct overrides no listener callback; it serves as the listener that the client's
    // constructor asks for.
    Platform::ChatClient client;
    // Nothing steps this client along with the world, so it moves on when Service is called: here
    // once to connect, and later by the tests after subscribing, publishing or when a message is
    // due.
    OtherPlayer(Platform::MultiplayerService& service, const std::string& uid, const std::string& nick)
        : client(service, *this) {
        client.SetNickName(nick);
        client.Connect("chat", "1.0", uid);
        client.Service();
    }
};

// Joins a backend, a chat service and a world with an online session, all in process. A test that
// needs an account calls SignUpAnnaOnACheckedService before Chat, since the chat takes its
// identity when it connects; without it the player is "Guest".
class ChatVoiceTest : public ::testing::Test {
protected:
    ChatVoiceTest() : backend(store) {
        Platform::CloudBackend::SetDefaultInstance(&backend);
        session = &world.CreateObject("GameSession").AddComponent<GameSession>();
        session->IsOnlineMode = true;
    }
    ~ChatVoiceTest() override {
        // The default instance is a plain global pointer to a member. This body runs before the
        // members are destroyed, so the pointer is gone before the backend is.
        Platform::CloudBackend::SetDefaultInstance(nullptr);
    }

    // Anna signs up and takes her name, on a chat service that checks the backend's tokens.
    void SignUpAnnaOnACheckedService() {
        // The verifier keeps a pointer to the fixture, which works because the service is a member
        // and is destroyed before the store it asks.
        service.SetTokenVerifier([this](const std::string& token) { return store.VerifyIdToken(token); });
        Platform::Auth& auth = backend.GetAuth();
        // The tasks finish while the world steps frames. The sign-up must be through before the
        // profile update, which needs a signed-in user to name.
        Engine::Task<Platform::AuthUser> signUp = auth.CreateUserWithEmailAndPasswordAsync("anna@example.com", "secret-123");
        world.StepFrames(5);
        Engine::Task<Platform::AuthUser> named = auth.UpdateUserProfileAsync({"Anna", ""});
        world.StepFrames(5);
    }

    // Builds the chat object inactive, sets its references and the service, and activates it last,
    // so that its start-up finds them in place. Each call makes a new text, field and button and
    // points the fixture's members at them, so after a second call they no longer belong to the
    // first chat.
    ChatSystem& Chat() {
        auto& go = world.CreateObject("Chat");
        go.SetActive(false);
        chatText = &world.CreateObject("ChatText").AddComponent<Engine::Text>();
        field = &world.CreateObject("Field").AddComponent<Engine::InputField>();
        send = &world.CreateObject("Send").AddComponent<Engine::Button>();
        auto& chat = go.AddComponent<ChatSystem>();
        chat._chatText = chatText;
        chat._sendMessageText = field;
        chat._sendMessageButton = send;
        chat.service = &service;
        go.SetActive(true);
        return chat;
    }

    // The order of these members matters, as they are destroyed from last to first: the world with
    // its chat components goes before the service, the backend before the store it was built on,
    // and the store before its folder.
    Engine::Testing::TempFolder folder;
    Platform::BackendStore store{Platform::BackendStoreOptions{.Folder = folder.File("backend"), .PasswordIterations = 8}};
    Platform::CloudBackend backend;
    Platform::MultiplayerService service;
    Engine::Testing::TestWorld world;
    GameSession* session = nullptr;
    Engine::Text* chatText = nullptr;
    Engine::InputField* field = nullptr;
    Engine::Button* send = nullptr;
};

TEST_F(ChatVoiceTest, GreetsLocallyThenShowsTheHistoryAndNewLinesUnderTheSendersNames) {
    OtherPlayer boris(service, "uid-boris", "Boris");
    boris.client.Subscribe({"GlobalChat"});
    boris.client.Service();
    // Published before the ChatSystem exists, so these two lines can reach it only as channel
    // history.
    boris.client.PublishMessage("GlobalChat", "first");
    boris.client.PublishMessage("GlobalChat", "second");
    boris.client.Service();

    ChatSystem& chat = Chat();
    EXPECT_EQ("Guest", chat.PlayerName()); // nobody signed in
    world.StepFrames(3);
    // Every line brings its own leading line break, so the text starts with one. The greeting
    // reads "says:", while lines from the channel have just a colon after the name.
    EXPECT_EQ("\nGuest says: Hello World!\nBoris: first\nBoris: second", chatText->GetText());
    EXPECT_TRUE(world.Log().Has("[Chat] User: Guest success connect to GlobalChat"));
    EXPECT_TRUE(world.Log().Has("[Chat] Current state: ConnectedToFrontEnd"));

    // The sender sees its own line too; the greeting was never sent.
    field->SetText("hello all");
    send->OnClick().Invoke();
    // The field is emptied by the click itself; the line shows only after frames, once the service
    // has handed it back.
    EXPECT_EQ("", field->GetText());
    world.StepFrames(2);
    // Boris's client learns the guest's nickname from the message, so it has to be serviced before
    // the lookup below.
    boris.client.Service();
    EXPECT_EQ("\nGuest says: Hello World!\nBoris: first\nBoris: second\nGuest: hello all", chatText->GetText());
    EXPECT_EQ("Guest", boris.client.NickNameOf(chat.Client()->UserId()));
}

TEST_F(ChatVoiceTest, LinesGoUnderTheVerifiedIdAndShowTheNickname) {
    SignUpAnnaOnACheckedService();
    Platform::Auth& auth = backend.GetAuth();
    ASSERT_FALSE(auth.CurrentUserId().empty());
    ChatSystem& chat = Chat();
    world.StepFrames(3);
    EXPECT_EQ("Anna", chat.PlayerName());
    EXPECT_EQ(auth.CurrentUserId(), chat.Client()->UserId()); // the account, not the nickname
    field->SetText("hi");
    send->OnClick().Invoke();
    world.StepFrames(2);
    EXPECT_EQ("\nAnna says: Hello World!\nAnna: hi", chatText->GetText());
}

TEST_F(ChatVoiceTest, AnHourLongSessionGoesOnPastItsFirstTokensExpiry) {
    // Made before the sign-up, so that the first token is issued on the clock which is later moved
    // on.
    Engine::Testing::ScopedClock clock;
    SignUpAnnaOnACheckedService();
    Platform::Auth& auth = backend.GetAuth();
    ChatSystem& chat = Chat();
    world.StepFrames(3);
    // Every line is checked against a token; the one of the connect has expired an hour on.
    clock.Advance(Engine::TimeSpan::FromMinutes(75));
    field->SetText("still here");
    send->OnClick().Invoke();
    world.StepFrames(2);
    EXPECT_EQ("\nAnna says: Hello World!\nAnna: still here", chatText->GetText());
    // The session must have kept its account across the expiry, not come back under another id.
    EXPECT_EQ(auth.CurrentUserId(), chat.Client()->UserId());
    EXPECT_FALSE(world.Log().Contains(Engine::LogType::Warning, "[Chat] Publish refused"));
}

TEST_F(ChatVoiceTest, ClearsAtTheChatLengthBeforeTheNextBatchOnly) {
    // Boris publishes nothing here. The batches go straight into the listener callback, and their
    // lines are expected under the bare id, not under his nickname.
    OtherPlayer boris(service, "uid-boris", "Boris");
    ChatSystem& chat = Chat();
    world.StepFrames(3);
    // The limit is 500 characters and counts from exactly 500. It is checked once, before a batch:
    // at 499 the three lines of 13 characters are all appended and the text grows to 538 without
    // being cleared in between.
    const struct {
        std::size_t shown;
        bool cleared;
    } cases[] = {{499, false}, {500, true}, {650, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string before(c.shown, 'x');
        chatText->SetText(before);
        // Senders and messages are parallel lists: the first id belongs to the first text, and so
        // on.
        chat.OnChannelMessages("GlobalChat", {"uid-boris", "uid-boris", "uid-boris"}, {"a", "b", "c"});
        EXPECT_EQ((c.cleared ? std::string() : before) + "\nuid-boris: a\nuid-boris: b\nuid-boris: c", chatText->GetText());
    }
}

TEST_F(ChatVoiceTest, APeersLineIsEscapedFlattenedCappedAndBlankLinesAreSkipped) {
    const std::string cyrillic = "Привет"; // 12 bytes
    const struct {
        const char* name;
        std::string raw;
        // The cap counts bytes but cuts at whole letters: of the Cyrillic word, at two bytes a
        // letter, a cap of 5 leaves two letters in 4 bytes, as a third would need 6.
        std::size_t cap;
        // Every line break character becomes one space, so "\r\n" leaves two.
        std::string shown;
    } cases[] = {
        {"markup", "<color=red>hi</color> & co", 200, "&lt;color=red&gt;hi&lt;/color&gt; &amp; co"},
        {"line breaks", "one\ntwo\r\nthree", 200, "one two  three"},
        {"blank", " \t ", 200, ""},
        {"empty", "", 200, ""},
        {"long", std::string(300, 'y'), 200, std::string(200, 'y')},
        {"never half a letter", cyrillic, 5, "Пр"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shown, ChatSystem::SafeText(c.raw, c.cap));
    }

    // The nickname comes from the peer as well, so it carries markup here and must show escaped.
    OtherPlayer boris(service, "uid-boris", "<b>Boris</b>");
    Chat();
    world.StepFrames(3);
    // Drops the greeting, so that the comparisons below see the peer's lines alone.
    chatText->SetText("");
    boris.client.Subscribe({"GlobalChat"});
    boris.client.Service();
    boris.client.PublishMessage("GlobalChat", "   ");
    // With its line break kept, this would read as a second line written by someone called Admin.
    boris.client.PublishMessage("GlobalChat", "fake\nAdmin: hi");
    world.StepFrames(2);
    EXPECT_EQ("\n&lt;b&gt;Boris&lt;/b&gt;: fake Admin: hi", chatText->GetText());

    // A blank field sends nothing.
    field->SetText("  ");
    send->OnClick().Invoke();
    EXPECT_EQ("", field->GetText());
    // Frames for a line sent by mistake to come back before the text is compared again.
    world.StepFrames(2);
    EXPECT_EQ("\n&lt;b&gt;Boris&lt;/b&gt;: fake Admin: hi", chatText->GetText());
}

TEST_F(ChatVoiceTest, DisconnectUnsubscribesAndOfflineNothingConnects) {
    ChatSystem& chat = Chat();
    world.StepFrames(3);
    chat.Client()->Disconnect();
    world.StepFrames(2);
    EXPECT_TRUE(chat.Client()->PublicChannels().empty());

    // The mode is read when a chat starts, so it is changed before the second one is built.
    session->IsOnlineMode = false;
    ChatSystem& offline = Chat();
    // The helper has just activated this object; offline the component switches it off again and
    // makes no client.
    EXPECT_FALSE(offline.GetSceneObject().ActiveSelf());
    EXPECT_EQ(nullptr, offline.Client());
}

TEST_F(ChatVoiceTest, TheMicrophoneButtonSwitchesTransmissionColoursAndReportsEachPress) {
    // Never connected: the test looks only at the flags of the client's own recorder.
    Platform::MultiplayerClient client(service);
    auto& go = world.CreateObject("Voice");
    go.SetActive(false);
    auto& button = world.CreateObject("Mic").AddComponent<Engine::Button>();
    auto& image = world.CreateObject("MicImage").AddComponent<Engine::Image>();
    auto& stroke = world.CreateObject("Stroke").AddComponent<Engine::Image>();
    auto& voice = go.AddComponent<VoiceSystem>();
    voice._microphoneButton = &button;
    voice._microphoneImage = &image;
    voice._fillStrokeImage = &stroke;
    voice._activeColor = Engine::Color(0, 1, 0, 1);
    voice._disableColor = Engine::Color(1, 0, 0, 1);
    voice.client = &client;
    go.SetActive(true);

    Platform::VoiceRecorder& recorder = client.Recorder();
    // At creation the flag is on but transmission is still off. The first press turns the flag off
    // and leaves transmission off, and the second turns both on.
    const struct {
        const char* moment;
        bool flag;
        bool transmitting;
        Engine::Color colour;
        std::size_t events;
    } states[] = {
        {"created", true, false, Engine::Color(0, 1, 0, 1), 0},
        {"first press", false, false, Engine::Color(1, 0, 0, 1), 1},
        {"second press", true, true, Engine::Color(0, 1, 0, 1), 2},
    };
    // The rows are one sequence, each going on from the state the row before it left; the first
    // presses nothing.
    for (const auto& s : states) {
        SCOPED_TRACE(s.moment);
        if (s.events > 0) button.OnClick().Invoke();
        EXPECT_EQ(s.flag, voice._isMicEnabled);
        EXPECT_EQ(s.transmitting, recorder.TransmitEnabled());
        EXPECT_EQ(!s.flag, recorder.PlayerMuted());
        EXPECT_EQ(s.colour, image.GetColor());
        EXPECT_EQ(s.colour, stroke.GetColor());
        // Counted over the whole log, so the expected numbers are running totals, one more for
        // each press.
        std::size_t events = 0;
        for (const auto& line : world.Log().Entries())
            if (line.message == "[Analytics] Sending event: game:ui:microphone_button_click") ++events;
        EXPECT_EQ(s.events, events);
    }

    session->IsOnlineMode = false;
    // Added to an active object, so it starts before any button or image is set; offline it has to
    // hide itself without them.
    auto& hidden = world.CreateObject("Voice offline").AddComponent<VoiceSystem>();
    EXPECT_FALSE(hidden.GetSceneObject().ActiveSelf());
}

} // namespace
