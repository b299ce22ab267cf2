/*
 * Fills the arcade result page while the race is still ending and serves the track page's
 * difficulty choice. The lap counter's finish event reaches Finished through the subscription made
 * in Listen, the vehicle id is appended to vehicleList, and DisplayRows turns the list into rows
 * at a steady pace. The order of vehicleList is the finishing order, and places and rows are both
 * derived from it. ResultPageBase holds the parts that the championship page uses as well.
 */
#include "arcade/menus/results/ArcadeResult.h"

#include <algorithm>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/race/hud/LapCounter.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

Engine::Ref<ArcadeResult> ArcadeResult::instance;

bool ResultPageBase::HasFinished(int playerID) const {
    return std::find(vehicleList.begin(), vehicleList.end(), playerID) != vehicleList.end();
}

// Places count from 0. With 3 finishers among 8 race records, the second finisher gets 1 and a car
// still driving gets max(3, 7) = 7.
int ResultPageBase::FinishingPlace(int playerID) const {
    const auto at = std::find(vehicleList.begin(), vehicleList.end(), playerID);
    if (at != vehicleList.end()) return static_cast<int>(at - vehicleList.begin());
    // Behind every finisher and every other car of the race.
    return std::max(static_cast<int>(vehicleList.size()), RaceRecords() - 1);
}

void ResultPageBase::Listen(int mode) {
    // Pages for other modes stay unsubscribed, so a finish feeds only the page of the mode being
    // played.
    if (InfoRememberMainMenuSelection::Selection().currentGameMode != mode) return;
    LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get();
    if (!counter) {
        Engine::Debug::LogWarning("[" + GetSceneObject().Name() + "] the result page has no lap counter to listen to");
        return;
    }
    Engine::Ref<ResultPageBase> self(this);
    subscription_ = counter->SubscribeFinish([self](int id) {
        if (ResultPageBase* page = self.Get()) page->Finished(id);
    });
}

void ResultPageBase::StopListening() {
    // 0 stands for no subscription, which makes a second call, or one after Listen declined,
    // harmless.
    if (subscription_ == 0) return;
    if (LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get()) counter->UnsubscribeFinish(subscription_);
    subscription_ = 0;
}

// The index must lie within vehicleList; it is not checked here. Returns null when no row could be
// made, so callers test the result before adding to it.
Engine::SceneObject* ResultPageBase::FinisherRow(int index) {
    const int v = vehicleList[static_cast<std::size_t>(index)];
    Engine::SceneObject* row = MakeRow(grpScorePrefab.Get(), grpContent.Get());
    if (!row) return nullptr;
    // Index 0 with vehicle 3 adds "_0->3" to the row's name.
    row->SetName(row->Name() + std::string("_") + std::to_string(index) + std::string("->") + std::to_string(v));
    Look().Apply(*row, index);
    ShowRuntime(RowText(*row, 1), std::to_string(index + 1));
    const TextId name = VehicleNameText(v);
    ShowTextId(RowText(*row, 2), name.entry, name.folder);
    ShowRuntime(RowText(*row, 3), FormatTimer(VehicleTimeMs(v)));
    return row;
}

// Registers the assistant's operations too, and both components call it on creation, so the names
// exist whichever of them a scene holds.
void ArcadeResult::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("UpdateVehicleList", &ArcadeResult::UpdateVehicleList);
    R::Register("BInitArcadeResultMenu", &ArcadeResult::BInitArcadeResultMenu);
    R::Register("InitDependingMode", &ArcadeTTAssisstant::InitDependingMode);
    R::Register("SelectDifficulty", &ArcadeTTAssisstant::SelectDifficulty);
    R::Register("BCreateNameList", &ArcadeTTAssisstant::BCreateNameList);
}

void ArcadeResult::OnCreate() {
    RegisterOperations();
    if (!instance) instance = Engine::Ref<ArcadeResult>(this);
}

void ArcadeResult::Start() { Listen(0); }

void ArcadeResult::OnDestroy() { StopListening(); }

void ArcadeResult::UpdateVehicleList(int playerID) {
    vehicleList.push_back(playerID);
    // One routine at a time builds rows. If it is running, its loop reads the list size again and
    // picks up the new id.
    if (!bIsScoreProcess) StartRoutine(DisplayRows());
}

Engine::Routine ArcadeResult::DisplayRows() {
    bIsScoreProcess = true;
    while (vehicleUICounter < static_cast<int>(vehicleList.size())) {
        const int index = vehicleUICounter;
        // Advanced before the waits, so each list entry is taken once. Three cars finishing
        // together get their rows roughly 0.25 s apart.
        vehicleUICounter += 1;
        FinisherRow(index);
        co_await Engine::Wait::Seconds(0.25);
        co_await Engine::Wait::NextFrame();
    }
    bIsScoreProcess = false;
}

bool ArcadeResult::BInitArcadeResultMenu() {
    const std::string name = TrackNameText(CurrentArcadeTrackId());
    if (CurrentText* title = trackName.Get(); title && !name.empty()) ShowRuntime(title, name);
    return true;
}

void ArcadeTTAssisstant::OnCreate() { ArcadeResult::RegisterOperations(); }

bool ArcadeTTAssisstant::InitDependingMode() {
    const PlayerMainMenuSelection& s = InfoRememberMainMenuSelection::Selection();
    const bool leaderboard = s.HowManyPlayer == 1 && s.currentGameMode == 1;
    if (Engine::SceneObject* b = objLeaderboardButton.Get()) b->SetActive(leaderboard);
    if (Engine::SceneObject* d = objDifficulty.Get()) d->SetActive(!leaderboard);
    // A step of 0 changes no valid choice; it just writes the current difficulty's label.
    if (!leaderboard) SelectDifficulty(0);
    return true;
}

void ArcadeTTAssisstant::SelectDifficulty(int dir) {
    if (!DataRef::instance) return;
    const auto& levels = DataRef::instance->difficultyManagerData.difficultyParamsList;
    const int n = static_cast<int>(levels.size());
    // Without difficulties there is nothing to step through.
    if (n == 0) return;
    PlayerMainMenuSelection& s = InfoRememberMainMenuSelection::Selection();
    // Adding n before the second remainder keeps the index in range for negative steps. With 3
    // levels, stepping -1 from 0 gives (-1 + 3) % 3 = 2, and +1 from 2 gives 0.
    s.currentDifficulty = ((s.currentDifficulty + dir) % n + n) % n;
    const auto& level = levels[static_cast<std::size_t>(s.currentDifficulty)];
    ShowTextId(txtDifficulty.Get(), level.idTxt, level.folderTxt);
}

bool ArcadeTTAssisstant::BCreateNameList() {
    if (GameModeGlobal::instance) GameModeGlobal::instance->GenerateNameList();
    return true;
}

} // namespace Arcade
