/*
 * Runs the pause and unpause lists of a chosen entry and then tells the subscribed handlers.
 * PauseGame and UnpauseGame share Run and do not touch Bool_IsGamePaused themselves; the flag
 * changes through the two registered operations, which a method list can call by name.
 */
#include "arcade/menus/core/Pause.h"

namespace Arcade {

Engine::Ref<PauseManager> PauseManager::instance;

void PauseManager::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("bPauseGame_Bool_IsGamePaused", &PauseManager::bPauseGame_Bool_IsGamePaused);
    R::Register("UnpauseGame_Bool_IsGamePaused", &PauseManager::UnpauseGame_Bool_IsGamePaused);
}

void PauseManager::OnCreate() {
    RegisterOperations();
    // The first live manager keeps the place; a later one leaves it untouched.
    if (!instance) instance = Engine::Ref<PauseManager>(this);
}

void PauseManager::Run(int entry, bool pausing) {
    if (entry < 0 || entry >= static_cast<int>(listOfPause.size())) {
        CallMethods_Pc::LogOnce("Pause: there is no pause entry " + std::to_string(entry));
        return;
    }
    const C_Pause& p = listOfPause[static_cast<std::size_t>(entry)];
    const CallMethods_Pc callMethods;
    // The list runs before the handlers, so they see the state it has left behind.
    callMethods.Call_A_Method(pausing ? p.m_Pause : p.m_Unpause);
    // A copy: a handler may remove itself while it runs.
    const auto handlers = pausing ? OnPause : OnUnPause;
    for (const auto& [token, handler] : handlers)
        if (handler) handler(entry);
}

int PauseManager::AddHandler(std::vector<std::pair<int, PauseHandler>>& action, PauseHandler handler) {
    // One counter serves both lists and starts at 1, so a token is never shared between OnPause
    // and OnUnPause.
    action.emplace_back(++lastHandlerToken_, std::move(handler));
    return lastHandlerToken_;
}

void PauseManager::RemoveHandler(std::vector<std::pair<int, PauseHandler>>& action, int token) {
    // A token that is not in the list removes nothing.
    std::erase_if(action, [token](const auto& h) { return h.first == token; });
}

void PauseManager::PauseGame(int selectedPause) { Run(selectedPause, true); }
void PauseManager::UnpauseGame(int SelectedUnpause) { Run(SelectedUnpause, false); }

bool PauseManager::bPauseGame_Bool_IsGamePaused() {
    Bool_IsGamePaused = true;
    return true;
}

bool PauseManager::UnpauseGame_Bool_IsGamePaused() {
    Bool_IsGamePaused = false;
    return true;
}

} // namespace Arcade
