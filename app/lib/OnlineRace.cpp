/*
 * Runs one race in a shared room for the device's player and for extra members living in the same
 * process, then checks that all of them agree on it. The engine's current world, content,
 * scheduler and race manager are process-wide, so every frame steps the device first, then the
 * members, and ends by putting the device's values back. AddMember and SetScene come first; the
 * caller then steps through Context until the level is up, and Race takes over to watch grid,
 * start, laps, results, skins and chat. Progress goes to the log, while the verdict is Race's
 * return value.
 */
#include "app/lib/OnlineRace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "app/lib/NetRaceClients.h"
#include "app/lib/OnlineLevel.h"
#include "app/lib/SkinShareRun.h"
#include "engine/render/Material.h"
#include "garage/PlayerBehaviour.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/Renderer.h"
#include "online/skins/NetworkSkinSystem.h"
#include "online/skins/SkinShareFormat.h"
#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/ChatSystem.h"
#include "online/VoiceSystem.h"
#include "online/race/NetworkPlayerCarBehaviour.h"
#include "online/race/PlayerNetworkSpawner.h"
#include "platform/multiplayer/ChatClient.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/NetworkView.h"
#include "platform/multiplayer/VoiceRecorder.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

namespace Vantor {

namespace {

constexpr int kPacedFrameMicros = 4000; // a 1/60 s frame every 4 ms of the wall clock: four times real time
constexpr double kCountdownSeconds = 3.0; // the level's countdown, which the members' races wait out too
constexpr double kRaceLimit = 600.0;      // game seconds before the run gives up on a finish

void Say(const std::string& line) { Engine::Debug::Log("[Online] " + line); }

std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(s));
    return text;
}

// A member's side of the global chat: its own account's line, the lines it receives.
struct MemberChat : Platform::IChatListener {
    // The token, its source and the nickname are set before Connect, so the connection is opened
    // with the member's identity already in place.
    MemberChat(Platform::MultiplayerAuthority& service, const std::string& name, const std::string& userId,
               const std::string& idToken, std::function<std::string()> tokenSource)
        : client(service, *this) {
        client.SetAuthToken(idToken);
        client.SetAuthTokenSource(std::move(tokenSource));
        client.SetNickName(name);
        client.Connect({}, OnlineServices::MultiplayerSettings().AppVersion, userId);
    }
    void OnConnected() override { client.Subscribe({ChatSystem::kChannel}, 0, -1); }
    void OnChannelsJoined(const std::vector<std::string>&, const std::vector<bool>&) override { subscribed = true; }
    void OnChannelMessages(const std::string&, const std::vector<std::string>& senders,
                           const std::vector<std::string>& messages) override {
        // Senders and messages are parallel lists; the shorter one bounds the loop. A sender whose
        // nickname is not known is shown by user id.
        for (std::size_t i = 0; i < senders.size() && i < messages.size(); ++i) {
            const std::string name = client.NickNameOf(senders[i]);
            lines.push_back((name.empty() ? senders[i] : name) + ": " + messages[i]);
        }
    }
    Platform::ChatClient client;
    std::vector<std::string> lines;
    bool subscribed = false;
};

// One client's race as the run watches it: the device's or a member's.
struct Viewer {
    // The pointers are borrowed. A member's race and spawner are filled in once its level opens,
    // so a list taken earlier has to be taken again.
    std::string name;
    RaceManager* race = nullptr;
    PlayerNetworkSpawner* spawner = nullptr;
    GameSession* session = nullptr;
    Platform::MultiplayerClient* client = nullptr;
};

} // namespace

