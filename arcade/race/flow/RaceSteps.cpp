/*
 * Runs the steps of a race, from creating the cars to opening the result page, as operations that
 * are registered by name and report a bool. Steps that may take several frames are coroutines
 * handed to TwoFlagStep with the component's two init flags, while the short ones act at once and
 * return through Single. Data passes between steps through shared singletons: the spawner's
 * vehicle list, the lap counter, the pause manager and the global vehicle ID list. The order
 * matters, because the module step copies the spawned cars into the lap counter and the later
 * steps walk that same vehicle list. A singleton that the scene lacks is mostly skipped, so a
 * reduced scene still gets through the sequence.
 */
#include "arcade/race/flow/RaceSteps.h"

#include <charconv>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/core/StepOperations.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/race/flow/Countdown.h"
#include "arcade/race/flow/RaceFlowLinks.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/hud/RaceInterface.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/vehicles/audio/AudioCarEngine.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/effects/VehicleFlags.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {
namespace {

// The module step closes this gate, the step that releases the players opens it, and the
// race-complete steps close it again. Without a pause manager the call does nothing.
void SetPauseGate(bool enabled) {
    if (PauseManager* pause = PauseManager::instance.Get()) pause->isPauseModeEnable = enabled;
}

// The catalogue the spawner creates from; null when the scene has none.
const VehicleGlobalData* Catalogue() {
    // The spawner's own catalogue wins over the one in DataRef, so IDs are checked against the
    // list the cars are really created from.
    if (VehiclesRef* spawner = VehiclesRef::instance.Get())
        if (spawner->vehicleGlobalData) return spawner->vehicleGlobalData;
    return DataRef::instance ? &DataRef::instance->vehicleGlobalData : nullptr;
}

bool ValidVehicleId(int id) {
    const VehicleGlobalData* catalogue = Catalogue();
    // With no catalogue, or an empty one, there is no upper bound to check, so any ID from 0 up
    // passes. With 8 entries, 7 passes while 8 and -1 do not.
    if (!catalogue || catalogue->carParametersList.empty()) return id >= 0;
    return id >= 0 && id < static_cast<int>(catalogue->carParametersList.size());
}

// Only ids the catalogue holds reach the spawner.
std::vector<int> CheckedIds(const std::vector<int>& ids) {
    std::vector<int> out;
    // Order and duplicates are kept, since one model may be driven by several cars: with 8
    // catalogue entries, {3, 9, 3} becomes {3, 3}.
    for (int id : ids) {
        if (ValidVehicleId(id)) out.push_back(id);
        else Engine::Debug::Log("INFO KQ: vehicle ID " + std::to_string(id) + " is not in the vehicle list; it is left out of the race.");
    }
    return out;
}

// Gives the number of cars for the selected mode, used when no explicit ID list exists. Missing
// data gives 0, and so does a mode without a case here, which leads to an empty list rather than
// an error.
int VehicleCountOfMode() {
    const PlayerMainMenuSelection& sel = InfoRememberMainMenuSelection::Selection();
    const DataRef* data = DataRef::instance.Get();
    switch (sel.currentGameMode) {
    case 0:
        if (!data) return 0;
        // Two-player games run with fewer cars: a count of 8 with 2 to remove leaves 6. A result
        // of zero or less creates no cars, because the loop in VehiclesToCreate then never runs.
        return data->arcadeModeData.howManyVehicleByRace -
               (sel.HowManyPlayer == 2 ? data->arcadeModeData.removeVehiclesInVersusMode : 0);
    case 1: return 1;
    case 2: {
        const GameModeChampionship* champ = GameModeChampionship::instance.Get();
        if (!data || !champ) return 0;
        const auto& list = data->championshipModeData.listOfChampionship;
        // Both the championship index and the track index below are range-checked before use, as
        // they are plain ints kept in another component.
        if (champ->currentSelection < 0 || champ->currentSelection >= static_cast<int>(list.size())) return 0;
        const auto& races = list[static_cast<std::size_t>(champ->currentSelection)].listTrackParams;
        if (champ->currentTrackInTheList < 0 || champ->currentTrackInTheList >= static_cast<int>(races.size())) return 0;
        return races[static_cast<std::size_t>(champ->currentTrackInTheList)].howManyVehicleByRace -
               (sel.HowManyPlayer == 2 ? data->championshipModeData.removeVehiclesInVersusMode : 0);
    }
    case 3: return sel.howManyVehicleInSelectedGameMode;
    case 5: return 1;
    default: return 0;
    }
}

// Accepts a null vehicle, so callers need a single null check on the result, which covers both a
// missing car and a missing component.
template <typename T>
T* OnVehicle(VehicleInfo* info) {
    return info ? info->GetComponent<T>() : nullptr;
}

} // namespace

