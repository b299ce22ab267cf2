// The circuit's world as the scene reader builds it: the grid switching its scenery round the
// player's car, the lamps and floodlights, the tutorial, the minimap; and a preview scene.
#include <string>

#include <gtest/gtest.h>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/RaceFlowWiring.h"
#include "arcade/menus/select/PreviewTrack.h"
#include "arcade/race/flow/RaceFlowLinks.h"
#include "arcade/race/flow/RaceSteps.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "arcade/race/hud/Minimap.h"
#include "arcade/race/hud/Tutorial.h"
#include "arcade/race/world/LightOpti.h"
#include "arcade/race/world/OptiGrid.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/PhysicsTestContext.h"
#include "tests/support/TempFolder.h"

namespace Arcade {
namespace {

using Engine::Vector3;

// Counts the direct children whose own active flag is set. A group that doesn't exist gives -1 and
// not 0, so a misspelt name can't pass a check that expects everything to be switched off.
int ActiveChildren(const char* group) {
    Engine::SceneObject* g = Engine::SceneObject::Find(group);
    if (!g) return -1;
    int n = 0;
    for (int i = 0; i < g->GetTransform().ChildCount(); ++i) n += g->GetTransform().GetChild(i)->GetSceneObject().ActiveSelf() ? 1 : 0;
    return n;
}

// The circuit, and the player's car on the grid as the race creates it: a tagged body of player 0.
struct Circuit {
    // Declared before the context and therefore destroyed after it, so the folder is still there
    // while the world shuts down.
    Engine::Testing::TempFolder folder;
    Engine::Testing::PhysicsTestContext ctx;
    // Points to an object inside the context's world, which owns it.
    Engine::SceneObject* car = nullptr;

    // The scene is built and stepped once before the car is created, so the world starts without a
    // player, and the grid test relies on that. The build is checked with EXPECT because a fatal
    // ASSERT can't be used in a constructor.
    Circuit() {
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
        const SceneBuildResult built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/ArcadeCircuit.json", ctx.GetWorld());
        EXPECT_TRUE(built.ok) << built.error;
        ctx.SimulateSingleStep();
        car = &ctx.GetWorld().CreateSceneObject("PlayerCar");
        // The later tests depend on this spot: the start lamp is 90 m from it, and the minimap's
        // expected position is worked out from it.
        car->GetTransform().SetPosition({-90, 0, 3});
        car->GetTransform().SetRotation(Engine::Quaternion::LookRotation({1, 0, 0}));
        car->AddComponent<VehicleInfo>().playerNumber = 0;
        car->AddComponent<KQCharacterTag>();
    }
    // Puts the car at the target in one jump and then lets time pass, so that whatever follows the
    // car can catch up before the next check.
    void Drive(Vector3 to, float seconds = 0.5f) {
        car->GetTransform().SetPosition(to);
        ctx.Simulate(seconds);
    }
};

// Moves the car from one side of the circuit to another and checks that the group near it comes on
// and that the group it left goes off again.
TEST(WorldScene, TheGridSwitchesTheCircuitsSceneryRoundThePlayersCar) {
    Circuit c;
    KQOptiGrid* grid = KQOptiGrid::instance.Get();
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->isInitDone) << "started with the scene";
    EXPECT_TRUE(grid->targetsList.empty()) << "before the cars exist";
    EXPECT_EQ(ActiveChildren("Scenery_Stands"), 0);
    // The race-modules step, once the cars are on the grid.
    int frames = 0;
    // The call is repeated once per step until it reports that it has finished. The limit of 300
    // steps turns a grid that never finishes into failed checks instead of an endless loop.
    while (!grid->bInitOptimizationGrid() && frames < 300) {
        c.ctx.SimulateSingleStep();
        ++frames;
    }
    ASSERT_EQ(grid->targetsList.size(), 1u);
    EXPECT_EQ(ActiveChildren("Scenery_Stands"), 4);
    // Just the stands are near the starting grid, so the other four groups must still be fully
    // switched off.
    for (const char* far : {"Scenery_TreesWest", "Scenery_TreesEast", "Scenery_Barn", "Scenery_Hills"}) EXPECT_EQ(ActiveChildren(far), 0) << far;

