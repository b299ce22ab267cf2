// The menu scene's catalogue, vehicle templates and slide shows as the description builds them.
#include <gtest/gtest.h>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/garage/VehicleCustomization.h"
#include "arcade/menus/select/SlideShow.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// The booted main menu shared by the tests below. The folder is declared before the world, so it
// outlives it.
struct MenuScene {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    MenuScene() {
        const SceneBuildResult built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/MainMenu.json", world.GetWorld());
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(built.ok) << built.error;
        world.StepSeconds(3.0);
    }
    // Finds the catalogue's template for a car, on hidden objects too. The ID alone is not enough:
    // the parent's name must also equal the car's Prefab, so a copy under another name, such as
    // one ending in "(Clone)", is passed over. The result is null when nothing matches, and
    // callers assert on it where that matters.
    VehicleCustomization* Template(int vehicle) {
        const auto& cars = DataRef::instance->vehicleGlobalData.carParametersList;
        for (auto* custom : Engine::Object::FindAllInScene<VehicleCustomization>(true))
            if (custom->VehicleID == vehicle &&
                custom->GetSceneObject().GetTransform().Parent()->GetSceneObject().Name() == cars[static_cast<std::size_t>(vehicle)].Prefab)
                return custom;
        return nullptr;
    }
};

TEST(SelectionScene, TheCatalogueHasFourCarsInTwoCategoriesWithPricesAndSections) {
    MenuScene scene;
    const auto& data = DataRef::instance->vehicleGlobalData;
    ASSERT_EQ(data.carParametersList.size(), 4u);
    ASSERT_EQ(data.VehicleCategoryParamsList.size(), 2u);
    std::vector<int> perCategory(2, 0);
    for (std::size_t v = 0; v < 4; ++v) {
        const auto& car = data.carParametersList[v];
        // The category is used directly as an index, so it must be 0 or 1. Four cars spread evenly
        // end as {2, 2}.
        ++perCategory[static_cast<std::size_t>(car.vehicleCategory)];
        EXPECT_GT(car.cost, 0);
        EXPECT_GT(car.speed, 0.0f);
        VehicleCustomization* custom = scene.Template(static_cast<int>(v));
        ASSERT_TRUE(custom) << car.name;
        EXPECT_FALSE(custom->AutoInit);
        const auto sections = custom->TemplateSections();
        ASSERT_EQ(sections.size(), 4u);
        for (const auto& s : sections) EXPECT_FALSE(s.prices.empty()) << s.Name;
        EXPECT_EQ(sections[0].prices.front(), 0); // the first colour comes with the car
        EXPECT_EQ(sections[3].prices.size(), 4u);
    }
    EXPECT_EQ(perCategory, (std::vector<int>{2, 2}));
    EXPECT_EQ(DataRef::instance->championshipModeData.listOfChampionship.front().listTrackParams.size(), 2u);
}

// Applies a set of choices to one template, then checks the body's colour, the level section's
// value and that another car is left as it was.
TEST(SelectionScene, ATemplateWearsTheStoreChoicesOnItsOwnMaterials) {
    MenuScene scene;
    VehicleCustomization* custom = scene.Template(1);
    ASSERT_TRUE(custom);
    // One entry per section, in section order, each pairing a number with a row of flags. The
    // first entry decides the body colour checked below and the fourth the boost.
    custom->ApplyChoices({{2, {true, false, true}}, {1, {true, true}}, {1, {true, true}}, {2, {true, true, false, false}}}, 0, 1, false);
    auto* body = custom->GetSceneObject().GetTransform().Parent()->GetChild(0)->GetSceneObject().GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(body);
    // The colour is written as bytes over 255 because the components run from 0 to 1: 0xF2 is 242,
    // about 0.949, and 0xC2 is 194, about 0.761.
    EXPECT_EQ(body->GetMaterials()[0]->GetMainColor(), Engine::Color(0xF2 / 255.0f, 0xC2 / 255.0f, 0.0f, 1.0f));
    // The section is held through a base pointer; the cast gives null if section 3 is of another
    // kind, which the assertion catches.
    auto* levels = dynamic_cast<VehicleCustomValue*>(custom->CustomSectionList[3].ISection);
    ASSERT_TRUE(levels);
    EXPECT_FLOAT_EQ(levels->Boost(), 15.0f);
    // Another car of the catalogue keeps the template's colour.
    auto* other = scene.Template(0)->GetSceneObject().GetTransform().Parent()->GetChild(0)->GetSceneObject().GetComponent<Engine::MeshRenderer>();
    // If the two cars shared one material, the change to the first would show here as equal
    // colours.
    EXPECT_NE(other->GetMaterials()[0]->GetMainColor(), body->GetMaterials()[0]->GetMainColor());
}

