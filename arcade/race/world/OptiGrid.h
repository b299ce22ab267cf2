#pragma once
// The world grid: the ground plane cut into cells, with only the scenery groups of the cells round
// the players switched on. Groups carry KQStreamGridTag, targets KQCharacterTag. Switching is spread
// over frames, and a second queue switches single objects (the distance tags) at the same pace.
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "arcade/menus/core/CharacterTag.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/RoutineHandle.h"

namespace Arcade {

class IValidateAction {
public:
    virtual ~IValidateAction() = default;
    virtual void ValidateAction(bool actionState) = 0;
};

class IOptiGridCondition {
public:
    virtual ~IOptiGridCondition() = default;
    virtual bool IsThisObjectATarget(Engine::SceneObject* target) = 0;
};

class KQStreamGridTag : public Engine::Component {};


// The race's target filter: the human players' cars only.
class OptiGridAssistant : public Engine::Component, public IOptiGridCondition {
public:
    bool IsThisObjectATarget(Engine::SceneObject* target) override;
};

struct ObjDistanceParams {
    Engine::Ref<Engine::SceneObject> obj;
    bool state = false;
};

class KQOptiGrid : public Engine::Component, public IValidateAction {
public:
    struct TargetParam {
        Engine::Ref<Engine::Transform> target;
        int objGridPosRow = 0;    // x cell
        int objGridPosColumn = 0; // z cell
        int lastPlayerIndex = 0;
    };
    struct GrpStreamParam {
        bool isEnable = false;
        std::vector<Engine::Ref<Engine::SceneObject>> objList;
    };

    static Engine::Ref<KQOptiGrid> instance;
    bool isInitializedWhenSceneStarts = true;
    bool isInitDone = false;
    bool b_InitInProgress = false;
    int terrainX = 2100;
    int terrainZ = 2100;
    int row = 5;
    int column = 10;
    std::vector<TargetParam> targetsList;
    std::vector<int> activeZoneList;
    std::vector<int> lastActiveZoneList;
    std::vector<GrpStreamParam> steamList;
    bool isUpdateZoneProcessDone = true;
    int howManyObjectUpdatedByFrame = 20;
    std::vector<MethodList> ActionWhenProcessStart;
    std::vector<MethodList> ActionWhenProcessEnded;
    bool isActionProcessDone = false;
    bool showGizmo = false;
    float gizmoSphereSize = 10.0f;
    IOptiGridCondition* optiGridCondition = nullptr; // a component of the grid's own object
    std::vector<ObjDistanceParams> objsDistanceList;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    bool bInitOptimizationGrid();
    void Init();
    void ValidateAction(bool actionState) override;
    void AddObjToList(Engine::SceneObject* obj, bool state);
    int CurrentPlayerGridIndex(int iD) const;
    const std::vector<int>& ReturnTargetPositionAndActiveZones();

    // Cell arithmetic, relative to the grid's own position. A cell outside the grid has no number (-1).
    int XCell(Engine::Vector3 p) const;
    int ZCell(Engine::Vector3 p) const;
    int CellCount() const { return (column + 1) * (row + 1); }
    int CellNumber(int xCell, int zCell) const;
    int CellOf(Engine::Vector3 p) const { return CellNumber(XCell(p), ZCell(p)); }

    // Switches done by the zone passes and the single-object queue since the scene started.
    long long switchesDone = 0;
    int zonePasses = 0;

    static void RegisterOperations();

private:
    Engine::Routine InitRoutine();
    Engine::Routine ZoneSwitchRoutine();
    Engine::Routine QueueRoutine();
    void StartZoneSwitch();
    int Pace() const { return howManyObjectUpdatedByFrame > 0 ? howManyObjectUpdatedByFrame : 1; }
    void ValidateActionEntry(int state) { ValidateAction(state != 0); }

    Engine::RoutineHandle initRun_, zoneRun_, queueRun_;
};

// The editor's sorting of scenery into zones; only its drawing has behaviour, in the editor.
class KQGridSortObjects : public Engine::Component {
public:
    struct gridSectionParams {
        Engine::Ref<Engine::SceneObject> colRow;
        std::vector<Engine::Ref<Engine::SceneObject>> objsList;
    };
    bool isInitDone = false;
    bool seeInspector = false;
    bool howItWorks = false;
    int terrainX = 2100;
    int terrainZ = 2100;
    int row = 5;
    int column = 10;
    Engine::Ref<Engine::Transform> masterFolder;
    Engine::Ref<Engine::Transform> sortFolder;
    std::vector<Engine::Ref<Engine::Transform>> zonesList;
    float gizmoSphereSize = 10.0f;
    bool showGizmo = true;
    std::vector<gridSectionParams> zonesInfoList;
};

} // namespace Arcade
