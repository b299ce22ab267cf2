/*
 * Answers input queries by turning a player and an action into an engine input name, then
 * combining the engine's reading with the touch source. OnCreate builds the name table _actions
 * once, for the first manager only, and every query goes through NameFor to read it. An action
 * without a name gives false or 0 before either source is asked, so touch input cannot supply it
 * either.
 */
#include "race/scene/StandardInputManager.h"

#include <cmath>

#include "engine/input/Input.h"

// OnCreate casts positions in this array to InputAction, so the order has to follow the
// enumeration; a swapped pair would silently swap two controls.
std::array<const std::string*, kInputActionCount> StandardInputManager::ActionNames() const {
    return {&throttle, &brake,        &steer,        &handBrake, &shiftUp,   &shiftDown, &nitro,
            &headlights, &resetVehicle, &changeCamera, &lookLeft, &lookRight, &lookBack,  &pause};
}

void StandardInputManager::OnCreate() {
    InputManager::OnCreate();
    if (instance()) {
        // The first manager stays the service (it survives scene loads); later ones switch off.
        setIsEnabled(false);
        return;
    }
    SetInstance(this);
    _actions.clear();
    const int players = _maxNumberOfPlayers > 0 ? _maxNumberOfPlayers : 0;
    const auto names = ActionNames();
    for (int p = 0; p < players; ++p) {
        // With prefix "P", player 1 and throttle "Throttle" the name becomes "P1Throttle"; with an
        // empty prefix every player reads the same "Throttle".
        const std::string prefix = _playerAxisPrefix.empty() ? std::string() : _playerAxisPrefix + std::to_string(p);
        auto& map = _actions.emplace_back();
        for (int a = 0; a < kInputActionCount; ++a) {
            std::string name = prefix + *names[static_cast<std::size_t>(a)];
            if (!name.empty()) map.emplace(static_cast<InputAction>(a), std::move(name));
        }
    }
}

const std::string* StandardInputManager::NameFor(int playerId, InputAction action) const {
    // A player beyond the configured ones reads as nothing pressed rather than past the table.
    if (playerId < 0 || playerId >= static_cast<int>(_actions.size())) return nullptr;
    const auto& map = _actions[static_cast<std::size_t>(playerId)];
    auto it = map.find(action);
    return it == map.end() ? nullptr : &it->second;
}

bool StandardInputManager::GetButton(int playerId, InputAction action) {
    const std::string* name = NameFor(playerId, action);
    if (!name) return false;
    return Engine::Input::GetButton(*name) || (useTouchInput() && _touchInputManager->GetButton(playerId, action));
}

bool StandardInputManager::GetButtonDown(int playerId, InputAction action) {
    const std::string* name = NameFor(playerId, action);
    if (!name) return false;
    return Engine::Input::GetButtonDown(*name) ||
           (useTouchInput() && _touchInputManager->GetButtonDown(playerId, action));
}

bool StandardInputManager::GetButtonUp(int playerId, InputAction action) {
    const std::string* name = NameFor(playerId, action);
    if (!name) return false;
    return Engine::Input::GetButtonUp(*name) || (useTouchInput() && _touchInputManager->GetButtonUp(playerId, action));
}

float StandardInputManager::GetAxis(int playerId, InputAction action) {
    const std::string* name = NameFor(playerId, action);
    if (!name) return 0.0f;
    const float a = Engine::Input::GetAxisRaw(*name);
    if (!useTouchInput()) return a;
    const float t = _touchInputManager->GetAxis(playerId, action);
    // The stronger deflection wins with its sign kept: engine -0.3 and touch 0.8 give 0.8, engine
    // -1 and touch 0.8 give -1. Equal strengths go to the engine.
    return std::fabs(t) > std::fabs(a) ? t : a;
}
