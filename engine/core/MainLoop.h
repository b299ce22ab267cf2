#pragma once
// Runs the game one frame at a time on a virtual clock: the caller (a test, the command) says how much
// real time each frame took. Frame order:
//   frame start hooks → physics steps (0..n at the fixed step, from scaled time: PhysicsStep, then the
//   physics hooks) → Update → routines → LateUpdate → end of frame (routines) → deferred destroys →
//   frame end hooks.
// Start runs for newly enabled components before each of the update phases.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tasks/FrameTime.h"

namespace Engine {

class Scheduler;
class World;

enum class LoopPhase {
    FrameStart,      // after the clock advanced, before the physics steps (input sampling)
    FixedStep,       // after PhysicsStep in every physics step (simulation, contact dispatch)
    PreUpdate,       // after the physics steps, before Update
    PostLateUpdate,  // after LateUpdate, before the end-of-frame routines (animation, audio)
    FrameEnd,        // after the deferred destroys
};

using LoopHookId = std::uint64_t;

class MainLoop {
public:
    // Makes its world and scheduler current; time starts at zero with a time scale of 1. Each loop
    // has a clock of its own: the one that steps (or was made last) is the one Time reads.
    MainLoop();
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    World& GetWorld() { return *world_; }
    Scheduler& GetScheduler() { return *scheduler_; }

    // One frame that took `realDelta` seconds of real time (negative counts as 0).
    void Step(double realDelta);
    void RunFrames(int frames, double realDelta = 1.0 / 60.0);
    // Frames of `realDelta` until `seconds` of real time have passed (the last frame may be shorter).
    void RunFor(double seconds, double realDelta = 1.0 / 60.0);

    // Hooks run in the order added; removing one (even from inside a hook) takes effect at once.
    LoopHookId AddHook(LoopPhase phase, std::function<void()> hook);
    void RemoveHook(LoopHookId id);

    // OnPause(paused) on every created component of active objects.
    void SendApplicationPause(bool paused);
    // OnQuit on every created component, and records the request; nothing exits.
    void Quit();
    bool IsQuitRequested() const { return quitRequested_; }

    // Physics steps run in the last frame.
    int LastFixedSteps() const { return lastFixedSteps_; }

private:
    struct Hook {
        LoopHookId id;
        LoopPhase phase;
        std::function<void()> run;
    };
    void RunHooks(LoopPhase phase);
    void DropRemovedHooks();
    // Puts this loop's clock in place, keeping the other loop's (several loops in one process).
    void TakeClock();

    // Declared first, destroyed last: components stop their routines while the world goes away.
    std::unique_ptr<Scheduler> scheduler_;
    Scheduler* previousScheduler_ = nullptr;
    std::unique_ptr<World> world_;
    FrameTime clock_; // this loop's time while another loop's is in place
    // Each hook in its own node: a hook that adds one runs on from where it is, undisturbed.
    std::vector<std::unique_ptr<Hook>> hooks_;
    int runningHooks_ = 0; // nesting depth of RunHooks; removed hooks are kept until it is 0
    bool hooksRemoved_ = false;
    LoopHookId nextHookId_ = 1;
    double fixedAccumulator_ = 0.0;
    int lastFixedSteps_ = 0;
    bool quitRequested_ = false;
};

} // namespace Engine