// State behind OnlineRoomRace. The device pointers are captured at construction, so the device's
// world, content and scheduler must be current at that moment. The vectors members, skinSlots,
// identities, chats and reportedReady share one index per member and must grow together.
struct OnlineRoomRace::Impl {
    AccountRunContext device;
    AccountRunContext roomContext;
    bool paced = false;
    std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();
    // While this is empty no member opens a level.
    std::string scene;
    Engine::World* deviceWorld = Engine::World::Current();
    Engine::ContentSystem* deviceContent = Engine::ContentSystem::Current();
    Engine::Scheduler* deviceScheduler = Engine::Scheduler::Current();
    // Null until a device step has left a race manager behind; Step refreshes it each frame.
    RaceManager* deviceRace = nullptr;
    NetClients members;
    // Each member's skin share, switched in for its frames; the member's identity for its uploads.
    std::vector<std::shared_ptr<SkinShareSlots>> skinSlots;
    std::vector<std::pair<std::string, std::string>> identities; // backend user id, id token
    // Whose skins each client has seen land on a car: viewer -> owners' nicknames.
    std::map<std::string, std::set<std::string>> landed;
    std::vector<std::unique_ptr<MemberChat>> chats;
    std::vector<bool> reportedReady;
    // The handle the destructor needs to end the race-start subscription made in the constructor.
    std::uint64_t startListener = 0;

    // Makes the device's globals current again. Needed after anything that may have switched to a
    // member's world, and before any lookup meant for the device's scene.
    void Restore() {
        Engine::Scheduler::SetCurrent(deviceScheduler);
        Engine::World::SetCurrent(deviceWorld);
        Engine::ContentSystem::SetCurrent(deviceContent);
        RaceManager::instance = deviceRace;
    }

    // One frame of the whole room. The device goes first because members copy the level it has
    // just opened, and its race manager is saved right after its step, before a member's frame can
    // replace the global.
    void Step() {
        Restore();
        device.Step();
        deviceRace = RaceManager::instance;
        const OnlineLevel::Built& built = OnlineLevel::Last();
        for (std::size_t i = 0; i < members.size(); ++i) {
            NetClient& m = *members[i];
            const Platform::Room* room = m.client->CurrentRoom();
            // A member follows only when three things agree on the scene: the one asked for, the
            // one the device built last, and the room property the master set. Checking the built
            // level also guarantees that its level id and lap count are there to copy.
            if (!m.levelOpen && !scene.empty() && built.SceneKey == scene && deviceRace && room &&
                Platform::PropertyOr<std::string>(room->CustomProperties, "AddressableScene", "") == scene) {
                m.client->SetMessageQueueRunning(false); // the level's installer lets them in again
                OpenLevel(m, built.LevelId, built.Laps);
                AddSkinShare(i);
                Say(m.name + " opens " + scene + " in its own world, " + std::to_string(built.Laps) + " lap(s)");
            }
        }
        StepNetClients(members, 1, device.FrameSeconds);
        for (auto& chat : chats) chat->client.Service();
        // A member whose own car is on the grid tells the master it is ready, as the device's scene does.
        for (std::size_t i = 0; i < members.size(); ++i) {
            NetClient& m = *members[i];
            if (reportedReady[i] || !m.levelOpen || !m.race->playerCompetitor.Get()) continue;
            // Marked before reporting, so each member reports once, in the first frame that finds
            // its own car on the grid.
            reportedReady[i] = true;
            ReportReady(m);
        }
        Restore();
        if (paced) {
            // The deadline advances by a fixed step from the previous deadline, not from now, so a
            // slow frame is made up by shorter sleeps afterwards. A deadline already past does not
            // sleep at all.
            next += std::chrono::microseconds(kPacedFrameMicros);
            std::this_thread::sleep_until(next);
        }
    }

    // The member's level carries the skin share as the device's does, over the member's own
    // identity: it bakes its own car and shares the skin through the run's store.
    void AddSkinShare(std::size_t i) {
        // Null when the device shares no skins; the member then races without them too.
        DeviceSkinShare* device = DeviceSkinShare::Current();
        NetClient& m = *members[i];
        if (device == nullptr || m.spawner == nullptr) return;
        const auto& [userId, idToken] = identities[i];
        const SkinShare::SkinShareSettings settings =
            device->Stores().Settings(device->Stores().For(idToken), userId);
        // Both the new object and the skin system's Instance are taken inside the member's scope.
        // Outside it they would belong to whichever client is current.
        InClientScope(m, [&] {
            OnlineLevel::AddSkinShare(m.World().CreateSceneObject("SkinShare"), *m.spawner, settings, *m.client);
            if (SkinShare::NetworkSkinSystem* skins = SkinShare::NetworkSkinSystem::Instance) WatchSkins(m.name, *skins, *m.spawner);
        });
    }

