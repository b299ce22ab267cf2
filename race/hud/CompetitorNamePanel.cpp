/*
 * Keeps a name panel above one competitor's car and decides each frame whether it shows. Start
 * fills in the name, place and flag; after that, race events refresh the place and the active
 * flag, while Update moves the panel and switches its canvas. FollowCompetitor has to come before
 * Start, or the name and flag stay unfilled.
 */
#include "race/hud/CompetitorNamePanel.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/Helper.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/scoring/CountryFlags.h"

void CompetitorNamePanel::OnEnable() {
    orderListener_.Subscribe(RaceManager::OnRaceOrderChanged, [this] { UpdatePositionText(); });
    stateListener_.Subscribe(RaceManager::OnRaceStateChanged, [this](RaceState s) { ToggleCanvasBasedOnRaceState(s); });
}

void CompetitorNamePanel::OnDisable() {
    orderListener_.Reset();
    stateListener_.Reset();
}

void CompetitorNamePanel::Start() {
    canvas = GetComponentInChildren<Engine::Canvas>(true);
    UpdateNameText();
    UpdatePositionText();
    UpdateCountryFlag();
}

void CompetitorNamePanel::FollowCompetitor(RaceCompetitor& follow) { competitor = &follow; }

void CompetitorNamePanel::UpdateNameText() {
    if (RaceCompetitor* c = competitor.Get(); c && nameText) nameText->SetText(c->competitorInformation.name);
}

void CompetitorNamePanel::UpdatePositionText() {
    RaceCompetitor* c = competitor.Get();
    if (!c || !positionText) return;
    positionText->SetText(positionDisplayMode == PositionDisplayMode::Ordinal ? Helper::Ordinal(c->position)
                                                                              : std::to_string(c->position));
}

void CompetitorNamePanel::UpdateCountryFlag() {
    Engine::Image* image = countryImage.Get();
    if (!image) return;
    // Off until a flag is found, so a country without one shows no blank picture.
    image->SetEnabled(false);
    RaceCompetitor* c = competitor.Get();
    CountryFlags* flags = CountryFlags::Instance();
    if (!c || !flags) return;
    if (auto flag = flags->GetFlag(c->competitorInformation.country)) {
        image->SetSprite(flag);
        image->SetEnabled(true);
    }
}

void CompetitorNamePanel::ToggleCanvasBasedOnRaceState(RaceState state) {
    // Only records the state; Update applies it to the canvas. A state change that arrives before
    // Start has found the canvas is ignored.
    if (canvas) isActiveState = state == RaceState::Race;
}

void CompetitorNamePanel::Update() {
    RaceCompetitor* c = competitor.Get();
    if (!c) return;
    GetTransform().SetPosition(c->GetTransform().Position() + positionOffset);
    RaceManager* race = RaceManager::instance;
    RaceCompetitor* player = race ? race->GetPlayerCompetitor() : nullptr;
    Engine::Canvas* panelCanvas = canvas.Get();
    if (!player || !panelCanvas) return;
    // The gap to the player found above (the race's gap query would search for the player again).
    const float gap = c->totalDistance - player->totalDistance;
    // The gap is signed: a car at 1230 with the player at 1200 gives 30, inside the default 50.
    bool show = isActiveState && gap < visibleDistance;
    // With the player in place 4, only the car in place 3 passes.
    if (onlyShowVehicleAhead) show = show && player->position == c->position + 1;
    panelCanvas->SetEnabled(show);
}
