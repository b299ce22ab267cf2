/*
 * Carries one championship's standings from race to race, reached through the static instance and
 * the IRaceChampionship seam. OnCreate builds the field from the profile and shuffles it;
 * SpawnCompetitors then snapshots the standings, puts a car on the grid for each entry and notes
 * its object id; AddChampionshipPoints finds the entry by that id, adds the points and re-sorts.
 * The order of the vector is the standings, so grid slots, the player's place and the final reward
 * are all read from indexes. RevertChampionshipPoints works from the last two snapshots, so each
 * race has to go through SpawnCompetitors once.
 */
#include "race/scoring/ChampionshipManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/scoring/PlayerDataManager.h"

using Engine::Debug;

ChampionshipManager* ChampionshipManager::instance = nullptr;

void ChampionshipManager::OnCreate() {
    // A second manager removes itself before touching the shared pointers, so the championship
    // already running goes on undisturbed.
    if (instance && instance != this) {
        Engine::Object::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    isInstance_ = true;
    IRaceChampionship::SetCurrent(this);
    Engine::Object::KeepAcrossScenes(&GetSceneObject());

    competitors.clear();
    if (Client::PlayerDataManager* racer = Client::PlayerDataManager::instance) {
        CompetitiorInformation& me = profile.playerCompetitor.information;
        me.name = racer->playerData.name;
        me.avatar = racer->playerData.avatar;
        me.country = racer->playerData.country;
    }
    // The player and the opponents are copied field by field, so points and ids held in the
    // profile are left behind and everyone starts at 0.
    ChampionshipCompetitor player;
    player.competitor = profile.playerCompetitor.competitor;
    player.information = profile.playerCompetitor.information;
    player.isPlayer = true;
    player.entry = 0;
    competitors.push_back(std::move(player));
    for (const ChampionshipCompetitor& ai : profile.aiCompetitors) {
        ChampionshipCompetitor entry;
        entry.competitor = ai.competitor;
        entry.information = ai.information;
        entry.isPlayer = false;
        // The size before the push gives opponents 1, 2, 3 and so on after the player's 0. Sorting
        // moves entries about but leaves this number alone, which is what lets
        // RevertChampionshipPoints pair them up.
        entry.entry = static_cast<int>(competitors.size());
        competitors.push_back(std::move(entry));
    }

    // A random first grid: every entry draws a number and the highest goes first.
    std::vector<std::pair<float, ChampionshipCompetitor>> draws;
    draws.reserve(competitors.size());
    for (ChampionshipCompetitor& entry : competitors) draws.emplace_back(random.Value(), std::move(entry));
    // Draws of 0.2, 0.9 and 0.5 for entries 0, 1 and 2 give the grid order 1, 2, 0.
    std::stable_sort(draws.begin(), draws.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    competitors.clear();
    for (auto& draw : draws) competitors.push_back(std::move(draw.second));
}

void ChampionshipManager::OnDestroy() {
    // The checks matter for a duplicate destroyed in OnCreate: it must not clear the pointers of
    // the running manager.
    if (instance == this) instance = nullptr;
    if (IRaceChampionship::Current() == this) IRaceChampionship::SetCurrent(nullptr);
}

void ChampionshipManager::SetRaceManagerValues(RaceManager& race) const {
    if (roundIndex < 0 || roundIndex >= static_cast<int>(profile.rounds.size())) {
        Debug::LogError("[ChampionshipManager] Round " + std::to_string(roundIndex) + " does not exist (" +
                            std::to_string(profile.rounds.size()) +
                            " rounds); the race keeps its own race type and laps.",
                        this);
        return;
    }
    const ChampionshipRound& round = profile.rounds[static_cast<std::size_t>(roundIndex)];
    race.raceType = round.raceType;
    race.lapCount = round.lapCount;
}

void ChampionshipManager::SpawnCompetitors(RaceManager& race) {
    // On the first spawn current_ is empty, so previous_ stays empty too. The snapshot below is
    // taken before the ids change and so still holds those of the race before.
    previous_ = std::move(current_);
    current_ = RaceStart{&race, competitors};
    awardedThisRace_.clear();
    for (std::size_t i = 0; i < competitors.size(); ++i) {
        ChampionshipCompetitor& entry = competitors[i];
        // Cleared first, so an entry whose spawn fails does not keep the id of an old car.
        entry.id = 0;
        RaceCompetitor* carTemplate = entry.competitor.Get();
        if (!carTemplate) {
            Debug::LogWarning(
                "A competitor in the active championship has not been assigned! Please check the Championship Profile",
                this);
            return;
        }
        RaceCompetitor* car = race.SpawnCompetitor(
            *carTemplate, static_cast<int>(i), &entry.information, entry.information.name,
            entry.isPlayer ? race.playerMinimapIcon.Get() : race.opponentMinimapIcon.Get(),
            entry.isPlayer ? nullptr : race.competitorNamePanel.Get(), false);
        if (!car) {
            Debug::LogError("[ChampionshipManager] The grid has no slot " + std::to_string(i + 1) + " for " +
                                entry.information.name + "; the grid must hold the whole field.",
                            this);
            return;
        }
        entry.id = car->GetSceneObject().InstanceId();
    }
}

int ChampionshipManager::GetPointsForPosition(int place) const {
    if (place < 1) {
        Debug::LogError("[ChampionshipManager] No points for place " + std::to_string(place) + "; places count from 1.",
                        this);
        return 0;
    }
    if (place > static_cast<int>(profile.points.size())) return 0;
    return profile.points[static_cast<std::size_t>(place - 1)];
}

void ChampionshipManager::AddChampionshipPoints(RaceCompetitor& competitor) {
    AddChampionshipPoints(competitor, competitor.GetSceneObject().InstanceId());
}

void ChampionshipManager::AddChampionshipPoints(RaceCompetitor& competitor, Engine::ObjectId instanceID) {
    // Entries without a car carry id 0, so a report with 0 would match all of them.
    if (instanceID == 0) return;
    // A car is scored once per race: a second report would both double its points and lose the
    // points it had before the race.
    if (!awardedThisRace_.insert(instanceID).second) {
        Debug::LogWarning("[ChampionshipManager] " + competitor.competitorInformation.name +
                              " was already scored in this race; the second result is ignored.",
                          this);
        return;
    }
    const int award = GetPointsForPosition(competitor.position);
    for (ChampionshipCompetitor& entry : competitors) {
        if (entry.id != instanceID) continue;
        entry.prevPoints = entry.points;
        entry.points += award;
    }
    SortStandings();
}

// An empty awarded set alone is not enough, as a race under way may have scored nobody yet; hence
// the look at raceStarted.
bool ChampionshipManager::JustSpawned(const RaceStart& start) const {
    const RaceManager* race = start.race.Get();
    return race && !race->raceStarted && awardedThisRace_.empty();
}

void ChampionshipManager::RevertChampionshipPoints() {
    // Back to the standings the race started with: taking back only "the last award" of each entry
    // would also take back the previous round's points of every car not yet scored in this one.
    if (!current_) return;
    // If the reloaded race has already spawned its field, current_ holds the standings after the
    // awards and previous_ those before them. An entry that went from 10 to 16 points thus gets
    // its 10 back from previous_. With no new spawn yet, current_ itself is the snapshot wanted.
    const bool reloadedFirst = previous_ && JustSpawned(*current_);
    const RaceStart& restarted = reloadedFirst ? *previous_ : *current_;
    // Each entry keeps the car it has in the race now, which is the one its points are scored by.
    std::vector<ChampionshipCompetitor> standings;
    standings.reserve(restarted.standings.size());
    for (const ChampionshipCompetitor& then : restarted.standings) {
        standings.push_back(then);
        // Paired by entry, since the two lists may be in different order.
        for (const ChampionshipCompetitor& now : competitors)
            if (now.entry == then.entry) standings.back().id = now.id;
    }
    competitors = std::move(standings);
    awardedThisRace_.clear();
    // The reloaded race is the restart: it starts from these standings, should it be restarted too.
    if (reloadedFirst) current_->standings = competitors;
}

void ChampionshipManager::SortStandings() {
    std::stable_sort(competitors.begin(), competitors.end(),
                     [](const ChampionshipCompetitor& a, const ChampionshipCompetitor& b) { return a.points > b.points; });
}

int ChampionshipManager::GetPlayerPosition() const {
    for (std::size_t i = 0; i < competitors.size(); ++i)
        if (competitors[i].isPlayer) return static_cast<int>(i);
    return static_cast<int>(competitors.size());
}

bool ChampionshipManager::IsFinalRound() const { return roundIndex + 1 == static_cast<int>(profile.rounds.size()); }

void ChampionshipManager::AwardPlayer() {
    const int index = GetPlayerPosition();
    // A place beyond the rewards table pays nothing: with three rewards, index 3 (fourth place)
    // returns here.
    if (index < 0 || index >= static_cast<int>(profile.rewards.size())) return;
    const RaceRewards& row = profile.rewards[static_cast<std::size_t>(index)];
    if (Client::PlayerDataManager* racer = Client::PlayerDataManager::instance) {
        racer->AddCurrency(row.currency);
        racer->AddXP(row.xp);
    }
    // Stands outside the block above, so the preference is set even when there is no player data
    // manager.
    if (!row.playerPref.empty()) Engine::Preferences::SetInt(row.playerPref, 1);
}
