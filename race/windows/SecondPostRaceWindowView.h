#pragma once
// The award page of point-to-point, checkpoint, elimination and drift races: stars, task progress
// and analytics of the result, the level rewards and one award tile per star.
#include "race/RaceEvent.h"
#include "race/windows/RewardPageWindowView.h"

class SecondPostRaceWindowView : public RewardPageWindowView {
public:
    SecondPostRaceWindowView() = default;
    SecondPostRaceWindowView(const SecondPostRaceWindowView& other) : RewardPageWindowView(other) {}
    ~SecondPostRaceWindowView() override;

    // Listener of RaceManager::RaceFinished while enabled; acts once.
    void OnRaceFinished();
    void OnContinueButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RaceEvent<>::Id finishedListener_ = 0;
    bool handled_ = false;
};