void AssistantModesArcadeRC::RegisterOperations() {
    using A = AssistantModesArcadeRC;
    // The strings are the lookup keys and are independent of the C++ names. Renaming a method is
    // harmless to callers by name, but changing a string cuts off whatever refers to the step by
    // it.
    Engine::MethodRegistry::Register("bStep0_TT_InstantiateVehicle", &A::bStep0_TT_InstantiateVehicle);
    Engine::MethodRegistry::Register("bStep1_TT_InitialiseGameModules", &A::bStep1_TT_InitialiseGameModules);
    Engine::MethodRegistry::Register("bStep2_TT_AllowVehiclesToMoveAllAI", &A::bStep2_TT_AllowVehiclesToMoveAllAI);
    Engine::MethodRegistry::Register("bStep3_TT_Countdown", &A::bStep3_TT_Countdown);
    Engine::MethodRegistry::Register("bStep4_TT_EnablePlayerToMove", &A::bStep4_TT_EnablePlayerToMove);
    Engine::MethodRegistry::Register("BStep5CameraPreRace", &A::BStep5CameraPreRace);
    Engine::MethodRegistry::Register("BStep6EnableLapAndPositionSystem", &A::BStep6EnableLapAndPositionSystem);
    Engine::MethodRegistry::Register("BStep7RaceComplete", &A::BStep7RaceComplete);
    Engine::MethodRegistry::Register("BStep7RaceCompleteArcade", &A::BStep7RaceCompleteArcade);
    Engine::MethodRegistry::Register("BStep7RaceCompleteTimeTrial", &A::BStep7RaceCompleteTimeTrial);
    Engine::MethodRegistry::Register("BStep7RaceCompleteChampionship", &A::BStep7RaceCompleteChampionship);
    Engine::MethodRegistry::Register("bInitTrackFolder", &A::bInitTrackFolder);
    Engine::MethodRegistry::Register("BFlagAllowed", &A::BFlagAllowed);
    Engine::MethodRegistry::Register("BModeFiveDisableStartLine", &A::BModeFiveDisableStartLine);
    Engine::MethodRegistry::Register("BPlayerTwoAI", &A::BPlayerTwoAI);
    Engine::MethodRegistry::Register("BInitTuto", &A::BInitTuto);
    Engine::MethodRegistry::Register("ShowCursor", &A::ShowCursor);
    Engine::MethodRegistry::Register("BInitModeSpectator", &A::BInitModeSpectator);
    Engine::MethodRegistry::Register("BDisableInGameCanvas", &A::BDisableInGameCanvas);
    Engine::MethodRegistry::Register("BAllVehicleWithAI", &A::BAllVehicleWithAI);
    Engine::MethodRegistry::Register("bInitTVSystem", &A::bInitTVSystem);
    Engine::MethodRegistry::Register("DisableUIPlayerPosition", &A::DisableUIPlayerPosition);
    Engine::MethodRegistry::Register("EneableObject", &A::EneableObject);
    Engine::MethodRegistry::Register("DisableObject", &A::DisableObject);
    Engine::MethodRegistry::Register("PreviewTrack", &A::PreviewTrack);
    Engine::MethodRegistry::Register("InitOptimizationGrid", &A::InitOptimizationGrid);
}

// Adapts a parameterless member coroutine to TwoFlagStep. The lambda creates the routine when it
// is called, not here. The two flags belong to the component and not to a step, so steps going
// through here share them and are meant to run one after another.
bool AssistantModesArcadeRC::TwoFlag(Engine::Routine (AssistantModesArcadeRC::*routine)()) {
    return TwoFlagStep(*this, b_InitInProgress, b_InitDone, [this, routine] { return (this->*routine)(); });
}

