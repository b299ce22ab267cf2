#include "race/hud/RaceStandingsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"
#include "engine/format/StringFormat.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

using Engine::Debug;

// A time gap as the "F1" number format writes it (the exact value rounded half away from zero to
// one decimal, in the current culture), without the general formatter's exact decimal expansion of
// the float, which costs more than the rest of the race display: the gaps of a large field are
// written four times a second.
std::string RaceStandingsPanel::FormatTimeGap(float gap) {
    // Exact in a double: a float has 24 significant bits, times ten needs four more.
    const double tenths = std::round(static_cast<double>(gap) * 10.0);
    if (tenths == 0.0 || !std::isfinite(tenths) || std::fabs(tenths) > 1e9)
        return Engine::NumberFormat::Format(gap, "F1", Engine::CultureInfo::Current()); // zero keeps its sign rules
    const auto& nf = Engine::CultureInfo::Current().NumberFormat;
    const long long n = static_cast<long long>(std::fabs(tenths));
    return (tenths < 0.0 ? nf.NegativeSign : std::string()) + std::to_string(n / 10) + nf.NumberDecimalSeparator +
           static_cast<char>('0' + n % 10);
}

void RaceStandingsPanel::Start() { UpdateEntryElements(); }

void RaceStandingsPanel::UpdateEntryElements() {
    RaceManager* race = RaceManager::instance;
    if (!race) return;
    // A change of order soon after the last refresh is shown with the next one.
    if (refreshed_ && Engine::Time::time() < nextRefresh_) {
        refreshPending_ = true;
        return;
    }
    Refresh(*race);
}

void RaceStandingsPanel::Refresh(RaceManager& race) {
    // Only the first refresh is worth an info line.
    Debug::Write(refreshLogged_ ? Engine::LogType::Debug : Engine::LogType::Info,
                 Engine::StringFormat::Format("[RaceStandings Panel] Start update entry elements for {0} competitors",
                                              static_cast<int>(race.raceCompetitors.size())),
                 this);
    refreshLogged_ = true;
    if (entryElements.empty()) {
        Debug::LogWarning("[RaceStandings Panel] Entries not initialized, calling SetupEntries", this);
        SetupEntries();
    }
    UpdateEntries(race.raceCompetitors);
    refreshed_ = true;
    refreshPending_ = false;
    nextRefresh_ = Engine::Time::time() + kRefreshSeconds;
    if (!GetSceneObject().ActiveSelf() && race.raceType != RaceType::Drift) GetSceneObject().SetActive(true);
}

void RaceStandingsPanel::Update() {
    RaceManager* race = RaceManager::instance;
    if (!race) return;
    const float now = Engine::Time::time();
    if (refreshPending_ && now >= nextRefresh_) Refresh(*race);
    if (gapDisplayMode == GapDisplayMode::None) return;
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
            label->SetText((gap > 0.0f ? "+" : "") + FormatTimeGap(gap));
        }
    }
}