TEST(SelectionScene, TheSlideShowsAreWiredToTheirAssistants) {
    MenuScene scene;
    SlideShow* tracks = nullptr;
    SlideShow* championships = nullptr;
    for (auto* show : Engine::Object::FindAllInScene<SlideShow>(true)) {
        if (show->GetSceneObject().Name() == "TrackSlideShow") tracks = show;
        if (show->GetSceneObject().Name() == "ChampionshipSlideShow") championships = show;
    }
    ASSERT_TRUE(tracks && championships);
    EXPECT_EQ(tracks->listSquare.size(), 7u);
    // On its hidden page the show waits for the page to open.
    tracks->Init();
    // Init has not counted yet, so the 10 from before the call still stands. The same call gives 4
    // once the parent object is active.
    EXPECT_EQ(tracks->howManyEntries, 10);
    for (SlideShow* show : {tracks, championships}) show->GetTransform().Parent()->GetSceneObject().SetActive(true);
    tracks->Init();
    // Four tracks against seven squares: the number of entries is independent of the number of
    // cards in the list.
    EXPECT_EQ(tracks->howManyEntries, 4);
    EXPECT_EQ(tracks->txtSelectedEntry->Shown(), "1/4");
    // The mode is set before Init, which is expected to find three championships. It goes back to
    // 0 before the track show is initialised again further down.
    InfoRememberMainMenuSelection::Selection().currentGameMode = 2;
    championships->Init();
    EXPECT_EQ(championships->howManyEntries, 3);
    InfoRememberMainMenuSelection::Selection().currentGameMode = 0;
    EXPECT_EQ(scene.world.Log().Count(Engine::LogType::Error), 0u);

    // With the buttons' highlight allowed, the selected card's button grows (its OnSelect); a move
    // hands the highlight to the next card, whose button grows while the first one's shrinks back
    // (OnDeselect).
    auto& globals = DataRef::instance->mainMenuBuildInSceneID;
    globals.b_DesktopOtherUIEnterSelect = globals.b_MobileUIEnterSelect = true;
    tracks->Init();
    // The button is the card's second child. The return type is spelled out as a reference, since
    // a plain lambda would return the Transform by value.
    const auto button = [&](int card) -> Engine::Transform& { return tracks->listSquare[static_cast<std::size_t>(card)]->GetTransform().GetChild(1)->GetSceneObject().GetTransform(); };
    scene.world.StepSeconds(1.0);
    // Remembered before the move, because MoveRight changes whichSelectedInList and the old card
    // is checked again at the end.
    const int first = tracks->whichSelectedInList;
    EXPECT_GT(button(first).LocalScale().x, 1.05f);
    tracks->MoveRight();
    scene.world.StepSeconds(2.0);
    // The highlight is stored as a card's identity and not as its list position, so the position
    // is converted before comparing.
    EXPECT_EQ(tracks->highlightedCard, tracks->CardIdentity(tracks->whichSelectedInList));
    EXPECT_GT(button(tracks->whichSelectedInList).LocalScale().x, 1.05f);
    // Two seconds were enough for the old button to shrink all the way, so its scale is compared
    // with 1 and not just with the 1.05 threshold.
    EXPECT_FLOAT_EQ(button(first).LocalScale().x, 1.0f);
}

} // namespace
} // namespace Arcade::Testing