// Decides which cars the race gets. A filled global list is used as it is; otherwise the mode's
// count is filled with copies of one ID, so a count of 3 and ID 5 give {5, 5, 5}.
std::vector<int> AssistantModesArcadeRC::VehiclesToCreate() {
    GameModeGlobal* global = GameModeGlobal::instance.Get();
    if (global && !global->vehicleIDList.empty()) return CheckedIds(global->vehicleIDList);
    const int n = VehicleCountOfMode();
    const int id = InfoRememberMainMenuSelection::Selection().vehicleMode3;
    std::vector<int> list;
    for (int i = 0; i < n; ++i) {
        // The generated IDs are also stored globally, so a later call takes the branch above and
        // gets the same cars. The stored list is unfiltered; the catalogue check applies to the
        // returned copy.
        if (global) global->vehicleIDList.push_back(id);
        list.push_back(id);
    }
    return CheckedIds(list);
}

// Looks the page up before opening it, so a scene without it gets a log line and false. The
// race-complete steps ignore the result and finish either way.
bool AssistantModesArcadeRC::DisplayResultPage(int page) {
    CanvasMainMenuManager* pages = CanvasMainMenuManager::instance.Get();
    if (!pages || !pages->Page(page)) {
        CallMethods_Pc::LogOnce("INFO KQ: the scene has no page " + std::to_string(page) + " to show the result on.");
        return false;
    }
    return CanvasMainMenuManager::OpenPage(page);
}

// --- race steps ---------------------------------------------------------------------------------

Engine::Routine AssistantModesArcadeRC::SpawnRoutine(std::vector<int> list) {
    // The grid is sized by the cars that are created, not by the mode's count.
    if (StartLine* line = StartLine::instance.Get()) line->spawnedVehicles = static_cast<int>(list.size());
    // The list is a by-value parameter, so it lives in the coroutine's frame for as long as the
    // spawner is being polled.
    VehiclesRef* spawner = VehiclesRef::instance.Get();
    if (!spawner) {
        CallMethods_Pc::LogOnce("INFO KQ: the scene has no vehicle spawner.");
        co_return;
    }
    // The spawner is asked again each frame with the same list until it reports true. The Ref is
    // tested first on each pass, so the wait also ends if the spawner is destroyed between frames.
    Engine::Ref<VehiclesRef> watched(spawner);
    while (watched && !watched->bInstantiateVehicle(list)) co_await Engine::Wait::NextFrame();
}

Engine::Routine AssistantModesArcadeRC::InstantiateRoutine() {
    std::vector<int> list = VehiclesToCreate();
    Engine::Routine spawn = SpawnRoutine(std::move(list));
    co_await std::move(spawn);
}

bool AssistantModesArcadeRC::bStep0_TT_InstantiateVehicle() { return TwoFlag(&AssistantModesArcadeRC::InstantiateRoutine); }

// Brings up the race's modules one after another, polling each once per frame until it reports
// ready. A module that never returns true therefore holds back those after it and the whole step.
Engine::Routine AssistantModesArcadeRC::ModulesRoutine() {
    RaceFlowLinks& links = RaceFlowLinks::Current();
    if (links.initOptimizationGrid) {
        // The function is copied before waiting, because RaceFlowLinks::Reset may replace the
        // stored one while this coroutine is suspended. The minimap below is handled the same way.
        auto grid = links.initOptimizationGrid;
        while (!grid()) co_await Engine::Wait::NextFrame();
    }
    if (VehiclesVisibleByTheCamList* cams = VehiclesVisibleByTheCamList::instance.Get())
        while (!cams->bInitVehiclesVisibleByCamera()) co_await Engine::Wait::NextFrame();
    if (LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get()) {
        // The lap counter follows the spawned cars, in vehicle order.
        if (counter->vehicles.empty() && VehiclesRef::instance)
            for (const auto& info : VehiclesRef::instance->listVehicles) {
                // The scene object recorded is that of the VehicleInfo's parent, not its own. An
                // empty slot or a car without a parent still adds a null entry, which keeps the
                // lap counter's indices equal to the spawner's.
                Engine::Transform* root = info ? info->GetTransform().Parent() : nullptr;
                counter->vehicles.emplace_back(root ? &root->GetSceneObject() : nullptr);
            }
        Engine::Ref<LapCounterAndPosition> watched(counter);
        while (watched && !watched->bInitLapCounter()) co_await Engine::Wait::NextFrame();
    }
    if (links.initMiniMap) {
        auto minimap = links.initMiniMap;
        while (!minimap()) co_await Engine::Wait::NextFrame();
    }
    if (VehicleFlagManager* flags = VehicleFlagManager::instance.Get())
        while (!flags->bInitVehicleFlag()) co_await Engine::Wait::NextFrame();
    if (InitUIDependingGameMode* layout = InitUIDependingGameMode::instance.Get())
        while (!layout->bInitSpliScreenUI()) co_await Engine::Wait::NextFrame();
    // No pause before the players are released.
    SetPauseGate(false);
}

