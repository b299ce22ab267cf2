/*
 * Scores the player's drifts in a drift race. The race start event leads to TrackPlayer, which
 * sets the car and listens to its contacts; from then on PhysicsStep measures the slide and adds
 * to the current points, or lets a grace time run. A drift ends in CompleteDrift, which banks
 * points times multiplier, or in FailDrift, which drops them, and both finish with ResetValues.
 * The physics step and the collision handler share these running values, and the finish event
 * banks a drift still open.
 */
#include "race/scoring/DriftPointManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/format/StringFormat.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/RaceSeams.h"
#include "race/ContactEventRelay.h"
#include "race/scoring/IDriftPanel.h"

using Engine::Debug;

namespace {
constexpr float kOnTrackDistance = 50.0f;   // metres from the nearest node
constexpr float kDistanceDropLog = 100.0f;  // metres: a drop this large is worth a look
constexpr float kDistanceSlack = 10.0f;     // metres the distance may fall back before drifts stop counting
constexpr float kStallSpeed = 2.0f;         // km/h
constexpr float kCollisionBlock = 1.0f;     // seconds without drift counting after a hit
} // namespace

void DriftPointManager::OnEnable() {
    if (subscribed_) return;
    raceStartListener_ = RaceManager::OnRaceStart.Subscribe([this] { FindPlayer(); });
    playerFinishListener_ = RaceManager::OnPlayerFinish.Subscribe([this] { CompleteDrift(); });
    subscribed_ = true;
}

// The callbacks capture this object, so they must be gone before it is. TrackPlayer sets up the
// contact one again.
void DriftPointManager::OnDisable() {
    if (subscribed_) {
        RaceManager::OnRaceStart.Unsubscribe(raceStartListener_);
        RaceManager::OnPlayerFinish.Unsubscribe(playerFinishListener_);
        subscribed_ = false;
    }
    if (listeningToCar_) {
        ContactEventRelay::OnContactBeginEvent.Unsubscribe(contactListener_);
        listeningToCar_ = false;
    }
}

void DriftPointManager::Start() { ResetValues(); }

void DriftPointManager::FindPlayer() {
    RaceManager* race = RaceManager::instance;
    if (!race || race->raceType != RaceType::Drift) return;
    if (RaceCompetitor* player = race->GetPlayerCompetitor()) TrackPlayer(*player);
}

void DriftPointManager::TrackPlayer(RaceCompetitor& player) {
    competitor = &player;
    rigid = player.GetComponent<Engine::Rigidbody>();
    lastDistance = player.totalDistance;
    validDistance = true;
    Engine::SceneObject& car = player.GetSceneObject();
    if (!car.GetComponent<ContactEventRelay>()) car.AddComponent<ContactEventRelay>();
    if (!listeningToCar_) {
        contactListener_ =
            ContactEventRelay::OnContactBeginEvent.Subscribe([this](const Engine::Collision& c) { OnPlayerCollision(c); });
        listeningToCar_ = true;
    }
}

void DriftPointManager::ResetValues() {
    currentPoints = 0.0f;
    currentTime = 0.0f;
    multiplier = 1;
    // The first raise is due after multiplierRate seconds of drift. Total points and the best
    // values are kept.
    lastMultiplierIncrement = multiplierRate;
    if (driftPanel) {
        driftPanel->UpdateTotalPointText(totalPoints);
        driftPanel->UpdateCurrentPointsText(currentPoints);
        driftPanel->UpdateMultipierText(multiplier);
    }
}

bool DriftPointManager::IsPlayerOnTrack() const {
    RaceCompetitor* player = competitor.Get();
    return player && player->GetDistanceToNearestNode() <= kOnTrackDistance;
}

float DriftPointManager::Direction() const {
    Engine::Rigidbody* body = rigid.Get();
    if (!body) return 0.0f;
    // Speed along the car's own forward axis, so rolling backwards gives a negative value and
    // cannot pass the drift test.
    return body->GetTransform().InverseTransformDirection(body->Velocity()).z;
}

void DriftPointManager::ShowMessage(const char* text) const {
    if (RaceManager* race = RaceManager::instance; race && race->racePanel) race->racePanel->UpdateRaceMessageText(text);
}

