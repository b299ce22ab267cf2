/*
 * Saves work by distance: lamps fade and switch with the nearest tagged target, and distance tags
 * switch their children as targets come near or leave. KQLightOptiInit holds the lamps back until
 * its wait flag is cleared, then calls InitLight on each, which gathers the light and targets that
 * the lamp's Update needs. Distance tags depend on the shared KQOptiGrid for their targets and
 * hand their children to it. Zones and render feature toggles stand apart from both.
 */
#include "arcade/race/world/LightOpti.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arcade/race/world/OptiGrid.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/FieldRecord.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Vector3;

// --- lamps ----------------------------------------------------------------------------------------

void KQLightOpti::InitLight() {
    lightC = Engine::Ref<Engine::Light>(GetComponent<Engine::Light>());
    if (Engine::Light* light = lightC.Get()) {
        // The reference values must be read before the intensity is zeroed below; they are the
        // levels the fades return to. Running this again on a dimmed lamp would store the dimmed
        // level as its full one.
        intensityRef = light->Intensity();
        strengthRef = light->ShadowStrength();
        isLightEnable = light->Enabled();
        if (bypassShadow) light->SetShadows(Engine::Light::Shadows::None);
        if (light->Enabled()) light->SetIntensity(0.0f);
    }
    // Gathered once, so a target tagged after this call is not seen by the lamp.
    targetsList.clear();
    for (KQCharacterTag* tag : GetSceneObject().GetWorld().FindAllInScene<KQCharacterTag>())
        targetsList.push_back({Engine::Ref<Engine::Transform>(&tag->GetTransform()), 0.0f});
}

// Tells whether target a is in range and, unless b is negative, also nearer than target b. The
// range depends on the side: a lamp ahead of the target uses enableLight, one behind it
// enableLightBack. Relies on distances Update has just stored.
bool KQLightOpti::Qualifies(int a, int b) const {
    const TargetParam& ta = targetsList[static_cast<std::size_t>(a)];
    const Engine::Transform* target = ta.target.Get();
    if (!target) return false;
    const bool nearer = b < 0 || ta.targetDistance < targetsList[static_cast<std::size_t>(b)].targetDistance;
    if (!nearer) return false;
    const bool inFront = Vector3::Dot(GetTransform().Position() - target->Position(), target->Forward()) >= 0.0f;
    return ta.targetDistance < (inFront ? enableLight : enableLightBack);
}

void KQLightOpti::Update() {
    Engine::Light* light = lightC.Get();
    if (!light || targetsList.empty()) return;
    const Vector3 lamp = GetTransform().Position();
    for (TargetParam& t : targetsList)
        if (const Engine::Transform* target = t.target.Get()) t.targetDistance = Vector3::Distance(target->Position(), lamp);

    // The nearest target within the range of its side decides, however many cars there are.
    float nearest = targetsList.size() == 1 ? 1000000.0f : 100000.0f;
    for (std::size_t i = 0; i < targetsList.size(); ++i)
        if (Qualifies(static_cast<int>(i), -1)) nearest = std::min(nearest, targetsList[i].targetDistance);
    currentDistanceToTarget = nearest;
    const float d = currentDistanceToTarget;
    if (d <= enableLight && !isLightEnable) {
        light->SetEnabled(true);
        isLightEnable = true;
    } else if (d > enableLight && isLightEnable) {
        // Switching off zeroes the intensity, so the next time the lamp comes on it fades up from
        // dark.
        light->SetEnabled(false);
        light->SetIntensity(0.0f);
        isLightEnable = false;
    }
    if (!isLightEnable) return;
    if (!bypassShadow) {
        if (d <= enableShadow && !isLightShadowEnable) {
            light->SetShadows(lightShadows);
            isLightShadowEnable = true;
        } else if (d > enableShadow && isLightShadowEnable) {
            light->SetShadows(Engine::Light::Shadows::None);
            light->SetShadowStrength(0.0f);
            isLightShadowEnable = false;
        }
    }
    // Full reference up to the full distance, then a straight fall to zero at the edge, which has
    // to lie further out. With reference 2, full 20 and edge 60, a distance of 40 gives u = 0.5
    // and a goal of 1.
    const auto goal = [d](float reference, float full, float edge) {
        const float u = (d - full) / (edge - full);
        return reference * (u < 0.0f ? 1.0f : 1.0f - std::min(u, 1.0f));
    };
    const float dt = Engine::Time::deltaTime();
    // The goal is approached at a limited rate, so a sudden change of distance does not make the
    // lamp flicker.
    light->SetIntensity(Engine::Math::MoveTowards(light->Intensity(), goal(intensityRef, reachMaxIntensity, enableLight), SpeedLightIntensity * dt));
    if (isLightShadowEnable && !bypassShadow)
        light->SetShadowStrength(Engine::Math::MoveTowards(light->ShadowStrength(), goal(strengthRef, reachMaxStrength, enableShadow), 2.0f * dt));
}

void KQLightOptiInit::RegisterOperations() {
    Engine::MethodRegistry::Register("WaitForPlayer", &KQLightOptiInit::WaitForPlayer);
    Engine::MethodRegistry::Register("WaitForTwoPlayers", &KQLightOptiInit::WaitForTwoPlayers);
}

