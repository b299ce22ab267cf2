#pragma once
// A running world for tests: a main loop on a virtual clock and the captured log.
//
//   Engine::Testing::TestWorld world;
//   auto& car = world.CreateObject("Car").AddComponent<CarBody>();
//   world.StepSeconds(0.5);   // frames of 1/60 s
//   EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "..."));
#include <string>

#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace Engine {
class Scheduler;
}

namespace Engine::Testing {

class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    TestWorld() = default;
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    MainLoop& Loop() { return loop_; }
    World& GetWorld() { return loop_.GetWorld(); }
    Scheduler& GetScheduler() { return loop_.GetScheduler(); }
    CapturingLogSink& Log() { return log_; }

    void StepFrame(double dt = kFrame) { loop_.Step(dt); }
    void StepFrames(int frames, double dt = kFrame) { loop_.RunFrames(frames, dt); }
    // Frames of `dt` until `seconds` of real time have passed.
    void StepSeconds(double seconds, double dt = kFrame) { loop_.RunFor(seconds, dt); }

    // A root object of the active scene.
    SceneObject& CreateObject(std::string name = "Object") { return GetWorld().CreateSceneObject(std::move(name)); }

private:
    // The sink outlives the loop, so the lines written while the world shuts down are captured too.
    CapturingLogSink log_;
    struct QuietConsole {
        QuietConsole();
        ~QuietConsole();
        bool wasEnabled;
    } quiet_;
    MainLoop loop_;
};

} // namespace Engine::Testing
