/*
 * Plays a scripted lobby session with five players in one process and returns 0 only if the
 * outcome is the expected one. LobbyRoad holds the service, one main loop and the players; each
 * player has a client of its own and a lobby manager whose panels and inputs are bare scene
 * objects made in code. RunLobby presses the lobby's buttons by calling its methods, then pumps
 * frames so that the clients and the loop can carry the effect through. What it prints is for
 * reading, while the exit code rests on the recorded scene loads, the rooms and the kick.
 */
#include "app/lib/LobbyRun.h"

#include <memory>
#include <string>
#include <vector>

#include "core/OnlineServices.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "online/VD_API.h"
#include "online/VD_NimbraLobbyManager.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"

namespace Vantor {

namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Lobby] " + line); }

// One player of the script. The world owns the lobby component, so the pointer is good only while
// the loop lives; `loaded` collects the scenes the lobby asked for, in order, and nothing is
// really loaded.
struct LobbyPlayer {
    std::string name;
    std::unique_ptr<Platform::MultiplayerClient> client;
    VD_NimbraLobbyManager* lobby = nullptr;
    std::vector<std::string> loaded;
};

class LobbyRoad {
public:
    // Left to the default order, the players and their clients would be destroyed before the loop,
    // as members go in reverse of their declaration. The lobbies in the loop's world would then
    // outlive the clients they point to.
    ~LobbyRoad() {
        loop.reset(); // the lobbies listen to the clients
        players.clear();
    }

    Engine::World& World() { return loop->GetWorld(); }
    Engine::SceneObject& Make(const std::string& name, bool active = true) {
        Engine::SceneObject& go = World().CreateSceneObject(name);
        go.SetActive(active);
        return go;
    }

    // Builds a player with a fully wired lobby and wakes it. The returned reference stays good
    // when more players are added, because the vector holds pointers and the player itself doesn't
    // move.
    LobbyPlayer& Add(const std::string& name) {
        auto p = std::make_unique<LobbyPlayer>();
        p->name = name;
        p->client = std::make_unique<Platform::MultiplayerClient>(service);
        p->client->SetUserId("lobby-" + name);
        // Inactive until every field below is set, so the lobby doesn't wake with half of its
        // references empty.
        auto& go = Make("Lobby " + name, false);
        auto& lobby = go.AddComponent<VD_NimbraLobbyManager>();
        lobby.client = p->client.get();
        lobby.buildScenes = {"Scenes/Lobby.scene", "Scenes/Race_Time.scene", "Scenes/FreeRide.scene"};
        // Stands in for the real scene load: it only records the name for the final check. The
        // captured pointer is the heap object's, so it survives the move into `players`.
        lobby.loadScene = [player = p.get()](int index, const std::string& scene) {
            player->loaded.push_back(scene);
            Say(player->name + " loads scene " + scene + " (build index " + std::to_string(index) + ")");
        };
        const char* panels[] = {"connecting", "login", "selection", "createRoom", "creatingRoom", "joinRandomRoom",
                                "joining", "roomList", "playerList", "leavingRoom"};
        Engine::Ref<Engine::SceneObject>* fields[] = {&lobby.connectingPanel, &lobby.loginPanel, &lobby.selectionPanel,
                                                      &lobby.createRoomPanel, &lobby.creatingRoomPanel,
                                                      &lobby.joinRandomRoomPanel, &lobby.joiningPanel, &lobby.roomListPanel,
                                                      &lobby.playerListPanel, &lobby.leavingRoomPanel};
        // The names and the fields are paired by index, so a panel added to one array needs its
        // partner at the same place in the other.
        for (std::size_t i = 0; i < std::size(panels); ++i) *fields[i] = &Make(panels[i], false);
        lobby.startGameButton = &Make("start", false);
        lobby.readyInfo = &Make("readyInfo", false);
        lobby.noActiveRooms = &Make("noActiveRooms", false);
        lobby.readyOnImage = &Make("readyOn").AddComponent<Engine::Image>();
        lobby.roomNameInput = &Make("roomName").AddComponent<Engine::InputField>();
        lobby.connectionStatusText = &Make("status").AddComponent<Engine::Text>();
        lobby.totalOnlinePlayersText = &Make("online").AddComponent<Engine::Text>();
        auto& kick = Make("kickPanel", false);
        Make("kickText").GetTransform().SetParent(&kick.GetTransform(), false);
        // The text sits on a child of the panel, where RunLobby later looks it up with a search
        // that includes inactive objects.
        kick.GetTransform().GetChild(0)->GetSceneObject().AddComponent<Engine::Text>();
        lobby.kickPlayerPanel = &kick;
        lobby.playerListContent = &Make("players");
        lobby.roomListContent = &Make("rooms");
        auto& regions = Make("regions").AddComponent<Engine::Dropdown>();
        regions.AddOptions(std::vector<std::string>{"eu", "us", "asia", "Auto"});
        lobby.regionDropdown = &regions;
        Engine::Ref<Engine::Toggle>* toggles[] = {&lobby.maxPlayers2, &lobby.maxPlayers3, &lobby.maxPlayers4,
                                                  &lobby.maxPlayers5, &lobby.maxPlayers6, &lobby.maxPlayers7};
        // The toggle for n players is at n - 2: "2" goes to the first entry and "7" to the sixth.
        for (int n = 2; n <= 7; ++n) *toggles[n - 2] = &Make(std::to_string(n)).AddComponent<Engine::Toggle>();
        p->lobby = &lobby;
        players.push_back(std::move(p));
        // The player is already in the list, so the single frame below services its client along
        // with the others.
        go.SetActive(true);
        Pump(1);
        return *players.back();
    }

