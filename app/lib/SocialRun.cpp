/*
 * Drives the friend, presence, reputation award and rating screens the way a player would, by
 * setting fields and pressing buttons, and logs what the screens and the database then show.
 * RunSocial signs the device's player in and either plays three players inside this process or,
 * when the multiplayer authority is the Redis one, hands over to RunSocialPair, which meets
 * another process through a shared database node. Both paths run in the same order: save records,
 * connect clients, mount the friend screens, act, wait, print, tear down. Nothing advances by
 * itself between actions: the Wait, StepUntil and StepUntilWall calls run the frames in which the
 * friend system answers. The return value is 0 on success and 1 otherwise.
 */
#include "app/lib/SocialRun.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "core/PlayerDataController.h"
#include "core/RemoteSaveService.h"
#include "core/data/SaveUserData.h"
#include "core/data/User.h"
#include "engine/core/MainLoop.h"
#include "engine/io/Application.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/FriendSystem.h"
#include "online/ProfileRaitingView.h"
#include "online/ProfileView.h"
#include "ui/ProfileFansView.h"
#include "engine/core/Transform.h"
#include "online/RoomFriendPanel.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "ui/BasePopUpItem.h"
#include "ui/BasePopupDialog.h"
#include "ui/MainSettingSystem.h"
#include "ui/ProfileSettingView.h"
#include "ui/ReputationWindowView.h"
#include "ui/StatisticsWindowView.h"

namespace Vantor {

namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Social] " + line); }

// The condition is never true, so this steps the loop for the full time given. It is how handlers
// and timers get their frames between two actions.
void Wait(const AccountRunContext& context, double seconds) {
    StepUntil(context, seconds, [] { return false; });
}

// One simulated player. `friends` and `panel` are plain pointers to components owned by the scene;
// they are null until MountFriendScreens sets them and must not be used once their objects are
// destroyed.
struct Player {
    std::string name;
    // Points at the process's default backend for the device's player, and at `own` for the
    // others.
    Platform::CloudBackend* backend = nullptr;
    std::unique_ptr<Platform::CloudBackend> own; // the two other players' backend clients
    // Declared after `own` so that it is destroyed first: its token source reads from the backend
    // and must not outlive it.
    std::unique_ptr<Platform::MultiplayerClient> client;
    std::string uid, shortId;
    FriendSystem* friends = nullptr;
    RoomFriendPanel* panel = nullptr;
};

// The object survives a scene change, so no scene load cleans it up; whoever asked for it has to
// destroy it.
Engine::SceneObject& NewObject(const std::string& name) {
    Engine::SceneObject& go = Engine::World::Current()->CreateSceneObject(name);
    Engine::Object::KeepAcrossScenes(&go);
    return go;
}

// The user record and public profile as the full save writes them.
bool SaveRecord(Player& p, const Server::SaveUserData& data, const std::vector<std::string>& friends) {
    Server::User user;
    user.UserId = p.uid;
    user.ShortUserId = p.shortId;
    user.PlayerName = p.name;
    user.SaveData = data;
    std::vector<std::optional<std::string>> ids(friends.begin(), friends.end());
    user.Friends = Server::FriendList(std::move(ids));
    RemoteSaveService remote(*p.backend);
    auto saving = remote.SaveUser(user);
    // No frame is stepped between starting the save and this test, so a save that is still pending
    // counts as failed, just like one that completes with false.
    return saving.IsCompletedSuccessfully() && saving.Result();
}

// Reads a node as JSON text for the log. The result is for people only: a stored string comes out
// with its quotes, and a missing or unreadable node gives a placeholder in brackets instead of an
// error.
std::string Node(Platform::CloudBackend& backend, const std::string& path) {
    auto reading = backend.GetDatabase().RootReference().Child(path).GetValueAsync();
    if (!reading.IsCompletedSuccessfully()) return "(unreadable)";
    const Platform::Snapshot snapshot = reading.Result();
    return snapshot.Exists() ? snapshot.Value().dump() : "(none)";
}

