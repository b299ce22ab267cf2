// The project container: what exists after start-up, and how the scene installers add to it.
#include <gtest/gtest.h>

#include "core/CarInstallerConfig.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/PaymentService.h"
#include "core/ICarInstaller.h"
#include "core/ITimeService.h"
#include "core/PlayerDataController.h"
#include "core/SceneLoader.h"
#include "core/installers/ProjectContent.h"
#include "core/installers/ProjectInstaller.h"
#include "core/installers/ProjectMainInstaller.h"
#include "core/installers/TestSceneInstaller.h"
#include "core/installers/FreeRide.h"
#include "core/installers/FreeRideScene.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/TriggerIdentifier.h"
#include "race/scene/TrackTriggers.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/ProjectContainer.h"
#include "engine/content/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "garage/CarInstallerTest.h"
#include "garage/GarageCarTemplates.h"
#include "meta/tasks/TaskSystem.h"
#include "paint/PaintingSystem.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "race/career/LevelSystem.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "ui/MainSettingSystem.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "ui/StatUI.h"
#include "ui/stats/StatElementUI.h"
#include "ui/stats/StatMaster.h"
#include "ui/stats/StatsFile.h"

namespace {

// Members are built from top to bottom and destroyed in reverse, and several hold a reference to
// one above them, so their order is part of the set-up. The constructor body runs after all of
// them exist, which is why it can already use backend, content and root. The destructor body runs
// before any member goes, so the global default backend is cleared while the object it points to
// is still alive, and the next test can't pick up a dangling pointer.
class Project : public ::testing::Test {
protected:
    Project() {
        Platform::CloudBackend::SetDefaultInstance(&backend);
        content.SetContentRoot(root);
        ProjectContent::Register(content.Registry(), root);
    }
    ~Project() override { Platform::CloudBackend::SetDefaultInstance(nullptr); }