    void LogIn(LobbyPlayer& p) {
        VD_API::SetPlayerName(p.name); // the preference is the device's: each player's in turn
        p.lobby->LoginButton();
        Pump();
        Show(p);
    }

    // Services every client before each step of the shared loop, so one player's action can reach
    // the others whoever pumps. The default of four frames is 4/60 of a second of game time; a
    // script step that reads a result has to pump first.
    void Pump(int frames = 4) {
        for (int f = 0; f < frames; ++f) {
            for (auto& p : players) p->client->Service();
            loop->Step(1.0 / 60.0);
        }
    }

    // Prints the current panel and status. The entries, the start button and the ready hint are
    // added only while the player list is the current panel.
    void Show(const LobbyPlayer& p) {
        const VD_NimbraLobbyManager& l = *p.lobby;
        std::string line = p.name + ": " + (l.CurrentPanel() ? l.CurrentPanel()->Name() : "none") + " panel, " +
                           l.connectionStatusText->GetText();
        if (l.CurrentPanel() == l.playerListPanel.Get()) {
            line += ", players:";
            for (const auto& [nick, entry] : l.playerListEntries)
                line += " " + nick + " (" + entry->PlayerReadyText->GetText() + ")";
            line += l.startGameButton->ActiveSelf() ? ", start button shown" : ", no start button";
            if (l.readyInfo->ActiveSelf()) line += ", ready hint shown";
        }
        Say(line);
    }

    // Declared first and so destroyed last, as the clients are built on it.
    Platform::MultiplayerService service;
    std::unique_ptr<Engine::MainLoop> loop = std::make_unique<Engine::MainLoop>();
    std::vector<std::unique_ptr<LobbyPlayer>> players;
};

} // namespace