    // Prints each skin as it lands on a car of `viewer`'s race.
    void WatchSkins(const std::string& viewer, SkinShare::NetworkSkinSystem& skins, PlayerNetworkSpawner& spawner) {
        // The listener holds a checked reference, since the skin system may still raise the event
        // when the spawner is gone.
        skins.OnTextureApplied.AddListener([this, viewer, spawnerRef = Engine::Ref<PlayerNetworkSpawner>(&spawner)](
                                               std::string owner, std::string type, SkinShare::Texture texture) {
            if (!spawnerRef) return;
            for (Engine::SceneObject* go : spawnerRef->NetworkCars()) {
                auto* car = go->GetComponent<NetworkPlayerCarBehaviour>();
                if (!car || car->IsMine() || car->OwnerIdentifier() != owner || !car->Car()) continue;
                // Race looks owners up here by nickname when it checks the skins, so the viewer
                // name passed in must equal the one in Viewers.
                landed[viewer].insert(car->OwnerNickName());
                Say(viewer + " sees the " + type + " skin of " + car->OwnerNickName() + " (" + std::to_string(texture->Width()) +
                    "x" + std::to_string(texture->Height()) + ") land on " + car->OwnerNickName() + "'s car (" +
                    car->Car()->GetSceneObject().Name() + ")");
            }
        });
    }

    // Steps until done holds or the given game seconds run out, and returns whether it holds at
    // the end. The seconds count frames, not the wall clock: at 1/60 s a frame, 2.0 is about 120
    // steps. The condition is tested before the first step, so one already met costs nothing, and
    // a condition that is always false simply lets time pass.
    template <typename Done>
    bool StepUntil(double seconds, Done done) {
        for (double t = 0.0; t < seconds && !done(); t += device.FrameSeconds) Step();
        return done();
    }

    // The device's player always comes first; Race relies on viewers.front() being it.
    std::vector<Viewer> Viewers(PlayerNetworkSpawner* deviceSpawner) {
        std::vector<Viewer> viewers;
        Platform::MultiplayerClient& mine = OnlineServices::Multiplayer();
        viewers.push_back({mine.NickName(), deviceRace, deviceSpawner, GameSession::Instance(), &mine});
        for (auto& m : members) viewers.push_back({m->name, m->race, m->spawner, m->session, m->client});
        return viewers;
    }
};

OnlineRoomRace::OnlineRoomRace(const AccountRunContext& device, bool paced) : impl_(std::make_unique<Impl>()) {
    impl_->device = device;
    impl_->paced = paced;
    impl_->roomContext = device;
    // Only the copy handed out gets the room's step. The device's own context keeps its original
    // one, which Impl::Step calls; replacing both would recurse. The raw pointer stays valid
    // because Impl lives on the heap, but the context must not be stepped after this object is
    // gone.
    impl_->roomContext.Step = [impl = impl_.get()] { impl->Step(); };
    impl_->startListener = StartRacesOnTheMastersCall(impl_->members, kCountdownSeconds);
}

// The start listener goes first because it works on the members, which are shut down next.
// Restoring comes last, so the code that runs afterwards finds the device's globals.
OnlineRoomRace::~OnlineRoomRace() {
    EndRaceStart(impl_->startListener);
    impl_->chats.clear();
    ShutdownNetClients(impl_->members);
    impl_->Restore();
}

