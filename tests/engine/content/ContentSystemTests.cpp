/*
 * Drives the content system one simulated frame at a time and checks its operations, reference
 * counts and download bookkeeping. A call returns a handle at once, the result arrives when the
 * world steps, and releasing the handle gives the reference back. Injected faults delay, fail or
 * stall chosen operations. The fixture's cases share one small registry of two templates under a
 * common label, while the manifest case uses a registry of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentSystem.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

namespace {

using Engine::OperationStatus;
using Engine::ContentFault;
using Engine::ContentOperation;
using Engine::SceneObject;

// The template builder sets this value to 7 and the default is 0, so reading 7 from a loaded
// object shows that the builder ran.
struct Speed : Engine::Component {
    int Value = 0;
};

// Plain data rather than a component. It is loaded through a parser registered for its type, not
// through a template.
struct CarCatalog {
    std::vector<std::string> Cars;
};

class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() : content(world.GetWorld()) {
        auto& reg = content.Registry();
        reg.RegisterTemplate("Car", [](SceneObject& root) { root.AddComponent<Speed>().Value = 7; });
        reg.RegisterTemplate("Wheel", [](SceneObject&) {});
        reg.AddLabel("Car", "Garage");
        reg.AddLabel("Wheel", "Garage");
        // The two sizes differ so that sums can be told apart: the label reports 1000 + 24 = 1024,
        // and 24 once the car is downloaded.
        reg.SetDownloadSize("Car", 1000);
        reg.SetDownloadSize("Wheel", 24);
    }

    // The content system is built on this world, so the world must be declared first. Members are
    // destroyed in reverse order, which takes the content system down before the world.
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content;
};

TEST_F(ContentFixture, LoadTakesAFrameAndHoldsAReferenceUntilReleased) {
    auto handle = content.LoadAssetAsync<SceneObject>("Car");
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), OperationStatus::None);
    world.StepFrame();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), OperationStatus::Succeeded);
    EXPECT_FLOAT_EQ(handle.PercentComplete(), 1.0f);
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(handle.Result()->GetComponent<Speed>()->Value, 7);
    EXPECT_EQ(content.ReferenceCount("Car"), 1);
    EXPECT_EQ(content.LoadedKeys(), std::vector<std::string>{"Car"});

    content.Release(handle);
    content.Release(handle); // a second release gives nothing back twice
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(content.ReferenceCount("Car"), 0);
    // A count of zero does not evict the asset. It stays resident until unused assets are
    // unloaded.
    EXPECT_TRUE(content.IsResident("Car"));
    content.UnloadUnusedAssets();
    EXPECT_FALSE(content.IsResident("Car"));
}

TEST_F(ContentFixture, InstancesCountUntilReleasedAndStartFromTheTemplateState) {
    auto a = content.InstantiateAsync("Car");
    auto b = content.InstantiateAsync("Car");
    world.StepFrame();
    ASSERT_EQ(a.Status(), OperationStatus::Succeeded);
    // The object pointer is kept because the instance can be given back through it as well as
    // through its handle.
    SceneObject* first = a.Result();
    EXPECT_EQ(first->Name(), "Car(Clone)");
    EXPECT_TRUE(first->GetComponent<Speed>()->IsCreated());
    EXPECT_EQ(content.ReferenceCount("Car"), 2);

    EXPECT_TRUE(content.ReleaseInstance(first));
    // Releasing through the object also invalidates the handle that made it, so the same reference
    // cannot be returned by both routes: the count goes from 2 to 1 and stays there.
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(content.ReferenceCount("Car"), 1);
    content.Release(a); // already given back through the instance
    EXPECT_EQ(content.ReferenceCount("Car"), 1);

    // An object the content system did not make is none of its business.
    EXPECT_FALSE(content.ReleaseInstance(&world.CreateObject("Stranger")));

    // Destroyed without a release: the reference comes back at the next unload of unused assets.
    world.GetWorld().DestroyImmediate(b.Result());
    // One call does both steps: it notices that the tracked instance is gone and returns its
    // reference, then evicts the asset whose count has thereby reached zero.
    content.UnloadUnusedAssets();
    EXPECT_EQ(content.ReferenceCount("Car"), 0);
    EXPECT_EQ(content.TrackedInstanceCount(), 0u);
    EXPECT_FALSE(content.IsResident("Car"));
}

TEST_F(ContentFixture, FaultsSlowFailOrStallOperations) {
    content.SetFault("Car", ContentFault::SlowFrames(4));
    auto slow = content.LoadAssetAsync<SceneObject>("Car");
    // With a delay of four frames the load is still running after three steps and finishes on the
    // fourth, with its progress strictly between 0 and 1 until then.
    world.StepFrames(3);
    EXPECT_FALSE(slow.IsDone());
    EXPECT_GT(slow.PercentComplete(), 0.0f);
    EXPECT_LT(slow.PercentComplete(), 1.0f);
    world.StepFrame();
    EXPECT_EQ(slow.Status(), OperationStatus::Succeeded);

    // Setting a fault again for the same key replaces the earlier one. The delay now runs on
    // simulated time: 0.4 s falls short of 0.5 s, and a further 0.2 s passes it.
    content.SetFault("Car", ContentFault::SlowSeconds(0.5));
    auto timed = content.InstantiateAsync("Car");
    world.StepSeconds(0.4);
    EXPECT_FALSE(timed.IsDone());
    world.StepSeconds(0.2);
    EXPECT_EQ(timed.Status(), OperationStatus::Succeeded);

    content.SetFault("Car", ContentFault::Fail());
    auto failed = content.InstantiateAsync("Car");
    auto task = failed.Task();
    world.StepFrame();
    EXPECT_EQ(failed.Status(), OperationStatus::Failed);
    EXPECT_FALSE(failed.OperationException().empty());
    EXPECT_TRUE(task.IsCompletedSuccessfully()); // the awaiting code reads the status
    EXPECT_EQ(failed.Result(), nullptr);
    EXPECT_EQ(content.ReferenceCount("Car"), 2); // only the two that succeeded

    content.SetFault("Garage", ContentFault::Never());
    auto never = content.LoadAssetAsync<SceneObject>("Wheel"); // obeys its label's fault
    world.StepSeconds(5);
    EXPECT_FALSE(never.IsDone());
    EXPECT_FALSE(never.Task().IsCompleted());
    // The finished and failed operations no longer count as running, which leaves the stalled one
    // alone.
    EXPECT_EQ(content.RunningOperationCount(), 1u);
}

TEST_F(ContentFixture, FaultsCanBeNarrowedToOneOperationKind) {
    // The fault applies to downloads only, so a load of the same key in the same frame still
    // succeeds. The failed download must not mark the key as downloaded.
    content.SetFault("Car", ContentFault::Fail().Only(ContentOperation::Download));
    auto download = content.DownloadDependenciesAsync("Car");
    auto load = content.LoadAssetAsync<SceneObject>("Car");
    world.StepFrame();
    EXPECT_EQ(download.Status(), OperationStatus::Failed);
    EXPECT_EQ(load.Status(), OperationStatus::Succeeded);
    EXPECT_FALSE(content.IsDownloaded("Car"));
}

TEST_F(ContentFixture, DownloadSizeIsZeroOnceDownloaded) {
    auto bothBefore = content.GetDownloadSizeAsync("Garage");
    auto carBefore = content.GetDownloadSizeAsync("Car");
    world.StepFrame();
    EXPECT_EQ(bothBefore.Result(), 1024);
    EXPECT_EQ(carBefore.Result(), 1000);

    auto download = content.DownloadDependenciesAsync("Car");
    world.StepFrame();
    ASSERT_EQ(download.Status(), OperationStatus::Succeeded);

    auto carAfter = content.GetDownloadSizeAsync("Car");
    auto bothAfter = content.GetDownloadSizeAsync("Garage");
    auto unknown = content.GetDownloadSizeAsync("Nowhere");
    world.StepFrame();
    EXPECT_EQ(carAfter.Result(), 0);
    // A label's size covers just what is still to be fetched: the car now adds 0 and the wheel its
    // 24.
    EXPECT_EQ(bothAfter.Result(), 24);
    EXPECT_EQ(unknown.Status(), OperationStatus::Failed);

    // Clearing the cache forgets that the car was downloaded, so its full size is reported again.
    content.ClearDownloadCache();
    auto again = content.GetDownloadSizeAsync("Car");
    world.StepFrame();
    EXPECT_EQ(again.Result(), 1000);
}

TEST_F(ContentFixture, LocationsAndLabelLoads) {
    auto label = content.LoadResourceLocationsAsync("Garage");
    auto missing = content.LoadResourceLocationsAsync("Nowhere");
    std::vector<std::string> seen;
    // The callback runs for each loaded asset, and the single handle holds the references of the
    // whole group. Releasing it once empties the list of loaded keys.
    auto all = content.LoadAssetsAsync<SceneObject>("Garage", [&](SceneObject* go) { seen.push_back(go->Name()); });
    world.StepFrame();
    EXPECT_EQ(label.Result(), (std::vector<std::string>{"Car", "Wheel"}));
    // An unknown key is a successful lookup with an empty result here, whereas asking for its
    // download size fails. Callers must test for emptiness as well as status.
    EXPECT_EQ(missing.Status(), OperationStatus::Succeeded);
    EXPECT_TRUE(missing.Result().empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"Car", "Wheel"}));
    EXPECT_EQ(content.ReferenceCount("Wheel"), 1);
    content.Release(all);
    EXPECT_TRUE(content.LoadedKeys().empty());
}

TEST_F(ContentFixture, CatalogueUpdatesFollowTheScript) {
    auto& script = content.Catalogs();
    script.AvailableUpdates = {"main", "cars"};
    int applied = 0;
    // The hook receives the registry and the ids being updated, and changes a size as a new
    // catalogue would. Two ids in one update bring the counter to 2.
    script.OnUpdated = [&](Engine::ContentRegistry& reg, const std::vector<std::string>& ids) {
        applied += static_cast<int>(ids.size());
        reg.SetDownloadSize("Car", 5);
    };
    auto check = content.CheckForCatalogUpdates();
    world.StepFrame();
    ASSERT_EQ(check.Result(), (std::vector<std::string>{"main", "cars"}));
    auto update = content.UpdateCatalogs(check.Result());
    world.StepFrame();
    EXPECT_EQ(update.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(content.Registry().DownloadSize("Car"), 5);

    // The successful update used up the available ids, so the next check succeeds in finding none.
    auto nothing = content.CheckForCatalogUpdates();
    script.UpdateFails = true;
    auto failing = content.UpdateCatalogs({"main"});
    world.StepFrame();
    EXPECT_TRUE(nothing.Result().empty());
    EXPECT_EQ(failing.Status(), OperationStatus::Failed);
    EXPECT_EQ(script.Checks, 2);
    // A failed update is counted as well: one success and one failure make 2.
    EXPECT_EQ(script.Updates, 2);
}

TEST_F(ContentFixture, UnknownKeysAndWrongKindsFail) {
    auto missing = content.LoadAssetAsync<SceneObject>("Nowhere");
    // The key exists but names a template, so asking for it as a data type fails just as an
    // unknown key does. Neither failure leaves a reference behind.
    auto notData = content.LoadAssetAsync<CarCatalog>("Car");
    world.StepFrame();
    EXPECT_EQ(missing.Status(), OperationStatus::Failed);
    EXPECT_EQ(notData.Status(), OperationStatus::Failed);
    EXPECT_TRUE(content.LoadedKeys().empty());
}

TEST_F(ContentFixture, DataAssetsComeFromJsonFilesUnderTheContentRoot) {
    Engine::Testing::TempFolder folder;
    content.SetContentRoot(folder.Path());
    std::filesystem::create_directories(folder.Path() + "/Resources");
    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // file is complete before anything reads it.
    std::ofstream(folder.Path() + "/Resources/CarCatalog.json") << R"({"cars": ["Lada", "Volga"]})";
    std::ofstream(folder.Path() + "/Resources/Broken.json") << R"({"cars": )";
    auto parse = [](const nlohmann::json& j) { return CarCatalog{j.at("cars").get<std::vector<std::string>>()}; };
    content.Registry().RegisterDataAsset<CarCatalog>("CarCatalog", parse);
    content.Registry().RegisterDataAsset<CarCatalog>("Broken", parse);
    content.Registry().RegisterDataAsset<CarCatalog>("Absent", parse);

    CarCatalog* catalog = content.LoadResource<CarCatalog>("CarCatalog");
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->Cars, (std::vector<std::string>{"Lada", "Volga"}));
    EXPECT_EQ(content.LoadResource<CarCatalog>("CarCatalog"), catalog); // loaded once
    EXPECT_EQ(content.LoadResource<CarCatalog>("Broken"), nullptr);
    EXPECT_EQ(content.LoadResource<CarCatalog>("Absent"), nullptr);
    // The name is registered, but for another type, so the result is null instead of a wrongly
    // cast pointer.
    EXPECT_EQ(content.LoadResource<Speed>("CarCatalog"), nullptr);
    // One error each for the malformed file, the absent file and the mismatched type. The
    // successful loads add none.
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 3u);

    // The asset read by name from the resources folder can also be loaded asynchronously under the
    // same key.
    auto byKey = content.LoadAssetAsync<CarCatalog>("CarCatalog");
    world.StepFrame();
    ASSERT_EQ(byKey.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(byKey.Result()->Cars.size(), 2u);
}

TEST(ContentRegistryManifest, AppliesLabelsAndSizesOrNothing) {
    Engine::Testing::TempFolder folder;
    Engine::ContentRegistry reg;
    const std::string good = folder.Path() + "/good.json";
    const std::string bad = folder.Path() + "/bad.json";
    std::ofstream(good) << R"({"entries": [{"key": "Garage", "labels": ["Garage", "Menu"], "downloadSize": 1200}]})";
    // The first entry is valid and the second has no key. The whole manifest is refused, so the
    // size of 5 from the first entry must not reach the registry and Track still reads 0.
    std::ofstream(bad) << R"({"entries": [{"key": "Track", "downloadSize": 5}, {"labels": []}]})";
    std::string error;
    EXPECT_TRUE(reg.LoadManifest(good, &error)) << error;
    EXPECT_EQ(reg.DownloadSize("Garage"), 1200);
    EXPECT_EQ(reg.KeysWithLabel("Menu"), std::vector<std::string>{"Garage"});
    EXPECT_FALSE(reg.LoadManifest(bad, &error));
    EXPECT_EQ(reg.DownloadSize("Track"), 0);
    EXPECT_FALSE(reg.LoadManifest(folder.Path() + "/missing.json", &error));
}

} // namespace
