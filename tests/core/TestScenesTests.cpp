// The test menu's memory report, its label download and its button wiring.
#include <gtest/gtest.h>

#include "core/TestScenes.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/MemoryUsage.h"
#include "engine/render/QualitySettings.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

// Exercises the test menu and the scene controller by calling their handlers or invoking their
// buttons, then reading the captured log, the content state and the listener counts. The fixture
// makes its own content system the current one, with two templates under a single label, whose
// sizes add up to the 1024 bytes the download messages report. Asynchronous calls are forgotten
// and then driven by stepping frames. Content system, memory figure and network reachability are
// process-wide, so they are put back after each test.
class TestMenu : public ::testing::Test {
protected:
    TestMenu() : content(world.GetWorld()) {
        Engine::ContentSystem::SetCurrent(&content);
        auto& reg = content.Registry();
        reg.RegisterTemplate("Road", [](Engine::SceneObject&) {});
        reg.RegisterTemplate("Hill", [](Engine::SceneObject&) {});
        reg.AddLabel("Road", "Grivo");
        reg.AddLabel("Hill", "Grivo");
        reg.SetDownloadSize("Road", 1000);
        reg.SetDownloadSize("Hill", 24);
        menu = &world.CreateObject("Menu").AddComponent<TestMenuController>();
        menu->_progressLabel = &world.CreateObject("Progress").AddComponent<Engine::Text>();
    }
    // Runs after a failed assertion too, so one test's fixed memory figure or missing network
    // cannot leak into the next.
    ~TestMenu() override {
        Engine::ContentSystem::SetCurrent(nullptr);
        Engine::MemoryUsage::SetFixedBytes(std::nullopt);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ViaLocalArea);
    }

    Engine::Testing::TestWorld world;
    Engine::ContentSystem content;
    TestMenuController* menu = nullptr;
    Engine::CapturingLogSink log;
};

TEST_F(TestMenu, TheMemoryReportIsInWholeMegabytes) {
    // The division cuts off the rest: 3 * 1048576 - 1 bytes, one short of 3 MB, reads as 2 MB, and
    // one byte more reads as 3 MB.
    for (const auto& [bytes, text] : {std::pair<std::int64_t, const char*>{3 * 1048576 - 1, "Используется памяти: 2 MB"},
                                      {3 * 1048576, "Используется памяти: 3 MB"}}) {
        Engine::MemoryUsage::SetFixedBytes(bytes);
        menu->OnCheckResourcesButtonClick();
        EXPECT_TRUE(log.Contains(text)) << text;
    }
    menu->OnUnloadResourcesButtonClick();
    EXPECT_TRUE(log.Contains("Попытка очистки памяти..."));
    // Without a fixed value the query goes back to measuring the process, so only a positive
    // figure can be expected.
    Engine::MemoryUsage::SetFixedBytes(std::nullopt);
    EXPECT_GT(Engine::MemoryUsage::TotalAllocatedBytes(), 0); // the process's own figure
}

TEST_F(TestMenu, ALabelIsDownloadedWithItsProgressAndAfterwardsReportedAsAlreadyLoaded) {
    menu->StartLoadingGrivo("Grivo").Forget();
    // The forgotten task makes progress only while frames are stepped; five are enough for size
    // query, download and final message.
    world.StepFrames(5);
    EXPECT_TRUE(log.Contains("Загрузка всех объектов с меткой: Grivo"));
    EXPECT_TRUE(log.Contains("Доступно 1024 байт для загрузки."));
    EXPECT_TRUE(log.Contains("Все объекты группы успешно загружены."));
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // progress figure open.
    EXPECT_EQ(menu->_progressLabel->GetText().rfind("Grivo download progress is ", 0), 0u);
    EXPECT_TRUE(content.IsDownloaded("Road"));

    // Cleared so that messages of the first download cannot satisfy or spoil the checks on the
    // second.
    log.Clear();
    menu->StartLoadingGrivo("Grivo").Forget();
    world.StepFrames(5);
    EXPECT_TRUE(log.Contains("Все объекты уже загружены локально."));
    EXPECT_FALSE(log.Contains("Доступно"));
}

