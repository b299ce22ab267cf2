// Tracked downloads and instances: once per key, released in one call, failures logged as null,
// and the player-car spawn that leaves nothing behind when the template lacks the car component.
#include <gtest/gtest.h>

#include "core/CustomInstantiate.h"
#include "core/LocalAssetLoader.h"
#include "core/MemorySafeSystem.h"
#include "core/SpawnManagerExample.h"
#include "engine/ui/Button.h"
#include "tests/core/LoadingTestWorld.h"

namespace {

using Engine::ContentFault;
using Engine::LogType;

// An empty marker component. The "Car" template below carries it and the "Cone" template of
// LoadingTestWorld does not, which is the difference the spawn and loader tests rely on.
struct PlayerBehaviour : Engine::Component {};

class MemorySafe : public ::testing::Test {
protected:
    MemorySafe() {
        auto& registry = t.content.Registry();
        registry.RegisterTemplate("Car", [](Engine::SceneObject& root) { root.AddComponent<PlayerBehaviour>(); });
        registry.SetDownloadSize("Car", 300);
    }
    // Steps frames until the task completes, for at most StepUntil's default 30 seconds of world
    // time. Result() rethrows the error of a faulted task, so tests that expect a fault or a
    // cancellation wait with StepUntil instead.
    template <typename T>
    T Await(Engine::Task<T> task) {
        t.StepUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }

