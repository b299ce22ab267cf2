// The menu header's download spinner, the midnight timer and the option rows.
#include <gtest/gtest.h>

#include "core/ITimeService.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/io/Application.h"
#include "engine/io/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "ui/CustomSettingButton.h"
#include "ui/MenuHeaderView.h"
#include "ui/SelectableGroup.h"
#include "ui/TimerView.h"

namespace {

// Each test gets its own content system, installed as the current one before the header is
// created. One address, World_01, carries the label the header downloads by, and each test shapes
// the outcome through the download size and an injected fault.
class MenuHeader : public ::testing::Test {
protected:
    MenuHeader() : content(world.GetWorld()) {
        Engine::ContentSystem::SetCurrent(&content);
        // The template builds nothing. It only has to exist, so that the address and its label can
        // be found.
        content.Registry().RegisterTemplate("World_01", [](Engine::SceneObject&) {});
        content.Registry().AddLabel("World_01", MenuHeaderView::WorldLabel);
        auto& go = world.CreateObject("Header");
        header = &go.AddComponent<MenuHeaderView>();
        auto& circle = world.CreateObject("Circle");
        header->_circleImage = &circle.AddComponent<Engine::Image>();
        header->_loaderCircleImage = &world.CreateObject("Fill").AddComponent<Engine::Image>();
        button = &world.CreateObject("Download").AddComponent<Engine::Button>();
        header->_downloadButton = button;
    }
    ~MenuHeader() override {
        // The current content system is a static pointer to a member of this fixture, so it must
        // be cleared before that member is destroyed.
        Engine::ContentSystem::SetCurrent(nullptr);
        Engine::Application::ResetSettings();
    }
    // Declared before the content system, which is constructed from this world. Members are
    // destroyed in reverse order, so the content system also goes first.
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content;
    MenuHeaderView* header = nullptr;
    Engine::Button* button = nullptr;
};

TEST_F(MenuHeader, ContentAlreadyOnTheDeviceHidesTheButtonWithoutASpin) {
    // A size of zero means there is nothing left to fetch, so the header must hide the button and
    // never start the spinner.
    content.Registry().SetDownloadSize("World_01", 0);
    header->CheckInternetConnection(true);
    world.StepFrames(3);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "[Internet] Has Connection? True"));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Все объекты уже загружены локально."));
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(header->IsSpinning());
}

TEST_F(MenuHeader, TheSpinnerTurnsWhileTheDownloadRunsAndStopsWhenItEnds) {
    content.Registry().SetDownloadSize("World_01", 2048);
    // The fault slows only the download step and leaves the size query at normal speed. After 3
    // frames the size is already logged while the download is still running; 15 more frames carry
    // it past the 10 slow ones.
    content.SetFault(MenuHeaderView::WorldLabel, Engine::ContentFault::SlowFrames(10).Only(Engine::ContentOperation::Download));
    header->LoadGameScenes();
    world.StepFrames(3);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Доступно 2048 байт для загрузки."));
    EXPECT_TRUE(header->IsSpinning());
    world.StepFrames(15);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Все объекты группы успешно загружены."));
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(header->IsSpinning()) << "a finished download leaves no spinner turning";
    // The ring must end completely full, not at the last fraction seen while the download ran.
    EXPECT_FLOAT_EQ(header->_loaderCircleImage->FillAmount(), 1.0f);
}

TEST_F(MenuHeader, AFailedDownloadKeepsTheButtonAndStopsTheSpinner) {
    content.Registry().SetDownloadSize("World_01", 10);
    Engine::ContentFault fault = Engine::ContentFault::Fail().Only(Engine::ContentOperation::Download);
    // The delay makes the failure arrive while the download is under way rather than at once. The
    // 12 frames below cover the 5 of the delay and leave room for the steps around it.
    fault.DelayFrames = 5;
    content.SetFault(MenuHeaderView::WorldLabel, fault);
    header->LoadGameScenes();
    world.StepFrames(12);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "Не удалось загрузить объекты группы."));
    // The button has to stay, since it is the way to try again.
    EXPECT_TRUE(button->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(header->IsSpinning());
}