// The ids come from the friend system and the names from the panel's rows. The two can be out of
// step, so an id that has no row yet is printed as it is.
void PrintFriends(const std::vector<Player*>& players) {
    for (Player* p : players) {
        std::string line = p->name + "'s friends:";
        for (const std::string& id : p->friends->FriendIds()) {
            UserItemPrefab* item = p->panel->ItemOf(id);
            line.append(" ").append(item ? item->DisplayName() : id);
        }
        std::string requests;
        // The panel keeps friends and open requests in one map; IsRequest tells them apart.
        for (const auto& [id, item] : p->panel->Friends)
            if (item->IsRequest()) requests.append(" ").append(item->DisplayName());
        if (!requests.empty()) line.append("; requests:").append(requests);
        Say(line);
    }
}

void PrintPresence(Player& p) {
    for (const auto& [id, item] : p.panel->Friends)
        if (!item->IsRequest()) Say("presence seen by " + p.name + ": " + item->DisplayName() + " " + item->Status().Shown());
}

// Collects into a list of its own, so a caller may press buttons that close popups while it walks
// the result. Destroyed and hidden popups are filtered out, since either could otherwise be taken
// for an open one.
std::vector<BasePopUpItem*> OpenItemPopups() {
    std::vector<BasePopUpItem*> found;
    for (BasePopUpItem* p : Engine::Object::FindAllInScene<BasePopUpItem>(false))
        if (!p->GetSceneObject().IsDestroyed() && p->GetSceneObject().ActiveInHierarchy()) found.push_back(p);
    return found;
}

// Gives the first open dialog found, or null, which callers also use as the sign that none has
// opened yet.
BasePopupDialog* OpenDialog() {
    for (BasePopupDialog* d : Engine::Object::FindAllInScene<BasePopupDialog>(false))
        if (!d->GetSceneObject().IsDestroyed() && d->GetSceneObject().ActiveInHierarchy()) return d;
    return nullptr;
}

// The player's friend system and friend panel, as the lobby's social panels hold them.
void MountFriendScreens(Player& p, const Platform::CloudBackend& device) {
    Engine::SceneObject& go = NewObject("FriendSystem " + p.name);
    // The object stays inactive while its components are added and wired. The panel is parented
    // under it before its own component is added, so neither runs before the backend, client,
    // input field and list are in place. Activating it must remain the last step.
    go.SetActive(false);
    p.friends = &go.AddComponent<FriendSystem>();
    // Only a player with a backend of its own gets one set here; for the device's player the field
    // keeps its initial value.
    if (p.backend != &device) p.friends->Backend = p.backend;
    p.friends->Client = p.client.get();
    Engine::SceneObject& panelGo = NewObject("RoomFriendPanel");
    panelGo.GetTransform().SetParent(&go.GetTransform(), false);
    p.panel = &panelGo.AddComponent<RoomFriendPanel>();
    p.panel->_addFriendField = &NewObject("AddFriendField").AddComponent<Engine::InputField>();
    p.panel->_content = &NewObject("FriendList").GetTransform();
    go.SetActive(true);
}

// Three objects go, not four: the panel hangs under the friend system's object, while the field
// and the list are roots of their own. The addresses are all gathered before the first Destroy,
// because they are reached through the panel.
void UnmountFriendScreens(Player& p) {
    for (Engine::SceneObject* go : {&p.panel->_content->GetSceneObject(), &p.panel->_addFriendField->GetSceneObject(),
                                    &p.friends->GetSceneObject()})
        Engine::Object::Destroy(go);
}

// Steps frames until the task ends, 30 seconds at most. False covers both a failed task and one
// that ran out of time; only after true may the caller read Result().
template <typename T>
bool Finish(const AccountRunContext& context, Engine::Task<T>& task) {
    StepUntil(context, 30, [&] { return task.IsCompleted(); });
    if (task.IsCompletedSuccessfully()) return true;
    (void)task.Exception(); // the caller says what failed
    return false;
}

// Runs its step on whichever return leaves the scope, so an early exit cleans up too. With no step
// set it does nothing.
struct AtExit {
    std::function<void()> step;
    ~AtExit() {
        if (step) step();
    }
};

