/*
 * Moves one sound source along a chain of sampled points so that it stays near a car, and sets how
 * spatial it sounds. Start launches a routine that picks the target cars, samples the path into
 * spotInfoList and sets isInitDone last; Update does nothing before that. FindClosestPoint leaves
 * its result in closestPoint and closestTargetID, which Update reads to place the source and
 * choose its blend. targetList and targetRbList are filled in pairs, so one index means the same
 * car in both.
 */
#include "arcade/vehicles/audio/AudioSourceFollowPath.h"

#include <cmath>

#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Math;

namespace {
constexpr float kWindowLimit = 3000.0f;  // squared metres: beyond it the windowed search gives up
// A squared distance, about 316 m: a target farther than this from every spot counts as out of
// reach.
constexpr float kSearchStart = 100000.0f;
} // namespace

void AudioSourceFollowPath::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("ResetClosestPosition", &AudioSourceFollowPath::ResetClosestPosition);
    R::Register("OnDisableSetSpatialBlend", &AudioSourceFollowPath::OnDisableSetSpatialBlend);
}

void AudioSourceFollowPath::OnEnable() { PlayFromRandomPosition(); }

void AudioSourceFollowPath::PlayFromRandomPosition() {
    Engine::AudioSource* source = aSource.Get();
    if (!source) return;
    // Play starts from the clip's beginning, so the position comes after it.
    source->Play();
    if (const auto& clip = source->Clip(); clip && clip->Length() > 0.0f) source->SetTime(Engine::Random::Range(0.0f, clip->Length()));
}

void AudioSourceFollowPath::Start() { StartRoutine(InitRoutine()); }

bool AudioSourceFollowPath::CheckIfCurrentGameModeUseVehicleRefInit() const {
    const VehiclesRef* spawner = VehiclesRef::instance.Get();
    if (!spawner || !spawner->vehicleGlobalData) return false;
    const int mode = InfoRememberMainMenuSelection::Selection().currentGameMode;
    for (int m : spawner->vehicleGlobalData->gameModeThatWaitVehicleRefInitList)
        if (m == mode) return true;
    return false;
}

void AudioSourceFollowPath::TakeVehicles() {
    const VehiclesRef* spawner = VehiclesRef::instance.Get();
    if (!spawner) return;
    // A player count other than 2 follows just the first entry of listVehicles.
    const std::size_t wanted = InfoRememberMainMenuSelection::Selection().HowManyPlayer == 2 ? 2 : 1;
    for (std::size_t i = 0; i < wanted && i < spawner->listVehicles.size(); ++i)
        if (VehicleInfo* car = spawner->listVehicles[i].Get()) {
            targetList.push_back(Engine::Ref<Engine::Transform>(&car->GetTransform()));
            targetRbList.push_back(Engine::Ref<Engine::Rigidbody>(car->GetComponent<Engine::Rigidbody>()));
        }
}

bool AudioSourceFollowPath::FindTargets() {
    targetList.clear();
    targetRbList.clear();
    for (KQCharacterTag* tag : Engine::Object::FindAllInScene<KQCharacterTag>(false)) {
        targetList.push_back(Engine::Ref<Engine::Transform>(&tag->GetTransform()));
        targetRbList.push_back(Engine::Ref<Engine::Rigidbody>(tag->GetComponent<Engine::Rigidbody>()));
    }
    return true;
}

Engine::Routine AudioSourceFollowPath::InitRoutine() {
    if (Engine::Transform* moved = aSourceRefPos.Get()) aSource = Engine::Ref<Engine::AudioSource>(moved->GetComponent<Engine::AudioSource>());
    targetList.clear();
    targetRbList.clear();
    if (VehiclesRef::instance && CheckIfCurrentGameModeUseVehicleRefInit()) {
        // The wait also ends if the spawner disappears; TakeVehicles then adds nothing and Update
        // stays idle on the empty list.
        co_await Engine::Wait::Until([] { return !VehiclesRef::instance || VehiclesRef::instance->b_InitDone; });
        TakeVehicles();
    } else {
        FindTargets();
    }
    GenerateSpotPosList();
    dist = PathLength();
    isInitDone = true;
}

bool AudioSourceFollowPath::GenerateSpotPosList() {
    spotInfoList.clear();
    float step = distanceBetweenTwoSpots;
    if (!(step > 0.0f)) {
        // A step of nothing would sample for ever.
        Engine::Debug::LogWarning("[AudioSourceFollowPath] The spot step must be above 0; 2 m is used");
        step = 2.0f;
    }
    // Spots are fixed in world space here: the object's rotation and scale play no part, and
    // moving it later does not move them.
    const Engine::Vector3 origin = GetTransform().Position();
    for (std::size_t k = 0; k + 1 < spotPosList.size(); ++k) {
        const Engine::Vector3 a = origin + spotPosList[k], b = origin + spotPosList[k + 1];
        const float length = Engine::Vector3::Distance(a, b);
        const Engine::Vector3 dir = length > 1e-5f ? (b - a) / length : Engine::Vector3{};
        // Sampling restarts at each corner and leaves out the segment's end: a length of 5 with a
        // step of 2 gives spots at 0, 2 and 4. Two equal points have length 0 and add none.
        for (float s = 0.0f; s < length; s += step) spotInfoList.push_back({a + dir * s, dir});
    }
    return true;
}