TEST_F(TestMenu, AMissingLabelOrUnknownLabelOrNoNetworkEndsTheDownload) {
    menu->StartLoadingGrivo("").Forget();
    // No frame is stepped before this check: the label is refused inside the call itself.
    EXPECT_TRUE(log.Contains("Метка для загрузки группы не задана. Пожалуйста, укажите корректную метку."));

    // An unknown label has no size: a failure, not "already loaded".
    menu->StartLoadingGrivo("Nowhere").Forget();
    world.StepFrames(3);
    EXPECT_FALSE(log.Contains("Все объекты уже загружены локально."));
    EXPECT_TRUE(log.Contains("Не удалось загрузить объекты группы."));

    log.Clear();
    // The size is still reported as 1024, since nothing of the label has been downloaded yet.
    // After that the run stops without the success or the failure message.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    menu->StartLoadingGrivo("Grivo").Forget();
    world.StepFrames(5);
    EXPECT_TRUE(log.Contains("Доступно 1024 байт для загрузки."));
    EXPECT_FALSE(log.Contains("Все объекты группы успешно загружены."));
    EXPECT_FALSE(log.Contains("Не удалось загрузить объекты группы."));
}

TEST_F(TestMenu, AnAbsentKeyDoesNothingAndAnEmptyOneGoesToTheLoader) {
    // The absent key returns before the loader lookup and leaves no controller message at all; a
    // present key gets as far as that lookup.
    menu->GoToScene(std::nullopt).Forget();
    EXPECT_FALSE(log.Contains("[TestMenuController]"));
    menu->GoToScene(std::string()).Forget(); // no loader in this fixture: it says so
    EXPECT_TRUE(log.Contains("[TestMenuController] No scene loader for "));
}

TEST_F(TestMenu, TheMenuSceneWiresItsButtonsWhileEnabledOnly) {
    TestScenes::Register(content.Registry());
    EXPECT_EQ(content.Registry().SceneKeys().size(), 12u);
    auto& scene = world.GetWorld().CreateScene(TestScenes::MenuScene);
    (*content.Registry().FindScene(TestScenes::MenuScene))(scene);
    auto* built = world.GetWorld().Find("TestMenu")->GetComponent<TestMenuController>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->SceneKeys(), TestScenes::SceneKeys());
    Engine::Button* first = built->SceneButton(0);
    ASSERT_NE(first, nullptr);
    // Twelve scenes are registered, but the buttons end before index 11. An index past the end
    // gives null.
    EXPECT_EQ(built->SceneButton(11), nullptr);
    EXPECT_EQ(first->OnClick().ListenerCount(), 1u);
    built->SetEnabled(false);
    // Disabling removes the listener and enabling adds it back, so repeated switching does not
    // pile up duplicates.
    EXPECT_EQ(first->OnClick().ListenerCount(), 0u);
    // Set while the menu is disabled: the first click must report nothing, and the click after
    // enabling must report 5 MB.
    Engine::MemoryUsage::SetFixedBytes(5 * 1048576);
    built->_checkResourcesButton->OnClick().Invoke();
    EXPECT_FALSE(log.Contains("Используется памяти"));
    built->SetEnabled(true);
    built->_checkResourcesButton->OnClick().Invoke();
    EXPECT_TRUE(log.Contains("Используется памяти: 5 MB"));
}

