#pragma once
// A small race scene for the rules tests: a closed circuit of 16 waypoints on a circle (finish line at
// waypoint 0), a starting grid behind the line, car templates that a scripted driver moves along the
// route at a fixed speed, a countdown timeline that calls StartRace by name, and recording fakes for
// the panel, windows, vehicles and the room.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/physics/Rigidbody.h"
#include "race/AICompetitors.h"
#include "race/GridPositions.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/RaceSeams.h"
#include "race/TriggerIdentifier.h"
#include "race/track/WaypointCircuit.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace RaceTest {

using Engine::Vector3;

// Moves its car along the circuit at `speed` once the race runs, and enters the markers it passes.
class ScriptedDriver : public Engine::Component {
public:
    ScriptedDriver() = default;
    ScriptedDriver(const ScriptedDriver&) = default;
    float speed = 20.0f; // m/s
    float routeDistance = 0.0f;
    bool placed = false;
    bool autopilot = false; // driven even before the start (rolling start)
    float autopilotSpeed = 10.0f;

    void Update() override {
        auto* circuit = Engine::Object::FindInScene<Dorvex::WaypointCircuit>();
        RaceCompetitor* me = GetComponent<RaceCompetitor>();
        RaceManager* manager = RaceManager::instance;
        if (!circuit || !me || !manager) return;
        if (!placed) {
            routeDistance = me->GetDistanceOnTrack();
            placed = true;
        }
        const bool released = me->raceStarted || autopilot;
        // A car still racing drives on through the post-race state, as the computer drivers do.
        const bool racingOn = manager->raceState == RaceState::PostRace && me->IsRaceActive();
        if (!released || (manager->raceState != RaceState::Race && !racingOn)) return;
        const float v = me->raceStarted ? speed : autopilotSpeed;
        if (auto* body = GetComponent<Engine::Rigidbody>()) body->SetVelocity(GetTransform().Forward() * v);
        const float before = routeDistance;
        routeDistance += v * Engine::Time::deltaTime();
        const float length = circuit->trackLength();
        GetTransform().SetPosition(circuit->GetRoutePosition(routeDistance));
        GetTransform().LookAt(circuit->GetRoutePosition(routeDistance + 1.0f));
        // Markers at route distances (wrapped per lap).
        for (TriggerIdentifier* marker : Engine::Object::FindAllInScene<TriggerIdentifier>()) {
            const float at = marker->GetTransform().LocalPosition().x; // the marker's route distance
            const float lapsBefore = std::floor((before - at) / length);
            const float lapsAfter = std::floor((routeDistance - at) / length);
            if (lapsAfter > lapsBefore) {
                me->EnterTrigger(*marker);
                marker->CompetitorEntered(*me);
            }
        }
    }
};

// Plays for ever once started; calls StartRace by name at 3 s, as the countdown timeline's signal does.
class CountdownTimeline : public Engine::Component, public IRaceSequence {
public:
    CountdownTimeline() = default;
    CountdownTimeline(const CountdownTimeline&) = default;
    int plays = 0;
    double time = -1.0;
    const char* signal = "StartRace";
    double at = 3.0; // seconds into the timeline
    void Play() override {
        ++plays;
        time = 0.0;
        fired = false;
    }
    double PlayTime() const override { return time < 0.0 ? 0.0 : time; }
    void Update() override {
        if (time < 0.0) return;
        time += Engine::Time::deltaTime();
        if (!fired && time >= at && RaceManager::instance) {
            fired = true;
            Engine::MethodRegistry::Invoke(*RaceManager::instance, signal);
        }
    }
    bool fired = false;
};

struct RecordingPanel : IRacePanel {
    std::vector<std::string> messages;
    std::vector<float> splits;
    void ShowFinalLapMessage() override { messages.push_back("final lap"); }
    void ShowBestTimeMessage() override { messages.push_back("best time"); }
    void ShowCompetitorFinishMessage(RaceCompetitor& c) override { messages.push_back("finish " + c.competitorInformation.name); }
    void ShowCompetitorDisqualifyMessage(const std::string& name) override { messages.push_back("dq " + name); }
    void UpdateSectorText(float split) override { splits.push_back(split); }
    void UpdateRaceMessageText(const std::string& text) override { messages.push_back(text); }
    void UpdateVehicleAheadText(float) override {}
    void UpdateVehicleBehindText(float) override {}
    void ToggleAutoPilotText(bool show) override { messages.push_back(show ? "autopilot on" : "autopilot off"); }
};