float AudioSourceFollowPath::PathLength() const {
    float total = 0.0f;
    for (std::size_t k = 0; k + 1 < spotPosList.size(); ++k) total += Engine::Vector3::Distance(spotPosList[k], spotPosList[k + 1]);
    return total;
}

// Looks around the last closestPoint first and goes through the whole list only when no spot there
// lies within kWindowLimit. The targets share one closestSqrDist, so the nearest pair of car and
// spot wins, and a tie goes to the later one checked. Update relies on false for an empty spot
// list, since it indexes the list with closestPoint.
bool AudioSourceFollowPath::FindClosestPoint() {
    const int spots = static_cast<int>(spotInfoList.size());
    const int n = howManyPositionChecked;
    closestSqrDist = kSearchStart;
    bool taken = false;
    if (spots > 0 && n > 0) {
        // The window starts n spots back and wraps round the list: with 100 spots, closestPoint 3
        // and n 10 it runs from 93 through 99 and on to 12. The added spots matter when n exceeds
        // the list: 5 spots, closestPoint 1 and n 10 give -4, which becomes 1. It is worked out
        // before the loops because closestPoint changes inside them.
        const int first = ((spots + closestPoint - n) % spots + spots) % spots;
        for (std::size_t j = 0; j < targetList.size(); ++j) {
            const Engine::Transform* target = targetList[j].Get();
            if (!target) continue;
            const Engine::Vector3 p = target->Position();
            for (int i = 0; i < 2 * n; ++i) {
                const int c = (first + i) % spots;
                const float d = (spotInfoList[static_cast<std::size_t>(c)].pos - p).SqrMagnitude();
                if (d <= closestSqrDist && d < kWindowLimit) {
                    closestSqrDist = d;
                    closestTargetID = static_cast<int>(j);
                    closestPoint = c;
                    taken = true;
                }
            }
        }
    }
    if (taken) return true;
    closestPoint = 0;
    closestSqrDist = kSearchStart;
    for (std::size_t j = 0; j < targetList.size(); ++j) {
        const Engine::Transform* target = targetList[j].Get();
        if (!target) continue;
        const Engine::Vector3 p = target->Position();
        for (int c = 0; c < spots; ++c) {
            const float d = (spotInfoList[static_cast<std::size_t>(c)].pos - p).SqrMagnitude();
            if (d <= closestSqrDist) {
                closestSqrDist = d;
                closestTargetID = static_cast<int>(j);
                closestPoint = c;
                taken = true;
            }
        }
    }
    return taken;
}

void AudioSourceFollowPath::Update() {
    if (!isInitDone || spotPosList.size() < 2 || targetList.empty() || !FindClosestPoint()) return;
    const float dt = Engine::Time::deltaTime();
    const Engine::Vector3 spot = spotInfoList[static_cast<std::size_t>(closestPoint)].pos;
    Engine::Transform* moved = aSourceRefPos.Get();
    // The source slides only while the first target is the nearest; for another target it stays
    // where it is and only the blend changes.
    if (closestTargetID == 0 && !targetRbList.empty() && targetRbList[0] && moved) {
        const float speed = targetRbList[0]->Velocity().Magnitude();
        // The follow rate grows with speed from 3 to 15 per second: a speed of 30 gives 9, so a
        // frame of 1/60 s covers 0.15 of the remaining way. Clamp01 keeps a long frame from
        // overshooting the spot.
        const float k = Math::Clamp01(Math::Clamp(speed / 50.0f * 15.0f, 3.0f, 15.0f) * dt);
        const Engine::Vector3 p = moved->Position();
        moved->SetPosition(p + (spot - p) * k);
    }
    Engine::AudioSource* source = aSource.Get();
    if (!source) return;
    float blend = 1.0f;
    if (closestTargetID != 0 && static_cast<std::size_t>(closestTargetID) < targetRbList.size()) {
        const Engine::Rigidbody* body = targetRbList[static_cast<std::size_t>(closestTargetID)].Get();
        const Engine::Transform* target = targetList[static_cast<std::size_t>(closestTargetID)].Get();
        const Engine::Vector3 at = body ? body->Position() : (target ? target->Position() : spot);
        const float range = source->MaxDistance();
        const float d = Engine::Vector3::Distance(spot, at);
        // With a range of 100, a car 40 away gets 0.4, and one 10 away gets spatialBlend2P instead
        // of 0.1. A range of 0 skips the division.
        blend = range > 0.0f ? Math::Clamp(std::min(range, d) / range, spatialBlend2P, 1.0f) : 1.0f;
    }
    // The blend changes by at most 1 per second, so a switch of nearest car is not heard as a
    // jump.
    source->SetSpatialBlend(Math::MoveTowards(source->SpatialBlend(), blend, dt));
}

void AudioSourceFollowPath::ResetClosestPosition() { closestSqrDist = kSearchStart; }

// Sets the blend at once, without the gradual move that Update makes.
void AudioSourceFollowPath::OnDisableSetSpatialBlend(float value) {
    if (Engine::AudioSource* source = aSource.Get()) source->SetSpatialBlend(value);
}

} // namespace Arcade
