#pragma once
// What the race rules need from the rest of the game, behind small interfaces so the race can run
// (and be tested) before those parts exist. Each is optional: a null pointer means "not there", and
// the race goes on without it. None is owned by the race manager; each must outlive it.
#include <string>
#include <vector>

namespace Engine {
class Transform;
}
class RaceCompetitor;
class RaceManager;

// The session state the race reads.
class IRaceSession {
public:
    virtual ~IRaceSession() = default;
    virtual bool IsOnlineMode() const = 0;
    virtual std::string GetPlayerNickname() const = 0;
};

// The multiplayer room as the race-start handshake sees it.
class IRaceNetwork {
public:
    virtual ~IRaceNetwork() = default;
    virtual bool IsConnectedAndReady() const = 0;
    virtual bool InRoom() const = 0;
    virtual bool IsMasterClient() const = 0;
    virtual int LocalActorNumber() const = 0;
    virtual int MasterActorNumber() const = 0;
    // Actor numbers of the room's current players.
    virtual std::vector<int> RoomActorNumbers() const = 0;
    // Remote call through the race manager's network view.
    virtual void SendToMaster(const std::string& method, int argument) = 0;
    virtual void SendToAllBuffered(const std::string& method) = 0;
};

// The race panel's messages and texts.
class IRacePanel {
public:
    virtual ~IRacePanel() = default;
    virtual void ShowFinalLapMessage() = 0;
    virtual void ShowBestTimeMessage() = 0;
    virtual void ShowCompetitorFinishMessage(RaceCompetitor& competitor) = 0;
    virtual void ShowCompetitorDisqualifyMessage(const std::string& name) = 0;
    virtual void UpdateSectorText(float split) = 0;
    virtual void UpdateRaceMessageText(const std::string& text) = 0;
    virtual void UpdateVehicleAheadText(float gap) = 0;
    virtual void UpdateVehicleBehindText(float gap) = 0;
    virtual void ToggleAutoPilotText(bool show) = 0;
};

// The race window stack.
class IRaceWindows {
public:
    virtual ~IRaceWindows() = default;
    virtual void OpenFirstPostRaceWindow() = 0;
    virtual void OpenLoseRaceWindow() = 0;
};

// What the race does to a competitor's car through its other components (engine, drivers,
// respawner, the car's game-mode flag).
class IRaceVehicles {
public:
    virtual ~IRaceVehicles() = default;
    virtual void StartEngine(RaceCompetitor& car) = 0;
    virtual void StopEngine(RaceCompetitor& car) = 0;
    // Releases the car's waypoint computer driver; false when the car has none.
    virtual bool StartWaypointDriver(RaceCompetitor& car) = 0;
    // The computer driver takes the car over (true) or gives it back to the player's input (false).
    virtual void SetAutopilot(RaceCompetitor& car, bool enabled) = 0;
    // Puts the car back on the track at its nearest node.
    virtual void ResetAt(RaceCompetitor& car) = 0;
    virtual bool IsCarInGameMode(RaceCompetitor& car) = 0;
    // Screen fade, move, reset: the scene's respawn service.
    virtual void StartRespawn(RaceCompetitor& car) = 0;
    // The vehicle kit's player camera follows this car (the player's).
    virtual void FollowWithPlayerCamera(RaceCompetitor& car) { (void)car; }
    // Gives the car what puts it back on the track when it lies on its side or is asked to reset
    // (done on the car's first frame); nothing where no such service is wired.
    virtual void AttachRespawner(RaceCompetitor& car) { (void)car; }

};

// A display the race puts over one competitor (its minimap marker, its name panel): the race tells
// it which car it follows as it makes it from its template.
class IRaceCompetitorMarker {
public:
    virtual ~IRaceCompetitorMarker() = default;
    virtual void FollowCompetitor(RaceCompetitor& competitor) = 0;
};

// A timeline the engine plays (countdown, finishing). Its signals call the manager by method name.
class IRaceSequence {
public:
    virtual ~IRaceSequence() = default;
    virtual void Play() = 0;
    // Seconds since Play.
    virtual double PlayTime() const = 0;
};

// A championship that lives across race scenes. While one is current, the race manager takes the
// round's race type and laps from it at creation, lets it put its whole field on the grid on the
// first frame, and reports every finish and disqualification for points. Not owned: the
// championship makes itself current while it exists and clears itself when it goes.
class IRaceChampionship {
public:
    virtual ~IRaceChampionship() = default;
    virtual void SetRaceManagerValues(RaceManager& race) const = 0;
    virtual void SpawnCompetitors(RaceManager& race) = 0;
    virtual void AddChampionshipPoints(RaceCompetitor& competitor) = 0;

    static IRaceChampionship* Current();
    // nullptr clears.
    static void SetCurrent(IRaceChampionship* championship);
};

// The race cameras: every car put on the grid is one they can watch, and they watch the player's.
// Not owned: the scene's camera manager makes itself current while it exists.
class IRaceCameras {
public:
    virtual ~IRaceCameras() = default;
    virtual void AddTargetVehicle(Engine::Transform& vehicle) = 0;
    virtual void TargetPlayerVehicle() = 0;

    static IRaceCameras* Current();
    // nullptr clears.
    static void SetCurrent(IRaceCameras* cameras);
};