    // The backend outlives the world: the session reads its sign-in when it is destroyed.
    Engine::Testing::TempFolder folder;
    // Keeps its files inside folder, which therefore has to be declared earlier. Every test gets a
    // new fixture and so starts without a sign-in or save left by another.
    Platform::BackendStore store{Platform::BackendStoreOptions{folder.File("backend")}};
    Platform::CloudBackend backend{store};
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content{world.GetWorld()};
    std::string root = std::string(VANTOR_SOURCE_DIR) + "/content";
    Engine::ProjectContainer project{world.GetWorld(), content};
    Engine::SceneManager scenes{world.GetWorld(), content, &project};
};

TEST_F(Project, StartsEveryServiceAndLoadsTheSave) {
    project.AddInstaller<ProjectInstaller>();
    // Installers are added before this call, which builds the container and hands it back; the
    // checks below only look at what it made.
    auto& c = project.EnsureInstalled();

    auto& session = c.Resolve<GameSession>();
    // Code can reach the session through the static accessor or through the container. Both routes
    // must give one object, or coins changed by way of one would be missing from the other.
    EXPECT_EQ(GameSession::Instance(), &session);
    EXPECT_EQ(session.PaintingSystem, &c.Resolve<PaintingSystem>());
    // The data folder is new for this test, so 1000 is the balance of a first run and not one
    // carried over from an earlier save.
    EXPECT_EQ(session.Coins(), 1000) << "the controller loaded the save when the container started";
    EXPECT_NE(c.Resolve<GameSystem>().CarData, nullptr);
    EXPECT_NE(c.TryResolve<MainSettingSystem>(), nullptr);
    EXPECT_NE(c.TryResolve<LevelSystem>(), nullptr);
    EXPECT_EQ(TaskSystem::Instance(), c.TryResolve<TaskSystem>());
    EXPECT_NE(c.TryResolve<SceneLoader>(), nullptr);
    ASSERT_NE(PaymentService::Instance(), nullptr) << "made at start, before any screen charges";
    EXPECT_EQ(PaymentService::Instance(), c.TryResolve<PaymentService>());

    // Two resolves return the same address, so the time service is shared and not made anew for
    // each request.
    EXPECT_EQ(&c.Resolve<ITimeService>(), &c.Resolve<ITimeService>());
    // The cast turns the concrete address into that of its interface part before the two are
    // compared. Binding the class and the interface separately would give two controllers, each
    // with player data of its own.
    EXPECT_EQ(static_cast<IPlayerDataController*>(&c.Resolve<PlayerDataController>()),
              &c.Resolve<IPlayerDataController>());
    EXPECT_EQ(c.Resolve<CarInstallerConfig>().DefaultSpawnRotation().y, 90.0f);
    EXPECT_NE(c.TryResolve<ICarInstaller>(), nullptr);
}

// The statistics live for the whole run: seeded from the shipped file on the first boot, saved on quit
// with their backup, and read back from the data folder by the next boot.
TEST_F(Project, StatisticsAreSeededAtBootAndSavedOnQuit) {
    using Tallyon::StatMaster;
    project.AddInstaller<ProjectInstaller>();
    auto& c = project.EnsureInstalled();
    ASSERT_NE(c.TryResolve<StatMaster>(), nullptr);
    EXPECT_EQ(StatMaster::instance, c.TryResolve<StatMaster>());
    // The ids the game reads and writes: cars, distance, races, reputation, and a ticking play time.
    for (int id : {1, 2, 3, 4, 5}) EXPECT_NE(StatMaster::GetStat(id), nullptr) << id;
    EXPECT_FALSE(world.Log().Contains(Engine::LogType::Warning, "doesn't exist"));

    // Id 2 is the second entry of the saved list, hence index 1 below. The seed is 0, so the sum
    // is exactly 1234.5, a value a float holds without rounding, and the plain equality checks are
    // sound.
    StatMaster::IncrementStat(2, 1234.5f);
    world.GetWorld().SendApplicationQuit();
    for (const char* name : {"Stats.json", "Stats-Backup.json"}) {
        auto text = Engine::Files::ReadAllText(Engine::Files::Combine(folder.PersistentDataPath(), name));
        ASSERT_TRUE(text) << name;
        auto saved = Tallyon::StatsFile::FromJson(*text);
        ASSERT_TRUE(saved) << name;
        // Stops the test before index 1 is read from a list that is too short.
        ASSERT_GE(saved->StatList.size(), 2u);
        EXPECT_EQ(saved->StatList[1].value, 1234.5f) << name;
    }
    // The list is static and still holds the new value in memory. Emptying it first means the
    // value returned by the next load has to come from disk.
    StatMaster::statMaster.clear();
    EXPECT_EQ(StatMaster::LoadStats(false)[1].value, 1234.5f) << "the next run continues from the data folder";
}

// With the task settings' autosave switched off, neither a pause nor the quit writes the statistics.
TEST_F(Project, StatisticsAreNotSavedOnPauseOrQuitWithoutAutosave) {
    using Tallyon::StatMaster;
    project.AddInstaller<ProjectInstaller>();
    auto& c = project.EnsureInstalled();
    StatMaster* master = c.TryResolve<StatMaster>();
    ASSERT_NE(master, nullptr);
    // Switched off only after installation, so the first boot has already copied its statistics
    // file and there is something on disk to compare with.
    master->_tallyonTaskSettingsData.autosave = false;
    const std::string stats = Engine::Files::Combine(folder.PersistentDataPath(), "Stats.json");
    const std::string backup = Engine::Files::Combine(folder.PersistentDataPath(), "Stats-Backup.json");
    // Reads the file again on every call. A missing file, text that doesn't parse and a list
    // shorter than two all give -1, which the check that seeded is at least 0 tells apart from a
    // real value.
    auto savedValue = [&] {
        auto text = Engine::Files::ReadAllText(stats);
        auto saved = text ? Tallyon::StatsFile::FromJson(*text) : std::nullopt;
        return saved && saved->StatList.size() >= 2 ? saved->StatList[1].value : -1.0f;
    };
    const float seeded = savedValue();
    ASSERT_GE(seeded, 0.0f) << "the first boot copies the shipped statistics";

    // Makes the value in memory differ from the one on disk, so a save on pause or quit would show
    // up as a changed number.
    StatMaster::IncrementStat(2, 1234.5f);
    world.GetWorld().SendApplicationPause(true);
    EXPECT_EQ(savedValue(), seeded) << "pause";
    world.GetWorld().SendApplicationQuit();
    EXPECT_EQ(savedValue(), seeded) << "quit";
    // The first boot writes Stats.json alone, so a backup found here could only come from the
    // pause or the quit.
    EXPECT_FALSE(Engine::Files::Exists(backup));
}

// The statistics list takes its rows from the task settings the statistics service is built with.
TEST_F(Project, TheStatisticsListBuildsItsRowsFromTheServicesTaskSettings) {
    using Tallyon::StatMaster;
    project.AddInstaller<ProjectInstaller>();
    auto& c = project.EnsureInstalled();
    StatMaster* master = c.TryResolve<StatMaster>();
    ASSERT_NE(master, nullptr);
    ASSERT_EQ(StatMaster::instance, master);
    ASSERT_NE(master->_tallyonTaskSettingsData.statElementUI.Get(), nullptr);
    EXPECT_TRUE(master->_tallyonTaskSettingsData.autosave);
    ASSERT_FALSE(StatMaster::statMaster.empty()) << "the first boot loads the shipped statistics";

    Engine::SceneObject& go = world.CreateObject("StatList");
    // The object stays inactive until parentListObject is set. Activation is what builds the rows,
    // and on an active object the list could start before it knows where to put them.
    go.SetActive(false);
    auto& list = go.AddComponent<Tallyon::StatUI>();
    Engine::SceneObject& rows = world.CreateObject("Rows");
    rows.GetTransform().SetParent(&go.GetTransform(), false);
    list.parentListObject = &rows;
    go.SetActive(true);
    // No frame is stepped in between: the rows exist as soon as SetActive returns, one for each
    // loaded statistic.
    ASSERT_EQ(list.rows.size(), StatMaster::statMaster.size());
    const Tallyon::StatElementUI* first = list.rows.front().Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->statTitle.Get(), nullptr);
    EXPECT_EQ(first->statTitle->GetText(), StatMaster::statMaster.front().name);
    // A row must be a copy of the prefab from the settings. Filling in the prefab itself would
    // change the source of every later row.
    EXPECT_NE(&first->GetSceneObject(), master->_tallyonTaskSettingsData.statElementUI.Get());
}

