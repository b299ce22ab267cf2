// Ranking, gaps, target scores and the finish and disqualification rules of the race manager.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/format/StringFormat.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/RaceSeams.h"

using Engine::Debug;
using Engine::StringFormat;

namespace {

float Key(const RaceCompetitor& c, RacePositioningMode mode) {
    switch (mode) {
    case RacePositioningMode::RaceProgress: return c.raceProgress;
    case RacePositioningMode::TotalDistance: return c.totalDistance;
    case RacePositioningMode::TotalSpeed: return c.totalSpeed;
    }
    return c.raceProgress;
}

// A stable sort that needs no buffer: the field is small and mostly in last frame's order, so this is
// near linear, and std::stable_sort would allocate its buffer every frame. With a strict weak order
// both give the one stable order; keys that are not a number break that order, and then the
// library's sort runs so that such a race ranks exactly as it always did.
template <class Less>
void StableSortField(std::vector<RaceCompetitor*>& field, RacePositioningMode mode, Less less) {
    const bool ordered = std::none_of(field.begin(), field.end(), [mode](const RaceCompetitor* c) {
        return std::isnan(Key(*c, mode)) || std::isnan(c->totalRaceTime);
    });
    if (!ordered) {
        std::stable_sort(field.begin(), field.end(), less);
        return;
    }
    for (std::size_t i = 1; i < field.size(); ++i) {
        RaceCompetitor* moving = field[i];
        std::size_t j = i;
        for (; j > 0 && less(moving, field[j - 1]); --j) field[j] = field[j - 1];
        field[j] = moving;
    }
}

} // namespace

void RaceManager::CalculateRacePositions() {
    const RacePositioningMode mode = racePositioningMode;
    sortScratch_ = raceCompetitors;
    // Stable: equal keys keep last frame's order (at the start, the order of arrival).
    if (IsOnline()) {
        // The room's cars finish by their owners' reports, which arrive late and in any order: the
        // finished go first by their own race times, so every client ranks them alike.
        StableSortField(sortScratch_, mode, [mode](const RaceCompetitor* a, const RaceCompetitor* b) {
            if (a->finished != b->finished) return a->finished;
            if (a->finished) return a->totalRaceTime < b->totalRaceTime;
            return Key(*a, mode) > Key(*b, mode);
        });
    } else {
        StableSortField(sortScratch_, mode,
                        [mode](const RaceCompetitor* a, const RaceCompetitor* b) { return Key(*a, mode) > Key(*b, mode); });
    }
    if (sortScratch_ == raceCompetitors) return;
    raceCompetitors.swap(sortScratch_);
    // The first order of the race is worth reading; the many changes after it (every overtake,
    // near-tied cars flipping each frame) are detail for a verbose log.
    const Engine::LogType level = orderLogged_ ? Engine::LogType::Debug : Engine::LogType::Info;
    orderLogged_ = true;
    Debug::Write(level, std::string("[RaceManager] Race order changed, mode ") + ToString(mode), this);
    for (std::size_t k = 0; k < raceCompetitors.size(); ++k) {
        const RaceCompetitor& c = *raceCompetitors[k];
        const std::string key = mode == RacePositioningMode::RaceProgress
                                    ? StringFormat::Format("Progress: {0:F1}%", c.raceProgress)
                                    : StringFormat::Format("Distance: {0:F1}m", Key(c, mode));
        Debug::Write(level,
                     StringFormat::Format("[RaceManager] {0}. {1} - {2} - ", static_cast<int>(k + 1),
                                          c.competitorInformation.name, key) +
                         StringFormat::Format("{0}, Lap: {1}/{2}, Finished: {3}", c.competitorInformation.name, c.lap,
                                              lapCount, c.finished),
                     this);
    }
    UpdateRacePositions();
}

void RaceManager::UpdateRacePositions() {
    for (std::size_t k = 0; k < raceCompetitors.size(); ++k) raceCompetitors[k]->position = static_cast<int>(k + 1);
    OnRaceOrderChanged.Invoke();
}

void RaceManager::UpdateActiveCompetitorCount() {
    activeCompetitorCount = static_cast<int>(
        std::count_if(raceCompetitors.begin(), raceCompetitors.end(), [](const RaceCompetitor* c) { return !c->disqualified; }));
    UpdateRacePositions();
}

RaceCompetitor* RaceManager::GetPlayerCompetitor() const {
    for (RaceCompetitor* c : raceCompetitors)
        if (c->IsPlayer()) return c;
    return nullptr;
}