// Unlike PrintFriends it adds short ids. These are computed from the user id alone, so they can be
// shown for a friend who lives in another process.
std::string FriendLine(const Player& p) {
    std::string line = p.name + " #" + p.shortId + "'s friends:";
    for (const std::string& id : p.friends->FriendIds()) {
        UserItemPrefab* item = p.panel->ItemOf(id);
        line.append(" ").append(item ? item->DisplayName() : id).append(" #").append(PlayerDataController::GenerateShortId(id));
    }
    return line;
}

// Two `vantor social` runs on one Redis server befriend each other. They meet through a node of
// the shared database: the first to arrive writes its short id there and waits; the second sends
// it a request by that short id through its friend panel; the first accepts it on its panel, and
// the second sees the acceptance and adds the first. Both print their friend lists.
int RunSocialPair(const AccountRunContext& context, Engine::MainLoop& loop, GameSession& session) {
    Platform::CloudBackend& device = Platform::CloudBackend::DefaultInstance();
    Player me;
    me.name = device.GetAuth().CurrentUser()->DisplayName;
    me.backend = &device;
    me.uid = device.GetAuth().CurrentUserId();
    me.shortId = PlayerDataController::GenerateShortId(me.uid);
    if (!SaveRecord(me, *session.GameSessionData(), session.GetFriendIds())) {
        Say("the save did not go through");
        return 1;
    }
    Say(me.name + ": uid " + me.uid + ", short id " + me.shortId);

    Platform::AppSettings settings = OnlineServices::MultiplayerSettings();
    settings.AppVersion = Engine::Application::Version();
    settings.FixedRegion = "eu";
    me.client = std::make_unique<Platform::MultiplayerClient>(OnlineServices::Authority());
    me.client->SetNickName(me.name);
    me.client->SetUserId(me.uid);
    // A function rather than a string, so the client gets the token that is current when it asks,
    // not the one from this moment.
    me.client->SetAuthTokenSource([&device] { return device.GetAuth().CurrentIdToken(); });
    me.client->AttachTo(loop);
    me.client->ConnectUsingSettings(settings);
    if (!StepUntilWall(context, 20, [&] { return me.client->IsConnectedAndReady(); })) {
        Say("could not connect");
        return 1;
    }
    MountFriendScreens(me, device);
    Wait(context, 0.2);

    const double meetingSeconds = 60;
    const Platform::DatabaseReference meeting = device.GetDatabase().GetReference("socialMeetings").Child("pair");
    // A failed or timed-out read yields a default Snapshot, so callers need no separate error
    // path; `text` in turn makes an empty string of anything that is not a string.
    const auto read = [&](const std::string& child) {
        auto reading = meeting.Child(child).GetValueAsync();
        return Finish(context, reading) ? reading.Result() : Platform::Snapshot();
    };
    const auto text = [](const Platform::Snapshot& v) { return v.Exists() && v.Value().is_string() ? v.Value().get<std::string>() : std::string(); };
    // Reads the node every quarter second until `done` holds, a minute at most.
    const auto waitFor = [&](const std::string& child, const auto& done) {
        Platform::Snapshot value;
        StepUntilWall(context, meetingSeconds, [&] {
            value = read(child);
            if (done(value)) return true;
            // The pause sits inside the condition and steps frames itself, so the game keeps
            // running between reads. With 60 seconds and a quarter second per round, that is at
            // most about 240 reads.
            StepUntilWall(context, 0.25, [] { return false; });
            return false;
        });
        // After a timeout this is the last value read, for which `done` did not hold, so the
        // caller has to test it again.
        return value;
    };

    // An empty host means nobody has arrived. The player's own id, left by an earlier run of the
    // same account, counts the same way, and the run claims the node again.
    std::string host = text(read("host"));
    bool second = !host.empty() && host != me.uid;
    // Declared after `meeting` and `read`, so it is destroyed before them and its step can still
    // use what it captured.
    AtExit endMeeting;
    if (!second) {
        auto claim = meeting.SetValueAsync({{"host", me.uid}, {"shortId", me.shortId}});
        if (!Finish(context, claim)) {
            Say("the meeting could not be written");
            return 1;
        }
        // The claim is read back after a pause because two runs may both have found the node
        // empty. Say X writes, then Y overwrites it: both now read Y, so Y stays the first player
        // and X turns into the second, who sends the request.
        Wait(context, 0.2);
        host = text(read("host"));
        second = host != me.uid; // two runs that arrived together: the later claim waits
    }
    bool friends = false;
    // Runs before these may have made the two friends: a request is then neither sent nor awaited.
    const auto isFriend = [&](const std::string& uid) {
        // Looks in two places: the live friend system and the friend ids the session holds. Either
        // one is enough to skip the request.
        const auto ids = session.GetFriendIds();
        return me.friends->IsFriend(uid) || std::find(ids.begin(), ids.end(), uid) != ids.end();
    };
    if (second && isFriend(host)) {
        const std::string hostShortId = text(read("shortId"));
        Say("meets the first player; skipped the request: " + hostShortId + " is a friend already");
        friends = true;
        // With no request to find, this mark is the only thing that ends the first player's wait.
        auto done = meeting.Child("done").Child(me.uid).SetValueAsync(true);
        Finish(context, done);
    } else if (second) {
        const std::string hostShortId = text(read("shortId"));
        Say("meets the first player; sends a request to " + hostShortId);
        // The short id goes into the field and along with the submit event, as when a player types
        // it and presses enter.
        me.panel->_addFriendField->SetText(hostShortId);
        me.panel->_addFriendField->OnSubmit().Invoke(hostShortId);
        Wait(context, 0.2);
        Say("friendRequests/" + me.uid + "/outgoing = " + Node(device, "friendRequests/" + me.uid + "/outgoing"));
        // The acceptance comes as the mark the first player writes; the friend system takes it on its timer.
        friends = StepUntilWall(context, meetingSeconds, [&] { return me.friends->IsFriend(host); });
        Say(friends ? hostShortId + " accepted the request" : "the request was not accepted");
        // The outcome is written even when it is false: the first player waits for the mark to
        // exist and only then looks at its value, so a refusal does not leave it waiting out the
        // minute.
        auto done = meeting.Child("done").Child(me.uid).SetValueAsync(friends);
        Finish(context, done);
    } else {
        // Only the first player removes the node, and only on leaving. The second player's mark
        // lies under it, so removing it sooner would lose the answer still being waited for.
        endMeeting.step = [&] {
            auto ended = meeting.RemoveValueAsync();
            Finish(context, ended);
        };
        Say("waits for a second player's request");
        const Platform::DatabaseReference incoming =
            device.GetDatabase().GetReference("friendRequests").Child(me.uid).Child("incoming");
        // A second player who is a friend already sends nothing and only leaves its mark.
        std::string friendAlready;
        StepUntilWall(context, meetingSeconds, [&] {
            auto reading = incoming.GetValueAsync();
            if (Finish(context, reading) && reading.Result().HasChildren()) return true;
            // A mark counts only when it belongs to a friend; one left by a stranger does not end
            // the wait.
            for (const Platform::Snapshot& mark : read("done").Children())
                if (isFriend(mark.Key())) friendAlready = mark.Key();
            if (!friendAlready.empty()) return true;
            StepUntilWall(context, 0.25, [] { return false; });
            return false;
        });
        Say("friendRequests/" + me.uid + "/incoming = " + Node(device, "friendRequests/" + me.uid + "/incoming"));
        // The player opens the friend panel again, which lists the open requests.
        me.panel->GetSceneObject().SetActive(false);
        me.panel->GetSceneObject().SetActive(true);
        std::string from;
        if (friendAlready.empty())
            StepUntilWall(context, 10, [&] {
                // If several requests are open, the last one in the map's order is taken.
                for (const auto& [id, item] : me.panel->Friends)
                    if (item->IsRequest()) from = id;
                return !from.empty();
            });
        UserItemPrefab* request = from.empty() ? nullptr : me.panel->ItemOf(from);
        if (!request && !friendAlready.empty()) {
            Say("skipped the request: #" + PlayerDataController::GenerateShortId(friendAlready) + " is a friend already");
            friends = true;
        } else if (!request) {
            Say("no request came");
            return 1;
        } else {
            Say("request from " + request->DisplayName() + " #" + PlayerDataController::GenerateShortId(from) + "; accepts it");
            request->_acceptButton->OnClick().Invoke();
            friends = StepUntilWall(context, 10, [&] { return me.friends->IsFriend(from); });
            // The second player's side is done once it has taken the acceptance.
            const Platform::Snapshot done = waitFor("done", [&](const Platform::Snapshot& v) { return v.Child(from).Exists(); });
            // Success needs both sides: this friend list has the sender, and the sender's mark is
            // true. The mark's existence is tested again because waitFor may have timed out.
            friends = friends && done.Child(from).Exists() && done.Child(from).Value() == true;
        }
    }
    // Waits slightly longer than the friend system's apply delay, so the list and nodes printed
    // next show the state after it.
    Wait(context, FriendSystem::ApplyDelaySeconds + 0.1);
    Say(FriendLine(me));
    Say("  users/" + me.uid + "/Friends = " + Node(device, "users/" + me.uid + "/Friends"));
    Say("  friendRequests/" + me.uid + " = " + Node(device, "friendRequests/" + me.uid));

    // The screens go before the client, since the friend system holds a plain pointer to it. The
    // short wait gives the destroyed objects frames to go in while the client is still attached.
    UnmountFriendScreens(me);
    Wait(context, 0.1);
    me.client->Detach();
    Say(friends ? "done" : "not every step went through: the friend request");
    return friends ? 0 : 1;
}

} // namespace