void OnlineRoomRace::AddMember(const std::string& name, Platform::MultiplayerClient& connection, int index,
                               const std::string& userId, const std::string& idToken,
                               std::function<std::string()> tokenSource) {
    Engine::ContentSystem* content = impl_->deviceContent;
    auto m = MakeNetClient(name, content ? content->ContentRoot() : std::string("content"), connection.Authority(),
                           &connection);
    // Another car of the catalogue than the player's, with other parts.
    m->record.Garage.Cars.resize(1);
    auto& car = m->record.Garage.Cars[0];
    // The index spreads cars and parts over three choices each. Index 1 gives car 1, spoiler 2,
    // hood 2 and exhaust 0; index 2 gives car 2, spoiler 0, hood 1 and exhaust 1.
    car.CarIndex = index % 3;
    car.LastActiveSpoiler = (index + 1) % 3;
    car.LastActiveHood = (2 * index) % 3;
    car.LastActiveExhaust = (index + 2) % 3;
    m->record.Garage.LastActiveCar = car.CarIndex;
    m->record.Garage.SelectedCarIndex = car.CarIndex;
    StartSession(*m);
    auto slots = std::make_shared<SkinShareSlots>();
    // Entering the member's scope swaps its skin-share slots in and remembers the outer ones. The
    // returned function swaps them back and stores what the scope left behind, so changes made
    // during one frame are there in the next. The shared pointer keeps the slots alive for both
    // functions.
    m->scopeHook = [slots]() -> std::function<void()> {
        const SkinShareSlots outer = SwapSkinShareSlots(*slots);
        return [slots, outer] { *slots = SwapSkinShareSlots(outer); };
    };
    impl_->skinSlots.push_back(slots);
    impl_->identities.emplace_back(userId, idToken);
    impl_->members.push_back(std::move(m));
    impl_->reportedReady.push_back(false);
    impl_->chats.push_back(std::make_unique<MemberChat>(connection.Authority(), name, userId, idToken, std::move(tokenSource)));
    impl_->Restore();
}

// Names the level the members wait for; they open it during a later Step.
void OnlineRoomRace::SetScene(const std::string& scene) { impl_->scene = scene; }

// Stepping through this context moves the members and their chats along with the device.
const AccountRunContext& OnlineRoomRace::Context() const { return impl_->roomContext; }