bool AssistantModesArcadeRC::bStep1_TT_InitialiseGameModules() { return TwoFlag(&AssistantModesArcadeRC::ModulesRoutine); }

// Marks the cars as able to move while keeping player input off.
Engine::Routine AssistantModesArcadeRC::AllowMoveRoutine() {
    if (VehiclesRef* spawner = VehiclesRef::instance.Get())
        for (const auto& ref : spawner->listVehicles) {
            VehicleInfo* info = ref.Get();
            if (!info) continue;
            info->b_IsVehicleAvailableToMove = true;
            if (auto* audio = OnVehicle<VehicleInitAudio>(info)) audio->bInitAudioSource();
            info->b_IsPlayerInputAvailable = false;
        }
    // There is nothing to wait for here; the co_return is what makes this function a coroutine, as
    // TwoFlag needs a Routine to run.
    co_return;
}

bool AssistantModesArcadeRC::bStep2_TT_AllowVehiclesToMoveAllAI() { return TwoFlag(&AssistantModesArcadeRC::AllowMoveRoutine); }

// Starts the countdown and completes at once without waiting for it to end. Going on to the next
// step is left to the countdown, which is why its absence is logged.
bool AssistantModesArcadeRC::bStep3_TT_Countdown(int CountdownID) {
    if (Countdown* countdown = Countdown::instance.Get()) countdown->BCountdown(CountdownID);
    else CallMethods_Pc::LogOnce("INFO KQ: the scene has no countdown; nothing calls the race's next step.");
    return Single(true);
}

// Hands the cars to their drivers and lets the game be paused again.
Engine::Routine AssistantModesArcadeRC::EnablePlayersRoutine() {
    const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    if (VehiclesRef* spawner = VehiclesRef::instance.Get())
        for (std::size_t i = 0; i < spawner->listVehicles.size(); ++i) {
            VehicleInfo* info = spawner->listVehicles[i].Get();
            if (!info) continue;
            if (auto* car = OnVehicle<CarController>(info)) car->RibodyResetConstraint();
            // The slot in the spawner's list decides who drives: with 2 players, slots 0 and 1
            // become Human and slots 2 and up AI. Empty slots are skipped but still counted, so
            // the cars after them keep their role.
            if (auto* state = OnVehicle<CarState>(info))
                state->carPlayerType = static_cast<int>(i) < players ? CarState::CarPlayerType::Human : CarState::CarPlayerType::AI;
            // This is set on AI cars too, not just on those of the players.
            if (auto* inputs = OnVehicle<CarPlayerInputs>(info)) inputs->isInputEnabled = true;
        }
    b_InitDone = true;
    SetPauseGate(true);
    co_return;
}

bool AssistantModesArcadeRC::bStep4_TT_EnablePlayerToMove() { return TwoFlag(&AssistantModesArcadeRC::EnablePlayersRoutine); }

// A scene without this camera skips the presentation, and the step still completes.
bool AssistantModesArcadeRC::BStep5CameraPreRace() {
    if (CamDuringCoundown* cam = CamDuringCoundown::instance.Get()) cam->BVehiclePresentationCountdown(0);
    return Single(true);
}

// Position updates are switched on separately from the counter's setup in the module step, so the
// counter can be ready well before it starts to rank cars. AllAIRoutine sets the same flag for its
// own scenes.
bool AssistantModesArcadeRC::BStep6EnableLapAndPositionSystem() {
    if (LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get()) counter->bAllowPositionToBeUpdated = true;
    return Single(true);
}

// The variant without a delay: it opens page 9, the same page as the time trial, in the very call
// that runs the step.
bool AssistantModesArcadeRC::BStep7RaceComplete() {
    SetPauseGate(false);
    DisplayResultPage(9);
    return Single(true);
}

