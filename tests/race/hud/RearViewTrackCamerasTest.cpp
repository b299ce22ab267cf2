// The race panel's rear view follows the car camera in use and goes away under the track cameras.
#include "tests/race/hud/HudFixture.h"

#include "race/hud/RaceHudBuilder.h"
#include "race/hud/RacePanel.h"
#include "race/hud/RacePanelManager.h"
#include "race/scene/CameraManager.h"

namespace HudTest {
namespace {

class RearViewTrackCamerasTest : public HudFixture {};

TEST_F(RearViewTrackCamerasTest, TrackCamerasHideTheRearViewWhileThePanelManagerIsEnabled) {
    AddCompetitor("Player", 1, true);
    RacePanelManager& m = RaceHudBuilder::BuildRacePanelManager();
    world.StepFrame();
    auto& cameras = world.CreateObject("Cameras").AddComponent<CameraManager>();
    RacePanel& panel = *m.racePanel;

    CameraManager::OnCameraChange.Invoke(CameraTarget::CameraSettings{"Rear", true});
    ASSERT_TRUE(panel.rearViewCamera->ActiveSelf());
    cameras.EnableTrackCameras();
    EXPECT_FALSE(panel.rearViewCamera->ActiveSelf());

    // Once disabled, the panel manager no longer listens.
    cameras.DisableTrackCameras();
    CameraManager::OnCameraChange.Invoke(CameraTarget::CameraSettings{"Rear", true});
    m.GetSceneObject().SetActive(false);
    cameras.EnableTrackCameras();
    EXPECT_TRUE(panel.rearViewCamera->ActiveSelf());
}

} // namespace
} // namespace HudTest
