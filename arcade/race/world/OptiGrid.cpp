/*
 * Keeps scenery switched on only in the cells around the targets, spreading the switching over
 * frames. InitRoutine collects the targets and the groups, switches every group's children off and
 * runs a first zone pass; after that Update compares each target's cell number with the last one
 * seen and starts another pass when it differs. Zone passes and the single-object queue run as
 * separate routines that meet through shared flags and lists. isUpdateZoneProcessDone guards the
 * active cell list while a pass walks it, and isInitDone holds back both Update and the queue.
 */
#include "arcade/race/world/OptiGrid.h"

#include <algorithm>
#include <cmath>

#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

// The first grid created claims this slot and later ones leave it alone; OnDestroy empties it only
// when the grid going away is the one registered.
Engine::Ref<KQOptiGrid> KQOptiGrid::instance;

// With HowManyPlayer at 1 the car numbered 0 passes and the car numbered 1 does not; at 2 both
// pass. Objects without a VehicleInfo, and higher player numbers, are refused.
bool OptiGridAssistant::IsThisObjectATarget(Engine::SceneObject* target) {
    if (!target) return false;
    const VehicleInfo* info = VehicleInfo::Of(*target);
    if (!info) return false;
    const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    if (info->playerNumber == 0) return players >= 1;
    if (info->playerNumber == 1) return players >= 2;
    return false;
}

void KQOptiGrid::RegisterOperations() {
    Engine::MethodRegistry::Register("bInitOptimizationGrid", &KQOptiGrid::bInitOptimizationGrid);
    Engine::MethodRegistry::Register("Init", &KQOptiGrid::Init);
    // Lists carry an int, not a bool; the state is not used anyway.
    Engine::MethodRegistry::Register("ValidateAction", &KQOptiGrid::ValidateActionEntry);
}

void KQOptiGrid::OnCreate() {
    RegisterOperations();
    if (!instance) instance = Engine::Ref<KQOptiGrid>(this);
}

void KQOptiGrid::Start() {
    if (isInitializedWhenSceneStarts) Init();
}

void KQOptiGrid::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

// --- cells ----------------------------------------------------------------------------------------

namespace {
// Integer cell sizes, never 0: a zero count or a terrain smaller than its count still gives cells.
int CellSize(int terrain, int count) {
    // The division drops the remainder: 2100 over 10 gives 210, while 2100 over 8 gives 262.
    const int size = count > 0 ? terrain / count : terrain;
    return size > 0 ? size : 1;
}
} // namespace

int KQOptiGrid::XCell(Engine::Vector3 p) const {
    const float origin = GetTransform().Position().x;
    // Floor is needed because a plain cast rounds towards zero: with cells of 210, a point 1 unit
    // before the origin must give -1, not 0. A point 450 past it gives 2.
    return static_cast<int>(std::floor((p.x - origin) / static_cast<float>(CellSize(terrainZ, column))));
}

int KQOptiGrid::ZCell(Engine::Vector3 p) const {
    const float origin = GetTransform().Position().z;
    return static_cast<int>(std::floor((p.z - origin) / static_cast<float>(CellSize(terrainX, row))));
}

int KQOptiGrid::CellNumber(int xCell, int zCell) const {
    // Out on either axis means outside: a number alone would land in a neighbouring row.
    if (xCell < 0 || xCell > column || zCell < 0 || zCell > row) return -1;
    // Both upper bounds are inclusive, so a line of cells holds column + 1 numbers. With 10
    // columns, x cell 3 and z cell 2 give 2 * 11 + 3 = 25. CellCount uses the same + 1 and must
    // change together with this.
    return zCell * (column + 1) + xCell;
}

// Works from the cells stored by the last ReturnTargetPositionAndActiveZones call, not from the
// live position, so that call has to come first.
int KQOptiGrid::CurrentPlayerGridIndex(int iD) const {
    if (iD < 0 || iD >= static_cast<int>(targetsList.size())) return -1;
    const TargetParam& t = targetsList[static_cast<std::size_t>(iD)];
    const int inside = CellNumber(t.objGridPosRow, t.objGridPosColumn);
    if (inside >= 0) return inside;
    // Outside the grid each spot still needs a number of its own, so a move there is seen.
    const int x = (t.objGridPosRow + 16384) & 0x7FFF;
    const int z = (t.objGridPosColumn + 16384) & 0x7FFF;
    // Each axis is shifted by 16384 and kept to 15 bits, so the pair fits an int and the result is
    // always negative, apart from every real cell number. It serves only for comparison and must
    // not index steamList.
    return -1 - ((z << 15) | x);
}

