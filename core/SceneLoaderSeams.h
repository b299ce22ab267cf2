#pragma once
// What scene loading and the start-up need from the interface shell and the race, behind small
// interfaces: those modules build on this one and plug their implementations in. Each is optional;
// without one the loader logs and goes on.
#include <functional>
#include <string>

#include "engine/ui/UiEvent.h"

// The first-launch privacy popup: Applied is raised when the player agrees.
class IPrivacyPolicyPopUp {
public:
    virtual ~IPrivacyPolicyPopUp() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual Engine::UiEvent<>& Applied() = 0;
};

// Popups shown by key. Installed by the shell for the whole run (not owned here).
class IGamePopups {
public:
    virtual ~IGamePopups() = default;
    // The popup of `key` with one accept action.
    virtual void Show(const std::string& key, std::function<void()> onAccept) = 0;
    // The update-information popup with its text; accepting closes it.
    virtual void ShowGameUpdatePopup(const std::string& description) = 0;

    static IGamePopups* Current();
    // Not owned; must outlive its use, or be replaced (nullptr clears) before it goes.
    static void SetCurrent(IGamePopups* popups);
};

// The race's side of the world-streaming start and of the championship, installed by the race.
class IRaceStartGate {
public:
    virtual ~IRaceStartGate() = default;
    // Offline: raise the race manager's ready signal.
    virtual void RaiseGrivoIsReady() = 0;
    // Online: "RPC_PlayerReady" with the local actor number to the room's master, through the race
    // manager's network view. False when the scene has no race manager.
    virtual bool SendPlayerReady() = 0;
    virtual bool HasChampionship() const = 0;
    virtual void RevertChampionshipPoints() = 0;
    virtual void DestroyChampionship() = 0;

    static IRaceStartGate* Current();
    // Not owned; see IGamePopups::SetCurrent.
    static void SetCurrent(IRaceStartGate* gate);
};
