#pragma once
// The concrete race input service: each action maps to a named button or axis of the engine's input
// settings (optionally per player, "<prefix><player><name>"), merged with the touch source.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "race/scene/InputManager.h"

class StandardInputManager : public InputManager {
public:
    StandardInputManager() = default;
    StandardInputManager(const StandardInputManager&) = default;

    std::string _playerAxisPrefix;
    int _maxNumberOfPlayers = 1;
    std::string throttle = "Throttle", brake = "Brake", steer = "Steer", handBrake = "Handbrake",
                shiftUp = "ShiftUp", shiftDown = "ShiftDown", nitro = "Nitro", headlights = "Headlights",
                resetVehicle = "ResetVehicle", changeCamera = "ChangeCamera", lookLeft = "LookLeft",
                lookRight = "LookRight", lookBack = "LookBack", pause = "Pause";
    std::vector<std::map<InputAction, std::string>> _actions;

    bool GetButton(int playerId, InputAction action) override;
    bool GetButtonDown(int playerId, InputAction action) override;
    bool GetButtonUp(int playerId, InputAction action) override;
    float GetAxis(int playerId, InputAction action) override;

    // The engine input name of each action, in InputAction order.
    std::array<const std::string*, kInputActionCount> ActionNames() const;

protected:
    void OnCreate() override;

private:
    // Null when the player or the action has no entry.
    const std::string* NameFor(int playerId, InputAction action) const;
};