void KQLightOptiInit::Start() { StartRoutine(StartLamps()); }

void KQLightOptiInit::WaitForPlayer() { wait = false; }

void KQLightOptiInit::WaitForTwoPlayers() {
    // Exactly two tagged objects end the wait; one or three do not.
    if (GetSceneObject().GetWorld().FindAllInScene<KQCharacterTag>().size() == 2) wait = false;
}

// The event is called once per frame until something it runs clears wait. Lamps are looked up only
// afterwards, so that their search for targets finds the players.
Engine::Routine KQLightOptiInit::StartLamps() {
    while (wait) {
        CallMethods_Pc().Call_A_Method(WaitForPlayerEvent);
        co_await Engine::Wait::NextFrame();
    }
    const std::vector<KQLightOpti*> lamps = GetSceneObject().GetWorld().FindAllInScene<KQLightOpti>();
    Engine::Debug::Log("KQLightOpti: " + std::to_string(lamps.size()));
    for (KQLightOpti* lamp : lamps) lamp->InitLight();
    lampsStarted = static_cast<int>(lamps.size());
}

// --- distance tags --------------------------------------------------------------------------------

void KQStreamDistanceTag::OnEnable() {
    if (KQOptiGrid::instance) StartRoutine(InitRoutine(false, true));
}

void KQStreamDistanceTag::Start() {
    if (KQOptiGrid::instance) StartRoutine(InitRoutine(false, true));
}

// The routine loops without end, so it is stopped here; OnEnable starts a fresh one.
void KQStreamDistanceTag::OnDisable() { StopAllRoutines(); }

// Measures from the listed transforms, else from the listed offsets, else from the object itself.
// Offsets are added along world axes and do not turn with the object. The result is -1 when there
// is nothing to measure, which is below a positive DistanceMin and so counts as near.
float KQStreamDistanceTag::NearestTargetDistance() const {
    KQOptiGrid* grid = KQOptiGrid::instance.Get();
    if (!grid) return -1.0f;
    std::vector<Vector3> points;
    if (!transformToCheckList.empty()) {
        for (const auto& t : transformToCheckList)
            if (t) points.push_back(t->Position());
    } else if (!positionToCheckList.empty()) {
        for (const Vector3& offset : positionToCheckList) points.push_back(GetTransform().Position() + offset);
    } else {
        points.push_back(GetTransform().Position());
    }
    float best = std::numeric_limits<float>::infinity();
    for (const auto& target : grid->targetsList) {
        const Engine::Transform* t = target.target.Get();
        if (!t) continue;
        for (const Vector3& p : points) best = std::min(best, Vector3::Distance(t->Position(), p));
    }
    return std::isinf(best) ? -1.0f : best;
}

// Rechecks the distance for as long as the object is enabled. With onEnableInit the first pass
// runs the action even if the state is unchanged; later passes act only on a change.
Engine::Routine KQStreamDistanceTag::InitRoutine(bool newObjState, bool onEnableInit) {
    for (;;) {
        isInitDone = false;
        co_await Engine::Wait::Until([] { return KQOptiGrid::instance && KQOptiGrid::instance->isInitDone; });
        const float d = NearestTargetDistance();
        const bool state = d < DistanceMin ? true : newObjState;
        if (state != isAlreadyEnable || onEnableInit) {
            CallMethods_Pc().Call_A_Method(state ? ActionOnEnable : ActionOnDisable);
            if (KQOptiGrid* grid = KQOptiGrid::instance.Get()) {
                Engine::Transform& t = GetTransform();
                for (int k = 0; k < t.ChildCount(); ++k) grid->AddObjToList(&t.GetChild(k)->GetSceneObject(), state);
            }
        }
        isAlreadyEnable = state;
        lastDistance = d;
        // A zero approach speed would never check again.
        float wait = refDistancePerSecond > 0.0f ? (d - DistanceMin) / refDistancePerSecond : -1.0f;
        if (wait < 0.0f) wait = 5.0f;
        lastWait = wait;
        ++checks;
        co_await Engine::Wait::Seconds(wait);
        isInitDone = true;
        newObjState = false;
        onEnableInit = false;
    }
}

// --- zones and rendering features -----------------------------------------------------------------

void KQZoneDetection::OnEnterTrigger(Engine::Collider& other) {
    if (other.GetSceneObject().GetComponent<KQCharacterTag>()) CallMethods_Pc().Call_A_Method(ActionOnColliderEnter);
}

void KQZoneDetection::OnLeaveTrigger(Engine::Collider& other) {
    if (other.GetSceneObject().GetComponent<KQCharacterTag>()) CallMethods_Pc().Call_A_Method(ActionOnColliderExit);
}

// Written every frame, so a changed isEnabled takes effect at the next update and a value set
// elsewhere is overwritten.
void ManageHeightFogHP::Update() {
    for (const RenderFeatureToggle& toggle : renderFeatures)
        if (toggle.feature) toggle.feature->Fields["m_Active"] = toggle.isEnabled;
}

} // namespace Arcade
