/*
 * Shows a championship race's result in two stages on the same page. In stage 1, finish events
 * append to vehicleList and Part1 adds a row with the points won. ChampionshipResultPart2 then
 * closes that stage, advances the championship, adds this race's points to the totals in
 * GameModeChampionship and sorts them. Its routine Part2 lists the standings, waits for the reward
 * sequence and offers the buttons that fit. Both stages share vehicleUICounter and the content
 * group, so the first stage's rows are removed before the second adds its own.
 */
#include "arcade/menus/results/ChampionshipResult.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/SceneOpening.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/menus/results/RewardAssistant.h"
#include "arcade/race/hud/LapCounter.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<ChampionshipResult> ChampionshipResult::instance;

void ChampionshipResult::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("UpdateVehicleList", &ChampionshipResult::UpdateVehicleList);
    R::Register("BInitChampionshipResultMenu", &ChampionshipResult::BInitChampionshipResultMenu);
    R::Register("ChampionshipResultPart2", &ChampionshipResult::ChampionshipResultPart2);
    R::Register("PlayAgainThisChampionship", &ChampionshipResult::PlayAgainThisChampionship);
    R::Register("OpenQuitIGPage", &ChampionshipResult::OpenQuitIGPage);
    R::Register("HowManyTrackInThisChampionship", &ChampionshipResult::HowManyTrackInThisChampionship);
}

void ChampionshipResult::OnCreate() {
    RegisterOperations();
    if (!instance) instance = Engine::Ref<ChampionshipResult>(this);
}

void ChampionshipResult::Start() { Listen(2); }

void ChampionshipResult::OnDestroy() { StopListening(); }

// k is the place counted from 0. Places beyond the table, or a missing DataRef, are worth 0, so
// callers need no check of their own.
int ChampionshipResult::Points(int k) {
    if (!DataRef::instance) return 0;
    const auto& table = DataRef::instance->championshipModeData.pointsWinDependingFinalPosition;
    return k >= 0 && k < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(k)] : 0;
}

// Gives 0 when no championship is running, which ChampionshipResultPart2 then treats as finished.
int ChampionshipResult::HowManyTrackInThisChampionship() const {
    const auto* champ = RunningChampionship();
    return champ ? static_cast<int>(champ->listTrackParams.size()) : 0;
}

void ChampionshipResult::UpdateVehicleList(int playerID) {
    // Once the standings stage has begun, late finishers are ignored: they were already ranked by
    // race position.
    if (ChampionshipResultPart != 1) return;
    vehicleList.push_back(playerID);
    if (!bIsScoreProcess) StartRoutine(Part1());
}

Engine::Routine ChampionshipResult::Part1() {
    bIsScoreProcess = true;
    // The second condition stops this routine from adding finish rows to a page that has moved on
    // to the standings.
    while (vehicleUICounter < static_cast<int>(vehicleList.size()) && ChampionshipResultPart != 2) {
        const int index = vehicleUICounter;
        if (index == 0) ShowTextId(trackName.Get(), 155, 0);
        vehicleUICounter += 1;
        if (Engine::SceneObject* row = FinisherRow(index)) {
            const int points = Points(index);
            // A place without points shows an empty text rather than "+0".
            ShowRuntime(RowText(*row, 4), points > 0 ? std::string("+") + std::to_string(points) : std::string());
        }
        co_await Engine::Wait::Seconds(0.25);
        co_await Engine::Wait::NextFrame();
    }
    bIsScoreProcess = false;
}

bool ChampionshipResult::BInitChampionshipResultMenu() {
    if (!trackName || !GameModeChampionship::instance) return true;
    const auto* race = ChampionshipRace(GameModeChampionship::instance->currentTrackInTheList);
    const std::string name = race ? TrackNameText(race->TrackID) : std::string();
    if (!name.empty()) ShowRuntime(trackName.Get(), name);
    return true;
}

// An index outside btnList or an empty entry is skipped, so a page may leave buttons out.
void ChampionshipResult::Show(int button, bool shown) {
    if (button < 0 || button >= static_cast<int>(btnList.size())) return;
    if (Engine::SceneObject* b = btnList[static_cast<std::size_t>(button)].Get()) b->SetActive(shown);
}