// Waits for the duration, then closes the pause gate and opens the result page, so pausing stays
// possible during the wait.
Engine::Routine AssistantModesArcadeRC::RaceCompleteRoutine(float duration, int page) {
    float t = 0.0f;
    while (t < duration) {
        // The frame's time is added before the wait, so a duration of 1.0 at 0.25 per frame waits
        // 4 frames. A duration of zero or less skips the loop and shows the page immediately.
        t += Engine::Time::deltaTime();
        co_await Engine::Wait::NextFrame();
    }
    SetPauseGate(false);
    DisplayResultPage(page);
}

bool AssistantModesArcadeRC::BStep7RaceCompleteArcade(float duration) {
    // The duration is captured by value, since this call can return long before the routine is
    // finished. The three delayed variants differ in the page alone: 14 here, 9 for the time trial
    // and 15 for the championship.
    return TwoFlagStep(*this, b_InitInProgress, b_InitDone, [this, duration] { return RaceCompleteRoutine(duration, 14); });
}

bool AssistantModesArcadeRC::BStep7RaceCompleteTimeTrial(float duration) {
    return TwoFlagStep(*this, b_InitInProgress, b_InitDone, [this, duration] { return RaceCompleteRoutine(duration, 9); });
}

bool AssistantModesArcadeRC::BStep7RaceCompleteChampionship(float duration) {
    return TwoFlagStep(*this, b_InitInProgress, b_InitDone, [this, duration] { return RaceCompleteRoutine(duration, 15); });
}

// --- special scenes and modes -------------------------------------------------------------------

Engine::Routine AssistantModesArcadeRC::TrackFolderRoutine() {
    PathRef* ref = PathRef::instance.Get();
    // A scene without a track path has nothing to prepare, so the routine ends at once.
    if (!ref || !ref->Track) co_return;
    Engine::Ref<Path> track = ref->Track;
    track->StartInit();
    // The lambda holds its own Ref and also stops waiting when the track is destroyed; otherwise
    // the step would hang on a path that can no longer finish.
    co_await Engine::Wait::Until([track] { return !track || track->IsInitDone; });
    // The singleton is fetched anew because it may have gone away during the wait. Triggers are
    // gathered after the wait, not before the path has had its initialisation.
    if (PathRef* still = PathRef::instance.Get()) still->GatherTriggers();
}

bool AssistantModesArcadeRC::bInitTrackFolder() { return TwoFlag(&AssistantModesArcadeRC::TrackFolderRoutine); }

bool AssistantModesArcadeRC::BFlagAllowed() {
    if (VehicleFlagManager* flags = VehicleFlagManager::instance.Get()) {
        flags->bFlagAllowed = true;
        // The colour fade runs as a separate routine beside the sequence; the step does not wait
        // for it.
        StartRoutine(flags->FlagColorFadeRoutine());
    }
    return Single(true);
}

bool AssistantModesArcadeRC::BModeFiveDisableStartLine() {
    // Just the collider group is switched off; the StartLine component itself is left alone.
    if (StartLine* line = StartLine::instance.Get())
        if (line->Grp_StartLineColliders) line->Grp_StartLineColliders->GetSceneObject().SetActive(false);
    return Single(true);
}

bool AssistantModesArcadeRC::BPlayerTwoAI() { return Single(true); }

bool AssistantModesArcadeRC::BInitTuto(int ID) {
    // The link's answer is ignored, so a scene without that tutorial passes this step like any
    // other.
    if (const auto& tutorial = RaceFlowLinks::Current().initTutorial) tutorial(ID);
    return Single(true);
}

bool AssistantModesArcadeRC::ShowCursor() {
    VehicleSide::Get().CursorVisibility(true);
    return Single(true);
}

// Spawns the cars of a spectator race. As in VehiclesToCreate, a filled global list takes
// precedence, and then the text is not read at all.
Engine::Routine AssistantModesArcadeRC::SpectatorRoutine(std::string sData) {
    GameModeGlobal* global = GameModeGlobal::instance.Get();
    std::vector<int> list;
    if (global && !global->vehicleIDList.empty()) {
        list = global->vehicleIDList;
    } else {
        // "3_7_7": a part that is not a decimal number is skipped with a log line.
        std::size_t from = 0;
        while (from <= sData.size()) {
            // find gives npos after the last underscore, and min clamps that to the text's end.
            // For "3_7_7" the parts start at 0, 2 and 4; from then becomes 6, past the size of 5,
            // and the loop ends. Because the loop test is <=, a trailing underscore or an empty
            // text yields one empty part, which is logged.
            const std::size_t to = std::min(sData.find('_', from), sData.size());
            const std::string part = sData.substr(from, to - from);
            int id = 0;
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
            // from_chars stops at the first character it cannot use, so comparing end with the
            // part's end is what rejects "7a". A negative number does parse, and CheckedIds drops
            // it later.
            if (part.empty() || error != std::errc() || end != part.data() + part.size())
                Engine::Debug::Log("INFO KQ: \"" + part + "\" in the spectator list is not a vehicle ID; it is skipped.");
            else {
                if (global) global->vehicleIDList.push_back(id);
                list.push_back(id);
            }
            from = to + 1;
        }
    }
    Engine::Routine spawn = SpawnRoutine(CheckedIds(list));
    co_await std::move(spawn);
}

