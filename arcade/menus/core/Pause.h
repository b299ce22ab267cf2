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
    // Raised with the entry's number on entering and on leaving it; the vehicles' pause parts
    // subscribe and remove themselves by the number AddOnPause gave.
    using Handler = std::function<void(int)>;
    std::vector<std::pair<int, Handler>> OnPause, OnUnPause;
    int AddOnPause(Handler h) { OnPause.emplace_back(++lastHandler_, std::move(h)); return lastHandler_; }
    int AddOnUnPause(Handler h) { OnUnPause.emplace_back(++lastHandler_, std::move(h)); return lastHandler_; }
    void RemoveHandler(int id);
    bool isPauseModeEnable = false;
    std::vector<C_Pause> listOfPause;

    void OnCreate() override;
    void PauseGame(int selectedPause);
    void UnpauseGame(int SelectedUnpause);
    bool bPauseGame_Bool_IsGamePaused();
    bool UnpauseGame_Bool_IsGamePaused();
    // Operations for the entries: every active animator, audio source and particle system of the
    // open scenes (those the vehicles side marks to ignore the pause excepted).
    void PauseChangeAnimatorSpeed(float _speed);
    void PauseAudio(bool b_PauseAudio);
    void PauseParticle(bool b_PauseParticle);
    // While no pause manager is live, nothing is paused.
    static bool IsGamePaused() { return instance && instance->Bool_IsGamePaused; }
    static void RegisterOperations();

private:
    void Run(int entry, bool pausing);
    int lastHandler_ = 0;
};

} // namespace Arcade
