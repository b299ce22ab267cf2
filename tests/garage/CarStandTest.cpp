// The car stand: one car after any burst of switches, the newest wins, superseded cars go back to
// the content system, bad indexes change nothing, and the shown car carries its stored tuning.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/data/CarSaveModel.h"
#include "engine/content/ContentFault.h"
#include "engine/content/InjectionContainer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "garage/ZarvekPerformanceController.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/CarEngine.h"
#include "tests/garage/GarageFixture.h"

namespace {

using GarageTesting::Garage;

// Both listeners write into plain vectors, so a test can check how many events were raised and in
// what order. Tests that count events clear the vectors first, because the switch made during
// setup is recorded too.
class CarStandTest : public Garage {
protected:
    // The record has to be loaded before the stand is made, since activating the stand starts its
    // first switch from the session. Passing false skips the settling frames, so both listeners
    // are attached before the five frames in which car 0 lands. Cars 0 and 1 are owned; car 2 is
    // in the catalogue but not in the record.
    void SetUp() override {
        LoadRecord({0, 1});
        MakeStand(false);
        stand->CarStandChanged.AddListener([this](int index) { changed.push_back(index); });
        stand->CarPerformanceUpdated.AddListener([this](PlayerBehaviour* car) { updated.push_back(car); });
        Frames(5);
    }
    std::vector<int> changed;
    std::vector<PlayerBehaviour*> updated;
};

TEST_F(CarStandTest, ShowsTheSelectedCarFrozenWithItsEngineOff) {
    PlayerBehaviour* car = stand->CurrentCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->CarIndex, 0);
    EXPECT_EQ(car->GetCarName(), "Test Car 0");
    EXPECT_EQ(static_cast<int>(car->GetCarRigidbody()->Constraints()), 122);
    EXPECT_FALSE(car->GetCarController()->EngineRunning());
    EXPECT_FALSE(car->GetCarController()->canControl);
    ASSERT_EQ(car->CarMaterials().size(), 1u);
    EXPECT_EQ(car->CarMaterials()[0]->Name(), "TestCar0_Body");
    EXPECT_EQ(session->CarIndex(), 0);
    EXPECT_FALSE(loading->IsShown());
    EXPECT_EQ(CarsUnderStand(), 1);
}

TEST_F(CarStandTest, BurstOfSwitchesShowsOnlyTheNewestAndReleasesTheRest) {
    // The baseline is taken with one car shown. The test cars share the same kinds of parts and
    // rims, so replacing car 0 with car 1 must leave the count unchanged; a superseded car that
    // was kept would raise it.
    const std::size_t instancesBefore = content.TrackedInstanceCount();
    changed.clear();
    updated.clear();
    stand->SelectCarByIndex(1);
    stand->SelectCarByIndex(2);
    stand->NextCar(); // index still 0 until a switch lands: goes to 1
    Frames(10);
    ASSERT_NE(stand->CurrentCar(), nullptr);
    EXPECT_EQ(stand->CurrentCar()->CarIndex, 1);
    // Three requests give one event, for index 1. The superseded requests must stay silent, or
    // listeners would act on a car that is never shown.
    EXPECT_EQ(changed, std::vector<int>{1});
    EXPECT_EQ(updated.size(), 1u);
    EXPECT_EQ(CarsUnderStand(), 1);
    EXPECT_EQ(content.TrackedInstanceCount(), instancesBefore);
    EXPECT_EQ(stand->PendingSwitches(), 0);
    EXPECT_FALSE(loading->IsShown());
}

TEST_F(CarStandTest, CarArrivingForACancelledSwitchIsReleased) {
    // Car 1 now needs 20 frames while car 2 keeps the default delay of one, so the loads finish in
    // the opposite order to the requests.
    content.SetFault("TestCar1", Engine::ContentFault::SlowFrames(20));
    stand->SelectCarByIndex(1);
    Frames(2);
    stand->SelectCarByIndex(2); // arrives long before car 1
    Frames(5);
    ASSERT_NE(stand->CurrentCar(), nullptr);
    EXPECT_EQ(stand->CurrentCar()->CarIndex, 2);
    // By the end of this call 2 + 5 + 30 = 37 frames have passed since car 1 was requested, well
    // past its 20 frame delay.
    Frames(30); // car 1 arrives now, for a switch nobody wants any more
    EXPECT_EQ(stand->CurrentCar()->CarIndex, 2);
    EXPECT_EQ(CarsUnderStand(), 1);
    EXPECT_EQ(session->CarIndex(), 2);
}

TEST_F(CarStandTest, InvalidIndexKeepsThePendingSwitch) {
    // With three cars the valid indexes are 0 to 2, so 7 and -1 are both refused. A refused
    // request must not cancel the load of car 1 that is already under way, nor leave the loading
    // screen up.
    stand->SelectCarByIndex(1);
    stand->SelectCarByIndex(7);
    stand->SelectCarByIndex(-1);
    Frames(5);
    ASSERT_NE(stand->CurrentCar(), nullptr);
    EXPECT_EQ(stand->CurrentCar()->CarIndex, 1);
    EXPECT_FALSE(loading->IsShown());
}