TEST_F(MenuHeader, DisablingTheHeaderStopsTheSpinButNotTheDownload) {
    content.Registry().SetDownloadSize("World_01", 10);
    content.SetFault(MenuHeaderView::WorldLabel, Engine::ContentFault::SlowFrames(10).Only(Engine::ContentOperation::Download));
    header->LoadGameScenes();
    world.StepFrames(3);
    // A fatal check: if the spinner never started, the checks below would pass without proving
    // anything.
    ASSERT_TRUE(header->IsSpinning());
    header->GetSceneObject().SetActive(false);
    EXPECT_FALSE(header->IsSpinning());
    // The header stays inactive for these frames. The download's handle must finish all the same,
    // because the download does not depend on the header's object being active.
    world.StepFrames(15);
    EXPECT_TRUE(header->DownloadHandle().IsDone());
}

// The one-shot scene download goes through the header's asset loader: the catalogue updates it finds
// are applied before the size is measured.
TEST_F(MenuHeader, TheSceneDownloadAppliesCatalogueUpdatesAndMeasuresTheAddress) {
    // The loader is optional and is dereferenced further down, so the test stops here if it is
    // empty.
    ASSERT_TRUE(header->_serverAssetLoader.has_value());
    content.Catalogs().AvailableUpdates = {"world"};
    content.Registry().SetDownloadSize("World_01", 512);
    // The fault is set on the address instead of the label used by the other tests, because this
    // path downloads a single scene by its address.
    content.SetFault("World_01", Engine::ContentFault::SlowFrames(10).Only(Engine::ContentOperation::Download));
    header->StartLoadingScene("World_01");
    world.StepFrames(4);
    EXPECT_EQ(content.Catalogs().UpdatedCatalogs, (std::vector<std::string>{"world"}));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Каталоги успешно обновлены."));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Доступно обновление контента, проверяем размер загрузки..."));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Общий размер загрузки для World_01: 512 байт."));
    EXPECT_EQ(header->_serverAssetLoader->TotalDownloadSize(), 512);
    // While the 512 bytes are still coming in, the button stays and the spinner turns. Only the
    // frames that follow let the download finish.
    EXPECT_TRUE(button->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(header->IsSpinning());
    world.StepFrames(15);
    EXPECT_FALSE(header->IsSpinning());

    // Nothing new and everything on the device: the button goes.
    content.Registry().SetDownloadSize("World_01", 0);
    // The first run already applied the "world" catalogue, so this run must report no updates.
    // With the size now 0 it has to take the cached path and hide the button.
    header->StartLoadingScene("World_01");
    world.StepFrames(4);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "Обновлений нет. Проверяем наличие сцены локально..."));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "World_01 уже закеширован локально."));
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf());
}

TEST_F(MenuHeader, AnEmptyLabelIsRefused) {
    // An empty label has to be turned down with an error in the log instead of being passed on to
    // the content system.
    header->StartLoadingGrivo("");
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error,
                                "Метка для загрузки группы не задана. Пожалуйста, укажите корректную метку."));
}

// A clock that moves only when a test changes its value. Both frame times are zero, so a timer
// that gets the right answer here must have worked it out from UtcNow.
struct FixedTime : ITimeService {
    Engine::DateTime now;
    float DeltaTime() const override { return 0.0f; }
    float InGameTime() const override { return 0.0f; }
    Engine::DateTime UtcNow() const override { return now; }
};

