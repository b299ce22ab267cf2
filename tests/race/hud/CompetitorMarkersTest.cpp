// Name panels over the cars, minimap markers, the progress bar and billboards.
#include "tests/race/hud/HudFixture.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "race/hud/BillboardObject.h"
#include "race/hud/CompetitorNamePanel.h"
#include "race/hud/MinimapIcon.h"
#include "race/hud/RaceProgressBar.h"

namespace HudTest {
namespace {

class CompetitorMarkersTest : public HudFixture {
protected:
    // Builds a panel for one car with its labels on separate objects. The panel's `canvas` is not
    // assigned here, so it has to come from the Canvas added to the same object, and that one goes
    // on first.
    CompetitorNamePanel& NamePanel(RaceCompetitor& car, bool onlyAhead) {
        Engine::SceneObject& go = world.CreateObject("NamePanel");
        go.AddComponent<Engine::Canvas>();
        CompetitorNamePanel& panel = go.AddComponent<CompetitorNamePanel>();
        panel.competitor = &car;
        panel.onlyShowVehicleAhead = onlyAhead;
        panel.nameText = &world.CreateObject("Name").AddComponent<Engine::Text>();
        panel.positionText = &world.CreateObject("Place").AddComponent<Engine::Text>();
        panel.countryImage = &world.CreateObject("Flag").AddComponent<Engine::Image>();
        return panel;
    }
    // Player 3rd at 1000 m; cars 1st, 2nd, 4th and 5th at the given distances.
    std::vector<RaceCompetitor*> Field() {
        // Place and distance are set independently: First, at 1030 m, is nearer to the player than
        // Second at 1040 m. A rule that picked the nearest car ahead would choose the wrong one.
        RaceCompetitor& first = AddCompetitor("First", 1);
        RaceCompetitor& second = AddCompetitor("Second", 2);
        RaceCompetitor& player = AddCompetitor("Player", 3, true);
        RaceCompetitor& fourth = AddCompetitor("Fourth", 4);
        first.totalDistance = 1030.0f;
        second.totalDistance = 1040.0f;
        player.totalDistance = 1000.0f;
        fourth.totalDistance = 990.0f;
        // The player is left out, so index 2 is the fourth-placed car.
        return {&first, &second, &fourth};
    }
};

TEST_F(CompetitorMarkersTest, OnlyTheCarDirectlyAheadShowsItsPanelWhileClose) {
    auto cars = Field();
    CompetitorNamePanel& first = NamePanel(*cars[0], true);
    CompetitorNamePanel& second = NamePanel(*cars[1], true);
    CompetitorNamePanel& fourth = NamePanel(*cars[2], true);
    world.StepFrames(2);
    // Hidden although only 30 m ahead, because its place is 1 and the player in third has place 2
    // directly ahead.
    EXPECT_FALSE(first.canvas->Enabled());
    EXPECT_TRUE(second.canvas->Enabled());
    EXPECT_FALSE(fourth.canvas->Enabled());
    EXPECT_EQ("Second", second.nameText->GetText());
    EXPECT_EQ("2", second.positionText->GetText());

    cars[1]->totalDistance = 1050.0f; // 50 m ahead: too far
    world.StepFrame();
    EXPECT_FALSE(second.canvas->Enabled());
    // The limit lies between these two values: a gap of 49 m shows the panel, 50 m hides it.
    cars[1]->totalDistance = 1049.0f;
    world.StepFrame();
    EXPECT_TRUE(second.canvas->Enabled());

    // Sent through the static event because the race manager is inactive here. The pause hides a
    // panel that its distance would still show, and returning to Race brings it back.
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Pause);
    world.StepFrame();
    EXPECT_FALSE(second.canvas->Enabled());
    RaceManager::OnRaceStateChanged.Invoke(RaceState::Race);
    world.StepFrame();
    EXPECT_TRUE(second.canvas->Enabled());
}

TEST_F(CompetitorMarkersTest, WithoutTheAheadRuleCloseCarsAheadAndAllBehindShow) {
    auto cars = Field();
    CompetitorNamePanel& first = NamePanel(*cars[0], false);
    CompetitorNamePanel& fourth = NamePanel(*cars[2], false);
    world.StepFrames(2);
    // First is 30 m ahead and Fourth 10 m behind; without the rule neither place matters.
    EXPECT_TRUE(first.canvas->Enabled());
    EXPECT_TRUE(fourth.canvas->Enabled());
    // 200 m ahead of the player, so the distance limit still applies to cars in front.
    cars[0]->totalDistance = 1200.0f;
    world.StepFrame();
    EXPECT_FALSE(first.canvas->Enabled());

    first.positionDisplayMode = PositionDisplayMode::Ordinal;
    // No frame follows, so the event itself must rewrite the label, from the plain number to the
    // ordinal.
    RaceManager::OnRaceOrderChanged.Invoke();
    EXPECT_EQ("1st", first.positionText->GetText());
}

TEST_F(CompetitorMarkersTest, PanelFollowsItsCarAndHidesAFlagItHasNot) {
    auto cars = Field();
    cars[0]->GetTransform().SetPosition({10, 0, 5});
    CompetitorNamePanel& panel = NamePanel(*cars[0], false);
    // Switched on first, so that finding it off later shows the panel did it.
    panel.countryImage->SetEnabled(true);
    world.StepFrames(2);
    // The panel floats 1.5 m above its car.
    EXPECT_EQ(Engine::Vector3(10, 1.5f, 5), panel.GetTransform().Position());
    EXPECT_FALSE(panel.countryImage->Enabled()); // no flag table in this scene
}

TEST_F(CompetitorMarkersTest, MinimapIconLiesFlatOverItsCarAndTurnsWithIt) {
    Engine::SceneObject& car = world.CreateObject("Car");
    car.GetTransform().SetPosition({3, 1, 4});
    car.GetTransform().SetEulerAngles({0, 90, 0});
    MinimapIcon& icon = world.CreateObject("Icon").AddComponent<MinimapIcon>();
    icon.target = &car.GetTransform();
    world.StepFrame();
    // Ten metres above the car: 1 + 10 = 11, with x and z unchanged.
    EXPECT_EQ(Engine::Vector3(3, 11, 4), icon.GetTransform().Position());
    // Pitch 90 lays the icon flat and yaw 90 comes from the car. The angle is compared, not the
    // components, because a quaternion and its negative are the same rotation.
    EXPECT_LT(Engine::Quaternion::Angle(Engine::Quaternion::Euler(90, 90, 0), icon.GetTransform().Rotation()), 0.01f);
}

TEST_F(CompetitorMarkersTest, ProgressBarPlacesIconsByProgress) {
    RaceCompetitor& player = AddCompetitor("Player", 1, true);
    RaceCompetitor& rival = AddCompetitor("Rival", 2);
    Engine::World& w = world.GetWorld();
    // Both icons are patterns kept in the template scene; the bar works with copies, as the
    // "(Clone)" in the name below confirms.
    Engine::SceneObject& playerIcon = w.CreateSceneObject("PlayerIcon", &w.TemplateScene());
    playerIcon.AddComponent<Engine::RectTransform>();
    Engine::SceneObject& opponentIcon = w.CreateSceneObject("OpponentIcon", &w.TemplateScene());
    opponentIcon.AddComponent<Engine::RectTransform>();

    Engine::SceneObject& bar = world.CreateObject("Bar");
    bar.AddComponent<Engine::RectTransform>().SetSizeDelta({400, 20});
    RaceProgressBar& progress = bar.AddComponent<RaceProgressBar>();
    progress.playerIcon = &playerIcon;
    progress.opponentIcon = &opponentIcon;
    progress.iconOffset = 5;
    world.StepFrame();
    progress.CreateIcons();
    // One icon per competitor, in the order they were added: the player is 0 and the rival 1.
    ASSERT_EQ(2u, progress.icons.size());
    EXPECT_EQ("PlayerIcon(Clone)", progress.icons[0].icon->GetSceneObject().Name());

    player.raceProgress = 50;
    rival.raceProgress = 100;
    world.StepFrame();
    // Positions are measured from the middle of the bar: (progress / 100 - 0.5) x 400 gives 0 at
    // 50 percent and 200, the right end, at 100. The offset of 5 goes across the bar, here into y.
    EXPECT_EQ(Engine::Vector3(0, 5, 0), progress.icons[0].icon->GetTransform().LocalPosition());
    EXPECT_EQ(Engine::Vector3(200, 5, 0), progress.icons[1].icon->GetTransform().LocalPosition());
    progress.orientation = ProgressBarOrientation::Vertical;
    rival.raceProgress = 0;
    world.StepFrame();
    // Upright, the height of 20 counts: zero progress gives -0.5 x 20 = -10 in y, and the offset
    // moves to x.
    EXPECT_EQ(Engine::Vector3(5, -10, 0), progress.icons[1].icon->GetTransform().LocalPosition());
}

TEST_F(CompetitorMarkersTest, BillboardFacesTheCameraOnlyFromTheFront) {
    Engine::SceneObject& eye = world.CreateObject("Camera");
    // The sign is never handed a camera, so the tag has to mark this one as the main camera.
    eye.SetTag("MainCamera");
    eye.AddComponent<Engine::Camera>();
    BillboardObject& sign = world.CreateObject("Sign").AddComponent<BillboardObject>();
    sign.GetTransform().SetPosition({10, 0, 10});
    world.StepFrame();
    // The direction runs from the camera at the origin to the sign, a heading of 45 degrees.
    const Engine::Quaternion facing = Engine::Quaternion::LookRotation({10, 0, 10});
    EXPECT_LT(Engine::Quaternion::Angle(facing, sign.GetTransform().Rotation()), 0.01f);

    // Now behind the camera, the sign must keep its rotation from the frame before; turning again
    // would give a heading of 180 degrees.
    sign.GetTransform().SetPosition({0, 0, -10});
    world.StepFrame();
    EXPECT_LT(Engine::Quaternion::Angle(facing, sign.GetTransform().Rotation()), 0.01f);
}

} // namespace
} // namespace HudTest
