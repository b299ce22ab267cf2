#pragma once
// A floating name panel over a computer driver's car: place, name and flag, shown only while the car
// is close ahead of the player (and, by default, only over the car one place ahead) during the race.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/RaceSeams.h"
#include "race/RaceTypes.h"
#include "race/hud/HudTypes.h"
#include "race/hud/RaceSubscription.h"

namespace Engine {
class Canvas;
class Image;
class Text;
} // namespace Engine
class RaceCompetitor;

class CompetitorNamePanel : public Engine::Component, public IRaceCompetitorMarker {
public:
    CompetitorNamePanel() = default;
    CompetitorNamePanel(const CompetitorNamePanel&) = default;

    PositionDisplayMode positionDisplayMode = PositionDisplayMode::Default;
    Engine::Ref<RaceCompetitor> competitor; // set by the race manager
    Engine::Ref<Engine::Canvas> canvas;     // taken at start
    Engine::Vector3 positionOffset{0, 1.5f, 0};
    float visibleDistance = 50.0f; // metres of lead over the player
    bool onlyShowVehicleAhead = true;
    Engine::Ref<Engine::Text> positionText, nameText;
    Engine::Ref<Engine::Image> countryImage;
    bool isActiveState = true;

    // The race made this panel for the competitor.
    void FollowCompetitor(RaceCompetitor& follow) override;
    void UpdateNameText();
    void UpdatePositionText();
    void UpdateCountryFlag();
    void ToggleCanvasBasedOnRaceState(RaceState state);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    RaceSubscription<> orderListener_;
    RaceSubscription<RaceState> stateListener_;
};