bool ChampionshipResult::Shown(int button) const {
    if (button < 0 || button >= static_cast<int>(btnList.size())) return false;
    const Engine::SceneObject* b = btnList[static_cast<std::size_t>(button)].Get();
    return b && b->ActiveSelf();
}

void ChampionshipResult::ChampionshipResultPart2() {
    // Set first, so that Part1 stops at its next check and new finish events no longer alter
    // vehicleList while it is scored.
    ChampionshipResultPart = 2;
    GameModeChampionship* champ = GameModeChampionship::instance.Get();
    if (!champ) {
        Engine::Debug::LogWarning("[ChampionshipResult] no championship state: the standings cannot be made");
        return;
    }
    champ->currentTrackInTheList += 1;
    // With 4 races, an index going from 3 to 4 ends the championship and returns to 0, while 1 to
    // 2 leaves races to run. Part2 later reads a nonzero index as races remaining.
    if (champ->currentTrackInTheList >= HowManyTrackInThisChampionship()) {
        isChampionshipFinished = true;
        champ->currentTrackInTheList = 0;
    } else {
        isChampionshipFinished = false;
    }
    Show(0, false);
    Show(1, false);

    // The children are gathered before any is destroyed, because destroying them while walking the
    // transform's children would change that list underneath the loop.
    childrenList.clear();
    if (Engine::SceneObject* content = grpContent.Get())
        for (Engine::Transform* child : content->GetTransform().Children()) childrenList.emplace_back(&child->GetSceneObject());
    for (auto& child : childrenList)
        if (Engine::SceneObject* c = child.Get()) Engine::Object::DestroyImmediate(c);

    LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get();
    const int records = RaceRecords();
    // Cars that have not finished are ranked by their current race position; on equal positions
    // the stable sort keeps the lower id first.
    vPosList.clear();
    for (int v = 0; v < records; ++v)
        if (!HasFinished(v)) vPosList.emplace_back(v, counter->posList[static_cast<std::size_t>(v)].RacePos);
    finalTrackPosList = vPosList;
    std::stable_sort(finalTrackPosList.begin(), finalTrackPosList.end(),
                     [](const VPos& a, const VPos& b) { return a.Position < b.Position; });

    // One total per car of this race (the spawned cars), whatever the selection list holds.
    std::vector<int>& totals = champ->listScore;
    const std::size_t cars = records > 0 ? static_cast<std::size_t>(records)
                                         : (GameModeGlobal::instance ? GameModeGlobal::instance->vehicleIDList.size() : 0);
    // The list only grows: totals from earlier races are kept and added cars start at 0.
    if (totals.size() < cars) totals.resize(cars, 0);
    const auto add = [&totals](int v, int points) {
        if (v >= 0 && v < static_cast<int>(totals.size())) totals[static_cast<std::size_t>(v)] += points;
    };
    // Unfinished cars take the places after the finishers. With 2 finishers and a table of 10, 8,
    // 6, the finishers get 10 and 8 and the best placed unfinished car gets Points(2 + 0) = 6.
    const int finishers = static_cast<int>(vehicleList.size());
    for (int i = 0; i < finishers; ++i) add(vehicleList[static_cast<std::size_t>(i)], Points(i));
    for (std::size_t j = 0; j < finalTrackPosList.size(); ++j) add(finalTrackPosList[j].ID, Points(finishers + static_cast<int>(j)));

    vScoreList.clear();
    // The position in totals is the vehicle id, so it is stored beside the score before sorting
    // breaks that link. The highest total comes first, and ties keep the lower id ahead.
    for (std::size_t i = 0; i < totals.size(); ++i) vScoreList.emplace_back(static_cast<int>(i), totals[i]);
    std::stable_sort(vScoreList.begin(), vScoreList.end(), [](const VScore& a, const VScore& b) { return a.score > b.score; });
    StartRoutine(Part2());
}