struct RecordingWindows : IRaceWindows {
    std::vector<std::string> opened;
    void OpenFirstPostRaceWindow() override { opened.push_back("FirstPostRaceWindowView"); }
    void OpenLoseRaceWindow() override { opened.push_back("LoseRaceWindowView"); }
};

struct RecordingVehicles : IRaceVehicles {
    std::vector<std::string> calls;
    void StartEngine(RaceCompetitor& c) override { calls.push_back("start engine " + c.competitorInformation.name); }
    void StopEngine(RaceCompetitor& c) override { calls.push_back("stop engine " + c.competitorInformation.name); }
    bool StartWaypointDriver(RaceCompetitor&) override { return true; }
    void SetAutopilot(RaceCompetitor& c, bool on) override {
        if (auto* d = c.GetComponent<ScriptedDriver>()) d->autopilot = on;
        calls.push_back(std::string("autopilot ") + (on ? "on" : "off"));
    }
    void ResetAt(RaceCompetitor&) override { calls.push_back("reset"); }
    bool IsCarInGameMode(RaceCompetitor&) override { return true; }
    void StartRespawn(RaceCompetitor&) override { calls.push_back("respawn"); }
};

struct FakeSession : IRaceSession {
    bool online = false;
    bool IsOnlineMode() const override { return online; }
    std::string GetPlayerNickname() const override { return "Guest"; }
};

class RaceFixture : public ::testing::Test {
protected:
    static constexpr int kNodes = 16;
    static constexpr float kRadius = 100.0f;

    RaceFixture() {
        Engine::Preferences::UseFolder(folder.PersistentDataPath());
        BuildCircuit();
        BuildGrid(8);
    }
    ~RaceFixture() override {
        Engine::Preferences::Reset();
        RaceManager::OnRaceFinish.Clear();
        RaceManager::OnPlayerFinish.Clear();
        RaceManager::OnRaceStateChanged.Clear();
        RaceManager::OnRaceOrderChanged.Clear();
        RaceManager::GrivoIsReady.Clear();
        RaceManager::OnRaceStart.Clear();
        RaceManager::PlayerSpawned.Clear();
    }

    void BuildCircuit() {
        auto& go = world.CreateObject("Circuit");
        go.SetActive(false);
        circuit = &go.AddComponent<Dorvex::WaypointCircuit>();
        circuit->smoothRoute = false;
        for (int k = 0; k < kNodes; ++k) {
            const float a = 2.0f * 3.14159265f * static_cast<float>(k) / kNodes;
            auto& node = world.CreateObject("Node - " + std::to_string(k));
            node.GetTransform().SetParent(&go.GetTransform());
            node.GetTransform().SetPosition({kRadius * std::sin(a), 0.0f, kRadius * std::cos(a) - kRadius});
            circuit->waypointList.items.emplace_back(&node.GetTransform());
        }
        circuit->FixNodeRotation();
        circuit->startNode = circuit->waypointList.items[0].Get();
        go.SetActive(true);
        length = circuit->trackLength();
        AddMarker(TriggerType::FinishLine, 0.0f);
    }

    // The marker's route distance is kept in its local x (the scripted driver reads it).
    TriggerIdentifier& AddMarker(TriggerType type, float atDistance, int id = 0, float addedTime = 10.0f) {
        auto& go = world.CreateObject("Trigger");
        go.GetTransform().SetLocalPosition({atDistance, 0.0f, 0.0f});
        auto& marker = go.AddComponent<TriggerIdentifier>();
        marker.triggerType = type;
        marker.triggerId = id;
        marker.addedTime = addedTime;
        return marker;
    }

