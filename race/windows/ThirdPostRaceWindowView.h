#pragma once
// The stars page: race time, three stars with the reputation each stands for, the level rewards
// (paid once per race: shown again, not paid again, after the award page), and the way on by race
// type: the standings, or the garage, completing the level when at least one star was won.
#include <array>

#include "engine/core/Ref.h"
#include "race/windows/RewardPageWindowView.h"

namespace Engine {
class SceneObject;
class Text;
template <typename T>
class Task;
}
class StarItemPrefab;

class ThirdPostRaceWindowView : public RewardPageWindowView {
public:
    ThirdPostRaceWindowView() = default;
    ThirdPostRaceWindowView(const ThirdPostRaceWindowView& other);

    Engine::Ref<Engine::Text> _timeLabel, _gamePoints, _gamePointsInPanel;
    Engine::Ref<Engine::Button> _restartButton;
    std::array<Engine::Ref<StarItemPrefab>, 3> _starItems;
    Engine::Ref<Engine::SceneObject> _detailPanel;
    bool _canCompleteLevel = false;

    void CheckGameMode();
    void OnRaceFinished();
    void OnContinueButtonClick();
    void OnRestartButtonClick();
    void UpdateStatistics();
    void ActiveStar();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ResizeAwardItems() const override { return true; }
    void CompleteLevel(float score);
    static Engine::Task<void> RestartLevel(Engine::Ref<ThirdPostRaceWindowView> self);

    ListenerBinding restartBinding_;
    bool continued_ = false;
};
