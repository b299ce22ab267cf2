// The minimap: spots made per car and picture, refreshed a batch of cars per frame, placed where
// the top-down camera sees each car.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arcade/race/hud/Minimap.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// `cars` cars in the registry, a camera 100 m above (100, 0, 200) seeing ±50 m, two pictures.
struct Minimap {
    // The world is declared first because the members below are references to objects it makes,
    // and members are initialised in the order of their declaration.
    Engine::Testing::TestWorld world;
    VehiclesRef& registry = world.CreateObject("Vehicles").AddComponent<VehiclesRef>();
    Engine::SceneObject& managerObj = world.CreateObject("Minimap");
    MinimapManager& minimap = managerObj.AddComponent<MinimapManager>();
    std::vector<Engine::SceneObject*> cars;
    std::vector<Engine::RectTransform*> pictures;

    // Sets up the scene for one of the two kinds of spot: sprites in the world when versionOne is
    // true, otherwise UI spots on two pictures. The spots do not exist yet afterwards; each test
    // still has to run bInitMiniMap, which makes them from the template set here.
    explicit Minimap(int count, bool versionOne = false) {
        Engine::SceneObject& camObj = world.CreateObject("MinimapCam");
        camObj.GetTransform().SetPosition({100, 100, 200});
        auto& cam = camObj.AddComponent<Engine::Camera>();
        cam.SetOrthographic(true);
        cam.SetOrthographicSize(50.0f);
        minimap.minmapCam = Engine::Ref<Engine::Camera>(&cam);
        minimap.isVersionOneUsed = versionOne;
        // Two colours are fewer than the three cars of the colour checks, so the third car shows
        // how the list wraps round.
        minimap.vehicleUIColorsData.listVehicleUIColorsDatas = {Engine::Color::red, Engine::Color::blue};
        for (int i = 0; i < count; ++i) {
            Engine::SceneObject& car = world.CreateObject("Car" + std::to_string(i));
            // Every car starts right under the camera. A spot that has been refreshed therefore
            // reads pivot (0.5, 0.5) until its car is moved and its batch comes round again.
            car.GetTransform().SetPosition({100, 0, 200});
            registry.listVehicles.emplace_back(&car.AddComponent<VehicleInfo>());
            cars.push_back(&car);
        }
        if (versionOne) {
            // A spot: a holder with the two sprites below it; the sprites carry a renderer and a colour.
            Engine::SceneObject& spot = world.CreateObject("Spot");
            Engine::SceneObject& holder = world.CreateObject("Sprites");
            holder.GetTransform().SetParent(&spot.GetTransform());
            for (const char* n : {"Shadow", "Dot"}) {
                Engine::SceneObject& s = world.CreateObject(n);
                s.GetTransform().SetParent(&holder.GetTransform());
                s.AddComponent<Engine::MeshRenderer>();
                s.AddComponent<Engine::Image>();
            }
            // The template is inactive, so a spot found active later was switched on by the
            // minimap and did not merely inherit the state.
            spot.SetActive(false);
            minimap.refSpot = Engine::Ref<Engine::SceneObject>(&spot);
            Engine::SceneObject& line = world.CreateObject("Line");
            // The height of 7 comes back in the expected height of the world spots, which is 50
            // above it.
            line.GetTransform().SetPosition({0, 7, 0});
            minimap.objLineRenderer = Engine::Ref<Engine::Transform>(&line.GetTransform());
            auto& maker = managerObj.AddComponent<CreateMinimap>();
            maker.cam = minimap.minmapCam;
            // Sprites in the world need no pictures, so the pictures list stays empty in this
            // mode.
            return;
        }
        // The pictures are made in reverse order of their ids, so a minimapList that starts with
        // Picture0 must have been ordered by id. It also means that pictures[1], switched off
        // below, is the one with id 0.
        for (int id : {1, 0}) {
            Engine::SceneObject& picture = world.CreateObject("Picture" + std::to_string(id));
            pictures.push_back(&picture.AddComponent<Engine::RectTransform>());
            picture.AddComponent<ImageMinimapTag>().id = id;
        }
        pictures[1]->GetSceneObject().SetActive(false); // inactive pictures count too
        Engine::SceneObject& spot = world.CreateObject("UISpot");
        minimap.uiRefSpot = Engine::Ref<Engine::RectTransform>(&spot.AddComponent<Engine::RectTransform>());
        // Each part becomes the child of the one before: UISpot, Body, Ring, Colour. The image
        // sits on the deepest part, three levels below the spot, and the colour check walks the
        // same three levels down.
        Engine::SceneObject* parent = &spot;
        for (const char* n : {"Body", "Ring", "Colour"}) {
            Engine::SceneObject& part = world.CreateObject(n);
            part.GetTransform().SetParent(&parent->GetTransform());
            parent = &part;
        }
        parent->AddComponent<Engine::Image>();
        spot.SetActive(false);
    }
    // The pivot of car i's spot on picture k.
    Vector2 Pivot(int k, int i) const {
        return minimap.allUISpotList[static_cast<std::size_t>(k)].spotList[static_cast<std::size_t>(i)]->Pivot();
    }
};