    // Slots on the route behind the finish line, 8 m apart.
    void BuildGrid(int slots, RaceStartMode type = RaceStartMode::StandingStart) {
        auto& go = world.CreateObject(type == RaceStartMode::StandingStart ? "Grid" : "RollingGrid");
        auto& grid = go.AddComponent<GridPositions>();
        grid.gridType = type;
        for (int k = 0; k < slots; ++k) {
            auto& slot = world.CreateObject("Slot");
            slot.GetTransform().SetParent(&go.GetTransform());
            const float d = length - 10.0f - 8.0f * static_cast<float>(k);
            slot.GetTransform().SetPosition(circuit->GetRoutePosition(d));
            slot.GetTransform().LookAt(circuit->GetRoutePosition(d + 1.0f));
        }
    }

    RaceCompetitor& MakeTemplate(const std::string& name, float speed, bool player) {
        auto& go = world.CreateObject(name);
        go.SetActive(false);
        if (player) go.SetTag("Player");
        go.AddComponent<Engine::Rigidbody>();
        auto& competitor = go.AddComponent<RaceCompetitor>();
        go.AddComponent<ScriptedDriver>().speed = speed;
        return competitor;
    }

    // The manager as the scene holds it; created (OnCreate) when activated.
    RaceManager& MakeManager(RaceType type, int opponents, int laps, const std::vector<float>& aiSpeeds,
                             float playerSpeed = 30.0f) {
        auto& go = world.CreateObject("RaceManager");
        go.SetActive(false);
        auto& m = go.AddComponent<RaceManager>();
        m.raceType = type;
        m.opponentCount = opponents;
        m.lapCount = laps;
        m.autoStartCountdownSequence = false;
        m.session = &session;
        m.racePanel = &panel;
        m.windows = &windows;
        m.vehicles = &vehicles;
        m.playerVehicle = &MakeTemplate("PlayerCar", playerSpeed, true);
        for (std::size_t k = 0; k < aiSpeeds.size(); ++k)
            m.aiVehicleList.emplace_back(&MakeTemplate("AiCar" + std::to_string(k), aiSpeeds[k], false));
        identities.aiCompetitors = {{"Anna", {}, {}}, {"Boris", {}, {}}, {"Carl", {}, {}}, {"Dana", {}, {}},
                                    {"Emil", {}, {}}, {"Fiona", {}, {}}, {"Gleb", {}, {}}};
        m.aiCompetitors = &identities;
        m.playerInformation.name = "Me";
        auto& timeline = world.CreateObject("Countdown").AddComponent<CountdownTimeline>();
        countdown = &timeline;
        m.countdownSequence = &timeline;
        auto& finishing = world.CreateObject("Finishing").AddComponent<CountdownTimeline>();
        finishing.signal = "EnterPostRaceState";
        finishing.at = 60.0;
        finishingTimeline = &finishing;
        go.SetActive(true);
        manager = &m;
        return m;
    }

    // The scene installer's and pre-race window's part: grid, spawn, release, countdown.
    void StartRaceFlow() {
        world.StepFrame(); // the manager's first frame
        manager->InitRace();
        manager->SetupGridPositions();
        manager->SpawnOfflineCompetitors();
        world.StepFrame(); // competitors' first frame
        manager->DisableKinematic();
        manager->StartCountdownSequence();
    }

    // Frames until `done` or `seconds` of game time pass.
    template <typename F>
    void RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += Engine::Testing::TestWorld::kFrame) world.StepFrame();
    }

    RaceCompetitor* Named(const std::string& name) const {
        for (RaceCompetitor* c : Engine::Object::FindAllInScene<RaceCompetitor>(true))
            if (c->competitorInformation.name == name && c->GetSceneObject().Name().find("(Clone)") != std::string::npos)
                return c;
        return nullptr;
    }

    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Dorvex::WaypointCircuit* circuit = nullptr;
    float length = 0.0f;
    RaceManager* manager = nullptr;
    CountdownTimeline* countdown = nullptr;
    CountdownTimeline* finishingTimeline = nullptr; // set on the manager by the tests that need it
    AICompetitors identities;
    FakeSession session;
    RecordingPanel panel;
    RecordingWindows windows;
    RecordingVehicles vehicles;
};

} // namespace RaceTest
