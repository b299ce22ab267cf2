/*
 * Turns a player-spawned event into a running position feed for world streaming. While enabled,
 * the component listens to a static RaceManager event; a spawn from its own world goes to
 * ConnectGrivo, which replaces the tracking source, starts the grid's initializer and the
 * readiness step, and launches a detached coroutine. That coroutine copies the car's position to
 * the proxy until its token is cancelled or an object it needs is gone.
 */
#include "race/windows/GrivoConnecter.h"

#include <exception>
#include <string>

#include "core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

using Engine::Debug;

// The copy takes the wiring but neither the listener id nor the tracking source, so it subscribes
// in its own OnEnable and cannot cancel the original's task.
GrivoConnecter::GrivoConnecter(const GrivoConnecter& other)
    : Engine::Component(other), _grivoInitializer(other._grivoInitializer), _activeGrid(other._activeGrid),
      _proxyPlayerTransform(other._proxyPlayerTransform), startReadiness(other.startReadiness) {}

GrivoConnecter::~GrivoConnecter() {
    if (spawnListener_ != 0) RaceManager::PlayerSpawned.Unsubscribe(spawnListener_);
    CancelTracking();
}

void GrivoConnecter::OnEnable() {
    if (spawnListener_ == 0)
        spawnListener_ = RaceManager::PlayerSpawned.Subscribe([this](RaceCompetitor& player) { OnPlayerSpawned(player); });
}

// Ends listening but leaves a running tracking task alone; that one stops in OnDestroy, the
// destructor or the next ConnectGrivo.
void GrivoConnecter::OnDisable() {
    if (spawnListener_ != 0) RaceManager::PlayerSpawned.Unsubscribe(std::exchange(spawnListener_, 0));
}

void GrivoConnecter::OnDestroy() { CancelTracking(); }

void GrivoConnecter::CancelTracking() {
    if (tracking_) {
        tracking_->Cancel();
        tracking_.reset();
    }
}

void GrivoConnecter::OnPlayerSpawned(RaceCompetitor& player) {
    // The event is shared by every race of the process: another world's car is not this scene's player.
    if (&player.GetSceneObject().GetWorld() != &GetSceneObject().GetWorld()) return;
    ConnectGrivo(player);
    Debug::Log("[GRIVO] Player Spawned", this);
}

void GrivoConnecter::StartReadiness() {
    if (startReadiness) startReadiness(_grivoInitializer);
    else if (SceneLoader* loader = SceneLoader::Instance()) loader->StartFakeGrivoLoading(_grivoInitializer);
}

// Needs tracking_ to be set already, as the token comes from it. Nobody awaits the task, so the
// coroutine has to catch its own exceptions.
void GrivoConnecter::StartTracking(RaceCompetitor& player) {
    TrackPlayerPositionAsync(Engine::Ref<GrivoConnecter>(this), Engine::Ref<RaceCompetitor>(&player), tracking_->Token())
        .Forget();
}

void GrivoConnecter::ConnectGrivo(RaceCompetitor& player) {
    // A respawn would otherwise leave two loops writing different cars' positions to one proxy.
    CancelTracking();
    tracking_ = std::make_unique<Engine::CancellationTokenSource>();
    if (_activeGrid == nullptr) return;
    // The grid takes its player transform before it is initialised, so this branch skips SetPlayer
    // and just resumes moving the proxy.
    if (_activeGrid->IsInitialized()) {
        Debug::Log("[GRIVO] ActiveGrid already initialized, starting proxy tracking...", this);
        StartTracking(player);
        if (_grivoInitializer != nullptr && !_grivoInitializer->IsInitialized())
            _grivoInitializer->StartGradualInitialization();
        StartReadiness();
        return;
    }
    if (Engine::Transform* proxy = _proxyPlayerTransform.Get()) _activeGrid->SetPlayer(*proxy);
    if (_grivoInitializer != nullptr) _grivoInitializer->StartGradualInitialization();
    Debug::Log("[GRIVO] Success connect GRIVO", this);
    StartReadiness();
    StartTracking(player);
}

// Static and given handles instead of `this`, because the coroutine can outlive both the component
// and the car during a delay.
Engine::Task<void> GrivoConnecter::TrackPlayerPositionAsync(Engine::Ref<GrivoConnecter> self,
                                                            Engine::Ref<RaceCompetitor> player,
                                                            Engine::CancellationToken token) {
    Engine::Vector3 last = Engine::Vector3::zero;
    try {
        for (;;) {
            // The handles are resolved again on each pass, since any of the objects may have been
            // destroyed while the loop was waiting.
            GrivoConnecter* connecter = self.Get();
            RaceCompetitor* car = player.Get();
            Engine::Transform* proxy = connecter != nullptr ? connecter->_proxyPlayerTransform.Get() : nullptr;
            if (token.IsCancellationRequested()) throw Engine::OperationCanceledException();
            if (car == nullptr || proxy == nullptr) break;
            const Engine::Vector3 position = car->GetTransform().Position();
            // Distance since the last sample, not a speed: 7 units gives 100 ms, exactly 5 gives
            // 200 ms. The first pass measures from the world origin.
            const float moved = (position - last).Magnitude();
            // A fast car leaves the streamed cells sooner, so it is followed more closely.
            const int waitMs = moved > 10.0f ? 50 : moved > 5.0f ? 100 : 200;
            proxy->SetPosition(position);
            last = position;
            co_await Engine::Delay(waitMs, token);
        }
    } catch (const Engine::OperationCanceledException&) {
        Debug::Log("[GRIVO] Player tracking cancelled");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[GRIVO] Error in player tracking: ") + e.what());
    }
}