bool AssistantModesArcadeRC::BInitModeSpectator(const std::string& sData) {
    // The text is copied into the lambda and again into the coroutine's parameter, because the
    // caller's reference need not outlive this call.
    return TwoFlagStep(*this, b_InitInProgress, b_InitDone, [this, sData] { return SpectatorRoutine(sData); });
}

bool AssistantModesArcadeRC::BDisableInGameCanvas() {
    if (CanvasInGameTag* canvas = CanvasInGameTag::instance.Get()) canvas->GetSceneObject().SetActive(false);
    return Single(true);
}

// Turns on the input flag car by car, then position updates, for scenes that do not go through the
// player release step.
Engine::Routine AssistantModesArcadeRC::AllAIRoutine() {
    if (VehiclesRef* spawner = VehiclesRef::instance.Get())
        for (const auto& ref : spawner->listVehicles) {
            // A separate Ref is taken so that the wait's condition owns its handle, and a car
            // destroyed meanwhile ends the wait instead of blocking it.
            Engine::Ref<VehicleInfo> info = ref;
            if (!info) continue;
            info->b_IsPlayerInputAvailable = true;
            co_await Engine::Wait::Until([info] { return !info || info->b_IsPlayerInputAvailable; });
        }
    if (LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get()) counter->bAllowPositionToBeUpdated = true;
}

bool AssistantModesArcadeRC::BAllVehicleWithAI() { return TwoFlag(&AssistantModesArcadeRC::AllAIRoutine); }

bool AssistantModesArcadeRC::bInitTVSystem(int) {
    b_InitInProgress = false;
    return b_InitDone;
}

bool AssistantModesArcadeRC::DisableUIPlayerPosition() {
    // Hides a single element, the fifth in the canvas's list, and leaves the rest of the canvas
    // visible. Shorter lists and empty entries are accepted.
    if (CanvasInGameTag* canvas = CanvasInGameTag::instance.Get())
        if (canvas->objList.size() > 4 && canvas->objList[4]) canvas->objList[4]->SetActive(false);
    return Single(true);
}

bool AssistantModesArcadeRC::EneableObject(Engine::SceneObject* obj) {
    // A null object is accepted and the step still completes; DisableObject follows the same rule.
    if (obj) obj->SetActive(true);
    return Single(true);
}

bool AssistantModesArcadeRC::DisableObject(Engine::SceneObject* obj) {
    if (obj) obj->SetActive(false);
    return Single(true);
}

// Runs the track preview or, when the link is unset or answers false, moves the sequence past it.
// It reports true in either case.
bool AssistantModesArcadeRC::PreviewTrack(int step) {
    b_InitInProgress = false;
    const auto& preview = RaceFlowLinks::Current().previewTrack;
    if (preview && preview(step)) return true;
    // The target is three beyond the current step of the same sequence, so from step 2 it asks for
    // step 5. Adding or removing steps right after the preview in a sequence means this offset
    // must change too.
    if (SceneStepsManager* steps = SceneStepsManager::instance.Get()) steps->NextStep(steps->currentStepSequence, steps->currentStep + 3);
    return true;
}

Engine::Routine AssistantModesArcadeRC::OptimizationGridRoutine() {
    // The link is taken as a copy, not a reference, so it stays valid across frames even if the
    // links are reset. When unset, the routine finishes at once.
    if (const auto grid = RaceFlowLinks::Current().initOptimizationGrid)
        while (!grid()) co_await Engine::Wait::NextFrame();
}

bool AssistantModesArcadeRC::InitOptimizationGrid() { return TwoFlag(&AssistantModesArcadeRC::OptimizationGridRoutine); }

} // namespace Arcade
