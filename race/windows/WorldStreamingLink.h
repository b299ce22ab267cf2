#pragma once
// The world-streaming connector's view of the world scene's streamer: the streamer is the
// initializer (ready once the cells around the transform it follows are in) and the grid (streams
// around the transform handed over; "initialised" once it has one). The world scene is loaded after
// the level scene, so the streamer is looked up at each call, and a transform handed over before it
// exists is given to it once it does. A component of the level scene, so the scene loader's
// readiness step holds it by handle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/windows/GrivoConnecter.h"

class WorldStreamer;

class WorldStreamingLink : public Engine::Component, public IWorldStreamingStarter {
public:
    WorldStreamingLink() : grid_(*this) {}
    WorldStreamingLink(const WorldStreamingLink& other);

    // The streamer of the loaded world; found when empty.
    Engine::Ref<WorldStreamer> streamer;

    // IWorldStreamingStarter
    bool IsInitialized() const override;
    // The streamer loads on its own from its first frame; nothing to start.
    void StartGradualInitialization() override {}

    // The grid side; lives as long as this component.
    IWorldStreamingGrid& Grid() { return grid_; }
    WorldStreamer* Streamer() const;

private:
    class GridSide : public IWorldStreamingGrid {
    public:
        explicit GridSide(WorldStreamingLink& link) : link_(link) {}
        bool IsInitialized() const override;
        void SetPlayer(Engine::Transform& proxy) override;

    private:
        WorldStreamingLink& link_;
    };

    // Hands the remembered transform to the streamer when it follows another one.
    WorldStreamer* Connected() const;

    GridSide grid_;
    Engine::Ref<Engine::Transform> proxy_;
};
