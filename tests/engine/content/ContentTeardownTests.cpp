// Content systems and scene managers that go away while operations are still running: the frames
// awaiting them are destroyed (their locals released, nothing resumed), and nothing is left behind
// for the leak checker, whatever order the world, the content system and the scheduler go in.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::OperationStatus;
using Engine::ContentFault;
using Engine::SceneObject;

// Counts how the awaiting frame ended: its locals are destroyed once, it never resumes.
struct FrameProbe {
    int resumed = 0;
    int destroyed = 0;
};

struct LocalGuard {
    FrameProbe* probe;
    ~LocalGuard() { ++probe->destroyed; }
};

// Awaits an operation while its own frame holds the handle, as the game's loaders do.
Engine::Task<void> AwaitInstance(Engine::ContentSystem& content, std::string key, FrameProbe& probe) {
    LocalGuard guard{&probe};
    auto handle = content.InstantiateAsync(key);
    co_await handle.Task();
    ++probe.resumed;
}

Engine::Task<void> AwaitAsset(Engine::ContentSystem& content, std::string key, FrameProbe& probe) {
    LocalGuard guard{&probe};
    auto handle = content.LoadAssetAsync<SceneObject>(key);
    co_await handle.Task();
    ++probe.resumed;
}

// A frame that would handle a failed wait: it must not run on a system that is going away.
Engine::Task<void> AwaitCatching(Engine::ContentSystem& content, std::string key, FrameProbe& probe) {
    LocalGuard guard{&probe};
    auto handle = content.InstantiateAsync(key);
    try {
        co_await handle.Task();
    } catch (...) {
    }
    ++probe.resumed;
}

// An outer task above the awaiting one: it goes with it.
Engine::Task<void> Outer(Engine::ContentSystem& content, std::string key, FrameProbe& inner, FrameProbe& outer) {
    LocalGuard guard{&outer};
    co_await AwaitInstance(content, key, inner);
    ++outer.resumed;
}

Engine::Task<void> AwaitScene(Engine::SceneManager& scenes, std::string key, FrameProbe& probe) {
    LocalGuard guard{&probe};
    auto load = scenes.LoadSceneAsync(key, Engine::LoadSceneMode::Additive);
    co_await load.Task();
    ++probe.resumed;
}

struct TeardownCase {
    const char* name;
    std::optional<ContentFault> fault; // none: the default single frame
};

class ContentTeardown : public ::testing::TestWithParam<TeardownCase> {
protected:
    ContentTeardown() {
        content.emplace(world.GetWorld());
        content->Registry().RegisterTemplate("Rim", [](SceneObject&) {});
        if (GetParam().fault) content->SetFault("Rim", *GetParam().fault);
    }

    Engine::Testing::TestWorld world;
    std::optional<Engine::ContentSystem> content;
};

TEST_P(ContentTeardown, AwaitingFramesAreDestroyedWithTheContentSystem) {
    FrameProbe instance, asset, inner, outer, catching;
    AwaitInstance(*content, "Rim", instance).Forget();
    AwaitAsset(*content, "Rim", asset).Forget();
    Outer(*content, "Rim", inner, outer).Forget();
    AwaitCatching(*content, "Rim", catching).Forget();
    EXPECT_EQ(content->RunningOperationCount(), 4u);

    content.reset();
    for (const FrameProbe* p : {&instance, &asset, &inner, &outer, &catching}) {
        EXPECT_EQ(p->destroyed, 1);
        EXPECT_EQ(p->resumed, 0);
    }
    // The drivers left in the scheduler find the content system gone and touch nothing.
    world.StepSeconds(2.5);
    EXPECT_EQ(world.GetScheduler().PendingCount(), 0u);
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(world.Log().Count(Engine::LogType::Warning), 0u);
}

TEST_P(ContentTeardown, AHandleKeptOutsideReadsAsFailedOnceItsSystemIsGone) {
    auto handle = content->InstantiateAsync("Rim");
    content.reset();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    EXPECT_EQ(handle.OperationException(), "The content system was destroyed before 'Rim' finished");
    EXPECT_EQ(handle.Result(), nullptr);
    // Awaiting it now continues at once instead of waiting for ever.
    EXPECT_TRUE(handle.Task().IsCompletedSuccessfully());
}

INSTANTIATE_TEST_SUITE_P(Pending, ContentTeardown,
                         ::testing::Values(TeardownCase{"DefaultFrame", std::nullopt},
                                           TeardownCase{"SlowFrames", ContentFault::SlowFrames(10)},
                                           TeardownCase{"SlowSeconds", ContentFault::SlowSeconds(2.0)},
                                           TeardownCase{"Never", ContentFault::Never()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order test fixtures and the game use: the content system first, then the world and its
// scheduler, with loads of every kind still pending.
TEST(ContentTeardownOrder, FixtureOrderLeavesNothingBehind) {
    FrameProbe never, slow, scene;
    {
        Engine::Testing::TestWorld world;
        Engine::ContentSystem content(world.GetWorld());
        Engine::SceneManager scenes(world.GetWorld(), content);
        content.Registry().RegisterTemplate("Rim", [](SceneObject&) {});
        content.Registry().RegisterTemplate("Car", [](SceneObject&) {});
        content.Registry().RegisterScene("Garage", [](Engine::Scene&) {});
        content.SetFault("Rim", ContentFault::Never());
        content.SetFault("Car", ContentFault::SlowFrames(30));
        content.SetFault("Garage", ContentFault::SlowFrames(30));
        AwaitInstance(content, "Rim", never).Forget();
        AwaitInstance(content, "Car", slow).Forget();
        AwaitScene(scenes, "Garage", scene).Forget();
        world.StepFrames(2);
    }
    for (const FrameProbe* p : {&never, &slow, &scene}) {
        EXPECT_EQ(p->destroyed, 1);
        EXPECT_EQ(p->resumed, 0);
    }
}

// A scene manager that goes first leaves its load to fail rather than to wait for ever.
TEST(ContentTeardownOrder, SceneLoadsEndWithTheirManager) {
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content(world.GetWorld());
    content.Registry().RegisterScene("Garage", [](Engine::Scene&) {});
    content.SetFault("Garage", ContentFault::SlowFrames(5));
    FrameProbe probe;
    Engine::SceneLoadOperation kept;
    const std::size_t scenesBefore = world.GetWorld().LoadedScenes().size();
    {
        Engine::SceneManager scenes(world.GetWorld(), content);
        AwaitScene(scenes, "Garage", probe).Forget();
        kept = scenes.LoadSceneAsync("Garage", Engine::LoadSceneMode::Additive);
    }
    EXPECT_EQ(probe.destroyed, 1);
    EXPECT_EQ(probe.resumed, 0);
    EXPECT_TRUE(kept.IsDone());
    EXPECT_EQ(kept.Status(), OperationStatus::Failed);
    world.StepFrames(10);
    EXPECT_EQ(world.GetWorld().LoadedScenes().size(), scenesBefore); // the garage was never built
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

} // namespace