// Failures that leave nothing to continue with return 1 at once; the award claim and the friend
// removal are instead noted and judged at the end, so the later output is still printed.
int RunSocial(const AccountRequest& request, const AccountRunContext& context, Engine::MainLoop& loop) {
    const std::string failure = SignInOrRegister(request, context);
    if (!failure.empty()) {
        Say("Sign-in failed: " + failure);
        return 1;
    }
    if (auto* popup = Engine::Object::FindInScene<ProfileSettingView>()) Engine::Object::Destroy(&popup->GetSceneObject());
    GameSession* session = GameSession::Instance();
    if (!session || !session->GameSessionData()) {
        Say("no loaded session");
        return 1;
    }
    // On a shared server the other player is another process's.
    if (dynamic_cast<Platform::RedisMultiplayerService*>(&OnlineServices::Authority()) != nullptr)
        return RunSocialPair(context, loop, *session);
    Platform::CloudBackend& device = Platform::CloudBackend::DefaultInstance();

    // The device's player and two more on the same backend.
    std::vector<std::unique_ptr<Player>> owned;
    auto add = [&](const std::string& name) -> Player& {
        // Each player is allocated on its own, so the references a, b and c stay valid while the
        // vector grows.
        owned.push_back(std::make_unique<Player>());
        owned.back()->name = name;
        return *owned.back();
    };
    Player& a = add(device.GetAuth().CurrentUser()->DisplayName);
    a.backend = &device;
    a.uid = device.GetAuth().CurrentUserId();
    for (const char* name : {"Bo", "Cy"}) {
        Player& p = add(name);
        // A separate backend client over the device's store: the data is shared, but each player
        // has its own sign-in.
        p.own = std::make_unique<Platform::CloudBackend>(device.Store());
        p.backend = p.own.get();
        Platform::Auth& auth = p.backend->GetAuth();
        const std::string email = std::string("social-") + name + "@vantor.local";
        auto signIn = auth.SignInWithEmailAndPasswordAsync(email, "social-pass");
        // Signing in comes first and registering is the fallback, so a further run over the same
        // store finds the same accounts, with the same user ids and short ids.
        if (signIn.IsCompletedSuccessfully()) {
            p.uid = signIn.Result().UserId;
        } else {
            (void)signIn.Exception();
            auto made = auth.CreateUserWithEmailAndPasswordAsync(email, "social-pass");
            if (!made.IsCompletedSuccessfully()) {
                Say(std::string("could not register ") + name);
                return 1;
            }
            p.uid = made.Result().UserId;
            // Not awaited: the steps below take the name from `p.name`.
            auth.UpdateUserProfileAsync({name, {}}).Forget();
        }
    }
    Player& b = *owned[1];
    Player& c = *owned[2];
    for (auto& p : owned) p->shortId = PlayerDataController::GenerateShortId(p->uid);

    // Each owner's save writes its record and its public profile; the device saves its own record.
    Server::SaveUserData bRecord, cRecord;
    bRecord.Currency.Reputations = 420;
    cRecord.Currency.Reputations = 90;
    // Has to come before SaveRecord, which writes the session's data as it stands. The three
    // values, 420, 150 and 90, differ so that the players' records can be told apart.
    session->SetReputations(150);
    if (!SaveRecord(a, *session->GameSessionData(), session->GetFriendIds()) || !SaveRecord(b, bRecord, {}) ||
        !SaveRecord(c, cRecord, {})) {
        Say("a save did not go through");
        return 1;
    }
    for (auto& p : owned) Say(p->name + ": uid " + p->uid + ", short id " + p->shortId);

    // Their multiplayer connections and friend screens.
    Platform::AppSettings settings = OnlineServices::MultiplayerSettings();
    settings.AppVersion = Engine::Application::Version();
    settings.FixedRegion = "eu";
    for (auto& p : owned) {
        p->client = std::make_unique<Platform::MultiplayerClient>(OnlineServices::Authority());
        p->client->SetNickName(p->name);
        p->client->SetUserId(p->uid);
        // Each connects as its own signed-in account: the service takes the id from the token.
        Platform::CloudBackend* backend = p->backend;
        // Captures a copy of the pointer, not the loop's variable, as the client calls this long
        // after the loop has ended.
        p->client->SetAuthTokenSource([backend] { return backend->GetAuth().CurrentIdToken(); });
        p->client->AttachTo(loop);
        p->client->ConnectUsingSettings(settings);
    }
    if (!StepUntil(context, 10, [&] {
            for (auto& p : owned)
                if (!p->client->IsConnectedAndReady()) return false;
            return true;
        })) {
        Say("the players did not connect");
        return 1;
    }
    for (auto& p : owned) MountFriendScreens(*p, device);
    Wait(context, 0.2);
    std::vector<Player*> all{&a, &b, &c};

    // Requests by short id, typed into the panel's field.
    for (Player* from : {&a, &c}) {
        // Two requests go to the same player, so that one can be accepted and the other rejected
        // below.
        Say(from->name + " sends a request to " + b.shortId);
        from->panel->_addFriendField->SetText(b.shortId);
        from->panel->_addFriendField->OnSubmit().Invoke(b.shortId);
    }
    Wait(context, 0.2);
    Say("friendRequests/" + b.uid + "/incoming = " + Node(device, "friendRequests/" + b.uid + "/incoming"));
    b.panel->GetSceneObject().SetActive(false);
    b.panel->GetSceneObject().SetActive(true); // shown again: the open requests are listed
    Wait(context, 0.2);
    PrintFriends(all);

    // Both rows are looked up and checked before either is answered, and no frame is stepped until
    // both answers are given.
    UserItemPrefab* fromA = b.panel->ItemOf(a.uid);
    UserItemPrefab* fromC = b.panel->ItemOf(c.uid);
    if (!fromA || !fromC) {
        Say("the requests are not listed");
        return 1;
    }
    Say(b.name + " accepts " + a.name);
    fromA->_acceptButton->OnClick().Invoke();
    Say(b.name + " rejects " + c.name);
    fromC->_rejectButton->OnClick().Invoke();
    // The requesters see the answers on their next timer step, and presence arrives.
    StepUntil(context, FriendSystem::FirstLookupSeconds + FriendSystem::LookupIntervalSeconds + 1, [&] {
        // The friendship and the presence arrive separately, and the row may not exist yet, so all
        // three are tested; stopping at the friendship alone could print an empty status.
        UserItemPrefab* item = a.panel->ItemOf(b.uid);
        return a.friends->IsFriend(b.uid) && item && !item->Status().Shown().empty();
    });
    Wait(context, FriendSystem::ApplyDelaySeconds + 0.1);
    PrintFriends(all);
    PrintPresence(a);
    PrintPresence(b);

    Say(b.name + " joins a room");
    Platform::RoomOptions options;
    options.MaxPlayers = 4;
    b.client->CreateRoom("Social room", options);
    // The outcome is not tested: the line printed next shows whatever status was reached, and
    // presence has no part in the return value.
    StepUntil(context, FriendSystem::LookupIntervalSeconds + 1, [&] { return a.panel->ItemOf(b.uid)->Status().Shown() == "in game"; });
    PrintPresence(a);
    b.client->LeaveRoom();

    // The reputation award on the statistics window, as the player opens it.
    MainSettingSystem* overlay = MainSettingSystem::Instance();
    // Taken before any award is claimed, so the line printed later shows what the claim added.
    const int coinsBefore = session->Coins();
    bool claimed = false;
    bool claimSkipped = false; // nothing claimable: every award this reputation reaches is claimed
    // Without the overlay the claim is passed over, and the run then ends at the rating board
    // check, which needs the same overlay.
    if (overlay) {
        overlay->GetSceneObject().SetActive(true);
        overlay->OpenWindow<StatisticsWindowView>();
        Wait(context, 0.3);
        // The window's profile panel works out the player's level and keeps it in the session.
        if (auto* profile = Engine::Object::FindInScene<ProfileView>())
            Say("profile panel: " + profile->_userName->GetText() + ", " + profile->_userLevel->GetText() +
                ", session level " + std::to_string(session->CurrentLevel));
        auto* window = Engine::Object::FindInScene<ReputationWindowView>();
        if (window) {
            Say("reputation " + std::to_string(session->Reputations()) + ", " + window->_levelLabel->GetText() + ", " +
                window->_reputationLabel->GetText());
            for (ReputationAwardItem* tile : window->Tiles()) {
                const char* state = tile->State() == AwardState::Claimed     ? "claimed"
                                    : tile->State() == AwardState::Claimable ? "claimable"
                                                                             : "inactive";
                Say("award " + std::to_string(tile->UniqueId()) + " " + tile->_titleLabel->GetText() + " " + state);
            }
            bool anyClaimable = false, anyClaimed = false;
            for (ReputationAwardItem* tile : window->Tiles()) {
                anyClaimable = anyClaimable || tile->State() == AwardState::Claimable;
                anyClaimed = anyClaimed || tile->State() == AwardState::Claimed;
            }
            // Skipping needs at least one claimed award. If every tile is inactive, neither flag
            // is set and the run reports the award claim as not gone through.
            if (!anyClaimable && anyClaimed) {
                // An earlier run over this data folder claimed it.
                Say("skipped the award: every award of this reputation is claimed already");
                claimSkipped = true;
            }
            for (ReputationAwardItem* tile : window->Tiles())
                if (tile->State() == AwardState::Claimable) {
                    Say("claims award " + std::to_string(tile->UniqueId()));
                    tile->_button->OnClick().Invoke();
                    // The claim may ask for confirmation in a popup, which gets up to a second to
                    // open; each one found is answered with yes.
                    StepUntil(context, 1, [] { return !OpenItemPopups().empty(); });
                    for (BasePopUpItem* popup : OpenItemPopups())
                        if (popup->YesButton.Button) popup->YesButton.Button->Press();
                    Wait(context, 0.1);
                    // Taken from the tile's state after the popup, not from the press, so an
                    // unconfirmed claim does not count. One award is enough, hence the break.
                    claimed = tile->State() == AwardState::Claimed;
                    break;
                }
        }
    }
    std::string ids;
    for (int id : session->GameSessionData()->ReputationAward.ClaimedReputationRewardIds.Items()) ids += " " + std::to_string(id);
    Say("coins " + std::to_string(coinsBefore) + " -> " + std::to_string(session->Coins()) + ", claimed awards:" + ids);

    // The rating board as the device's player reads it: the statistics window's rating button opens
    // it among the window's side panels.
    ProfileRaitingView* boardView = nullptr;
    if (auto* statistics = overlay ? overlay->GetWindow<StatisticsWindowView>() : nullptr) {
        if (Engine::Transform* button = statistics->GetTransform().Find("Rating"))
            if (auto* rating = button->GetSceneObject().GetComponent<Engine::Button>()) rating->Press();
        Wait(context, 0.3);
        boardView = Engine::Object::FindInScene<ProfileRaitingView>();
    }
    if (boardView == nullptr) {
        Say("the statistics window has no rating board");
        return 1;
    }
    ProfileRaitingView& board = *boardView;
    Say("rating board:");
    for (std::size_t i = 0; i < board._spawnedReputationItems.size(); ++i) {
        ReputationViewItem* row = board._spawnedReputationItems[i];
        Say("  " + std::to_string(i + 1) + ". " + row->PlayerName()->GetText() + " " + row->PlayerReputation()->GetText() +
            (row->YouShown() ? " (you)" : ""));
    }
    // Its cancel button goes on to the fans tab.
    if (board._cancelButton) board._cancelButton->Press();
    Wait(context, 0.1);
    if (Engine::Object::FindInScene<ProfileFansView>())
        Say("fans tab open, rating board " + std::string(board.GetSceneObject().ActiveInHierarchy() ? "open" : "closed"));

    // Removing a friend goes through the confirmation.
    Say(b.name + " deletes " + a.name);
    bool removed = false;
    if (UserItemPrefab* item = b.panel->ItemOf(a.uid)) {
        item->_deleteButton->OnClick().Invoke();
        // Pressing delete only opens the dialog; the removal follows from its yes button. If no
        // dialog opens in a second, nothing is pressed and the checks below find the friend still
        // there.
        StepUntil(context, 1, [] { return OpenDialog() != nullptr; });
        if (BasePopupDialog* dialog = OpenDialog()) {
            Say("popup \"DeleteFriend\": " + (dialog->_title ? dialog->_title->GetText() : std::string()));
            if (dialog->YesButton.Button) dialog->YesButton.Button->Press();
        }
        Wait(context, 0.2);
        // The other side takes the remover off its own list on its next timer step.
        StepUntil(context, FriendSystem::LookupIntervalSeconds + 1, [&] { return !a.friends->IsFriend(b.uid); });
        // Three things must agree: the remover's list, the remover's panel, and the other player's
        // list, which follows only after its own timer step.
        removed = !b.friends->IsFriend(a.uid) && !b.panel->ItemOf(a.uid) && !a.friends->IsFriend(b.uid);
    }
    PrintFriends(all);

    Say("database nodes written:");
    for (Player* p : all) {
        Say("  users/" + p->uid + "/Friends = " + Node(device, "users/" + p->uid + "/Friends"));
        Say("  profiles/" + p->uid + " = " + Node(device, "profiles/" + p->uid));
        Say("  friendRequests/" + p->uid + " = " + Node(device, "friendRequests/" + p->uid));
    }

    std::vector<Engine::SceneObject*> made;
    for (auto& p : owned) {
        made.push_back(&p->panel->_content->GetSceneObject());
        made.push_back(&p->panel->_addFriendField->GetSceneObject());
        made.push_back(&p->friends->GetSceneObject());
    }
    // Same order as in the pair run: screens first, some frames, then the clients they point to.
    for (Engine::SceneObject* go : made) Engine::Object::Destroy(go);
    Wait(context, 0.1);
    for (auto& p : owned) p->client->Detach();

    // Each name is added with a leading space, so the message needs no separator: if only the
    // claim failed, it reads "not every step went through: the award claim" and the run returns 1.
    std::string failed;
    if (a.friends == nullptr) failed += " the friend system";
    if (!claimed && !claimSkipped) failed += " the award claim";
    if (!removed) failed += " the friend removal";
    Say(failed.empty() ? "done" : "not every step went through:" + failed);
    return failed.empty() ? 0 : 1;
}

} // namespace Vantor