// Stores each target's cell and rebuilds the list from the three by three block around it, without
// duplicates. A target in a corner cell yields 4 cells, and one standing a single cell outside
// still wakes the edge. A target that is gone adds nothing and keeps its old cell.
const std::vector<int>& KQOptiGrid::ReturnTargetPositionAndActiveZones() {
    activeZoneList.clear();
    for (TargetParam& t : targetsList) {
        Engine::Transform* target = t.target.Get();
        if (!target) continue;
        const Engine::Vector3 p = target->Position();
        t.objGridPosRow = XCell(p);
        t.objGridPosColumn = ZCell(p);
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const int n = CellNumber(t.objGridPosRow + dx, t.objGridPosColumn + dz);
                if (n >= 0 && std::find(activeZoneList.begin(), activeZoneList.end(), n) == activeZoneList.end())
                    activeZoneList.push_back(n);
            }
    }
    if (lastActiveZoneList.empty()) lastActiveZoneList = activeZoneList;
    return activeZoneList;
}

// --- step operations and events --------------------------------------------------------------------

bool KQOptiGrid::bInitOptimizationGrid() {
    // Meant to be called repeatedly: the first call starts the work, later calls return false
    // until it ends, then one returns true and clears the flag, so the call after that starts a
    // new initialisation.
    if (b_InitInProgress) {
        if (!isInitDone) return false;
        b_InitInProgress = false;
        return true;
    }
    isInitDone = false;
    b_InitInProgress = true;
    Init();
    return isInitDone;
}

void KQOptiGrid::Init() {
    // A new start rebuilds everything: the old runs would walk lists that are about to change.
    StopRoutine(initRun_);
    StopRoutine(zoneRun_);
    StopRoutine(queueRun_);
    // A zone pass stopped halfway never reaches its last line, which sets this flag, so it is
    // restored here.
    isUpdateZoneProcessDone = true;
    initRun_ = StartRoutine(InitRoutine());
}

// InitRoutine waits for this flag after every start and end action, so each action must lead to
// this call or the initialisation stays at that step.
void KQOptiGrid::ValidateAction(bool) { isActionProcessDone = true; }

void KQOptiGrid::AddObjToList(Engine::SceneObject* obj, bool state) {
    objsDistanceList.push_back({Engine::Ref<Engine::SceneObject>(obj), state});
}

Engine::Routine KQOptiGrid::InitRoutine() {
    isInitDone = false;
    optiGridCondition = nullptr;
    // The first component that implements the condition is used. Without one, every object with a
    // KQCharacterTag becomes a target.
    for (Engine::Component* c : GetSceneObject().Components())
        if (auto* condition = dynamic_cast<IOptiGridCondition*>(c)) {
            optiGridCondition = condition;
            break;
        }
    for (std::size_t i = 0; i < ActionWhenProcessStart.size(); ++i) {
        // Cleared before the call, because an action may validate at once and clearing afterwards
        // would lose that answer.
        isActionProcessDone = false;
        CallMethods_Pc().Call_A_Method(ActionWhenProcessStart[i]);
        co_await Engine::Wait::Until([this] { return isActionProcessDone; });
    }

    targetsList.clear();
    for (KQCharacterTag* tag : GetSceneObject().GetWorld().FindAllInScene<KQCharacterTag>()) {
        if (optiGridCondition && !optiGridCondition->IsThisObjectATarget(&tag->GetSceneObject())) continue;
        TargetParam t;
        t.target = Engine::Ref<Engine::Transform>(&tag->GetTransform());
        targetsList.push_back(t);
    }

    // Fresh entries start with isEnable false, which matches the children being switched off just
    // below.
    steamList.assign(static_cast<std::size_t>(std::max(0, CellCount())), GrpStreamParam{});
    for (KQStreamGridTag* group : GetSceneObject().GetWorld().FindAllInScene<KQStreamGridTag>()) {
        const int cell = CellOf(group->GetTransform().Position());
        if (cell < 0) continue;
        steamList[static_cast<std::size_t>(cell)].objList.emplace_back(&group->GetSceneObject());
        Engine::Transform& t = group->GetTransform();
        // Only the children are switched; the group object itself keeps its state. Groups outside
        // the grid were skipped above, so their children stay as they were.
        for (int k = 0; k < t.ChildCount(); ++k) t.GetChild(k)->GetSceneObject().SetActive(false);
    }

    ReturnTargetPositionAndActiveZones();
    StartZoneSwitch();
    co_await Engine::Wait::Until([this] { return isUpdateZoneProcessDone; });
    // The queue routine starts here but waits for isInitDone, so objects queued earlier are
    // switched only after the end actions have finished.
    queueRun_ = StartRoutine(QueueRoutine());
    for (std::size_t i = 0; i < ActionWhenProcessEnded.size(); ++i) {
        isActionProcessDone = false;
        CallMethods_Pc().Call_A_Method(ActionWhenProcessEnded[i]);
        co_await Engine::Wait::Until([this] { return isActionProcessDone; });
    }
    isInitDone = true;
}

