#pragma once
// Editor records of curbs and car templates. At run time only their markers are drawn.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Arcade {

class CarController;

class Curb : public Engine::Component {
public:
    enum class Direction { Left = 0, Right = 1 };
    bool SeeInspector = false;
    bool moreOptions = false;
    bool helpBox = true;
    // The road curve's sample points and width (the curve itself belongs to the race flow).
    std::vector<Engine::Vector3> distVecList;
    float roadWidth = 0.0f;
    int selectStart = 0;
    int selectStop = 0;
    int accuracy = 5;
    Direction direction = Direction::Left;
    float gizmoSecondLineDistance = 1.5f;
    float curbOffsetRight = 1.0f;

    struct Line {
        Engine::Vector3 from, to;
    };
    // The red border lines the editor draws for the selected strip.
    std::vector<Line> BorderLines() const;
};

class CarSetup : public Engine::Component {
public:
    struct ObjInfo {
        Engine::Ref<Engine::Transform> refTransform;
        Engine::Vector3 refPos;
        Engine::Color gizmoColor = Engine::Color(1, 1, 1, 1);
    };
    struct ObjColliderInfo {
        Engine::Ref<Engine::Transform> refTransform;
        bool editPosY = true;
        Engine::Vector3 refScale;
        bool editScaleX = true;
        bool editScaleZ = true;
    };
    std::vector<Engine::Ref<Engine::SceneObject>> modelsRefList;
    int tab = 0;
    bool SeeInspector = false, moreOptions = false, helpBox = true;
    Engine::Ref<Engine::Transform> refSize, mainCollider, carBody;
    bool isGizmosEnable = true;
    float gizmosRadius = 0.1f;
    bool isCarSetupEnabled = true;
    std::vector<ObjInfo> objList;
    std::vector<ObjInfo> wheelsList;
    std::vector<Engine::Ref<Engine::Transform>> objWheelModelList;
    std::vector<Engine::Ref<Engine::Transform>> rbSweepTestList;
    std::vector<ObjColliderInfo> objColliderList;
    Engine::Ref<CarController> carController;
    float frontWheelDistanceZ = 1.24f, frontWheelDistanceX = 0.67f;
    float rearWheelDistanceZ = 1.24f, rearWheelDistanceX = 0.67f;
};

} // namespace Arcade
