#pragma once
// Companions of the world grid: lamps that light up as a player comes near, groups switched by the
// distance of the nearest player through the grid's single-object queue, trigger zones that tell
// when a player enters or leaves, and the rendering features' on/off list.
#include <memory>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"

namespace Engine {
struct FieldRecord;
class RenderPipelineConfig;
} // namespace Engine

namespace Arcade {

class KQLightOpti : public Engine::Component {
public:
    struct TargetParam {
        Engine::Ref<Engine::Transform> target;
        float targetDistance = 0.0f;
    };

    float currentDistanceToTarget = -1.0f;
    Engine::Ref<Engine::Light> lightC;
    bool isLightEnable = false;
    float enableLight = 20.0f;
    float enableLightBack = 60.0f;
    bool LinkFrontAndBack = false;
    float reachMaxIntensity = 10.0f;
    float SpeedLightIntensity = 2.0f;
    bool isLightShadowEnable = false;
    float enableShadow = 10.0f;
    float reachMaxStrength = 5.0f;
    Engine::Light::Shadows lightShadows = Engine::Light::Shadows::Hard;
    float intensityRef = 0.0f;
    float strengthRef = 0.0f;
    bool bypassShadow = false;
    std::vector<TargetParam> targetsList;

    void Update() override;
    // Started by KQLightOptiInit once the players exist.
    void InitLight();
    // Whether target a counts against target b (b < 0: no other target): nearer than b, and within
    // the on-distance when the lamp is ahead of it or the back range when it is behind.
    bool Qualifies(int a, int b) const;
};

class KQLightOptiInit : public Engine::Component {
public:
    MethodList WaitForPlayerEvent;
    bool wait = true;
    int lampsStarted = -1; // -1 until the lamps are started

    void OnCreate() override { RegisterOperations(); }
    void Start() override;
    void WaitForPlayer();
    void WaitForTwoPlayers();
    static void RegisterOperations();

private:
    Engine::Routine StartLamps();
};

class KQStreamDistanceTag : public Engine::Component {
public:
    bool isInitDone = false;
    int howManyObjectUpdatedByFrame = 10;
    float DistanceMin = 300.0f;
    float refDistancePerSecond = 40.0f;
    bool isAlreadyEnable = false;
    std::vector<Engine::Ref<Engine::Transform>> transformToCheckList;
    std::vector<Engine::Vector3> positionToCheckList;
    MethodList ActionOnDisable;
    MethodList ActionOnEnable;
    // The distance of the last check (-1 without targets) and the wait it chose.
    float lastDistance = -1.0f;
    float lastWait = 0.0f;
    int checks = 0;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    float NearestTargetDistance() const;

private:
    Engine::Routine InitRoutine(bool newObjState, bool onEnableInit);
};

class KQZoneDetection : public Engine::Component {
public:
    MethodList ActionOnColliderEnter;
    MethodList ActionOnColliderExit;

    void OnEnterTrigger(Engine::Collider& other) override;
    void OnLeaveTrigger(Engine::Collider& other) override;
};

class ManageHeightFogHP : public Engine::Component {
public:
    struct RenderFeatureToggle {
        std::shared_ptr<Engine::FieldRecord> feature;
        bool isEnabled = false;
    };
    std::vector<RenderFeatureToggle> renderFeatures;
    std::shared_ptr<Engine::RenderPipelineConfig> pipelineAsset;

    void Update() override;
};

} // namespace Arcade
