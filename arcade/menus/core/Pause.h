#pragma once
// The race pause state: the flag timed work reads to stand still, the gate the race steps open and
// close, and the pause entries, each a pair of lists run on entering and on leaving.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"

namespace Arcade {

class PauseManager : public Engine::Component {
public:
    struct C_Pause {
        std::string m_Name;
        MethodList m_Pause;
        MethodList m_Unpause;
    };
    static Engine::Ref<PauseManager> instance;
    bool Bool_IsGamePaused = false;
    bool isPauseModeEnable = false;
    std::vector<C_Pause> listOfPause;
    // Raised with the entry's index after its list has run (the vehicles freeze and resume on them).
    using PauseHandler = std::function<void(int)>;
    std::vector<std::pair<int, PauseHandler>> OnPause, OnUnPause;
    int AddHandler(std::vector<std::pair<int, PauseHandler>>& action, PauseHandler handler);
    static void RemoveHandler(std::vector<std::pair<int, PauseHandler>>& action, int token);

    void OnCreate() override;
    void PauseGame(int selectedPause);
    void UnpauseGame(int SelectedUnpause);
    bool bPauseGame_Bool_IsGamePaused();
    bool UnpauseGame_Bool_IsGamePaused();
    // While no pause manager is live, nothing is paused.
    static bool IsGamePaused() { return instance && instance->Bool_IsGamePaused; }
    static void RegisterOperations();

private:
    void Run(int entry, bool pausing);
    int lastHandlerToken_ = 0;
};

} // namespace Arcade