RaceCompetitor* RaceManager::GetCompetitorInPosition(int place) const {
    if (place < 1 || place > static_cast<int>(raceCompetitors.size())) return nullptr;
    return raceCompetitors[static_cast<std::size_t>(place - 1)];
}

RaceCompetitor* RaceManager::GetCompetitorInLastPosition() const {
    // A disqualified player stays in the list; the last place is the last car still in the race.
    for (auto it = raceCompetitors.rbegin(); it != raceCompetitors.rend(); ++it)
        if (!(*it)->disqualified) return *it;
    return nullptr;
}

float RaceManager::GetDistanceGapBetween(const RaceCompetitor& competitor) const {
    const RaceCompetitor* player = GetPlayerCompetitor();
    return player ? competitor.totalDistance - player->totalDistance : 0.0f;
}

float RaceManager::GetTimeGapBetween(const RaceCompetitor& competitor) const {
    const RaceCompetitor* player = GetPlayerCompetitor();
    if (!player || !player->Body() || !competitor.Body()) return 0.0f;
    const float mean = (competitor.Body()->Velocity().Magnitude() + player->Body()->Velocity().Magnitude()) * 0.5f;
    if (mean < 0.25f) return 0.0f;
    return GetDistanceGapBetween(competitor) / mean;
}

bool RaceManager::UsingTargetScores() const {
    auto sum = [](const TargetScore& t) { return t.gold + t.silver + t.bronze; };
    if (raceType == RaceType::Drift) return sum(driftTargets) > 0.0f;
    if (raceType == RaceType::TimeAttack) return sum(timeAttackTargets) > 0.0f;
    return false;
}

int RaceManager::GetPositionFromTargetScore() const {
    const RaceCompetitor* player = GetPlayerCompetitor();
    if (!player) return 4;
    if (raceType == RaceType::Drift && player->totalPoints != 0.0f) {
        const float p = player->totalPoints;
        if (p >= driftTargets.gold) return 1;
        if (p >= driftTargets.silver) return 2;
        if (p >= driftTargets.bronze) return 3;
    } else if (raceType == RaceType::TimeAttack && player->totalRaceTime != 0.0f) {
        const float t = player->totalRaceTime;
        if (t <= timeAttackTargets.gold) return 1;
        if (t <= timeAttackTargets.silver) return 2;
        if (t <= timeAttackTargets.bronze) return 3;
    }
    return 4;
}

void RaceManager::LapCompleted(RaceCompetitor& competitor) {
    if (competitor.finished || competitor.disqualified) return;
    // The lap event is shared by every race of the process (clients of one room in one process).
    if (std::find(raceCompetitors.begin(), raceCompetitors.end(), &competitor) == raceCompetitors.end()) return;
    const bool isPlayer = competitor.IsPlayer();
    Debug::Log("[RaceManager] 🏁 LapCompleted: " + competitor.competitorInformation.name + " - " +
                   StringFormat::Format("Круг {0}/{1}, IsPlayer: {2}", competitor.lap, lapCount, isPlayer),
               this);
    if (raceStarted && raceLapMode == RaceLapMode::Lap && competitor.lap == lapCount && isPlayer && racePanel)
        racePanel->ShowFinalLapMessage();
    if (raceLapMode == RaceLapMode::Lap && competitor.lap > lapCount) Finish(competitor);
    if (raceType == RaceType::LapKnockout && raceStarted && competitor.position == activeCompetitorCount - 1)
        if (RaceCompetitor* last = GetCompetitorInLastPosition(); last && last != &competitor) Disqualify(*last);
    if (isPlayer && raceStarted && competitor.bestLapTime > 0.0f) {
        const std::string key = BestTimeKey();
        if (!Engine::Preferences::HasKey(key) || Engine::Preferences::GetFloat(key) > competitor.bestLapTime) {
            SaveBestTime(key, competitor.bestLapTime);
            if (racePanel) racePanel->ShowBestTimeMessage();
        }
    }
}

std::string RaceManager::BestTimeKey() const { return "BestTime-" + GetSceneObject().GetScene().Name(); }

void RaceManager::SaveBestTime(const std::string& key, float value) { Engine::Preferences::SetFloat(key, value); }

