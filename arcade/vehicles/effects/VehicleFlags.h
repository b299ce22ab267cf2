/*
 * Declares three cooperating components: a visibility list, a flag manager and a per-player
 * placer. The first two are reached through static instances, and their lists are matched by
 * index, with players on the outer level and cars on the inner one. Reordering one list without
 * the others would put flags on the wrong cars.
 */
#pragma once
// Coloured flags over the other cars in each local player's view: the list of which car each
// player camera sees (refreshed a few cars per frame), the flags made per player and car, and
// their placement on the player's screen.
#include <vector>

#include "arcade/vehicles/car/VehicleAction.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class Camera;
}

namespace Arcade {

class VehicleInfo;

class VehiclesVisibleByTheCamList : public Engine::Component {
public:
    struct VehiclesVisibleByCamera {
        // Index into listVehicles of the car that gets no flag in this view; -1 matches no car.
        int vehicleToIgnore = -1;
        Engine::Ref<Engine::Camera> cam;
        // Parallel to listVehicles. Entries change only when the per-frame window reaches them.
        std::vector<bool> listVehiclesVisible;
        int layerMask01 = 0;
    };
    static Engine::Ref<VehiclesVisibleByTheCamList> instance;
    std::vector<Engine::Ref<VehicleInfo>> listVehicles;
    std::vector<int> listLayersUsedByLayerMask01;
    bool b_InitDone = false, b_InitInProgress = false;
    float updateEverySeconds = 0.1f;
    // The window tested this frame excludes lastEntryTested.
    int firstEntryTested = 0, lastEntryTested = 0, howManyCheckByFrame = 2;
    std::vector<VehiclesVisibleByCamera> listVehiclesVisibleByCamera;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    bool bInitVehiclesVisibleByCamera();
    static bool IsTargetVisible(const Engine::Camera& c, const Engine::SceneObject& go);

private:
    Engine::Routine InitRoutine();
};

class VehicleFlagManager : public Engine::Component {
public:
    struct P1Paramters {
        // One flag per car, in the order of the car list; listLastPos has the same length.
        std::vector<Engine::Ref<Engine::SceneObject>> listPlaneFlags;
        std::vector<Engine::Vector3> listLastPos;
    };
    static Engine::Ref<VehicleFlagManager> instance;
    float speed = 50.0f;
    // Once b_InitDone is set, bInitVehicleFlag builds nothing more.
    bool b_InitDone = false, b_InitInProgress = false;
    Engine::Ref<Engine::SceneObject> flagTemplate;
    std::vector<Engine::Color> vehicleUIColorsDatas;
    std::vector<P1Paramters> listPlayerFlagsInfo;
    std::vector<Engine::Ref<Engine::Camera>> listCams;
    Engine::Vector3 flagScale{2.0f, 2.0f, 2.0f};
    // Subtracted from flagScale in full at 200 units and in proportion below that.
    Engine::Vector3 ReduceFlagSizeWithEnemyDistance{1.0f, 1.0f, 1.0f};
    // Off by default; Update places no flags until it is set.
    bool bFlagAllowed = false;
    // Alpha at which the fade ends.
    float flagAlpha = 0.7f;
    float fadeSpeed = 1.0f;

    void OnCreate() override;
    void OnDestroy() override;
    bool bInitVehicleFlag();
    Engine::Routine FlagColorFadeRoutine();
    // "Flag_07", "Flag_12".
    static std::string FlagName(int index);
};

class VehicleFlagOnCam : public Engine::Component {
public:
    int playerNumber = 0;
    VehicleAction<> displayFlagEvent;

    void OnCreate() override;
    void Update() override;
    void EnemyFlagPosition();
    void DisableAllFlags();
    bool ReturnPlayer() const;
};

} // namespace Arcade
