#pragma once
// Stand-in for the grid-based world-streaming package: "loads" the grid cells around a followed
// point a few per frame and reports itself initialised once the cells around the first position
// are all in. Faults for tests and the command: slow (frames per cell) or never ready.
// A scene component of the world scene. Main thread only.
#include <set>
#include <utility>

#include "core/IWorldStreamingInitializer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

enum class StreamingFault { None, Slow, Never };

class WorldStreamer : public Engine::Component, public IWorldStreamingInitializer {
public:
    // The point followed; the streamer's own transform when unset.
    Engine::Ref<Engine::Transform> Target;
    float CellSize = 100.0f;
    // Cells loaded on each side of the followed cell (1: a 3 x 3 block).
    int Radius = 1;
    int CellsPerFrame = 3;
    StreamingFault Fault = StreamingFault::None;
    // Frames each cell takes under StreamingFault::Slow.
    int SlowFramesPerCell = 30;

    // What new streamers start with (the command's option); tests set the field instead.
    static void SetDefaultFault(StreamingFault fault);

    void OnCreate() override;
    void Update() override;

    bool IsInitialized() const override { return initialized_; }
    std::size_t LoadedCellCount() const { return loaded_.size(); }
    bool IsCellLoaded(int x, int z) const { return loaded_.count({x, z}) != 0; }

private:
    std::pair<int, int> CellOf(const Engine::Transform& t) const;

    std::set<std::pair<int, int>> loaded_;
    int waitFrames_ = 0;
    bool initialized_ = false;
};