void DriftPointManager::PhysicsStep() {
    RaceManager* race = RaceManager::instance;
    if (race && race->raceState != RaceState::Race) return;
    RaceCompetitor* player = competitor.Get();
    Engine::Rigidbody* body = rigid.Get();
    if (!player || !body) return;
    const float dt = Engine::Time::fixedDeltaTime();

    // A distance that falls back (a respawn, a reset) must not let drifting on a shortcut count.
    if (player->totalDistance > lastDistance) lastDistance = player->totalDistance;
    // With a furthest distance of 500, a fall to 485 stops drifts from counting until 490 is
    // reached again. A fall below 400 makes the lower value the new mark, so drifts can count from
    // there at once.
    if (player->totalDistance < lastDistance - kDistanceDropLog) {
        Debug::LogWarning(Engine::StringFormat::Format("[DriftDebug] ⚠️ totalDistance упал с {0:F1} до {1:F1}!",
                                                       lastDistance, player->totalDistance),
                          this);
        Debug::LogWarning("[DriftDebug] Возможные причины: респаун, сброс гонки, ошибка в коде", this);
        lastDistance = player->totalDistance;
    }
    validDistance = player->totalDistance >= lastDistance - kDistanceSlack;

    const Engine::Vector3 velocity = body->Velocity();
    const float speed = velocity.Magnitude() * 3.6f;
    const Engine::Vector3 local = body->GetTransform().InverseTransformDirection(velocity).Normalized();
    // The sideways share of the direction as an angle, signed by side: 0.5 gives 30 degrees. The
    // clamp keeps a rounding error just over 1 from making asin return NaN. Near standstill the
    // direction means little, so the angle is 0.
    driftAngle = speed < 1.0f ? 0.0f : std::asin(Engine::Math::Clamp(local.x, -1.0f, 1.0f)) * Engine::Math::Rad2Deg;

    const bool drifting = IsPlayerOnTrack() && Direction() > 1.0f && std::fabs(driftAngle) >= minAngle &&
                          speed >= minSpeed && Engine::Time::time() > lastCollision && validDistance &&
                          !player->wrongway;
    if (drifting) {
        countedLastDrift = false;
        successTimer = 0.0f;
        currentPoints += pointAccumulationRate * dt;
        currentTime += dt;
        if (driftPanel) driftPanel->UpdateCurrentPointsText(currentPoints);
        // currentTime runs on across gaps shorter than driftSuccessTime. With a rate of 2 the
        // multiplier goes to 2 just after 2 s of drifting and to 3 just after 4 s, up to
        // maxMultiplierValue.
        if (multiplier < maxMultiplierValue && currentTime > lastMultiplierIncrement) {
            ++multiplier;
            lastMultiplierIncrement += multiplierRate;
            if (driftPanel) driftPanel->UpdateMultipierText(multiplier);
        }
    } else {
        successTimer += dt;
        // The flag makes this happen once per gap; the next drifting step clears it.
        if (successTimer >= driftSuccessTime && !countedLastDrift) {
            countedLastDrift = true;
            CompleteDrift();
        }
    }
    // Comes after the banking above, which has already set the points to 0 if it ran in this step.
    if (speed < kStallSpeed && currentPoints > 0.0f) FailDrift();
}

void DriftPointManager::CompleteDrift() {
    if (currentPoints <= 0.0f) return;
    ShowMessage("Drift Completed!");
    // The fraction is cut before multiplying: 120.8 points at multiplier 3 add 360.
    totalPoints += static_cast<float>(multiplier) * std::trunc(currentPoints);
    if (RaceCompetitor* player = competitor.Get()) player->totalPoints = totalPoints;
    // Best drift is kept as points x multiplier, so it is compared as such.
    const float drift = currentPoints * static_cast<float>(multiplier);
    if (drift > bestDrift) bestDrift = drift;
    if (RaceManager* race = RaceManager::instance; race && driftPanel) {
        // Separate tests, so a total past every target fills all three stars.
        if (totalPoints >= race->driftTargets.bronze) driftPanel->FillTargetStar(DriftStar::Bronze);
        if (totalPoints >= race->driftTargets.silver) driftPanel->FillTargetStar(DriftStar::Silver);
        if (totalPoints >= race->driftTargets.gold) driftPanel->FillTargetStar(DriftStar::Gold);
    }
    if (currentTime > longestDrift) longestDrift = currentTime;
    if (driftPanel) driftPanel->UpdateTotalPointText(totalPoints);
    ResetValues();
}

void DriftPointManager::FailDrift() {
    ShowMessage("Drift Failed!");
    ResetValues();
}

void DriftPointManager::OnPlayerCollision(const Engine::Collision& collision) {
    const float now = Engine::Time::time();
    if (now <= lastCollision) return;
    // This holds the end of the block, not the time of the hit: a hit at 12 s sets 13, and up to
    // then further hits are ignored and drifts do not count. A light hit starts the block too but
    // leaves the points alone.
    lastCollision = now + kCollisionBlock;
    if (currentTime > 0.0f && collision.relativeVelocity.Magnitude() >= minCollisionForce) FailDrift();
}