// --- switching ------------------------------------------------------------------------------------

void KQOptiGrid::StartZoneSwitch() {
    // Set before the routine starts, so the loop in Update sees at once that a pass is under way.
    isUpdateZoneProcessDone = false;
    ++zonePasses;
    zoneRun_ = StartRoutine(ZoneSwitchRoutine());
}

Engine::Routine KQOptiGrid::ZoneSwitchRoutine() {
    isUpdateZoneProcessDone = false;
    // The cells to leave are every cell switched on and no longer wanted: the list refilled after the
    // last pass may already hold the new cells when a target changed cell during that pass.
    lastActiveZoneList.clear();
    for (std::size_t c = 0; c < steamList.size(); ++c)
        if (steamList[c].isEnable) lastActiveZoneList.push_back(static_cast<int>(c));
    for (std::size_t i = lastActiveZoneList.size(); i-- > 0;)
        if (std::find(activeZoneList.begin(), activeZoneList.end(), lastActiveZoneList[i]) != activeZoneList.end())
            lastActiveZoneList.erase(lastActiveZoneList.begin() + static_cast<std::ptrdiff_t>(i));
    int count = 0;
    const int pace = Pace();
    // Indices throughout: children may go while the pass waits between frames.
    for (int pass = 0; pass < 2; ++pass) {
        const bool on = pass == 1;
        // A copy, so the loop is not disturbed if the member list changes while the pass waits.
        // Cells to leave come first, then cells to enter.
        const std::vector<int> cells = on ? activeZoneList : lastActiveZoneList;
        for (int cell : cells) {
            if (cell < 0 || cell >= static_cast<int>(steamList.size())) continue;
            if (on && steamList[static_cast<std::size_t>(cell)].isEnable) continue;
            for (std::size_t g = 0; g < steamList[static_cast<std::size_t>(cell)].objList.size(); ++g) {
                for (int k = 0;; ++k) {
                    // Checked again for every child, since the lists or the group may have changed
                    // during a wait.
                    if (static_cast<std::size_t>(cell) >= steamList.size() || g >= steamList[static_cast<std::size_t>(cell)].objList.size()) break;
                    Engine::SceneObject* group = steamList[static_cast<std::size_t>(cell)].objList[g].Get();
                    if (!group || k >= group->GetTransform().ChildCount()) break;
                    group->GetTransform().GetChild(k)->GetSceneObject().SetActive(on);
                    ++switchesDone;
                    ++count;
                    // With a pace of 20 the waits come at counts 19, 39 and 59; with a pace of 1
                    // there is one after every switch.
                    if (count % pace == pace - 1) co_await Engine::Wait::EndOfFrame();
                    // The single-object queue goes first, once it runs (it starts after the first pass).
                    while (isInitDone && !objsDistanceList.empty()) co_await Engine::Wait::NextFrame();
                }
            }
            if (static_cast<std::size_t>(cell) < steamList.size()) steamList[static_cast<std::size_t>(cell)].isEnable = on;
        }
        if (!on) lastActiveZoneList.clear();
    }
    isUpdateZoneProcessDone = true;
}

Engine::Routine KQOptiGrid::QueueRoutine() {
    co_await Engine::Wait::Until([this] { return isInitDone; });
    for (;;) {
        int count = 0;
        const int pace = Pace();
        while (!objsDistanceList.empty()) {
            const ObjDistanceParams entry = objsDistanceList.back();
            // Taken off before the switch, so entries pushed by code that SetActive runs are kept
            // for a later turn.
            objsDistanceList.pop_back();
            if (Engine::SceneObject* obj = entry.obj.Get()) obj->SetActive(entry.state);
            ++switchesDone;
            ++count;
            if (count % pace == pace - 1) co_await Engine::Wait::EndOfFrame();
        }
        co_await Engine::Wait::Until([this] { return !objsDistanceList.empty(); });
    }
}

void KQOptiGrid::Update() {
    if (!isInitDone) return;
    if (isUpdateZoneProcessDone) ReturnTargetPositionAndActiveZones();
    // The loop stops once a pass is running. A second target that moved in the same frame keeps
    // its old lastPlayerIndex, so its move is noticed after the pass.
    for (std::size_t i = 0; i < targetsList.size() && isUpdateZoneProcessDone; ++i) {
        const int now = CurrentPlayerGridIndex(static_cast<int>(i));
        if (targetsList[i].lastPlayerIndex != now) StartZoneSwitch();
        targetsList[i].lastPlayerIndex = now;
    }
}

} // namespace Arcade