// Drives the race from the built grid to the results and returns 0 only when every check passed.
// It expects the device's level to be open already; without a race manager or spawner there it
// returns 1 at once. A grid that is never completed also ends it early, while later failures are
// noted and the run goes on to print the rest.
int OnlineRoomRace::Race() {
    Impl& room = *impl_;
    room.Restore();
    PlayerNetworkSpawner* deviceSpawner = Engine::Object::FindInScene<PlayerNetworkSpawner>();
    if (!room.deviceRace || !deviceSpawner) {
        Say("the level has no race for the room");
        return 1;
    }
    const Platform::Room* current = OnlineServices::Multiplayer().CurrentRoom();
    // Counted once, here: a player who joins or leaves later does not change what the grid is
    // checked against.
    const int players = current ? current->PlayerCount() : 1;
    // The player stays on what the race shows until every client is through.
    if (room.device.HoldPlayer) room.device.HoldPlayer(true);
    // Lets the player go on every way out, the early return below included.
    struct Release {
        const AccountRunContext& device;
        ~Release() {
            if (device.HoldPlayer) device.HoldPlayer(false);
        }
    } release{room.device};

    std::vector<Viewer> viewers = room.Viewers(deviceSpawner);
    if (auto* skins = Engine::Object::FindInScene<SkinShare::NetworkSkinSystem>())
        room.WatchSkins(viewers.front().name, *skins, *deviceSpawner);
    const auto everyCarBuilt = [&] {
        for (auto& m : room.members)
            if (!m->levelOpen) return false;
        // Taken again only after all members have opened their levels, so that each entry has its
        // race and spawner.
        viewers = room.Viewers(deviceSpawner);
        for (const Viewer& v : viewers) {
            if (v.spawner->NetworkCars().size() < static_cast<std::size_t>(players)) return false;
            for (Engine::SceneObject* go : v.spawner->NetworkCars())
                if (!go->GetComponent<NetworkPlayerCarBehaviour>()->Assembled()) return false;
        }
        return true;
    };
    if (!room.StepUntil(60.0, everyCarBuilt)) {
        Say("not every client built every car of the room");
        return 1;
    }
    bool ok = true;
    for (const Viewer& v : viewers) {
        std::set<int> slots;
        for (Engine::SceneObject* go : v.spawner->NetworkCars()) {
            auto* car = go->GetComponent<NetworkPlayerCarBehaviour>();
            const int owner = car->GetComponent<Platform::NetworkView>()->object.OwnerActor;
            // The records of this process's players are at hand: their cars must wear them.
            bool own = true;
            // Compares what this client sees with the owner's own session. A car whose owner plays
            // in another process matches no viewer, so its parts are only printed.
            for (const Viewer& o : viewers)
                if (o.client->LocalPlayer().ActorNumber == owner) own = car->Customization() == o.session->GetSelectedCarCustomization();
            ok = ok && own;
            slots.insert(car->SpawnPositionIndex());
            Say(v.name + " grid: " + GridLine(*car) + (own ? "" : " WRONG PARTS"));
        }
        // The set drops duplicates, so two cars on one slot show up as a short count: slots 0, 1
        // and 1 give two entries for three players.
        if (static_cast<int>(v.race->raceCompetitors.size()) != players || static_cast<int>(slots.size()) != players) {
            Say(v.name + " has " + std::to_string(v.race->raceCompetitors.size()) + " car(s) in its race and " +
                std::to_string(slots.size()) + " slot(s) for " + std::to_string(players) + " players");
            ok = false;
        }
        // Another world's copy of a car must not push the owner's car here.
        DisableRemoteColliders(*v.spawner);
    }

    // Laps and positions as each client's race has them.
    std::map<std::pair<const RaceManager*, const RaceCompetitor*>, int> lapsSeen; // keys compared only
    // The event is shared by all the worlds in the process. The competitor is therefore looked up
    // in each viewer's field, to report the lap for the client whose race it belongs to.
    const auto lapListener = RaceCompetitor::OnLapCompleted.Subscribe([&](RaceCompetitor& c) {
        // With c.lap at 2 one lap is complete; with it at 1 the count is 0 and the event is
        // ignored.
        const int completed = c.lap - 1; // raised at the start and the first crossing as well
        if (completed < 1 || c.lastLapTime <= 0.0f) return;
        for (const Viewer& v : viewers) {
            const auto& field = v.race->raceCompetitors;
            if (std::find(field.begin(), field.end(), &c) == field.end()) continue;
            // A new entry starts at 0, so lap 1 is printed, and a repeated event for the same lap
            // is dropped.
            int& seen = lapsSeen[{v.race, &c}];
            if (completed <= seen) continue;
            seen = completed;
            Say(v.name + " sees " + c.competitorInformation.name + " complete lap " + std::to_string(completed) + " in " +
                Seconds(c.lastLapTime) + ", position " + std::to_string(c.position));
        }
    });

    // The master starts the race for all once every client reported ready; the autopilot drives.
    bool autopilot = false;
    // Doubles as the trigger for the autopilot: the first frame that finds the device's race
    // started switches it on, and the flag keeps that from happening twice.
    const auto deviceStarted = [&] {
        if (!autopilot && room.deviceRace && room.deviceRace->raceStarted) {
            autopilot = true;
            room.deviceRace->EnableAIForPlayerVehicle();
            Say(viewers.front().name + "'s car is driven by the race autopilot");
        }
        return autopilot;
    };
    const auto everyRaceStarted = [&] {
        if (!deviceStarted()) return false;
        for (auto& m : room.members)
            if (!m->race->raceStarted) return false;
        return true;
    };
    // On a timeout the driving part is skipped, but the results are still printed and the run ends
    // with 1.
    const bool started = room.StepUntil(60.0, everyRaceStarted);
    for (const Viewer& v : viewers)
        Say(v.name + (v.race->raceStarted ? " starts the race on the master's call" : " never got the start"));

    ChatSystem* chat = Engine::Object::FindInScene<ChatSystem>(true);
    VoiceSystem* voice = Engine::Object::FindInScene<VoiceSystem>(true);
    // An empty suffix prints the members' transmit states as well; after a press only the device's
    // line matters.
    const auto micStates = [&](const std::string& after) {
        Platform::MultiplayerClient& mine = OnlineServices::Multiplayer();
        Say(viewers.front().name + " microphone " + (voice && voice->_isMicEnabled ? "on" : "off") + ", transmitting " +
            (mine.Recorder().TransmitEnabled() ? "yes" : "no") + after);
        if (after.empty())
            for (auto& m : room.members)
                Say(m->name + " transmitting " + (m->client->Recorder().TransmitEnabled() ? "yes" : "no"));
    };
    if (started) {
        // Chat while driving.
        if (chat && chat->_sendMessageText.Get() && chat->_sendMessageButton.Get()) {
            chat->_sendMessageText->SetText("gl hf");
            chat->_sendMessageButton->OnClick().Invoke();
        }
        // A member not yet subscribed stays silent.
        if (!room.chats.empty() && room.chats.front()->subscribed)
            room.chats.front()->client.PublishMessage(ChatSystem::kChannel, "<b>see you at the line</b>");
        micStates("");
        const auto everyRaceFinished = [&] {
            for (const Viewer& v : viewers)
                if (!v.race->raceFinished) return false;
            return true;
        };
        // Races on for two game seconds before the microphone button is pressed.
        room.StepUntil(2.0, [] { return false; });
        if (voice && voice->_microphoneButton.Get()) {
            voice->_microphoneButton->OnClick().Invoke();
            micStates(" after a press");
        }
        if (!room.StepUntil(kRaceLimit, everyRaceFinished)) Say("a race did not finish");
    }
    // The listener refers to locals of this function, so it must be gone before they are. No
    // return may be put between subscribing and this line.
    RaceCompetitor::OnLapCompleted.Unsubscribe(lapListener);

    // The results as each client's race has them: one order on every client.
    std::string firstOrder;
    // Begins false when the race never started everywhere, so matching lists alone cannot pass.
    bool sameOrder = started;
    for (const Viewer& v : viewers) {
        std::string order;
        for (const RaceCompetitor* competitor : v.race->raceCompetitors) {
            Say(v.name + " results: " + ResultLine(*competitor));
            if (!order.empty()) order += ", ";
            order += competitor->competitorInformation.name;
        }
        // The first viewer's order is the yardstick. "A, B" on one client and "B, A" on another is
        // a mismatch, and so is an equal list from a race that has not finished.
        if (firstOrder.empty()) firstOrder = order;
        sameOrder = sameOrder && order == firstOrder && v.race->raceFinished;
    }
    if (sameOrder) {
        Say("Every client has the finishing order " + firstOrder);
    } else {
        Say("The clients' finishing orders differ, or a race did not finish");
        ok = false;
    }
    // Nobody leaves a room shared between processes before every member has its results.
    for (const Viewer& v : viewers) MarkResultsTaken(*v.client);
    // Waiting on other processes only makes sense for a paced room. Running out of time here is
    // logged but does not change the result.
    if (room.paced) {
        const auto everyoneHasResults = [&viewers] {
            for (const Viewer& v : viewers)
                if (!EveryMemberHasTakenResults(*v.client)) return false;
            return true;
        };
        if (!room.StepUntil(kRaceLimit, everyoneHasResults)) Say("another process never took its results");
    }
    // Every player's skin on that player's car in every other client.
    if (DeviceSkinShare::Current() != nullptr) {
        for (const Viewer& v : viewers)
            for (Engine::SceneObject* go : v.spawner->NetworkCars()) {
                auto* car = go->GetComponent<NetworkPlayerCarBehaviour>();
                if (car->IsMine()) continue;
                const auto renderers = car->SkinRenderers();
                // Worn takes three things: the car's first skin renderer has a material of its
                // own, that material has a base map, and this viewer was seen receiving the
                // owner's skin. A texture alone could have come from elsewhere than the room.
                const bool worn = !renderers.empty() && renderers.front()->HasOwnMaterial() &&
                                  renderers.front()->GetMaterial()->GetTexture("_BaseMap") &&
                                  room.landed[v.name].count(car->OwnerNickName()) > 0;
                if (!worn) {
                    Say(v.name + " shows no skin on " + car->OwnerNickName() + "'s car");
                    ok = false;
                }
            }
        // The flag still carries grid and order failures, so this line is missing after those as
        // well.
        if (ok) Say("Every client shows every other player's skin on that player's car");
    }
    // The last lines reach everyone before the chat is read.
    room.StepUntil(0.5, [] { return false; });
    Say(viewers.front().name + " chat:");
    if (chat && chat->_chatText.Get()) {
        const std::string& text = chat->_chatText->GetText();
        for (const std::string& line : ChatLines(text)) Say("  " + line);
    }
    for (std::size_t i = 0; i < room.members.size(); ++i) {
        Say(room.members[i]->name + " chat:");
        // The chat at an index belongs to the member at the same index.
        for (const std::string& line : room.chats[i]->lines) Say("  " + line);
    }
    return ok && started ? 0 : 1;
}

} // namespace Vantor
