#pragma once
// Puts the player's car on the road of a free-ride scene and lets it go. When the scene's installer
// reports the car (the race manager's PlayerIsReady) the car is put at the spawn point; once the
// world around it is streamed in, the car is released and its engine started. There are no laps and
// no finish: the ride lasts until the player leaves through the garage button, which loads the
// garage (whose stand shows the player's own car again).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "race/installers/RaceAiBridge.h"

class RaceCompetitor;
class RaceManager;
namespace Engine {
class Button;
}

class FreeRide : public Engine::Component {
public:
    FreeRide() = default;
    // A copy drives its own manager: it starts unsubscribed, with a bridge of its own.
    FreeRide(const FreeRide& other);

    Engine::Ref<RaceManager> _raceManager;
    Engine::Ref<Engine::Button> _garageButton;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnPlayerIsReady();
    void OnWorldReady();
    void OnGarageButtonClick();

    // The player's car on the road; null until it is placed.
    RaceCompetitor* Player() const;
    // Released and free to drive.
    bool IsRiding() const { return riding_; }

private:
    RaceAiBridge bridge_;
    std::uint64_t readyListener_ = 0, worldListener_ = 0;
    Engine::ListenerId garageListener_ = 0;
    bool subscribed_ = false;
    bool riding_ = false;
    bool leaving_ = false;
};