TEST_F(CarStandTest, NavigationStopsAtBothEnds) {
    stand->PreviousCar();
    Frames(3);
    EXPECT_EQ(stand->Index(), 0);
    stand->SelectCarByIndex(2);
    Frames(3);
    // Drops the event from the switch to car 2, so an empty list afterwards proves that NextCar at
    // the last index raised nothing.
    changed.clear();
    stand->NextCar();
    Frames(3);
    EXPECT_EQ(stand->Index(), 2);
    EXPECT_TRUE(changed.empty());
    // Names can be asked for with an index on either side of the catalogue, and the answer is a
    // fixed text rather than a read out of bounds.
    EXPECT_EQ(stand->GetCarName(-1), "Unknown");
    EXPECT_EQ(stand->GetCarName(3), "Unknown");
    EXPECT_EQ(stand->GetCarName(2), "Test Car 2");
}

TEST_F(CarStandTest, TestDriveRecordsOnlyTheTestCar) {
    stand->SelectCarByIndex(1);
    Frames(3);
    // Sets the session apart from the shown car. With the session on 0 and the stand on 1, a test
    // drive that also wrote the session's car index would be caught below.
    session->SetCarIndex(0);
    changed.clear();
    stand->TestCar();
    Frames(3);
    EXPECT_EQ(session->TestDriveCarIndex, 1);
    EXPECT_EQ(session->CarIndex(), 0);
    EXPECT_EQ(changed, std::vector<int>{1});
}

TEST_F(CarStandTest, ReturnToCurrentCarShowsTheDrivenCar) {
    stand->SelectCarByIndex(2);
    Frames(3);
    // Landing on car 2 moves the session's car index, as the cancelled switch test shows, yet this
    // call comes back to car 0. Browsing therefore leaves the selected car as it was.
    stand->ReturnToCurrentCar();
    Frames(3);
    EXPECT_EQ(stand->CurrentCar()->CarIndex, 0);
    EXPECT_TRUE(ctx.Log().Contains("[CarStand] GameSession SelectedCarIndex: 0"));
}

TEST_F(CarStandTest, ShownCarCarriesItsOwnStoredTuning) {
    // The levels are written before the switch because they are read when the car is shown.
    Saved(1)->Tuning.Engine = 3;
    Saved(1)->Tuning.Transmission = 2;
    stand->SelectCarByIndex(1);
    Frames(3);
    PlayerBehaviour* car = stand->CurrentCar();
    ASSERT_NE(car, nullptr);
    auto* controller = car->GetComponent<ZarvekPerformanceController>();
    EXPECT_NEAR(car->GetCarController()->GetEngine()->maxTorque, controller->BaseEngineTorque() * std::pow(1.1f, 3), 0.01f);
    // Engine level 3 adds 0.3 and transmission level 2 adds 0.24, so the top speed is 1.54 times
    // the base. The shares are added to each other, while the torque above compounds to 1.1^3 =
    // 1.331 times.
    EXPECT_NEAR(car->GetCarController()->maxSpeed, controller->BaseMaxSpeed() * (1.0f + 0.3f + 0.24f), 0.01f);
}

// The old car goes even though the new one never comes, so code that uses the current car has to
// accept null. The session still says 0 because the failed switch never landed.
TEST_F(CarStandTest, FailedLoadLeavesTheStandEmptyAndTheSessionAlone) {
    content.SetFault("TestCar2", Engine::ContentFault::Fail());
    stand->SelectCarByIndex(2);
    Frames(3);
    EXPECT_EQ(stand->CurrentCar(), nullptr);
    EXPECT_EQ(session->CarIndex(), 0);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "Failed to instantiate car prefab: TestCar2"));
    EXPECT_FALSE(loading->IsShown());
}

TEST_F(CarStandTest, StandDestroyedDuringASwitchGivesTheCarBack) {
    content.SetFault("TestCar1", Engine::ContentFault::SlowFrames(5));
    stand->SelectCarByIndex(1);
    Engine::Object::Destroy(&stand->GetSceneObject());
    Frames(10);
    // The count searches the whole world, so it still works with the stand gone. Zero means that
    // neither car 0 nor the late car 1 is left active.
    EXPECT_EQ(CarsUnderStand(), 0);
}

// The garage scene's container gives the stand its services before it wakes.
TEST_F(Garage, ContainerInjectsTheStandBeforeItsFirstSwitch) {
    LoadRecord({0, 2}, 2);
    Engine::InjectionContainer container(ctx.GetWorld(), &content);
    container.BindObject(*session);
    container.BindObject(*gameSystem);
    Engine::SceneObject& go = ctx.GetWorld().CreateSceneObject("CarStand");
    // The object stays inactive while the component is added and injected. Activated earlier, the
    // stand would wake without a session and have no car to choose.
    go.SetActive(false);
    CarStand& injected = go.AddComponent<CarStand>();
    container.InjectSceneObject(go);
    go.SetActive(true);
    Frames(5);
    EXPECT_EQ(injected.GameSession(), session);
    // Nothing was bound for this service, so it stays null and the stand still has to show its
    // car.
    EXPECT_EQ(injected.MonetizationSystem(), nullptr);
    ASSERT_NE(injected.CurrentCar(), nullptr);
    EXPECT_EQ(injected.CurrentCar()->CarIndex, 2);
    // The fixture marks index 2 as exclusive, so this also checks that the catalogue's flag
    // reaches the car.
    EXPECT_TRUE(injected.CurrentCar()->IsExclusive());
}

} // namespace
