// Catalogue updates at start-up and from the menu header: none, applied, failed, the run flag, the
// serialised runs, and the download size of a key.
#include <gtest/gtest.h>

#include "core/AddressablesUpdateChecker.h"
#include "core/ServerAssetLoader.h"
#include "tests/core/LoadingTestWorld.h"

namespace {

using Engine::LogType;

// Drives the catalogue check and update against a scripted catalogue and compares the result, the
// run flag and the log lines. A test sets what the script offers or refuses, starts a task and
// steps the world until that task has ended, because the outcome is read from the finished task.
// Script settings carry over from step to step inside a test, so an ordered failure stays in force
// until it is changed. The static checker and the loader object work on the same content.
class CatalogUpdates : public ::testing::Test {
protected:
    template <typename T>
    T Await(Engine::Task<T> task) {
        t.StepUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }
    Engine::CatalogScript& Catalogs() { return t.content.Catalogs(); }

    LoadingTesting::LoadingTestWorld t;
};

TEST_F(CatalogUpdates, CheckerResultAndRunFlag) {
    EXPECT_EQ(Await(AddressablesUpdateChecker::CheckAndUpdateAsync(&t.content)), CatalogUpdateResult::None);
    EXPECT_FALSE(AddressablesUpdateChecker::WasUpdatedThisRun());
    EXPECT_EQ(Catalogs().Checks, 1);

    Catalogs().AvailableUpdates = {"cars", "tracks"};
    EXPECT_EQ(Await(AddressablesUpdateChecker::CheckAndUpdateAsync(&t.content)), CatalogUpdateResult::Updated);
    EXPECT_TRUE(AddressablesUpdateChecker::WasUpdatedThisRun());
    EXPECT_EQ(Catalogs().UpdatedCatalogs, (std::vector<std::string>{"cars", "tracks"}));

    // The flag is still true from the run before, so reading false after this one shows that a
    // failed update clears it.
    Catalogs().AvailableUpdates = {"cars"};
    Catalogs().UpdateFails = true;
    EXPECT_EQ(Await(AddressablesUpdateChecker::CheckAndUpdateAsync(&t.content)), CatalogUpdateResult::Failed);
    EXPECT_FALSE(AddressablesUpdateChecker::WasUpdatedThisRun());

    // A failed check counts as nothing to update and gives None, whereas a failed update gives
    // Failed. UpdateFails is still set here, yet the result is None.
    Catalogs().CheckFails = true;
    EXPECT_EQ(Await(AddressablesUpdateChecker::CheckAndUpdateAsync(&t.content)), CatalogUpdateResult::None);
}

TEST_F(CatalogUpdates, SecondRunWaitsForTheFirst) {
    Catalogs().AvailableUpdates = {"cars"};
    auto first = AddressablesUpdateChecker::CheckAndUpdateAsync(&t.content);
    // No frame is stepped between the two calls, so they overlap. The second still makes a check
    // of its own, hence two checks, and its None leaves the run flag false although the first run
    // applied an update.
    auto second = AddressablesUpdateChecker::CheckAndUpdateAsync(&t.content);
    t.StepUntil([&] { return first.IsCompleted() && second.IsCompleted(); });
    EXPECT_EQ(first.Result(), CatalogUpdateResult::Updated);
    EXPECT_EQ(second.Result(), CatalogUpdateResult::None); // the first applied everything
    EXPECT_EQ(Catalogs().Checks, 2);
    EXPECT_FALSE(AddressablesUpdateChecker::WasUpdatedThisRun());
}

TEST_F(CatalogUpdates, HeaderLoaderLogsEachOutcome) {
    ServerAssetLoader loader(&t.content);
    EXPECT_FALSE(Await(loader.CheckForUpdatesAsync()));
    EXPECT_TRUE(t.world.Log().Has("Нет доступных обновлений каталога или хендл недействителен."));

    Catalogs().AvailableUpdates = {"world"};
    EXPECT_TRUE(Await(loader.CheckForUpdatesAsync()));
    EXPECT_TRUE(t.world.Log().Has("Обновления каталога доступны."));
    EXPECT_TRUE(t.world.Log().Has("Каталоги успешно обновлены."));

    // The list is filled again because an applied update uses it up. A failed update returns false
    // just as having no update does, so the error line is what tells them apart.
    Catalogs().AvailableUpdates = {"world"};
    Catalogs().UpdateFails = true;
    EXPECT_FALSE(Await(loader.CheckForUpdatesAsync()));
    EXPECT_TRUE(t.world.Log().Has(LogType::Error, "Не удалось обновить каталоги."));
}

TEST_F(CatalogUpdates, DownloadSizeOfCachedAndUncachedKeys) {
    ServerAssetLoader loader(&t.content);
    EXPECT_EQ(Await(loader.CheckDownloadSizeAsync("Level_01")), 0);
    EXPECT_TRUE(t.world.Log().Has("Level_01 уже закеширован локально."));

    // With no size set the same key gave 0 and was logged as cached; 4096 makes it a pending
    // download.
    t.content.Registry().SetDownloadSize("Level_01", 4096);
    EXPECT_EQ(Await(loader.CheckDownloadSizeAsync("Level_01")), 4096);
    EXPECT_TRUE(t.world.Log().Has("Общий размер загрузки для Level_01: 4096 байт."));

    // A failed query reads as cached.
    EXPECT_EQ(Await(loader.CheckDownloadSizeAsync("Nope")), 0);
    loader.ReleaseHandles();
}

} // namespace
