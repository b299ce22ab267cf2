// The world-streaming stand-in: ready once the cells around the followed point are in, slower
// under the slow fault, never under the never fault.
#include <gtest/gtest.h>

#include "core/WorldStreamer.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

// Steps the streamer frame by frame and checks when it reports ready and which cells it then
// holds. Readiness needs the whole block of nine cells around the target, so one frame is too few
// and five are enough. Streaming carries on afterwards and follows the target as it moves.
TEST(WorldStreamerStandIn, StreamsTheBlockAroundTheTargetOverAFewFrames) {
    Engine::Testing::TestWorld world;
    auto& car = world.CreateObject("Car");
    car.GetTransform().SetPosition({250, 0, -30});
    auto& streamer = world.CreateObject("Streamer").AddComponent<WorldStreamer>();
    streamer.Target = &car.GetTransform();
    world.StepFrame();
    EXPECT_FALSE(streamer.IsInitialized());
    world.StepFrames(4);
    EXPECT_TRUE(streamer.IsInitialized());
    EXPECT_EQ(streamer.LoadedCellCount(), 9u);
    EXPECT_TRUE(streamer.IsCellLoaded(2, -1));
    EXPECT_TRUE(world.Log().Has("[WorldStreamer] World around the player is streamed in"));

    car.GetTransform().SetPosition({450, 0, -30});
    world.StepFrames(3);
    EXPECT_TRUE(streamer.IsCellLoaded(5, -1));
}

TEST(WorldStreamerStandIn, FaultsSlowItDownOrKeepItFromGettingReady) {
    struct Case {
        StreamingFault fault;
        int frames;
        bool ready;
    };
    // Slow is tried on both sides of its limit: not ready after 5 frames, ready after 9 * 11 + 2 =
    // 101. That allows 11 frames for each of nine cells, with SlowFramesPerCell at 10, and two to
    // spare.
    const Case cases[] = {
        {StreamingFault::None, 5, true},
        {StreamingFault::Slow, 5, false},
        {StreamingFault::Slow, 9 * 11 + 2, true},
        {StreamingFault::Never, 600, false},
    };
    for (const Case& c : cases) {
        Engine::Testing::TestWorld world;
        auto& streamer = world.CreateObject("Streamer").AddComponent<WorldStreamer>();
        streamer.Fault = c.fault;
        streamer.SlowFramesPerCell = 10;
        world.StepFrames(c.frames);
        EXPECT_EQ(streamer.IsInitialized(), c.ready) << static_cast<int>(c.fault) << " after " << c.frames;
    }
}

} // namespace
