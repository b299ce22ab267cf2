#pragma once
// The standings after circuit, point-to-point and duel races: the results list, the player's place
// and time, and continue (garage), watch replay and restart.
#include "engine/core/Ref.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Text;
template <typename T>
class Task;
}
class IRaceEntryList;
class RaceFlowServices;

class RaceResultWindowView : public BaseWindowView {
public:
    RaceResultWindowView() = default;
    RaceResultWindowView(const RaceResultWindowView& other);

    IRaceEntryList* _raceResultsPanel = nullptr; // optional; does not own; the hub's list when null
    Engine::Ref<Engine::Text> _playerPositionLabel, _playerRaceTimeLabel;
    Engine::Ref<Engine::Button> _continueButton, _watchReplayButton, _restartButton;
    Engine::Ref<RaceFlowServices> _services; // the scene's hub when empty

    void OnContinueButtonClick();
    void OnWatchReplayButtonClick();
    void OnRestartButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RaceFlowServices* Services() const;
    static Engine::Task<void> RestartLevel(Engine::Ref<RaceResultWindowView> self);

    ListenerBinding continueBinding_, replayBinding_, restartBinding_;
};