    LoadingTesting::LoadingTestWorld t;
    // Declared after `t` so that it is destroyed first, while the content system it points to
    // still exists.
    MemorySafeSystem memory{&t.content};
};

TEST_F(MemorySafe, DownloadsEachKeyOnceAndLogsFailures) {
    Await(memory.DownloadDependencyAsync("Car"));
    EXPECT_TRUE(t.world.Log().Has("[MemorySafeLoader] Downloaded dependency for: Car"));
    t.world.Log().Clear();
    // A key already tracked completes at once, without a frame. The log was cleared just before,
    // so an empty log proves that nothing was downloaded or reported again.
    auto again = memory.DownloadDependencyAsync("Car");
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(t.world.Log().Size(), 0u);

    t.content.SetFault("Cone", ContentFault::Fail());
    Await(memory.DownloadDependencyAsync("Cone"));
    EXPECT_TRUE(t.world.Log().Has(LogType::Error, "[MemorySafeLoader] Failed to download dependency: Cone"));
    // Only "Car" counts. A failed key is not tracked, and its failure reaches the caller as a log
    // line rather than an exception.
    EXPECT_EQ(memory.TrackedDependencyCount(), 1u);
}

TEST_F(MemorySafe, InstancesAreTrackedAndReleasedTogether) {
    // Refs rather than raw pointers: a Ref turns false once its object is destroyed, which the
    // checks below depend on.
    Engine::Ref<Engine::SceneObject> a(Await(memory.InstantiateAsync("Cone", {}, {}, nullptr)));
    Engine::Ref<Engine::SceneObject> b(Await(memory.InstantiateAsync("Car", {1, 0, 0}, {}, nullptr)));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(t.world.Log().Has("[MemorySafeLoader] Instantiated: Cone"));

    memory.ReleaseInstance(a.Get());
    t.world.StepFrame(); // destroys are deferred to the end of the frame
    EXPECT_FALSE(a);
    EXPECT_TRUE(t.world.Log().Has("[MemorySafeLoader] Released instance."));

    // Not made here: untouched, nothing logged.
    auto& stranger = t.world.CreateObject("Stranger");
    t.world.Log().Clear();
    memory.ReleaseInstance(&stranger);
    EXPECT_EQ(t.world.Log().Size(), 0u);
    EXPECT_FALSE(stranger.IsDestroyed());

    memory.ReleaseAllInstances();
    memory.ReleaseAllDependencies();
    t.world.StepFrame();
    EXPECT_FALSE(b);
    // The instance held the reference on "Car", so the count returns to zero once the releases are
    // done.
    EXPECT_EQ(t.content.ReferenceCount("Car"), 0);
    EXPECT_TRUE(t.world.Log().Has("[MemorySafeLoader] Released all instances."));
    EXPECT_TRUE(t.world.Log().Has("[MemorySafeLoader] Released all group dependencies."));
}

TEST_F(MemorySafe, InstanceDestroyedElsewhereStillGivesItsReferenceBack) {
    Engine::SceneObject* cone = Await(memory.InstantiateAsync("Cone", {}, {}, nullptr));
    // The object goes away without the memory system being told, so its entry is still tracked
    // when ReleaseAllInstances runs. That call must cope with the dead object and still clear the
    // entry.
    Engine::Object::DestroyImmediate(cone);
    memory.ReleaseAllInstances();
    memory.UnloadUnusedAssets(); // as the scene loader does after the releases
    EXPECT_EQ(t.content.ReferenceCount("Cone"), 0);
    EXPECT_EQ(memory.TrackedInstanceCount(), 0u);
}

TEST_F(MemorySafe, FailedInstantiationIsNull) {
    // "Nope" is not a registered template. The task completes with null instead of faulting, so
    // Await does not throw.
    EXPECT_EQ(Await(memory.InstantiateAsync("Nope", {}, {}, nullptr)), nullptr);
    EXPECT_TRUE(t.world.Log().Has(LogType::Error, "[MemorySafeLoader] Failed to instantiate: Nope"));
}

TEST_F(MemorySafe, PlayerCarSpawnFindsItsBehaviourOrLeavesNothing) {
    PlayerBehaviour* car = Await(memory.InstantiatePlayerBehaviour<PlayerBehaviour>("Car", {}, {}, nullptr));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(memory.TrackedInstanceCount(), 1u);

    // "Cone" instantiates but lacks the component, so the new instance has to be given back: its
    // reference count returns to 0 and the content system still tracks just the car from above.
    EXPECT_EQ(Await(memory.InstantiatePlayerBehaviour<PlayerBehaviour>("Cone", {}, {}, nullptr)), nullptr);
    EXPECT_TRUE(t.world.Log().Has(LogType::Error, "[MemorySafeLoader] PlayerBehaviour not found on prefab: Cone"));
    EXPECT_EQ(t.content.ReferenceCount("Cone"), 0);
    EXPECT_EQ(t.content.TrackedInstanceCount(), 1u);

    EXPECT_EQ(Await(memory.InstantiatePlayerBehaviour<PlayerBehaviour>("Nope", {}, {}, nullptr)), nullptr);
    EXPECT_TRUE(t.world.Log().Has(LogType::Error, "[MemorySafeLoader] Failed to instantiate player prefab: Nope"));
}

TEST_F(MemorySafe, CancelledPlayerCarSpawnFaultsAndLeavesNothing) {
    Engine::CancellationTokenSource source;
    auto task = memory.InstantiatePlayerBehaviour<PlayerBehaviour>("Car", {}, {}, nullptr, source.Token());
    // Cancelled before any frame has run. The task must end as cancelled, not as a null result,
    // and neither the content system nor the memory system may keep an instance.
    source.Cancel();
    t.StepUntil([&] { return task.IsCompleted(); });
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(t.content.TrackedInstanceCount(), 0u);
    EXPECT_EQ(memory.TrackedInstanceCount(), 0u);
}

TEST_F(MemorySafe, LocalLoaderHandsOutTheComponentOrFailsWithTheNullMessage) {
    LocalAssetLoader loader(&t.content);
    PlayerBehaviour* car = Await(loader.LoadInternal<PlayerBehaviour>("Car"));
    ASSERT_NE(car, nullptr);
    // Taken before Unload, since the Ref is what shows afterwards that the object was really
    // destroyed.
    Engine::Ref<Engine::SceneObject> kept(loader.CachedObject());
    loader.Unload();
    t.world.StepFrame();
    EXPECT_FALSE(kept);

    // The object itself loads; only the component is missing. Unlike the player-car spawn, which
    // returns null, this loader faults, and it still holds the loaded object in its cache
    // afterwards.
    auto missing = loader.LoadInternal<PlayerBehaviour>("Cone");
    t.StepUntil([&] { return missing.IsCompleted(); });
    ASSERT_TRUE(missing.IsFaulted());
    try {
        missing.Result();
        // Reached only if Result() returns without throwing.
        FAIL();
    } catch (const NullReferenceException& e) {
        EXPECT_EQ(std::string(e.what()), "Object of type PlayerBehaviour is null on attempt to load it from addressables");
    }
    EXPECT_NE(loader.CachedObject(), nullptr);
}

TEST_F(MemorySafe, DelayedInstantiationWaitsScaledMilliseconds) {
    auto& original = t.world.CreateObject("Row");
    // No delay means no waiting: the task is complete before any frame is stepped.
    auto now = CustomInstantiate::InstantiateWithDelay(original, {}, {}, nullptr, 0.0f);
    EXPECT_TRUE(now.IsCompleted());

    // The delay is in milliseconds, so 50 is 0.05 seconds: still pending after 0.03, done by 0.08.
    auto later = CustomInstantiate::InstantiateWithDelay(original, {2, 0, 0}, {}, nullptr, 50.0f);
    t.world.StepSeconds(0.03);
    EXPECT_FALSE(later.IsCompleted());
    t.world.StepSeconds(0.05);
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_FLOAT_EQ(later.Result()->GetTransform().Position().x, 2.0f);
}

TEST_F(MemorySafe, SampleSpawnerSpawnsFromItsButtonAndReleasesFiveSecondsLater) {
    auto& button = t.world.CreateObject("Spawn").AddComponent<Engine::Button>();
    auto& go = t.world.CreateObject("Spawner");
    // Key and button are filled in while the object is inactive, so they are in place when the
    // spawner is switched on.
    go.SetActive(false);
    auto& spawner = go.AddComponent<SpawnManagerExample>();
    spawner.addressableKey = "Cone";
    spawner.SpawnButton = &button;
    go.SetActive(true);

    button.Press();
    t.world.StepFrames(3);
    EXPECT_TRUE(t.world.Log().Has("Attempting to spawn object: Cone"));
    EXPECT_TRUE(t.world.Log().Has("Successfully spawned object."));
    // Watches the object itself, so its destruction can be seen after the spawner has released it.
    Engine::Ref<Engine::SceneObject> spawned(spawner.spawnedObject.Get());
    ASSERT_TRUE(spawned);
    // Just past the five seconds after which the spawner releases its object.
    t.world.StepSeconds(5.1);
    EXPECT_TRUE(t.world.Log().Has("Releasing spawned object."));
    EXPECT_FALSE(spawned);

    // No template has this key. SpawnObject is called directly here, and the failure must end in
    // an error log rather than an exception.
    spawner.addressableKey = "MyPrefab";
    spawner.SpawnObject();
    t.world.StepFrames(3);
    EXPECT_TRUE(t.world.Log().Has(LogType::Error, "Failed to load addressable object. Status: Failed"));
}

} // namespace