    // Each of these moves starts from where the last one ended, so the stands checked here were on
    // until this jump.
    c.Drive({300, 0, 150});
    EXPECT_EQ(ActiveChildren("Scenery_TreesEast"), 6);
    EXPECT_EQ(ActiveChildren("Scenery_Stands"), 0);
    c.Drive({0, 0, 300});
    EXPECT_EQ(ActiveChildren("Scenery_Barn"), 3);
    EXPECT_EQ(ActiveChildren("Scenery_TreesEast"), 0);
    c.Drive({-300, 0, 150});
    EXPECT_EQ(ActiveChildren("Scenery_TreesWest"), 6);
    EXPECT_EQ(ActiveChildren("Scenery_Hills"), 0) << "never near";
}

// Follows two kinds of light: the lamps are switched and dimmed through their Light component, the
// floodlights by making the whole object active or inactive.
TEST(WorldScene, LampsAndFloodlightsFollowThePlayersCar) {
    Circuit c;
    KQOptiGrid* grid = KQOptiGrid::instance.Get();
    while (!grid->bInitOptimizationGrid()) c.ctx.SimulateSingleStep();
    auto* starter = Engine::Object::FindInScene<KQLightOptiInit>();
    ASSERT_TRUE(starter);
    // Time passes first without the signal, to show that the lamps don't start by themselves; -1
    // marks that state.
    c.ctx.Simulate(0.2f);
    EXPECT_EQ(starter->lampsStarted, -1) << "the lamps wait for the players";
    // This call is the signal the lamps wait for. After a short time the count goes from -1 to 3.
    starter->WaitForPlayer();
    c.ctx.Simulate(0.2f);
    EXPECT_EQ(starter->lampsStarted, 3);
    EXPECT_TRUE(c.ctx.Log().Contains(Engine::LogType::Info, "KQLightOpti: 3"));
    Engine::Light* startLamp = Engine::SceneObject::Find("Lamp_Start")->GetComponent<Engine::Light>();
    EXPECT_FALSE(startLamp->Enabled()) << "90 m away";
    c.Drive({-12, 0, 6}, 2.0f);
    // At 14 m the lamp is 4 m into its 10 m fade, so it is on but dimmed: 2 × (1 - 0.4) = 1.2.
    EXPECT_TRUE(startLamp->Enabled());
    // 14 m off: between full intensity (10 m) and dark (20 m).
    EXPECT_NEAR(startLamp->Intensity(), 2.0f * (1.0f - 4.0f / 10.0f), 1e-3f);
    EXPECT_FALSE(Engine::SceneObject::Find("Lamp_North")->GetComponent<Engine::Light>()->Enabled());

    // The floodlights came on while nobody was on the track, and go off once the car is known far off.
    Engine::SceneObject* flood = Engine::SceneObject::Find("Flood_1");
    ASSERT_TRUE(flood);
    // The floodlight gets six seconds to react. With the car at (-12, 0, 6) it must end up off,
    // and after the jump to (-290, 0, 250) it must be on again.
    c.ctx.Simulate(6.0f);
    EXPECT_FALSE(flood->ActiveSelf());
    c.Drive({-290, 0, 250}, 6.0f);
    EXPECT_TRUE(flood->ActiveSelf());
}

// The race's tutorial step starts the tutorial of its number among the active ones: a tutorial the
// scene has switched off is not started and not recorded as done.
TEST(WorldScene, TheTutorialStepStartsOnlyAnActiveTutorialOfItsNumber) {
    // The links are static and outlive a single test. They are cleared first so nothing is left
    // from an earlier one, then wired before the scene is built, and cleared again at the end.
    RaceFlowLinks::Reset();
    WireRaceFlow();
    Circuit c;
    AssistantModesArcadeRC* steps = Engine::Object::FindInScene<AssistantModesArcadeRC>();
    TutoManager* tuto = Engine::Object::FindInScene<TutoManager>();
    ASSERT_TRUE(steps && tuto);
    // With the tutorial switched off, the step must still return true so the race can go on. The
    // missing preference key is what shows that nothing ran.
    tuto->GetSceneObject().SetActive(false);
    EXPECT_TRUE(steps->BInitTuto(1));
    EXPECT_FALSE(Engine::Preferences::HasKey("Tuto_1")) << "a switched-off tutorial ran";
    // The circuit's tutorial has ID 1, so number 2 matches nothing. That too must count as
    // finished and leave no record.
    EXPECT_TRUE(steps->BInitTuto(2));
    EXPECT_FALSE(Engine::Preferences::HasKey("Tuto_2"));
    tuto->GetSceneObject().SetActive(true);
    // The same call as the first one, now with the tutorial active, so the record can only come
    // from that difference.
    EXPECT_TRUE(steps->BInitTuto(1));
    EXPECT_EQ(Engine::Preferences::GetString("Tuto_1"), "Done");
    RaceFlowLinks::Reset();
}

TEST(WorldScene, TheCircuitsTutorialAndMinimap) {
    Circuit c;
    TutoManager* tuto = Engine::Object::FindInScene<TutoManager>();
    ASSERT_TRUE(tuto);
    EXPECT_EQ(tuto->ID, 1);
    // The key must be absent here, or the check after InitTuto would prove nothing.
    EXPECT_FALSE(Engine::Preferences::HasKey("Tuto_1"));
    tuto->InitTuto();
    EXPECT_EQ(Engine::Preferences::GetString("Tuto_1"), "Done");

    // Nothing in the fixture registers the car, so the vehicle list is filled by hand. This has to
    // happen before the minimap is set up, which creates a spot for each listed vehicle.
    auto& registry = c.ctx.GetWorld().CreateSceneObject("Vehicles").AddComponent<VehiclesRef>();
    registry.listVehicles.emplace_back(c.car->GetComponent<VehicleInfo>());
    MinimapManager* minimap = MinimapManager::instance.Get();
    ASSERT_TRUE(minimap);
    ASSERT_TRUE(minimap->bInitMiniMap());
    EXPECT_FLOAT_EQ(minimap->minimapOrthoSize, 400.0f);
    // There is one list of spots for each of the two minimap pictures, and with a single car each
    // list holds one spot. The sizes are asserted because both are indexed next.
    ASSERT_EQ(minimap->allUISpotList.size(), 2u);
    ASSERT_EQ(minimap->allUISpotList[0].spotList.size(), 1u);
    Engine::RectTransform& spot = *minimap->allUISpotList[0].spotList[0];
    EXPECT_EQ(&spot.GetTransform().Parent()->GetSceneObject(), Engine::SceneObject::Find("P1_Minimap"));
    // The coloured picture sits three levels below the spot, so changing that hierarchy breaks
    // this line.
    EXPECT_EQ(spot.GetTransform().GetChild(0)->GetChild(0)->GetChild(0)->GetSceneObject().GetComponent<Engine::Image>()->GetColor(),
              Engine::Color(1, 0.8f, 0, 1));
    c.ctx.SimulateSingleStep();
    // The divisor 800 is twice the size of 400 checked above. The expected pivot is therefore 0.5
    // + 0.1625 = 0.6625 across and 0.5 + 0.18375 = 0.68375 up.
    EXPECT_NEAR(spot.Pivot().x, 0.5f + 130.0f / 800.0f, 1e-4f);
    EXPECT_NEAR(spot.Pivot().y, 0.5f + 147.0f / 800.0f, 1e-4f);
    EXPECT_EQ(minimap->ActiveSpots(), 2) << "both pictures' spots until the one-player layout hides the second panel";
}

// The sprint uses the other kind of minimap, whose spots are objects placed in the world and not
// pivots in a picture. It builds its own scene, since the Circuit fixture loads another track.
TEST(WorldScene, TheSprintsMinimapPlacesSpritesInTheWorld) {
    Engine::Testing::PhysicsTestContext ctx;
    const SceneBuildResult built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/ArcadeSprint.json", ctx.GetWorld());
    ASSERT_TRUE(built.ok) << built.error;
    ctx.SimulateSingleStep();
    auto& registry = ctx.GetWorld().CreateSceneObject("Vehicles").AddComponent<VehiclesRef>();
    for (int i = 0; i < 2; ++i) {
        Engine::SceneObject& car = ctx.GetWorld().CreateSceneObject("Car" + std::to_string(i));
        // Puts the cars side by side at x 3 and x -3, so a mix-up of the two shows in the position
        // check.
        car.GetTransform().SetPosition({3.0f - 6.0f * static_cast<float>(i), 0, -70});
        registry.listVehicles.emplace_back(&car.AddComponent<VehicleInfo>());
    }
    MinimapManager* minimap = MinimapManager::instance.Get();
    ASSERT_TRUE(minimap && minimap->isVersionOneUsed);
    ASSERT_TRUE(minimap->bInitMiniMap());
    // The spots take their places in a step after the setup, so one has to run before they are
    // read.
    ctx.SimulateSingleStep();
    ASSERT_EQ(minimap->spotList.size(), 2u);
    // The second spot takes x and z from the second car, while its height of 150 is fixed: the
    // minimap's line at 100 plus 50.
    EXPECT_EQ(minimap->spotList[1]->Position(), Vector3(-3, 150, -70)) << "50 above the minimap's line";
    // 450 × 100 / 700 × 0.01 × 124
    EXPECT_NEAR(minimap->spotList[0]->GetChild(0)->LocalScale().x, 450.0f / 7.0f * 1.24f, 1e-3f);
    EXPECT_EQ(minimap->ActiveSpots(), 2);
}

TEST(WorldScene, APreviewShowsTheTrackNameInTheModesOrderThenMovesTheRaceOn) {
    Engine::Testing::PhysicsTestContext ctx;
    // A scene with just the parts the preview needs. Event list 0 writes the track name into
    // Title, and list 1 asks for the next step. Both name their target by object, type and
    // operation, so these strings must match the objects declared here.
    const char* scene = R"({
      "texts": [[["Track A"], ["Track B"], ["Track C"]]],
      "data": {"tracks": [{"scene": "A", "nameEntry": 0}, {"scene": "B", "nameEntry": 1}, {"scene": "C", "nameEntry": 2}]},
      "objects": [
        {"name": "Root", "components": [{"type": "DataRef"}, {"type": "LanguageManager"}, {"type": "GameModeGlobal"},
                                        {"type": "GameModeArcade"}, {"type": "InfoRememberMainMenuSelection", "currentGameMode": 0}]},
        {"name": "Steps", "components": [{"type": "SceneStepsManager", "sequences": [{"name": "Arcade", "steps": [{}, {}, {}]}]}]},
        {"name": "Title", "components": [{"type": "Text"}, {"type": "CurrentText", "composed": true}]},
        {"name": "Preview", "components": [
          {"type": "PreviewTrackSystem", "eventsList": [
            [{"obj": "Preview", "type": "PreviewTrackAssistant", "op": "DisplayCurrentTrackName", "objValue": "Title"}],
            [{"obj": "Preview", "type": "PreviewTrackAssistant", "op": "NextStep"}]]},
          {"type": "PreviewTrackAssistant"}]}
      ]})";
    const SceneBuildResult built = BuildSceneFromText(scene, ctx.GetWorld());
    ASSERT_TRUE(built.ok) << built.error;
    ctx.SimulateSingleStep();
    // With the list order switched off, the selection goes through the custom list: selection 0
    // gives track 2, named "Track C". In list order the same selection would give "Track A", so
    // the two can be told apart.
    DataRef::instance->arcadeModeData.bDisplayTrackUsingTrackListOrder = false;
    DataRef::instance->arcadeModeData.customTrackList = {2, 0, 1};
    GameModeArcade::instance->currentSelection = 0;
    auto* preview = Engine::Object::FindInScene<PreviewTrackSystem>();
    ASSERT_TRUE(preview);
    preview->StartEventList(0);
    EXPECT_EQ(Engine::SceneObject::Find("Title")->GetComponent<Engine::Text>()->GetText(), "Track C") << "the loaded track of the custom order";
    SceneStepsManager* steps = SceneStepsManager::instance.Get();
    // Starts the sequence, then reads the current step after a frame. The final check compares
    // against that value, so it doesn't depend on the number the sequence starts from.
    steps->NextStep(0, 0);
    ctx.SimulateSingleStep();
    const int step = steps->currentStep;
    preview->StartEventList(1);
    EXPECT_EQ(steps->currentStep, step + 1);
}

} // namespace
} // namespace Arcade
