/*
 * Answers button and axis queries from a table that maps actions to touch controls, one map per
 * player. UpdateActions fills it from the controls active at that time, so it must run again after
 * a layout change. The queries go through Find and read false or 0 when it has no control to give.
 */
#include "race/scene/MobileInputManager.h"

#include "race/scene/MobileControlsManager.h"
#include "race/scene/MobileTouchAxis.h"

void MobileInputManager::UpdateActions() {
    MobileControlsManager* controls = Engine::Object::FindInScene<MobileControlsManager>();
    if (!controls) return;
    const std::vector<MobileTouchAxis*> axes = controls->GetComponentsInChildren<MobileTouchAxis>(false);
    const int players = _maxNumberOfPlayers > 0 ? _maxNumberOfPlayers : 0;
    _actions.emplace(static_cast<std::size_t>(players));
    // Each player gets the same controls. When two controls share an action, emplace keeps the
    // first and ignores the second.
    for (auto& map : *_actions)
        for (MobileTouchAxis* axis : axes) map.emplace(axis->action, axis);
}

MobileTouchAxis* MobileInputManager::Find(int playerId, InputAction action) const {
    // With one player, id 0 is valid and ids 1 or -1 find nothing; nor does any call before the
    // table exists.
    if (!_actions || playerId < 0 || playerId >= static_cast<int>(_actions->size())) return nullptr;
    const auto& map = (*_actions)[static_cast<std::size_t>(playerId)];
    auto it = map.find(action);
    return it == map.end() ? nullptr : it->second.Get();
}

bool MobileInputManager::GetButton(int playerId, InputAction action) {
    MobileTouchAxis* axis = Find(playerId, action);
    return axis && axis->buttonHeld;
}

bool MobileInputManager::GetButtonDown(int playerId, InputAction action) {
    MobileTouchAxis* axis = Find(playerId, action);
    return axis && axis->buttonDown;
}

bool MobileInputManager::GetButtonUp(int playerId, InputAction action) {
    MobileTouchAxis* axis = Find(playerId, action);
    return axis && axis->buttonUp;
}

float MobileInputManager::GetAxis(int playerId, InputAction action) {
    MobileTouchAxis* axis = Find(playerId, action);
    return axis ? axis->inputValue : 0.0f;
}
