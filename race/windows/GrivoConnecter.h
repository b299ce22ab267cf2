#pragma once
// Ties the world streaming to the player's car: when the player's competitor is spawned it starts
// the streaming (and the scene loader's readiness step, whose end starts the race) and from then on
// copies the car's position onto the proxy transform the streaming grid follows, more often the
// faster the car moves.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "race/RaceEvent.h"
#include "core/IWorldStreamingInitializer.h"

namespace Engine {
class Transform;
template <typename T>
class Task;
}
class RaceCompetitor;

// The world-streaming package's initializer: ready once the world around the player is in.
class IWorldStreamingStarter : public IWorldStreamingInitializer {
public:
    virtual void StartGradualInitialization() = 0;
};

// The package's active streaming grid.
class IWorldStreamingGrid {
public:
    virtual ~IWorldStreamingGrid() = default;
    virtual bool IsInitialized() const = 0;
    // The transform the grid streams around; taken before the grid is initialised.
    virtual void SetPlayer(Engine::Transform& proxy) = 0;
};

class GrivoConnecter : public Engine::Component {
public:
    GrivoConnecter() = default;
    GrivoConnecter(const GrivoConnecter& other);
    ~GrivoConnecter() override;

    IWorldStreamingStarter* _grivoInitializer = nullptr; // not owned; must outlive this component
    IWorldStreamingGrid* _activeGrid = nullptr;          // not owned; must outlive this component
    Engine::Ref<Engine::Transform> _proxyPlayerTransform;
    // The scene loader's world-streaming readiness step; SceneLoader::Instance() when empty.
    std::function<void(IWorldStreamingInitializer*)> startReadiness;

    void OnPlayerSpawned(RaceCompetitor& player);
    void ConnectGrivo(RaceCompetitor& player);
    bool IsTracking() const { return tracking_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Engine::Task<void> TrackPlayerPositionAsync(Engine::Ref<GrivoConnecter> self, Engine::Ref<RaceCompetitor> player,
                                                       Engine::CancellationToken token);
    void StartTracking(RaceCompetitor& player);
    void StartReadiness();
    void CancelTracking();

    std::unique_ptr<Engine::CancellationTokenSource> tracking_;
    RaceEvent<RaceCompetitor&>::Id spawnListener_ = 0;
};