void RaceManager::Finish(RaceCompetitor& competitor) {
    if (competitor.disqualified || competitor.finished) return;
    competitor.finished = true;
    // A finished car has done the whole race; its own update may not run again to say so (the race
    // can leave the Race state in this very frame).
    competitor.raceProgress = 100.0f;
    // Scored before anything reacts to the finish, so the results shown include this car's points.
    if (IRaceChampionship* championship = IRaceChampionship::Current()) championship->AddChampionshipPoints(competitor);
    if (racePanel) racePanel->ShowCompetitorFinishMessage(competitor);
    if (competitor.IsPlayer()) StartEndRaceSequence();
    if (dnfTimerMode != DNFTimerMode::None && !dnfTimerStarted) {
        const int done = FinishedCompetitorCount();
        const bool start = dnfTimerMode == DNFTimerMode::First ? done >= 1 : done >= activeCompetitorCount / 2;
        if (start) {
            dnfTimerStarted = true;
            dnfTimer = dnfTimeStart;
        }
    }
    UpdateActiveCompetitorCount();
    CheckRaceFinished();
}

void RaceManager::CheckRaceFinished() {
    if (raceFinished) return;
    if (FinishedCompetitorCount() + DisqualifiedCompetitorCount() >= static_cast<int>(raceCompetitors.size())) {
        raceFinished = true;
        OnRaceFinish.Invoke();
    }
}

void RaceManager::ForceRaceFinish() {
    const auto competitors = raceCompetitors; // the player's finish may change the list
    for (RaceCompetitor* c : competitors) Finish(*c);
}

void RaceManager::Disqualify(RaceCompetitor& competitor) {
    if (competitor.disqualified || competitor.finished) return;
    competitor.disqualified = true;
    // Scored by the place held now, before the field closes up behind it.
    if (IRaceChampionship* championship = IRaceChampionship::Current()) championship->AddChampionshipPoints(competitor);
    if (racePanel) racePanel->ShowCompetitorDisqualifyMessage(competitor.competitorInformation.name);
    UpdateActiveCompetitorCount();
    if (raceType == RaceType::Elimination && activeCompetitorCount <= 1) ForceRaceFinish();
    if (competitor.IsPlayer()) {
        if (competitor.position >= 4) isPlayerLose = true;
        StartEndRaceSequence();
        ForceRaceFinish();
    } else {
        raceCompetitors.erase(std::remove(raceCompetitors.begin(), raceCompetitors.end(), &competitor),
                              raceCompetitors.end());
        // Close up the places behind the car that left.
        UpdateRacePositions();
        competitor.GetSceneObject().SetActive(false);
    }
    CheckRaceFinished();
}

void RaceManager::DisqualifyUnfinishedCompetitors() {
    const auto competitors = raceCompetitors;
    for (RaceCompetitor* c : competitors)
        if (!c->finished) Disqualify(*c);
}

int RaceManager::FinishedCompetitorCount() const {
    return static_cast<int>(std::count_if(raceCompetitors.begin(), raceCompetitors.end(),
                                          [](const RaceCompetitor* c) { return c->finished; }));
}

int RaceManager::DisqualifiedCompetitorCount() const {
    return static_cast<int>(std::count_if(raceCompetitors.begin(), raceCompetitors.end(),
                                          [](const RaceCompetitor* c) { return c->disqualified; }));
}

void RaceManager::UpdateRaceTypeTimers(float dt) {
    switch (raceType) {
    case RaceType::Endurance:
        sessionTimer -= dt;
        if (sessionTimer <= 0.0f) ForceRaceFinish();
        break;
    case RaceType::Elimination:
        sessionTimer -= dt;
        if (sessionTimer <= 0.0f && activeCompetitorCount > 1) {
            sessionTimer = eliminationTimeStart;
            if (RaceCompetitor* last = GetCompetitorInLastPosition()) Disqualify(*last);
        }
        break;
    case RaceType::Checkpoint: {
        const auto competitors = raceCompetitors;
        for (RaceCompetitor* c : competitors) {
            if (c->finished || c->disqualified) continue;
            c->timeLimit -= dt;
            if (c->timeLimit <= 0.0f) Disqualify(*c);
        }
        break;
    }
    case RaceType::Drift:
        if (raceLapMode == RaceLapMode::Time) {
            sessionTimer -= dt;
            if (sessionTimer <= 0.0f) ForceRaceFinish();
        }
        break;
    default: break;
    }
}

void RaceManager::UpdateDnfTimer(float dt) {
    if (raceFinished) {
        dnfTimerStarted = false;
        dnfTimer = 0.0f;
        return;
    }
    dnfTimer -= dt;
    if (dnfTimer <= 0.0f) DisqualifyUnfinishedCompetitors();
    if (raceFinished) {
        dnfTimerStarted = false;
        dnfTimer = 0.0f;
    }
}
