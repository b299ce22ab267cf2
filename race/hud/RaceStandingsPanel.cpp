#include "race/hud/RaceStandingsPanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/format/NumberFormat.h"
#include "engine/format/StringFormat.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

using Engine::Debug;

void RaceStandingsPanel::Start() { UpdateEntryElements(); }

void RaceStandingsPanel::UpdateEntryElements() {
    RaceManager* race = RaceManager::instance;
    if (!race) return;
    // Refreshed at every change of order: only the first refresh is worth an info line.
    Debug::Write(refreshLogged_ ? Engine::LogType::Debug : Engine::LogType::Info,
                 Engine::StringFormat::Format("[RaceStandings Panel] Start update entry elements for {0} competitors",
                                              static_cast<int>(race->raceCompetitors.size())),
                 this);
    refreshLogged_ = true;
    if (entryElements.empty()) {
        Debug::LogWarning("[RaceStandings Panel] Entries not initialized, calling SetupEntries", this);
        SetupEntries();
    }
    UpdateEntries(race->raceCompetitors);
    if (!GetSceneObject().ActiveSelf() && race->raceType != RaceType::Drift) GetSceneObject().SetActive(true);
}

void RaceStandingsPanel::Update() {
    RaceManager* race = RaceManager::instance;
    if (!race || gapDisplayMode == GapDisplayMode::None) return;
    const float now = Engine::Time::time();
    if (now < lastGapUpdate) return;
    lastGapUpdate = now + 0.25f;
    const std::size_t rows = std::min(race->raceCompetitors.size(), entryElements.size());
    for (std::size_t i = 0; i < rows; ++i) {
        Engine::Text* label = entryElements[i].realtimeGap.Get();
        RaceCompetitor* c = race->raceCompetitors[i];
        if (!label || !c) continue;
        if (c->IsPlayer()) {
            label->SetText("");
        } else if (gapDisplayMode == GapDisplayMode::Distance) {
            label->SetText(std::to_string(Engine::Math::RoundToInt(race->GetDistanceGapBetween(*c))) + "M");
        } else {
            const float gap = race->GetTimeGapBetween(*c);
            label->SetText((gap > 0.0f ? "+" : "") + Engine::NumberFormat::Format(gap, "F1"));
        }
    }
}