TEST_F(TestMenu, ShowingPropsTwiceSpawnsTwoAndHidingReleasesOnlyTheSecond) {
    content.Registry().RegisterTemplate("Props", [](Engine::SceneObject&) {});
    auto& controllerObject = world.CreateObject("Controller");
    // Kept inactive until all fields are set, because the buttons are wired on activation and have
    // to exist by then.
    controllerObject.SetActive(false);
    auto& controller = controllerObject.AddComponent<SceneController>();
    controller._propObject = "Props";
    controller._transform = &world.CreateObject("Spawn").GetTransform();
    controller._transform->SetPosition({3, 0, 4});
    auto button = [this](const char* name) { return &world.CreateObject(name).AddComponent<Engine::Button>(); };
    controller._showPropsButton = button("Show");
    controller._hidePropsButton = button("Hide");
    controller._showRoadButton = button("ShowRoad");
    // A listener the controller did not add. The count of 0 at the end shows that disabling clears
    // this button completely, foreign listeners included.
    controller._showRoadButton->OnClick().AddListener([] {});
    controllerObject.SetActive(true);

    // Each scene object has a transform, so counting transforms counts objects. The fixture
    // already holds some, hence the comparison with the count taken before.
    auto spawned = [this] {
        return static_cast<int>(world.GetWorld().FindAllInScene<Engine::Transform>().size());
    };
    const int before = spawned();
    controller._showPropsButton->OnClick().Invoke();
    world.StepFrames(2);
    // The second spawn replaces the only stored handle. The first instance stays in the scene, but
    // the controller can no longer release it.
    controller._showPropsButton->OnClick().Invoke();
    world.StepFrames(2);
    EXPECT_EQ(spawned(), before + 2);
    ASSERT_TRUE(controller._spawnHandle);
    Engine::SceneObject* second = controller._spawnHandle->Result();
    EXPECT_EQ(second->GetTransform().Position().x, 3.0f);

    controller._hidePropsButton->OnClick().Invoke();
    world.StepFrames(2);
    EXPECT_FALSE(controller._spawnHandle);
    // Only the second instance goes with the handle, so one more object than at the start remains.
    EXPECT_EQ(spawned(), before + 1);
    controller.DespawnProps(); // nothing held: nothing more goes
    world.StepFrames(2);
    EXPECT_EQ(spawned(), before + 1);

    controller._propObject = "Missing";
    controller.SpawnProps();
    world.StepFrames(2);
    EXPECT_TRUE(log.Contains("[SceneController] Failed to instantiate prefab: Missing"));
    // A failed spawn must not leave a handle behind, or a later hide would try to release
    // something that never came up.
    EXPECT_FALSE(controller._spawnHandle);

    controllerObject.SetActive(false);
    EXPECT_EQ(controller._showPropsButton->OnClick().ListenerCount(), 0u);
    EXPECT_EQ(controller._showRoadButton->OnClick().ListenerCount(), 0u);
}

TEST_F(TestMenu, TheSceneControllerSwitchesQualityAndShowsOrHidesObjects) {
    auto& controller = world.CreateObject("Controller").AddComponent<SceneController>();
    // Pairs each click handler with the quality level it must set, called through member pointers.
    // The levels are not consecutive: the last handler sets 4, not 3.
    const struct {
        void (SceneController::*click)();
        int level;
    } cases[] = {{&SceneController::OnLowQualityButtonClick, 0},
                 {&SceneController::OnMediumQualityButtonClick, 1},
                 {&SceneController::OnHighQualityButtonClick, 2},
                 {&SceneController::OnVantorQualityButtonClick, 4}};
    for (const auto& c : cases) {
        (controller.*c.click)();
        EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), c.level);
    }
    // The quality level is global, so it is reset before the test goes on to other things.
    Engine::QualitySettings::ResetToDefaults();
    auto& road = world.CreateObject("Road");
    controller.HideObject(&road);
    EXPECT_FALSE(road.ActiveSelf());
    controller.ShowObject(&road);
    EXPECT_TRUE(road.ActiveSelf());
    // Null has to be tolerated; getting past this call is the whole check.
    controller.ShowObject(nullptr);
}

} // namespace