TEST_F(Project, MainInstallerBindsOnlyTheCoreThree) {
    project.AddInstaller<ProjectMainInstaller>();
    auto& c = project.EnsureInstalled();
    EXPECT_NE(c.TryResolve<GameSystem>(), nullptr);
    EXPECT_NE(c.TryResolve<GameSession>(), nullptr);
    EXPECT_NE(c.TryResolve<SceneLoader>(), nullptr);
    EXPECT_EQ(c.TryResolve<ICarInstaller>(), nullptr);
    // The two lookups differ on a missing binding: TryResolve gives null, while Resolve throws.
    EXPECT_THROW(c.Resolve<ICarInstaller>(), Engine::ResolveException);
    EXPECT_EQ(c.Resolve<GameSession>().PaintingSystem, nullptr);
}

TEST_F(Project, TestSceneInstallerBindsNothingOnlineAndDefaultsOffline) {
    project.AddInstaller<ProjectMainInstaller>();
    auto& parent = project.EnsureInstalled();
    auto& session = parent.Resolve<GameSession>();

    auto& object = world.CreateObject("ServiceInstaller");
    auto& installer = object.AddComponent<TestSceneInstaller>();

    session.IsOnlineMode = true;
    // The container gets the project's as its parent, and that is where the session lives. The
    // same installer goes into two containers with the flag changed in between, so the mode has to
    // be read at each install and not remembered from the first.
    Engine::InjectionContainer online(world.GetWorld(), &content, &parent);
    online.Install(installer);
    EXPECT_FALSE(online.HasBinding<CarInstallerConfig>(false));
    EXPECT_FALSE(online.HasBinding<ICarInstaller>(false));

    session.IsOnlineMode = false;
    Engine::InjectionContainer offline(world.GetWorld(), &content, &parent);
    offline.Install(installer);
    EXPECT_EQ(offline.Resolve<CarInstallerConfig>().DefaultSpawnRotation().y, 90.0f);
    // Gives the assembly started by the offline install a frame to run before the log is read.
    world.StepFrame();
    // The car installer builds no car yet: the assembly reports it and binds no car.
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[GameInstaller] Failed to assemble car"));
}