TEST(Minimap, SpotsArePlacedWhereTheCameraSeesEachCar) {
    Minimap m(3);
    ASSERT_TRUE(m.minimap.bInitMiniMap()) << "the routine does not wait before it is done";
    ASSERT_EQ(m.minimap.allUISpotList.size(), 2u);
    ASSERT_EQ(m.minimap.allUISpotList[0].spotList.size(), 3u);
    EXPECT_EQ(m.minimap.minimapList[0]->GetSceneObject().Name(), "Picture0");
    // A spot is named after the index of its car, which ties entry 2 of the list to car 2.
    EXPECT_EQ(m.minimap.allUISpotList[1].spotList[2]->GetSceneObject().Name(), "2");
    // Reads the tint of car i's spot on the first picture through the chain of first children
    // built in the fixture.
    auto colourOf = [&](int i) {
        Engine::SceneObject& spot = m.minimap.allUISpotList[0].spotList[static_cast<std::size_t>(i)]->GetSceneObject();
        return spot.GetTransform().GetChild(0)->GetChild(0)->GetChild(0)->GetSceneObject().GetComponent<Engine::Image>()->GetColor();
    };
    EXPECT_EQ(colourOf(0), Engine::Color::red);
    EXPECT_EQ(colourOf(1), Engine::Color::blue);
    EXPECT_EQ(colourOf(2), Engine::Color::red) << "colours repeat";

    m.cars[1]->GetTransform().SetPosition({150, 0, 200}); // the right edge of the view
    m.cars[2]->GetTransform().SetPosition({75, 0, 225});
    // The pivot is one minus the car's place in the view, which spans x 50 to 150 and z 150 to
    // 250. Car 1 at x 150 is at 1.0 across, so its pivot x is 0. Car 2 at (75, 225) is at 0.25 and
    // 0.75, so its pivot is (0.75, 0.25).
    m.world.StepFrame();
    EXPECT_EQ(m.Pivot(0, 0), Vector2(0.5f, 0.5f)) << "right under the camera";
    EXPECT_EQ(m.Pivot(0, 1), Vector2(0.0f, 0.5f));
    EXPECT_EQ(m.Pivot(1, 2), Vector2(0.75f, 0.25f));
    // Six spots exist, three on each of the two pictures, but the count of active ones covers one
    // picture's worth.
    EXPECT_EQ(m.minimap.ActiveSpots(), 3) << "the second picture's spots are there but not shown";

    // Three cars fit into one batch of eight, so each frame looks at all of them and two frames
    // are enough for the loss to be noticed. The spot stays in the list, which keeps the indices
    // of the other cars valid.
    m.world.GetWorld().Destroy(m.cars[1]);
    m.world.StepFrames(2);
    EXPECT_FALSE(m.minimap.allUISpotList[0].spotList[1]->GetSceneObject().ActiveSelf()) << "a car that is gone";
    EXPECT_EQ(m.minimap.ActiveSpots(), 2);
}

// Twenty cars make batches of 8, 8 and 4; the last one is cut short at the end of the list and the
// next frame starts again at 0.
TEST(Minimap, EightCarsAFrameInTurn) {
    Minimap m(20);
    ASSERT_TRUE(m.minimap.bInitMiniMap());
    std::vector<std::pair<int, int>> batches;
    for (int frame = 0; frame < 4; ++frame) {
        // The start of the batch has to be read before the frame, because the frame moves it on.
        // The end is read afterwards and is exclusive: 8 means that cars 0 to 7 were done.
        const int first = m.minimap.firstEntryTested;
        m.world.StepFrame();
        batches.emplace_back(first, m.minimap.lastEntryTested);
    }
    EXPECT_EQ(batches, (std::vector<std::pair<int, int>>{{0, 8}, {8, 16}, {16, 20}, {0, 8}}));
    // Only the batch moves: car 19 is refreshed on the third frame of each cycle.
    m.cars[19]->GetTransform().SetPosition({120, 0, 200});
    // This fifth frame handles cars 8 to 15, so car 19 has moved but its spot still shows the old
    // place.
    m.world.StepFrame();
    EXPECT_EQ(m.Pivot(0, 19), Vector2(0.5f, 0.5f));
    // The sixth frame handles cars 16 to 19. At x 120 the car is at 0.7 across the view, which
    // gives a pivot x of 0.3.
    m.world.StepFrame();
    EXPECT_EQ(m.Pivot(0, 19), Vector2(0.3f, 0.5f));
}

TEST(Minimap, VersionOneSpotsInTheWorld) {
    Minimap m(3, true);
    ASSERT_TRUE(m.minimap.bInitMiniMap());
    ASSERT_EQ(m.minimap.spotList.size(), 3u);
    // The first child of a spot is the holder of the two sprites; scale and height are set on the
    // holder, while sorting order and colour are set on the sprites below it.
    const auto sprites = [&](int i) { return m.minimap.spotList[static_cast<std::size_t>(i)]->GetChild(0); };
    // Size 50 × 100 / 700 × 0.01 × 124.
    EXPECT_NEAR(sprites(0)->LocalScale().x, 50.0f * 100.0f / 700.0f * 0.01f * 124.0f, 1e-4f);
    // The heights fall by one per car, from 2 for car 0 to 0 for car 2, so spots of cars close
    // together do not share a plane.
    EXPECT_EQ(sprites(0)->LocalPosition(), Vector3(0, 2, 0)) << "the first car's spot lies highest";
    EXPECT_EQ(sprites(2)->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(sprites(1)->GetChild(0)->GetSceneObject().GetComponent<Engine::MeshRenderer>()->SortingOrder(), -1);
    EXPECT_EQ(sprites(1)->GetChild(1)->GetSceneObject().GetComponent<Engine::Image>()->GetColor(), Engine::Color::blue);
    // This place lies outside the camera's view of x 50 to 150 and z 150 to 250. The spot is shown
    // all the same, as it stands in the world at the car's own x and z.
    m.cars[2]->GetTransform().SetPosition({30, 0, 40});
    m.world.StepFrame();
    EXPECT_TRUE(m.minimap.spotList[2]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(m.minimap.spotList[2]->Position(), Vector3(30, 57, 40));
    EXPECT_EQ(m.minimap.ActiveSpots(), 3);
}

} // namespace
} // namespace Arcade