int RunLobby() {
    OnlineServices::MultiplayerSettings().AppVersion = "1.0";
    OnlineServices::MultiplayerSettings().FixedRegion = "";
    LobbyRoad road;
    Engine::World::SetCurrent(&road.World());

    // An empty name sets up the refused log-in below; LogIn then stores the real one.
    VD_API::SetPlayerName("");
    LobbyPlayer& anna = road.Add("Anna");
    Say("Room name proposed: \"" + anna.lobby->roomNameInput->GetText() + "\"");
    std::string regions;
    for (const auto& o : anna.lobby->regionDropdown->Options()) regions += (regions.empty() ? "" : ", ") + o.text;
    Say("Regions: " + regions + "; selected " + anna.lobby->regionDropdown->Options()[static_cast<std::size_t>(anna.lobby->regionDropdown->Value())].text);
    anna.lobby->LoginButton(); // no name yet: refused
    Say(std::string("Log-in without a name: ") + (anna.client->IsConnected() ? "connected" : "refused"));
    road.LogIn(anna);
    // Entry 0 is "eu". The value is set without notifying and the handler is called by hand, so
    // the script decides when the region is applied.
    anna.lobby->regionDropdown->SetValueWithoutNotify(0);
    anna.lobby->SelectRegion(*anna.lobby->regionDropdown);
    Say("Region chosen: " + OnlineServices::MultiplayerSettings().FixedRegion);

    // A named time room for three.
    VD_API::SetGameType(1);
    VD_API::SetScene(1);
    anna.lobby->SetMaxPlayersByToggle(*anna.lobby->maxPlayers3);
    anna.lobby->roomNameInput->SetText("Anna's Room");
    anna.lobby->CreateRoomButton();
    road.Pump();
    road.Show(anna);
    // Null if the room wasn't created; the script still runs on, and the final check fails.
    const Platform::Room* room = anna.client->CurrentRoom();
    if (room)
        Say("Room \"" + room->Name + "\": scene " + Platform::ToString(room->CustomProperties.at("scene")) + ", gametype " +
            Platform::ToString(room->CustomProperties.at("gametype")) + ", up to " + std::to_string(room->MaxPlayers));

    LobbyPlayer& boris = road.Add("Boris");
    road.LogIn(boris);
    LobbyPlayer& cara = road.Add("Cara");
    road.LogIn(cara);
    for (LobbyPlayer* p : {&boris, &cara}) {
        p->lobby->ShowRoomsButton();
        // The room list has to arrive before it can be counted and joined from.
        road.Pump();
        Say(p->name + " sees " + std::to_string(p->lobby->cachedRoomList.size()) + " open room(s)");
        p->lobby->JoinToRoom("Anna's Room");
        road.Pump();
    }
    road.Show(anna);
    // Cara is left out on purpose: once she is gone, only ready players remain for the start.
    boris.lobby->ReadyButton();
    anna.lobby->ReadyButton();
    road.Pump();
    road.Show(anna);

    // The master sends Cara (not ready) away; only she leaves.
    anna.lobby->KickPlayerPanel("Cara", cara.client->LocalPlayer().ActorNumber);
    Say("Anna's kick panel: " + anna.lobby->kickPlayerPanel->GetComponentInChildren<Engine::Text>(true)->GetText());
    // Takes no argument: the player was named by the KickPlayerPanel call above.
    anna.lobby->KickPlayer();
    road.Pump();
    road.Show(cara);
    road.Show(anna);

    // Quick matches: the first makes a free-ride room, the second finds it.
    LobbyPlayer& dan = road.Add("Dan");
    road.LogIn(dan);
    dan.lobby->QuickMatchingButton();
    // Dan's room must exist before Cara searches.
    road.Pump();
    cara.lobby->QuickMatchingButton();
    road.Pump();
    road.Show(dan);
    // Both must be in a room; two players without one don't count as sharing.
    const bool sameFreeRide = dan.client->CurrentRoom() && cara.client->CurrentRoom() &&
                              dan.client->CurrentRoom()->Name == cara.client->CurrentRoom()->Name;
    Say(std::string("Quick matches share a room: ") + (sameFreeRide ? "yes" : "no"));

    // The start: the time room closes and hides, everyone in it loads its scene.
    VD_API::SetGameType(1);
    VD_API::SetScene(1);
    anna.lobby->StartGameButton();
    road.Pump();
    // Fetched again rather than reusing the pointer from before the kick and the start.
    room = anna.client->CurrentRoom();
    if (room) Say(std::string("Room after the start: ") + (room->IsOpen ? "open" : "closed") + ", " + (room->IsVisible ? "visible" : "hidden"));

    // The free ride starts and stays open: a latecomer's quick match lands in it and follows it.
    VD_API::SetGameType(0);
    VD_API::SetScene(2);
    dan.lobby->StartGameButton();
    road.Pump();
    if (const Platform::Room* ride = dan.client->CurrentRoom())
        Say(std::string("Free ride after the start: ") + (ride->IsOpen ? "open" : "closed") + ", " +
            (ride->IsVisible ? "visible" : "hidden"));
    LobbyPlayer& eve = road.Add("Eve");
    road.LogIn(eve);
    eve.lobby->QuickMatchingButton();
    road.Pump();
    const bool lateJoin = eve.client->CurrentRoom() && dan.client->CurrentRoom() &&
                          eve.client->CurrentRoom()->Name == dan.client->CurrentRoom()->Name;
    Say(std::string("The latecomer joins the started free ride: ") + (lateJoin ? "yes" : "no"));

    // Whole lists are compared, so a missing, repeated or wrong load fails. Cara must have only
    // FreeRide: a Race_Time entry would mean that she was still in Anna's room at its start.
    const std::vector<std::string> time{"Race_Time"}, ride{"FreeRide"};
    const bool loaded = anna.loaded == time && boris.loaded == time && cara.loaded == ride && dan.loaded == ride &&
                        eve.loaded == ride && lateJoin;
    // Anna, Boris and Cara were in the time room, so two must be left in it.
    const bool kicked = cara.lobby->CurrentPanel() != anna.lobby->playerListPanel.Get() && anna.client->CurrentRoom() &&
                        anna.client->CurrentRoom()->PlayerCount() == 2;
    Say(loaded && kicked && sameFreeRide ? "The lobby's road is complete" : "The lobby's road went wrong");
    return loaded && kicked && sameFreeRide ? 0 : 1;
}

} // namespace Vantor