TEST_F(Project, CarInstallerCheckAssemblesTheSelectedCarThroughTheProjectInstaller) {
    // Adds the car templates to the registry before anything asks for a car; the assembly further
    // down needs them.
    GarageCarTemplates::Register(content.Registry(), root);
    project.AddInstaller<ProjectInstaller>();
    auto& c = project.EnsureInstalled();

    auto& check = world.CreateObject("CarInstallerTest").AddComponent<CarInstallerTest>();
    // The component was added by hand and not made by the container, so its dependencies are empty
    // until this call fills them.
    c.InjectSceneObject(check.GetSceneObject());
    ASSERT_NE(check._carInstaller, nullptr);

    check.TestCarIndexValidation();
    EXPECT_TRUE(world.Log().Contains("[CarInstallerTest] Car 0: "));
    check.TestBodyPartsValidation();
    EXPECT_TRUE(world.Log().Has("[CarInstallerTest] Selected rims index: 0"));

    auto assembly = check.TestCarAssembly();
    auto exhaust = check.TestExhaustInstallation();
    // Both tasks run side by side and advance with the frames. The loop ends once both are done,
    // and the limit of 60 turns a stuck task into a failed assertion instead of a hang.
    for (int frame = 0; frame < 60 && !(assembly.IsCompleted() && exhaust.IsCompleted()); ++frame) world.StepFrame();
    ASSERT_TRUE(assembly.IsCompleted() && exhaust.IsCompleted());
    EXPECT_TRUE(world.Log().Contains("[CarInstallerTest] Car assembly successful! Player: "));
    EXPECT_TRUE(world.Log().Contains("[CarInstallerTest] ExhaustStand found: "));
    EXPECT_TRUE(world.Log().Contains("[CarInstallerTest] ExhaustFlameEffect found: "));

    // No car has this index. The failure arrives as a finished task and a logged error, not as an
    // exception.
    check._testCarIndex = 1000;
    auto failed = check.TestCarAssembly();
    world.StepFrame();
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[CarInstallerTest] Car assembly failed!"));
}

TEST_F(Project, CarInstallerCheckWithoutServicesReportsWhatIsMissing) {
    auto& check = world.CreateObject("CarInstallerTest").AddComponent<CarInstallerTest>();
    auto assembly = check.TestCarAssembly();
    // With nothing injected the task is complete on return, without a frame being stepped.
    ASSERT_TRUE(assembly.IsCompleted());
    check.TestCarIndexValidation();
    check.TestBodyPartsValidation();
    for (const char* line : {"[CarInstallerTest] ICarInstaller not injected!",
                             "[CarInstallerTest] GameSystem or CarData not available!",
                             "[CarInstallerTest] GameSession not available!"})
        EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, line)) << line;
}

// A free-ride scene under a key of its own (the open world the public rooms go into) is built as the
// test drive's: its extras see the scene and its race manager, and the installer's car is put on
// the road of the scene.
TEST_F(Project, AFreeRideSceneUnderAnotherKeyCarriesItsExtrasAndPutsTheCarOnItsRoad) {
    GarageCarTemplates::Register(content.Registry(), root);
    project.AddInstaller<ProjectInstaller>();
    project.EnsureInstalled();
    std::string builtKey;
    // Starts as a value other than the expected one, so finding Free later proves that the
    // callback ran and saw a race manager already set up.
    RaceType builtType = RaceType::Circuit;
    // The callback captures locals by reference and runs later, while the scene is being built.
    // That is sound because the frames that build it are stepped inside this same function.
    FreeRideScene::Register(content.Registry(), "OpenWorld",
                            [&](Engine::Scene& scene, const std::string& key, RaceManager& race, TestSceneInstaller&,
                                FreeRide&) {
                                builtKey = key + " in " + scene.Name();
                                builtType = race.raceType;
                            });
    ASSERT_NE(content.Registry().FindScene("OpenWorld"), nullptr);
    scenes.LoadSceneAsync("OpenWorld");
    FreeRide* ride = nullptr;
    // The load only begins with the call above. The loop first waits for the FreeRide object to
    // appear and then for its player, which comes later because the car is assembled over frames;
    // 120 frames is the limit.
    for (int frame = 0; frame < 120 && !(ride && ride->Player()); ++frame) {
        world.StepFrame();
        if (!ride) ride = Engine::Object::FindInScene<FreeRide>();
    }
    EXPECT_EQ(builtKey, "OpenWorld in OpenWorld");
    EXPECT_EQ(builtType, RaceType::Free);
    ASSERT_NE(ride, nullptr);
    ASSERT_NE(ride->Player(), nullptr) << "the assembled car is put at the spawn point";
    EXPECT_TRUE(ride->Player()->IsPlayer());
    EXPECT_TRUE(world.Log().Has("[GameInstaller] Car assembly completed successfully"));
    // The lap line hangs under the race triggers' parent, which keeps it out of the car's ground rays.
    auto* line = Engine::Object::FindInScene<TriggerIdentifier>();
    ASSERT_NE(line, nullptr);
    Engine::Transform* parent = line->GetTransform().Parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_NE(parent->GetSceneObject().GetComponent<TrackTriggers>(), nullptr);
    EXPECT_EQ(line->GetSceneObject().Layer(), Engine::LayerMask::NameToLayer("Ignore Raycast"));
}

} // namespace