TEST(TimerViewTest, CountsDownToLocalMidnightOncePerSecond) {
    Engine::Testing::TestWorld world;
    // Local time is three hours ahead, so 20:59:30 UTC is 23:59:30 local and 30 seconds remain.
    // Counting to midnight in UTC would give 03:00:30 instead.
    Engine::Clock::SetLocalOffset(Engine::TimeSpan(3, 0, 0));
    FixedTime time;
    time.now = Engine::DateTime(2024, 5, 1, 20, 59, 30, Engine::DateTimeKind::Utc); // 23:59:30 local
    auto& go = world.CreateObject("Timer");
    auto& timer = go.AddComponent<TimerView>();
    timer._timeService = &time;
    timer._timerText = &world.CreateObject("Text").AddComponent<Engine::Text>();
    timer.Hide(); // before any Show: only deactivates
    EXPECT_FALSE(go.ActiveSelf());
    timer.Show();
    // Show has to write the text immediately: no frame has run since the call.
    EXPECT_EQ(timer._timerText->GetText(), "00:00:30");
    time.now = time.now.AddSeconds(1);
    // The fixed clock and the world's time are separate, so both are moved. The extra 0.05 s takes
    // the world past the timer's one-second wait, and the text goes from 30 to 29.
    world.StepSeconds(1.05);
    EXPECT_EQ(timer._timerText->GetText(), "00:00:29");
    // 21:00:01 UTC is 00:00:01 local on the next day, so the count starts over at 24 hours less
    // one second. The value is computed directly, and the label still holds the earlier text.
    time.now = Engine::DateTime(2024, 5, 1, 21, 0, 1, Engine::DateTimeKind::Utc);
    EXPECT_EQ(TimerView::FormatRemaining(timer.GetTimeUntilMidnight()), "23:59:59");
    timer.Hide();
    EXPECT_FALSE(timer.IsRunning());
    world.StepSeconds(2.0);
    EXPECT_EQ(timer._timerText->GetText(), "00:00:29") << "hidden, the timer writes nothing";
    // The local offset is static and would otherwise shift the times seen by later tests.
    Engine::Clock::Reset();
}

// The values 10, 20 and 30 can't be mistaken for the positions 0, 1 and 2, so a mix-up between the
// two shows at once.
TEST(SelectableGroupTest, RaisesButtonValuesNotPositionsAndNothingForTheChosenOne) {
    Engine::Testing::TestWorld world;
    auto& rowGo = world.CreateObject("Row");
    // The row stays inactive until its button list is complete, because it connects to the buttons
    // when it is activated.
    rowGo.SetActive(false);
    auto& row = rowGo.AddComponent<SelectableGroup>();
    std::vector<CustomSettingButton*> buttons;
    for (int value : {10, 20, 30}) {
        auto& go = world.CreateObject("Option" + std::to_string(value));
        go.SetActive(false); // wired before it is created, as a scene would
        go.GetTransform().SetParent(&rowGo.GetTransform());
        auto& b = go.AddComponent<CustomSettingButton>();
        b._value = value;
        b._button = &go.AddComponent<Engine::Button>();
        b._onStateImage = &world.CreateObject("On").AddComponent<Engine::Image>();
        b._text = &go.AddComponent<Engine::Text>();
        row._customSettingButtons.emplace_back(&b);
        buttons.push_back(&b);
        go.SetActive(true);
    }
    rowGo.SetActive(true);
    std::vector<int> raised;
    row.OnValueChanged.AddListener([&](int v) { raised.push_back(v); });

    buttons[2]->_button->Press();
    // Pressing the option that is already chosen must raise nothing, so the list still holds a
    // single 30.
    buttons[2]->_button->Press();
    EXPECT_EQ(raised, (std::vector<int>{30}));
    EXPECT_EQ(row.GetCurrentIndex(), 2);
    EXPECT_EQ(row.GetCurrentValue(), 30);
    EXPECT_TRUE(buttons[2]->_onStateImage->Enabled());

    // Takes a position, not a value: 0 selects the button whose value is 10. The mark moves and
    // the current value follows, but listeners are not told.
    row.ActiveCurrentButton(0);
    EXPECT_EQ(raised.size(), 1u) << "marking by position raises nothing";
    EXPECT_FALSE(buttons[2]->_onStateImage->Enabled());
    EXPECT_EQ(row.GetCurrentValue(), 10);

    // Here true locks the row: Press returns false and the text fades to an alpha of 0.2. Passing
    // false unlocks it again.
    row.CanEditButtons(true);
    EXPECT_FALSE(buttons[1]->_button->Press());
    EXPECT_FLOAT_EQ(buttons[1]->_text->GetColor().a, 0.2f);
    row.CanEditButtons(false);
    EXPECT_TRUE(buttons[1]->_button->Press());
    // Only the two accepted presses on new options are recorded. The marking by position and the
    // refused press left no trace in between.
    EXPECT_EQ(raised, (std::vector<int>{30, 20}));
}

} // namespace
