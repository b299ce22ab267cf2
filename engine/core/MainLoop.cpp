/*
 * Drives a world and a scheduler through frames, with the time of each frame given by the caller.
 * Step advances the shared Time, runs the physics steps that have come due, then the update
 * phases, with hooks in between. Several loops can take turns: each puts its own clock, scheduler
 * and world in place before it steps, and the clock it displaces is saved in the loop that owned
 * it.
 */
#include "engine/core/MainLoop.h"

#include "engine/math/Math.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tasks/FrameTime.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {

namespace {
MainLoop* clockOwner = nullptr; // the loop whose clock Time holds
} // namespace

MainLoop::MainLoop()
    : scheduler_(std::make_unique<Scheduler>()), previousScheduler_(Scheduler::Current()) {
    // The other loop's time is saved before Reset wipes it; that loop gets it back at its next
    // Step.
    if (clockOwner) clockOwner->clock_ = Time::Frame();
    Time::Reset();
    clockOwner = this;
    // Game code calls the short SmoothDamp forms, which take the frame's delta from here.
    Math::SetDeltaTimeProvider(&Time::deltaTime);
    Scheduler::SetCurrent(scheduler_.get());
    world_ = std::make_unique<World>();
    World::SetCurrent(world_.get());
}

MainLoop::~MainLoop() {
    world_.reset();
    if (clockOwner == this) clockOwner = nullptr;
    // Another loop may have made its scheduler current since; that one is left in place.
    if (Scheduler::Current() == scheduler_.get()) Scheduler::SetCurrent(previousScheduler_);
}

void MainLoop::TakeClock() {
    // While this loop owns the clock, Time is newer than clock_, so copying back would undo the
    // frames since.
    if (clockOwner == this) return;
    if (clockOwner) clockOwner->clock_ = Time::Frame();
    Time::Mutable() = clock_;
    clockOwner = this;
}

void MainLoop::Step(double realDelta) {
    if (!(realDelta > 0.0)) realDelta = 0.0; // also NaN
    TakeClock();
    Scheduler::SetCurrent(scheduler_.get());
    World::SetCurrent(world_.get());

    FrameTime& frame = Time::Mutable();
    frame.frameCount += 1;
    frame.unscaledDeltaTime = realDelta;
    frame.unscaledTime += realDelta;
    frame.realtimeSinceStartup += realDelta;
    // Only scaled time is capped. With a maximum of 0.1 and a time scale of 0.5, a frame of 0.5 s
    // adds 0.05 to time but 0.5 to unscaledTime.
    const double scaled = std::min(realDelta, Time::MaximumDeltaTimeAsDouble()) * frame.timeScale;
    frame.deltaTime = scaled;
    frame.time += scaled;
    scheduler_->BeginFrame(frame);
    RunHooks(LoopPhase::FrameStart);

    // Physics steps from scaled time: none while the time scale is 0.
    World& world = *world_;
    world.RunStarts();
    fixedAccumulator_ += scaled;
    lastFixedSteps_ = 0;
    const double step = frame.fixedDeltaTime;
    // The time the last physics step reached. With a step of 0.02 and a first frame of 0.05 it
    // starts at 0, the steps run at 0.02 and 0.04, and 0.01 stays in the accumulator for the next
    // frame.
    double fixedTime = frame.time - fixedAccumulator_;
    // The small tolerance lets a step run when rounding left the sum just short of it. A step of
    // zero would never use up the accumulator, hence the first test.
    while (step > 0.0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        fixedTime += step;
        Time::SetFixedStep(true, fixedTime);
        world.RunPhysicsStep();
        RunHooks(LoopPhase::FixedStep);
        ++lastFixedSteps_;
    }
    Time::SetFixedStep(false, fixedTime);

    RunHooks(LoopPhase::PreUpdate);
    world.RunUpdate();
    scheduler_->RunUpdate();
    world.RunLateUpdate();
    RunHooks(LoopPhase::PostLateUpdate);
    scheduler_->RunEndOfFrame();
    world.RunDestroys(frame.time);
    RunHooks(LoopPhase::FrameEnd);
}

void MainLoop::RunFrames(int frames, double realDelta) {
    for (int i = 0; i < frames; ++i) Step(realDelta);
}

void MainLoop::RunFor(double seconds, double realDelta) {
    // A zero or NaN frame would never bring the remaining time down. Otherwise 0.05 s in frames of
    // 0.02 runs 0.02, 0.02 and 0.01.
    if (!(realDelta > 0.0)) return;
    double left = seconds;
    while (left > 1e-12) {
        const double dt = std::min(realDelta, left);
        Step(dt);
        left -= dt;
    }
}

LoopHookId MainLoop::AddHook(LoopPhase phase, std::function<void()> hook) {
    // Ids start at 1, which leaves 0 free to mark a removed hook.
    const LoopHookId id = nextHookId_++;
    hooks_.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(hook)}));
    return id;
}

void MainLoop::RemoveHook(LoopHookId id) {
    if (id == 0) return;
    for (auto& h : hooks_)
        if (h->id == id) {
            h->id = 0;
            hooksRemoved_ = true;
        }
    // A running hook (perhaps the one removed) must outlive its call: dropped once none runs.
    if (runningHooks_ == 0) DropRemovedHooks();
}

void MainLoop::DropRemovedHooks() {
    if (!hooksRemoved_) return;
    hooksRemoved_ = false;
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const auto& h) { return h->id == 0; }), hooks_.end());
}

void MainLoop::RunHooks(LoopPhase phase) {
    // By index over the hooks present at the start: hooks added meanwhile run from the next call.
    struct Depth {
        int& n;
        explicit Depth(int& count) : n(count) { ++n; }
        ~Depth() { --n; }
    };
    {
        // Counted by a scope object so that the depth also drops when a hook throws. The scope
        // closes before the check below, which must see the lowered count.
        const Depth depth(runningHooks_);
        const std::size_t count = hooks_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Hook& h = *hooks_[i];
            if (h.phase != phase || h.id == 0 || !h.run) continue;
            h.run();
        }
    }
    // A nested call leaves the erasing to the outermost one, whose index and count would no longer
    // fit a shortened list.
    if (runningHooks_ == 0) DropRemovedHooks();
}

void MainLoop::SendApplicationPause(bool paused) { world_->SendApplicationPause(paused); }

void MainLoop::Quit() {
    // Set before the callbacks, so IsQuitRequested is already true inside them.
    quitRequested_ = true;
    world_->SendApplicationQuit();
}

} // namespace Engine
