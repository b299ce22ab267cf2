/*
 * Covers the objects placed around a track: proximity sensors, lap triggers, track-side and
 * minimap cameras, and the tools that record a racing line and target speeds. Each test builds a
 * small scene, wires the component's references, advances frames or physics steps and reads the
 * component's public state. Components that need their references at start-up sit on inactive
 * objects until the wiring is done. The sensor and track recorder tests share rigs, because both
 * need a car with a body and several dependent objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ContentRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/VirtualCameraBrain.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/TriggerIdentifier.h"
#include "race/scene/CameraManager.h"
#include "race/scene/MinimapCamera.h"
#include "race/scene/Sensor.h"
#include "race/scene/TrackCameras.h"
#include "race/scene/TrackRecorder.h"
#include "race/scene/TrackRecorderPanel.h"
#include "race/scene/TrackTriggers.h"
#include "race/track/TrackLayout.h"
#include "race/track/TrackNode.h"
#include "race/track/TrackNodeProfile.h"
#include "race/track/WaypointCircuit.h"
#include "race/vehicle/TestTracks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/PhysicsTestContext.h"

using Engine::Vector3;

namespace {

// A kinematic car carrying a trigger volume ahead of it. In the car's local space the volume
// covers x -3 to 3, y -2 to 2 and z 2 to 18, since its size of 6 by 4 by 16 is centred on z 10.
struct SensorRig {
    Engine::Testing::PhysicsTestContext ctx;
    Sensor* sensor = nullptr;
    Engine::SceneObject* car = nullptr;
    SensorRig() {
        Client::TestTracks::EnsureRaceLayers();
        car = &ctx.CreateBox("Car", Vector3(0, 5, 0), Vector3(2, 1, 4), 1.0f);
        car->GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        car->SetLayer(Engine::LayerMask::NameToLayer("Vehicle"));
        auto& sensorObject = ctx.CreateObject("Front Sensor");
        sensorObject.GetTransform().SetParent(&car->GetTransform(), false);
        sensorObject.GetTransform().SetLocalPosition(Vector3(0, 0, 10));
        auto& box = sensorObject.AddComponent<Engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize(Vector3(6, 4, 16));
        // This solid part sits at the centre of the volume on a watched layer, so the layer filter
        // alone would report it. The sensor has to recognise it as its own child.
        auto& own = ctx.CreateObject("Own Part");
        own.GetTransform().SetParent(&sensorObject.GetTransform(), false);
        own.AddComponent<Engine::BoxCollider>().SetSize(Vector3(1, 1, 1));
        own.SetLayer(Engine::LayerMask::NameToLayer("Vehicle"));
        sensor = &sensorObject.AddComponent<Sensor>();
        sensor->AddLayer(Engine::LayerMask::NameToLayer("Vehicle"));
        sensor->AddLayer(Engine::LayerMask::NameToLayer("Obstacle"));
    }
    // Adds another body on the given layer. It is kinematic, so gravity does not move it and it
    // stays where the test puts it between steps.
    Engine::SceneObject& Other(const char* name, Vector3 at, const char* layer) {
        auto& other = ctx.CreateBox(name, at, Vector3(2, 1, 4), 1.0f);
        other.GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        other.SetLayer(Engine::LayerMask::NameToLayer(layer));
        return other;
    }
};

} // namespace

TEST(Sensor, KeepsWatchedCollidersFollowsLayerChangesAndIgnoresItsOwn) {
    SensorRig rig;
    rig.ctx.SimulateSingleStep();
    EXPECT_EQ(rig.sensor->GetSceneObject().Layer(), Engine::LayerMask::NameToLayer("Sensor"));
    // The two are the trigger box and the part below it; these are the colliders the sensor leaves
    // out of its range.
    EXPECT_EQ(rig.sensor->childColliders.size(), 2u);
    auto& near = rig.Other("Near", Vector3(0, 5, 8), "Vehicle");
    auto& far = rig.Other("Far", Vector3(0, 5, 16), "Obstacle");
    // It stands within reach of the sensor but on a layer that was not added, so only Near and Far
    // are counted.
    rig.Other("Ignored", Vector3(2, 5, 12), "Default");
    rig.ctx.Simulate(0.1f);
    ASSERT_EQ(rig.sensor->collidersInRange.size(), 2u);
    EXPECT_TRUE(rig.sensor->HasColliders());
    ASSERT_TRUE(rig.sensor->closestCollider);
    EXPECT_EQ(&rig.sensor->closestCollider->GetSceneObject(), &near);
    // A respawned car moves to another layer inside the volume: it leaves the range.
    near.SetLayer(Engine::LayerMask::NameToLayer("IgnoreCollision"));
    // Near has not moved, so no exit by distance takes place. The sensor must notice the layer
    // change itself and also pick a new closest collider.
    rig.ctx.Simulate(0.1f);
    ASSERT_EQ(rig.sensor->collidersInRange.size(), 1u);
    EXPECT_EQ(&rig.sensor->closestCollider->GetSceneObject(), &far);
    // Returning to a watched layer while still inside the volume must bring the collider back
    // without a fresh entry from outside.
    near.SetLayer(Engine::LayerMask::NameToLayer("Vehicle"));
    rig.ctx.Simulate(0.1f);
    EXPECT_EQ(rig.sensor->collidersInRange.size(), 2u);
    far.GetTransform().SetPosition(Vector3(0, 5, 200));
    rig.ctx.Simulate(0.1f);
    EXPECT_EQ(rig.sensor->collidersInRange.size(), 1u);
}

TEST(Sensor, ClosestColliderTiesGoToTheFirst) {
    SensorRig rig;
    // A and B mirror each other across x 0 at the same height and z, so their distances are equal
    // and only the list order can decide. Swapping the list must therefore swap the answer.
    auto& a = rig.Other("A", Vector3(3, 5, 8), "Vehicle");
    auto& b = rig.Other("B", Vector3(-3, 5, 8), "Vehicle");
    std::vector<Engine::Ref<Engine::Collider>> list{a.GetComponent<Engine::Collider>(), b.GetComponent<Engine::Collider>()};
    EXPECT_EQ(rig.sensor->ClosestCollider(list), a.GetComponent<Engine::Collider>());
    std::swap(list[0], list[1]);
    EXPECT_EQ(rig.sensor->ClosestCollider(list), b.GetComponent<Engine::Collider>());
    // An empty list gives null, so callers have to check the result before using it.
    EXPECT_EQ(rig.sensor->ClosestCollider({}), nullptr);
}

TEST(TrackTriggers, ActiveTriggersBelowMoveToIgnoreRaycast) {
    Engine::Testing::TestWorld world;
    auto& group = world.CreateObject("Triggers");
    group.AddComponent<TrackTriggers>();
    auto& active = world.CreateObject("Finish");
    active.GetTransform().SetParent(&group.GetTransform());
    active.AddComponent<TriggerIdentifier>();
    auto& inactive = world.CreateObject("Sector");
    inactive.GetTransform().SetParent(&group.GetTransform());
    inactive.AddComponent<TriggerIdentifier>();
    // Deactivated before the first frame, so the group skips it and it keeps layer 0.
    inactive.SetActive(false);
    world.StepFrame();
    EXPECT_EQ(active.Layer(), Engine::LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_EQ(inactive.Layer(), 0);
}

TEST(TrackCameras, TheNearestRouteDistancePicksTheCamera) {
    Engine::Testing::TestWorld world;
    auto& manager = world.CreateObject("Cameras").AddComponent<CameraManager>();
    // Without cameras the result is still 0, so a returned index does not prove that a camera
    // exists.
    EXPECT_EQ(manager.GetClosestTrackCameraAtDistance(50.0f), 0); // none
    manager.trackCameraDistances = {0.0f, 100.0f, 250.0f};
    struct Case {
        float distance;
        int index;
    } cases[] = {{170, 1}, {180, 2}, {50, 0}, {-30, 0}, {1000, 2}, {100, 1}};
    for (const Case& c : cases) EXPECT_EQ(manager.GetClosestTrackCameraAtDistance(c.distance), c.index) << c.distance;
}

TEST(TrackCameras, SwitchingBetweenTrackAndCarCamerasSetsPriorities) {
    Engine::Testing::TestWorld world;
    auto& group = world.CreateObject("TrackCameras");
    group.AddComponent<TrackCameras>();
    std::vector<Engine::VirtualCamera*> track;
    for (int i = 0; i < 2; ++i) {
        auto& cam = world.CreateObject("Track Camera");
        cam.GetTransform().SetParent(&group.GetTransform());
        track.push_back(&cam.AddComponent<Engine::VirtualCamera>());
    }
    auto& brain = world.CreateObject("Main Camera").AddComponent<Engine::VirtualCameraBrain>();
    brain.SetDefaultBlendTime(0.5f);
    auto& managerObject = world.CreateObject("Cameras");
    // followCamera must be assigned before the manager becomes active, so the object is switched
    // on only after that. The frame that follows lets it find the track cameras and the brain.
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<CameraManager>();
    auto& follow = world.CreateObject("Follow").AddComponent<Engine::VirtualCamera>();
    manager.followCamera = &follow;
    managerObject.SetActive(true);
    world.StepFrame();
    ASSERT_EQ(manager.trackCameras.size(), 2u);
    EXPECT_EQ(CameraManager::instance, &manager);
    EXPECT_EQ(manager.vircamBrain.Get(), &brain);
    // The live camera gets priority 10 and the others 0. The blend time drops to 0 so that track
    // cameras cut instead of gliding across the scene, and the earlier 0.5 must return when they
    // are disabled.
    manager.EnableTrackCameras();
    EXPECT_EQ(follow.Priority(), 0);
    EXPECT_EQ(track[0]->Priority(), 10);
    EXPECT_FLOAT_EQ(brain.DefaultBlendTime(), 0.0f);
    manager.DisableTrackCameras();
    EXPECT_EQ(follow.Priority(), 10);
    EXPECT_EQ(track[1]->Priority(), 0);
    EXPECT_FLOAT_EQ(brain.DefaultBlendTime(), 0.5f);
    manager.CycleVehicleTargetIndex(-1); // no cars: nothing
    EXPECT_EQ(manager.vehicleTargetIndex, 0);
}

TEST(MinimapCamera, FliesAtHalfTheFarClipAndFollowsTheCar) {
    Engine::Testing::TestWorld world;
    auto& cameraObject = world.CreateObject("Minimap");
    cameraObject.GetTransform().SetEulerAngles(Vector3(90, 0, 0));
    cameraObject.AddComponent<Engine::Camera>().SetFarClipPlane(600.0f);
    auto& minimap = cameraObject.AddComponent<MinimapCamera>();
    auto& car = world.CreateObject("Car");
    auto& competitor = car.AddComponent<RaceCompetitor>();
    car.GetTransform().SetPosition(Vector3(10, 1, 20));
    car.GetTransform().SetEulerAngles(Vector3(0, 30, 0));
    // The spawn event hands the car to the minimap and derives the height from the far clip plane:
    // 600 / 2 = 300.
    RaceManager::PlayerSpawned.Invoke(competitor);
    EXPECT_FLOAT_EQ(minimap.height, 300.0f);
    world.StepFrame();
    // Only x and z come from the car. The height is absolute, so the car's own y of 1 is not added
    // to 300.
    EXPECT_NEAR((cameraObject.GetTransform().Position() - Vector3(10, 300, 20)).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(cameraObject.GetTransform().EulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(cameraObject.GetTransform().EulerAngles().x, 90.0f, 1e-2f);
    // With rotation following off, the camera keeps its last yaw of 30 although the car turns to
    // 80.
    minimap.followRotation = false;
    car.GetTransform().SetEulerAngles(Vector3(0, 80, 0));
    world.StepFrame();
    EXPECT_NEAR(cameraObject.GetTransform().EulerAngles().y, 30.0f, 1e-3f);
    cameraObject.SetActive(false); // unsubscribed while disabled
    // Were the component still subscribed, the event below would set the height back to 300, so an
    // unchanged 5 proves that it is not.
    minimap.height = 5.0f;
    RaceManager::PlayerSpawned.Invoke(competitor);
    EXPECT_FLOAT_EQ(minimap.height, 5.0f);
}

namespace {

// A straight layout of nodes 10 m apart along +z that doubles as the waypoint route, and a recording car.
struct RecorderRig {
    Engine::Testing::PhysicsTestContext ctx;
    TrackNodeProfile profile;
    TrackLayout* layout = nullptr;
    TrackRecorder* recorder = nullptr;
    RaceCompetitor* competitor = nullptr;
    Engine::SceneObject* car = nullptr;
    std::vector<TrackNode*> nodes;

    RecorderRig() {
        auto& route = ctx.CreateObject("Route");
        route.SetActive(false);
        layout = &route.AddComponent<TrackLayout>();
        layout->profile = &profile;
        layout->loop = false;
        for (int i = 0; i < 10; ++i) {
            auto& node = ctx.CreateObject("Node");
            node.GetTransform().SetParent(&route.GetTransform());
            node.GetTransform().SetPosition(Vector3(0, 0, 10.0f * static_cast<float>(i)));
            auto& n = node.AddComponent<TrackNode>();
            // Every node starts with offset 0.5 and its own speed, 70 plus its index, so a test
            // can tell original values from recorded ones and one node from another.
            n.racingLineOffset = 0.5f;
            n.targetSpeed = 70.0f + static_cast<float>(i);
            nodes.push_back(&n);
            layout->nodes.emplace_back(&node.GetTransform());
        }
        route.SetActive(true);
        car = &ctx.CreateBox("Car", Vector3(0, 3, 0), Vector3::one, 1.0f);
        // Kinematic at first, so the car does not fall during the set-up step; At makes it dynamic
        // before giving it a velocity.
        car->GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        competitor = &car->AddComponent<RaceCompetitor>();
        recorder = &car->AddComponent<TrackRecorder>();
        ctx.SimulateSingleStep();
    }
    // Places the car beside a node and records once by a direct call, without simulating, so
    // position and velocity are exactly those given. The speed is converted to metres per second,
    // for example 90 / 3.6 = 25. nearestNode is set by hand because no step runs to update it.
    void At(int node, float sideways, float kmh) {
        car->GetTransform().SetPosition(Vector3(sideways, 0.0f, 10.0f * static_cast<float>(node)));
        car->GetComponent<Engine::Rigidbody>()->SetIsKinematic(false);
        car->GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0, 0, kmh / 3.6f));
        competitor->nearestNode = node;
        recorder->RecordStep();
    }
};

// The recorder finds the competitor's nearest node on the waypoint route; give it one over the same nodes.
Dorvex::WaypointCircuit& RouteOver(RecorderRig& rig) {
    auto& circuitObject = rig.ctx.CreateObject("Circuit");
    auto& circuit = circuitObject.AddComponent<Dorvex::WaypointCircuit>();
    for (auto& node : rig.layout->nodes) circuit.waypointList.items.push_back(node);
    rig.competitor->track = &circuit;
    return circuit;
}

} // namespace

TEST(TrackRecorder, RecordsRacingLineAndSpeedOfTheNearestNode) {
    RecorderRig rig;
    EXPECT_TRUE(rig.ctx.Log().Has(Engine::LogType::Warning,
                                  "The template for this component(s) was not found! Please consider re-importing the Pelorun."));
    RouteOver(rig);
    rig.At(7, 0.0f, 50.0f); // reached with recording off: the node's values are entered anyway
    ASSERT_TRUE(rig.profile.HasIndex(7));
    EXPECT_FLOAT_EQ(rig.profile.nodeData.back().racingLineOffset, 0.5f);
    EXPECT_FLOAT_EQ(rig.profile.nodeData.back().targetSpeed, 77.0f);
    rig.recorder->recordRacingLine = rig.recorder->recordTargetSpeed = true;
    // The route runs along +z and the car stands 2 to the +x side, which is recorded as offset +2.
    rig.At(5, 2.0f, 90.0f);
    ASSERT_TRUE(rig.profile.HasIndex(5));
    const TrackNodeData& entry = rig.profile.nodeData.back();
    EXPECT_EQ(entry.index, 5);
    EXPECT_NEAR(entry.racingLineOffset, 2.0f, 1e-4f);
    EXPECT_NEAR(entry.targetSpeed, 90.0f, 1e-3f);
    EXPECT_NEAR(rig.nodes[5]->racingLineOffset, 2.0f, 1e-4f);
    // The recorded offset is copied to the node as well, but the recorded speed goes only to the
    // profile, so the node keeps 70 + 5.
    EXPECT_FLOAT_EQ(rig.nodes[5]->targetSpeed, 75.0f);
    EXPECT_NEAR(rig.recorder->GetRacingLineForIndex(5), 2.0f, 1e-4f);
    // An index without an entry reads as 0, whether it is too large or negative.
    EXPECT_FLOAT_EQ(rig.recorder->GetTargetSpeedForIndex(99), 0.0f);
    EXPECT_FLOAT_EQ(rig.recorder->GetRacingLineForIndex(-1), 0.0f);
    rig.At(5, -1.0f, 60.0f); // the last pass counts
    // A second pass over node 5 updates its entry in place, so the profile still holds just nodes
    // 7 and 5.
    EXPECT_EQ(rig.profile.nodeData.size(), 2u);
    EXPECT_NEAR(rig.profile.nodeData.back().racingLineOffset, -1.0f, 1e-4f);
}

TEST(TrackRecorder, WithoutProfileNothingIsRecorded) {
    RecorderRig rig;
    RouteOver(rig);
    // The layout loses its profile while recording is on. Neither the rig's profile nor the node
    // itself may then change.
    rig.layout->profile = nullptr;
    rig.recorder->recordRacingLine = true;
    rig.At(3, 2.0f, 10.0f);
    EXPECT_TRUE(rig.profile.nodeData.empty());
    EXPECT_FLOAT_EQ(rig.nodes[3]->racingLineOffset, 0.5f);
}

TEST(TrackRecorderPanel, ButtonsToggleTheRecordingsAndTheirLabels) {
    Engine::Testing::TestWorld world;
    auto& recorder = world.CreateObject("Car").AddComponent<TrackRecorder>();
    auto& panelObject = world.CreateObject("Panel");
    // The panel stays inactive until its recorder, button and indicator are assigned, and the
    // first frame afterwards must show the idle state.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<TrackRecorderPanel>();
    auto& buttonObject = world.CreateObject("Racing Line");
    auto& button = buttonObject.AddComponent<Engine::Button>();
    auto& image = buttonObject.AddComponent<Engine::Image>();
    auto& labelObject = world.CreateObject("Label");
    labelObject.GetTransform().SetParent(&buttonObject.GetTransform());
    auto& label = labelObject.AddComponent<Engine::Text>();
    auto& recording = world.CreateObject("Recording");
    panel.recorder = &recorder;
    panel.recordRacingLine = &button;
    panel.racingLineRecording = &recording;
    panelObject.SetActive(true);
    world.StepFrame();
    EXPECT_EQ(label.GetText(), "Start Racing Line");
    EXPECT_FALSE(recording.ActiveSelf());
    // One press changes the recorder flag, the label in the button's child, the button's colour
    // and the indicator object together. Red means recording and green means idle.
    button.Press();
    EXPECT_TRUE(recorder.recordRacingLine);
    EXPECT_EQ(label.GetText(), "Stop Racing Line");
    EXPECT_EQ(image.GetColor(), Engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(recording.ActiveSelf());
    button.Press();
    EXPECT_EQ(label.GetText(), "Start Racing Line");
    EXPECT_EQ(image.GetColor(), Engine::Color(0, 1, 0, 1));
    panel.RecordTargetSpeed(); // no button: the flag still toggles
    EXPECT_TRUE(recorder.recordTargetSpeed);
}