Engine::Routine ChampionshipResult::Part2() {
    if (Engine::SceneObject* time = objDisableTime.Get()) time->SetActive(false);
    ShowTextId(trackName.Get(), 156, 0);
    bIsScoreProcess = true;
    vehicleUICounter = 0;
    if (RewardAssistant* track = rewardAssistantTrack.Get()) {
        Engine::Ref<RewardAssistant> ref(track);
        // ClearRewardSection is called again on each check until it returns true; the wait also
        // ends if the assistant goes away.
        co_await Engine::Wait::Until([ref] { return !ref || ref->ClearRewardSection(); });
    }
    // A copy, because the loop runs across many frames and vScoreList is a member that
    // ChampionshipResultPart2 clears and refills.
    const std::vector<VScore> standings = vScoreList;
    for (const VScore& s : standings) {
        Engine::SceneObject* row = MakeRow(grpScorePrefab.Get(), grpContent.Get());
        if (row) {
            row->SetName(row->Name() + std::string("_") + std::to_string(s.ID));
            Look().Apply(*row, vehicleUICounter);
        }
        // Advanced even when no row was made, so the positions that follow stay right. The row's
        // look uses the count from 0, the shown position the count from 1.
        vehicleUICounter += 1;
        if (row) {
            ShowRuntime(RowText(*row, 1), std::to_string(vehicleUICounter));
            const TextId name = VehicleNameText(s.ID);
            ShowTextId(RowText(*row, 2), name.entry, name.folder);
            ShowRuntime(RowText(*row, 4), std::to_string(s.score));
        }
        co_await Engine::Wait::Seconds(0.15);
        co_await Engine::Wait::NextFrame();
    }
    if (RewardAssistant* end = rewardAssistantEndChamp.Get()) {
        end->RewardSequence("ChampionshipEndChampionshipReward");
        Engine::Ref<RewardAssistant> ref(end);
        co_await Engine::Wait::Until([ref] { return !ref || ref->bIsRewardDone; });
    }
    GameModeChampionship* champ = GameModeChampionship::instance.Get();
    const bool racesRemain = champ && champ->currentTrackInTheList != 0;
    Show(racesRemain ? 3 : 2, true);
    Show(0, true);
    // Uses btnList without checks, so it may be called only after Shown returned true for the same
    // button. The button's second child is selected; with fewer than two children the selection is
    // set to null.
    const auto focus = [this](int button) {
        Engine::Transform& t = btnList[static_cast<std::size_t>(button)]->GetTransform();
        MenuSelection::Select(t.ChildCount() > 1 ? &t.GetChild(1)->GetSceneObject() : nullptr);
    };
    if (Shown(3)) {
        focus(3);
    } else if (Shown(2)) {
        if (champ) champ->currentTrackInTheList = 0;
        Show(4, true);
        if (Shown(4)) focus(4);
    }
    bIsScoreProcess = false;
}

void ChampionshipResult::PlayAgainThisChampionship() {
    isChampionshipFinished = true;
    GameModeChampionship* champ = GameModeChampionship::instance.Get();
    if (champ) {
        champ->currentTrackInTheList = 0;
        // Emptying the list makes the next ChampionshipResultPart2 start every car from 0 again,
        // since its resize fills with zeros.
        champ->listScore.clear();
    }
    const auto* first = ChampionshipRace(0);
    // The conditional yields a temporary vector whose life the reference extends to the end of the
    // function. Without DataRef it is empty, so the range check below rejects the track.
    const auto& tracks = DataRef::instance ? DataRef::instance->tracksData.listTrackParams
                                           : std::vector<TracksData::trackParams>{};
    if (!first || first->TrackID < 0 || first->TrackID >= static_cast<int>(tracks.size())) {
        Engine::Debug::LogWarning("[ChampionshipResult] the championship has no first race to play again");
        return;
    }
    const std::string scene = tracks[static_cast<std::size_t>(first->TrackID)].sceneName;
    // The selected track is updated before loading, so it already names the first race's scene
    // when the load is requested.
    if (GameModeGlobal::instance) GameModeGlobal::instance->currentSelectedTrack = scene;
    if (SceneLoaderBase* loader = SceneLoaderBase::Live()) loader->LoadSceneWithSceneNameAndSpecificCustomMethodList(scene, 0, -1);
}

void ChampionshipResult::OpenQuitIGPage() {
    if (Quit_IGAssistant::instance) Quit_IGAssistant::instance->OpenQuitIGPage();
}

} // namespace Arcade
