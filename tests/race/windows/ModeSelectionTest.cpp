/*
 * Drives the mode window and the level window as a player would, from a tapped mode tile to level
 * tiles and scene loading. A tap sets the session's parking flag and opens the level window, which
 * brings the saved record into line with the catalogue and spawns one tile per recorded level. The
 * fixture owns the catalogues, the record and the write counter, and the windows and save systems
 * work on them through pointers, so a test can change the input or inspect the result from
 * outside. A prepared record has to be in place before the first mode is chosen. Most tests use a
 * save held in memory, while one writes a real file to a temporary folder.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/GameSession.h"
#include "core/catalog/GameCategoryData.h"
#include "core/save/BinarySaveSystem.h"
#include "core/save/ISaveSystem.h"
#include "core/save/LevelSaveStore.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/career/LevelSystem.h"
#include "race/windows/CategoryWindowView.h"
#include "race/windows/CheckpointResultWindowView.h"
#include "race/windows/GameCategoryItemView.h"
#include "race/windows/GameSubCategoryItemView.h"
#include "race/windows/ModeSelectionBuilder.h"
#include "race/windows/SubCategoryWindowView.h"
#include "tests/race/windows/RaceWindowsFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"
#include "ui/SideNavigationPanel.h"
#include "ui/WindowsManager.h"

namespace RaceWindowsTest {
namespace {

using Client::GameMode;
using Client::LevelData;
using Engine::LogType;

// The level save in memory; it counts the writes.
struct MemorySave : ISaveSystem {
    // Points into the fixture, because the save system itself is handed over to the level system
    // and the tests still need to see what was written.
    std::optional<Client::LevelSaveData>* stored;
    int* saves;
    bool failLoad = false;
    MemorySave(std::optional<Client::LevelSaveData>* s, int* n) : stored(s), saves(n) {}
    void Save(const Client::LevelSaveData& data) override {
        *stored = data;
        ++*saves;
    }
    std::optional<Client::LevelSaveData> Load() override {
        // The exception's text is expected at the end of the logged error. Saving ignores this
        // flag, so a rebuilt record can still be written after a failed load.
        if (failLoad) throw std::runtime_error("damaged");
        return *stored;
    }
    void DeleteSaveFile() override { stored->reset(); }
};

// Values grow with the id so that tiles can be told apart: id 1 gives 5500 + 500 * 1 = 6000, the
// award its tile prints, and the scene "Level_1" unless another is named. The recommended value 5
// appears on the tile as "5+".
LevelData CatalogLevel(int id, int recommended = 5, std::string scene = "") {
    LevelData level;
    level.LevelId = id;
    level.GameScene = scene.empty() ? "Level_" + std::to_string(id) : scene;
    level.LevelInformation = Client::LevelInformation{5500 + 500 * id, 0.0f, recommended, 100 + 50 * id};
    return level;
}

class ModeSelectionTest : public ::testing::Test {
protected:
    ModeSelectionTest() {
        modes.CategoryItems = {{GameMode::Circuit, "Laps", "1/3", "", "", "circuit", 0},
                               {GameMode::Parking, "Park", "", "", "", "parking", 1}};
        // The modes differ in size, three levels against one, so the number of tiles alone shows
        // which mode is on screen.
        levels.GameSubCategoryContainer = {{GameMode::Circuit, {CatalogLevel(0), CatalogLevel(1), CatalogLevel(2)}},
                                           {GameMode::Parking, {CatalogLevel(0)}}};
        icons.IconDatas = {{GameMode::Circuit, "CircuitIcon"}};
        auto& sessionObject = world.CreateObject("Session");
        sessionObject.SetActive(false);
        session = &sessionObject.AddComponent<GameSession>();
        levelSystem = &world.CreateObject("LevelSystem").AddComponent<LevelSystem>();

        auto& stackObject = world.CreateObject("Garage");
        // The stack stays off until its windows are added and their dependencies are wired;
        // switching it on earlier would start the windows without them.
        stackObject.SetActive(false);
        stack = &stackObject.AddComponent<WindowsManager>();
        auto& home = world.CreateObject("Home");
        home.GetTransform().SetParent(&stackObject.GetTransform(), false);
        stack->AddWindow(home.AddComponent<CheckpointResultWindowView>());
        ui = ModeSelectionBuilder::Build(*stack, &modes, &levels, &icons);
        // The builder connects the windows to the catalogues; the session, the scene loader and
        // the level system are supplied here by hand, before activation.
        ui.Modes->_gameSession = session;
        ui.Levels->_scenes = &scenes;
        ui.Levels->Constructor(*levelSystem);
        // Replaces the save system before the first frame, so these tests work on the fixture's
        // record and not on a file.
        levelSystem->SetSaveSystem(std::make_unique<MemorySave>(&stored, &saves));
        stackObject.SetActive(true);
        world.StepFrame();
        // Each test therefore starts with the mode window in front and no mode chosen yet.
        stack->OpenWindow<CategoryWindowView>();
    }

    // Taps a mode tile on the mode window (opened again when the level window is in front).
    void Choose(GameMode mode) {
        // Choosing twice in a row goes back through the mode window, so the level window is opened
        // anew and compares the record with the catalogue again.
        if (stack->CurrentWindow() != ui.Modes) stack->OpenWindow<CategoryWindowView>();
        // A mode without a tile presses nothing and raises no failure here.
        for (const auto& tile : ui.Modes->Tiles())
            if (tile->GameMode == mode) tile->GetComponent<Engine::Button>()->Press();
    }
    // The list is a snapshot of raw pointers. Fetch it again after a mode or tab change, since the
    // tiles are respawned then.
    std::vector<GameSubCategoryItemView*> Tiles() const {
        std::vector<GameSubCategoryItemView*> tiles;
        for (const auto& ref : ui.Levels->_spawnedItems) tiles.push_back(ref.Get());
        return tiles;
    }
    // Reads the image's own active flag, so the result does not depend on whether its parents are
    // shown.
    static bool Shown(const Engine::Ref<Engine::Image>& image) { return image->GetSceneObject().ActiveSelf(); }

    // Declared ahead of the world and so destroyed after it: the folder is still there while the
    // world's objects are torn down.
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    GameCategoryData modes;
    GameSubCategoryData levels;
    SubCategoryIconData icons;
    GameSession* session = nullptr;
    LevelSystem* levelSystem = nullptr;
    WindowsManager* stack = nullptr;
    ModeSelectionWindows ui;
    FakeScenes scenes;
    // Empty stands for a player who has no save yet; a test that needs an existing record assigns
    // one before choosing a mode.
    std::optional<Client::LevelSaveData> stored;
    int saves = 0;
};

TEST_F(ModeSelectionTest, TheFirstVisitCreatesTheRecordWithTheFirstLevelOfEveryModeOpen) {
    ASSERT_EQ(ui.Modes->Tiles().size(), 2u);
    EXPECT_EQ(ui.Modes->Tiles()[0]->_name->GetText(), "Circuit");
    Choose(GameMode::Circuit);
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[Analytics] Sending event: ui:category:select_Circuit"));
    EXPECT_EQ(stack->CurrentWindow(), ui.Levels);
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[Data] Data is null, creating first data"));
    ASSERT_TRUE(stored.has_value());
    // Choosing Circuit alone writes the record for both modes, in a single save.
    EXPECT_EQ(saves, 1);
    for (GameMode mode : {GameMode::Circuit, GameMode::Parking}) {
        const auto* list = stored->LevelDatasByMode.Find(mode);
        ASSERT_NE(list, nullptr);
        // IsComplete decides whether a level is open: a fresh record sets it for level 0, which
        // nobody has played, and that is what unlocks the first tile.
        for (const LevelData& level : *list) EXPECT_EQ(level.IsComplete, level.LevelId == 0);
    }

    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    // Titles count from one while ids count from zero, so id 0 reads "Level 1".
    EXPECT_EQ(tiles[0]->_lvlTitle->GetText(), "Level 1");
    EXPECT_EQ(tiles[0]->_bestScore->GetText(), "0/5+");
    EXPECT_EQ(tiles[1]->_award->GetText(), "6000");
    EXPECT_TRUE(tiles[0]->Button()->Interactable());
    EXPECT_FALSE(Shown(tiles[0]->_lockIcon));
    EXPECT_FALSE(tiles[1]->Button()->Interactable());
    EXPECT_TRUE(Shown(tiles[1]->_lockIcon));
    EXPECT_EQ(tiles[0]->Icon()->SpriteName(), "CircuitIcon");
    EXPECT_TRUE(world.Log().Has(LogType::Info, "0 True"));
}

TEST_F(ModeSelectionTest, ChoosingAnOpenLevelSetsItAndLoadsItsScenes) {
    Choose(GameMode::Circuit);
    Tiles()[0]->Button()->Press();
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[Analytics] Sending event: ui:subcategory:select_Circuit_0"));
    EXPECT_EQ(levelSystem->CurrentLevelId(), 0);
    EXPECT_EQ(levelSystem->CurrentLevelMode(), GameMode::Circuit);
    // Compares the whole list, so a second load or another scene would fail too.
    EXPECT_EQ(scenes.levelLoads, (std::vector<std::string>{"Level_0"}));
}

TEST_F(ModeSelectionTest, LevelsAddedLaterArriveClosedAndANewModeOpensItsFirstLevel) {
    Choose(GameMode::Circuit);
    // The window holds a pointer to this catalogue, so entries added after the build are seen at
    // the next visit.
    levels.GameSubCategoryContainer[0].LevelDatas.push_back(CatalogLevel(3));
    levels.GameSubCategoryContainer.push_back({GameMode::Drift, {CatalogLevel(0), CatalogLevel(1)}});
    Choose(GameMode::Circuit);
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[Data] Saving updated data"));
    // One write from the first visit and one for the update: the added level and the added mode
    // are saved together.
    EXPECT_EQ(saves, 2);
    const auto& circuit = *stored->LevelDatasByMode.Find(GameMode::Circuit);
    ASSERT_EQ(circuit.size(), 4u);
    // Only the first level of a mode that is new to the record starts open; a level added to a
    // known mode has to be earned.
    EXPECT_FALSE(circuit[3].IsComplete);
    const auto& drift = *stored->LevelDatasByMode.Find(GameMode::Drift);
    ASSERT_EQ(drift.size(), 2u);
    EXPECT_TRUE(drift[0].IsComplete);
    EXPECT_FALSE(drift[1].IsComplete);

    // Emptied so that the entry expected below can only come from this third visit.
    world.Log().Clear();
    Choose(GameMode::Circuit);
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[Data] No new levels to add"));
    EXPECT_EQ(Tiles().size(), 4u);
}

// The record may list a mode's levels in another order than the catalogue (levels added later,
// a record written by an older version): every tile reads its own level by id.
TEST_F(ModeSelectionTest, TilesReadTheirLevelById) {
    Client::LevelSaveData record;
    LevelData second = CatalogLevel(1);
    second.IsComplete = true;
    // The arrow needs level information to be present, which CatalogLevel provides.
    second.LevelInformation->Score = 5000.0f;
    LevelData first = CatalogLevel(0);
    first.IsComplete = true;
    LevelData third = CatalogLevel(2);
    // Reversed on purpose: reading by position would give the tile of level 2 the data of level 0,
    // which is open.
    record.LevelDatasByMode.Set(GameMode::Circuit, {third, second, first});
    record.LevelDatasByMode.Set(GameMode::Parking, {CatalogLevel(0)});
    // Assigned after the fixture's first frame, so the test relies on the record being loaded no
    // earlier than the first choice of a mode.
    stored = record;
    Choose(GameMode::Circuit);
    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    // Tiles follow the record's order.
    EXPECT_EQ(tiles[0]->LevelId, 2);
    EXPECT_FALSE(tiles[0]->_isComplete);
    EXPECT_EQ(tiles[1]->LevelId, 1);
    EXPECT_TRUE(tiles[1]->_isComplete);
    EXPECT_EQ(tiles[1]->_bestScore->GetText(), "5000/5+");
    EXPECT_TRUE(Shown(tiles[1]->_thirdStar));
    EXPECT_FALSE(Shown(tiles[0]->_firstStar));
}

TEST_F(ModeSelectionTest, ALevelIdMissingFromTheRecordShowsTheModesFirstLevel) {
    Choose(GameMode::Circuit);
    GameSubCategoryItemView* tile = Tiles()[1];
    // The record holds ids 0 to 2. The title still comes from the level passed in, 9 + 1 = 10,
    // while the open state comes from the record's first level. Tile 1 was closed before the call,
    // so the true flag shows that the fallback was applied.
    tile->UpdateValues(CatalogLevel(9), GameMode::Circuit);
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[Data] Level 9 is not in the level save, showing the first level"));
    EXPECT_EQ(tile->_lvlTitle->GetText(), "Level 10");
    EXPECT_TRUE(tile->_isComplete);
}

struct StarCase {
    float score;
    bool first, second, third;
};

// The fixture is built afresh for each score, so no record carries over from one case to the next.
class LevelStarsTest : public ModeSelectionTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(LevelStarsTest, StarsFollowTheScoreAgainstTheTarget) {
    const StarCase& c = GetParam();
    Client::LevelSaveData record;
    LevelData level = CatalogLevel(0);
    level.IsComplete = true;
    level.LevelInformation->Score = c.score;
    // Lists all levels of the catalogue, so the visit has nothing to add and the score under test
    // is shown as given.
    record.LevelDatasByMode.Set(GameMode::Circuit, {level, CatalogLevel(1), CatalogLevel(2)});
    record.LevelDatasByMode.Set(GameMode::Parking, {CatalogLevel(0)});
    stored = record;
    Choose(GameMode::Circuit);
    GameSubCategoryItemView* tile = Tiles()[0];
    EXPECT_EQ(Shown(tile->_firstStar), c.first);
    EXPECT_EQ(Shown(tile->_secondStar), c.second);
    EXPECT_EQ(Shown(tile->_thirdStar), c.third);
}

// The recommended value is 5 in each case. The first star is pinned exactly, off at 1665 and on at
// 1666. The second appears somewhere above 1666 and no later than 3334, the third above 3334 and
// no later than 5000, so a changed formula could move those two limits without failing here.
INSTANTIATE_TEST_SUITE_P(Scores, LevelStarsTest,
                         ::testing::Values(StarCase{1665.0f, false, false, false}, StarCase{1666.0f, true, false, false},
                                           StarCase{3334.0f, true, true, false}, StarCase{5000.0f, true, true, true}));

TEST_F(ModeSelectionTest, ParkingLevelsStayLockedAndOnlyTheParkingChoiceSetsParkingMode) {
    Choose(GameMode::Parking);
    EXPECT_TRUE(session->IsParkingMode);
    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 1u);
    // A first record marks Parking's level 0 as open, as it does for Circuit, yet the tile stays
    // locked: the mode overrides the saved flag.
    EXPECT_FALSE(tiles[0]->Button()->Interactable());
    EXPECT_TRUE(Shown(tiles[0]->_lockIcon));

    Choose(GameMode::Circuit);
    // The flag lives in the session and outlasts the window, so choosing another mode has to reset
    // it.
    EXPECT_FALSE(session->IsParkingMode);
}

TEST_F(ModeSelectionTest, ATabChangeRebuildsTheTilesOfThatMode) {
    Choose(GameMode::Circuit);
    ASSERT_EQ(Tiles().size(), 3u);
    // The tab event carries the mode as an integer, hence the cast. It goes straight to the level
    // window, without passing through the mode window.
    ui.Levels->_sideNavigationPanel->SideNavigationChanged.Invoke(static_cast<int>(GameMode::Parking));
    EXPECT_EQ(Tiles().size(), 1u);
    EXPECT_EQ(stack->CurrentWindow(), ui.Levels);
    // Pool items come back: no more tiles than the largest mode ever needed are made.
    ui.Levels->_sideNavigationPanel->SideNavigationChanged.Invoke(static_cast<int>(GameMode::Circuit));
    EXPECT_EQ(Tiles().size(), 3u);
}

TEST_F(ModeSelectionTest, AModeWithoutLevelsShowsNoTiles) {
    Choose(GameMode::Circuit);
    // Duel is in neither the catalogue nor the record. Circuit's three tiles are already up, so
    // the empty list below also proves that the old tiles are removed.
    ui.Levels->SpawnIcons(GameMode::Duel);
    EXPECT_TRUE(world.Log().Has(LogType::Error, "[Data] No data found for the selected game mode"));
    EXPECT_TRUE(Tiles().empty());
}

TEST_F(ModeSelectionTest, ALevelSaveThatCannotBeReadIsRebuiltFromTheCatalogue) {
    auto failing = std::make_unique<MemorySave>(&stored, &saves);
    // Set before the move, since the level system owns the object afterwards.
    failing->failLoad = true;
    levelSystem->SetSaveSystem(std::move(failing));
    Choose(GameMode::Circuit);
    EXPECT_TRUE(world.Log().Has(LogType::Error, "[Data] The level save cannot be read: damaged"));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[Data] Data is null, creating first data"));
    ASSERT_EQ(Tiles().size(), 3u);
    EXPECT_TRUE(Tiles()[0]->Button()->Interactable());
    EXPECT_FALSE(Tiles()[1]->Button()->Interactable());
    // The failed load does not block writing: the rebuilt record is saved once.
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->LevelDatasByMode.Contains(GameMode::Parking));
}

// Random bytes as "levelsave.dat": kept aside untouched, a first record in its place, and the
// next start reads that one.
TEST_F(ModeSelectionTest, ADamagedLevelSaveFileIsKeptAsideAndTheTilesComeBack) {
    const std::string path = Engine::Files::Combine(folder.PersistentDataPath(), "levelsave.dat");
    std::vector<std::uint8_t> garbage(100);
    // A fixed pattern that wraps at 256 (7, 138, 13 and so on), so each run writes the same bytes
    // and the kept copy can be compared exactly.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 131 + 7);
    ASSERT_TRUE(Engine::Files::WriteAllBytes(path, garbage));
    levelSystem->SetSaveSystem(std::make_unique<BinarySaveSystem>());

    Choose(GameMode::Circuit);
    // Matches the beginning of the message only, because the reason after the colon comes from the
    // file reader.
    EXPECT_TRUE(world.Log().Contains("[Data] The level save cannot be read: "));
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[Data] The unreadable level save was kept as " + path + ".bad"));
    ASSERT_EQ(Tiles().size(), 3u);
    EXPECT_TRUE(Tiles()[0]->Button()->Interactable());
    auto kept = Engine::Files::ReadAllBytes(path + ".bad");
    ASSERT_TRUE(kept);
    // The old content must survive byte for byte, although a new record now stands at the original
    // path.
    EXPECT_EQ(*kept, garbage);

    world.Log().Clear();
    // A separate store has nothing in memory, so it has to read the file, as a new start of the
    // game would.
    LevelSaveStore nextStart;
    const Client::LevelSaveData* rebuilt = nextStart.Get();
    ASSERT_NE(rebuilt, nullptr);
    // The log was cleared just before, so a zero count means that the new file was read without an
    // error.
    EXPECT_EQ(world.Log().Count(LogType::Error), 0u);
    for (GameMode mode : {GameMode::Circuit, GameMode::Parking}) {
        const auto* list = rebuilt->LevelDatasByMode.Find(mode);
        ASSERT_NE(list, nullptr);
        for (const LevelData& level : *list) EXPECT_EQ(level.IsComplete, level.LevelId == 0);
    }
}

// The level system and the level screen share one record: what the screen added is still there
// after a completion writes the file.
TEST_F(ModeSelectionTest, ACompletionKeepsTheLevelsAndModesTheScreenAdded) {
    Client::LevelSaveData old;
    LevelData first = CatalogLevel(0);
    first.IsComplete = true;
    // This record lacks Circuit's level 2 and the whole Parking mode, both of which the screen has
    // to add. Drift is the opposite case: recorded, but absent from the catalogue.
    old.LevelDatasByMode.Set(GameMode::Circuit, {first, CatalogLevel(1)});
    old.LevelDatasByMode.Set(GameMode::Drift, {first});
    stored = old;
    levelSystem->SetSaveSystem(std::make_unique<MemorySave>(&stored, &saves));

    Choose(GameMode::Circuit);
    ASSERT_EQ(Tiles().size(), 3u);
    levelSystem->SetLevel(0, GameMode::Circuit);
    // Writes the record again. A level system holding its own earlier copy would overwrite what
    // the screen had just added.
    levelSystem->CompleteLevel(5000.0f);
    ASSERT_TRUE(stored.has_value());
    const auto& circuit = *stored->LevelDatasByMode.Find(GameMode::Circuit);
    ASSERT_EQ(circuit.size(), 3u);
    // Completing level 0 opens the level after it, which was closed in the old record.
    EXPECT_TRUE(circuit[1].IsComplete);
    EXPECT_EQ(circuit[2].LevelId, 2);
    EXPECT_TRUE(stored->LevelDatasByMode.Contains(GameMode::Parking));
    // A recorded mode that the catalogue does not list is kept, so its progress is not lost.
    EXPECT_TRUE(stored->LevelDatasByMode.Contains(GameMode::Drift));
}

TEST_F(ModeSelectionTest, TheServerButtonOpensTheServerWindow) {
    int connected = 0;
    const auto id = CategoryWindowView::ServerConnected.AddListener([&] { ++connected; });
    ui.Modes->_serverButton->Press();
    EXPECT_EQ(connected, 1);
    // The event is static and the listener refers to a local variable, so it must be removed
    // before the test returns.
    CategoryWindowView::ServerConnected.RemoveListener(id);
}

} // namespace
} // namespace RaceWindowsTest
