// The car behaviour: which part types a car carries, the paint targets per type, the frozen stand
// pose, the catalogue ratings and names, and the engine switch.
#include <gtest/gtest.h>

#include "core/data/CarSaveModel.h"
#include "engine/log/Exceptions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "garage/FrontLightsStand.h"
#include "garage/SpoilerStand.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/Gearbox.h"
#include "tests/garage/GarageFixture.h"

namespace {

using Client::BodyPartsType;
using GarageTesting::Garage;

// Gives each test a record owning cars 0 and 1 and, through Loose, a car that stands in the world
// without a CarStand around it. The behaviour is thus tested by itself; the last test makes a
// stand, because a shown car takes its name from elsewhere.
class CarBehaviour : public Garage {
protected:
    void SetUp() override { LoadRecord({0, 1}); }
    // Builds the car from a template spec inside a creation batch. The inner block matters: the
    // batch closes at its end, so the behaviour is looked up and returned only after creation is
    // complete.
    PlayerBehaviour& Loose(int carIndex, std::string dataKey = {}) {
        Engine::World& world = ctx.GetWorld();
        Engine::SceneObject* root = nullptr;
        {
            Engine::World::CreationBatch batch(world);
            root = &world.CreateSceneObject("Loose");
            root->GetTransform().SetPosition({0.0f, 0.8f, 0.0f});
            CarTemplateSpec spec;
            spec.Key = "TestCar" + std::to_string(carIndex);
            // An empty key selects the car's own record, so index 1 gives "TestCar1_Vehicle". A
            // given key is taken as it is, which lets a test point the car at a record that does
            // not exist.
            spec.VehicleDataKey = dataKey.empty() ? spec.Key + "_Vehicle" : dataKey;
            spec.CarIndex = carIndex;
            GarageCarTemplates::BuildCar(*root, spec);
        }
        return *root->GetComponent<PlayerBehaviour>();
    }
};

TEST_F(CarBehaviour, CarriesTheTypesItsCatalogueLists) {
    PlayerBehaviour& car = Loose(0);
    const struct {
        BodyPartsType type;
        bool has;
    } rows[] = {{BodyPartsType::Spoiler, true},   {BodyPartsType::RearBumper, true}, {BodyPartsType::Hood, false},
                {BodyPartsType::Number, false},   {BodyPartsType::Body, true},       {BodyPartsType::Door, true},
                {BodyPartsType::Roof, true}};
    // The type name is added to the message because the failing row could not be told apart
    // otherwise.
    for (const auto& row : rows) EXPECT_EQ(car.HasBodyPart(row.type), row.has) << Client::BodyPartsTypeName(row.type);
    // No catalogue record at all: nothing, not even Body.
    PlayerBehaviour& bare = Loose(0, "NoSuchRecord");
    EXPECT_FALSE(bare.HasBodyPart(BodyPartsType::Body));
    EXPECT_FALSE(bare.HasBodyPart(BodyPartsType::Spoiler));
}

TEST_F(CarBehaviour, ColoursGoToTheTypesOwnMaterials) {
    PlayerBehaviour& car = Loose(0);
    const Engine::Color red(1, 0, 0, 1);
    car.ChangeDetailColor(BodyPartsType::Spoiler, red);
    EXPECT_EQ(car.SpoilerStand->_material->GetColor("_Color"), red);
    // The roof has no material of its own here: its colour lands on the first body material.
    car.ChangeDetailColor(BodyPartsType::Roof, red);
    EXPECT_EQ(car._bodyMaterials[0]->GetColor("_Color"), red);
    car.ChangeDetailColor(BodyPartsType::Door, red);
    EXPECT_EQ(car._doorMaterial->GetColor("_Color"), red);
    // A type with nothing to paint on this car is passed over quietly, while a value the switch
    // does not know, such as 16, must throw.
    EXPECT_NO_THROW(car.ChangeDetailColor(BodyPartsType::FrontLights, red));
    EXPECT_NO_THROW(car.ChangeDetailColor(BodyPartsType::Number, red));
    EXPECT_THROW(car.ChangeDetailColor(static_cast<BodyPartsType>(16), red), Engine::ArgumentOutOfRangeException);
}

TEST_F(CarBehaviour, FreezeAndReleaseOnTheStand) {
    PlayerBehaviour& car = Loose(0);
    car.EnableKinematic();
    // The constraints are compared as one exact number, so a single constraint too many or too few
    // fails the test. Releasing must bring the value back to 0, with nothing left frozen.
    EXPECT_EQ(static_cast<int>(car.GetCarRigidbody()->Constraints()), 122);
    car.DisableKinematic();
    EXPECT_EQ(static_cast<int>(car.GetCarRigidbody()->Constraints()), 0);
}

TEST_F(CarBehaviour, EngineSwitchesTheGearboxNeutral) {
    PlayerBehaviour& car = Loose(0);
    car.StartEngine();
    EXPECT_TRUE(car.GetCarController()->EngineRunning());
    // Neutral is the opposite of running: starting the engine releases it and stopping engages it
    // again. Both sides are checked, since a car with a stopped engine and a gear still engaged
    // would pass the first check alone.
    EXPECT_FALSE(car.GetCarController()->GetGearbox()->neutralEngaged);
    car.StopEngine();
    EXPECT_FALSE(car.GetCarController()->EngineRunning());
    EXPECT_TRUE(car.GetCarController()->GetGearbox()->neutralEngaged);
}

TEST_F(CarBehaviour, RatingsNamesAndNitroOutsideTheGarage) {
    // The level goes to saved car 1 while the session points at car 0. If the car read its nitro
    // through the session's index, it would not find the 3 stored here.
    Saved(1)->Tuning.Nitro = 3;
    session->SetCarIndex(0);
    PlayerBehaviour& car = Loose(1);
    EXPECT_FLOAT_EQ(car.GetCurrentSpeed(), 2.5f);
    EXPECT_FLOAT_EQ(car.GetEngineTorque(), 0.75f);
    EXPECT_FLOAT_EQ(car.GetSteerAngle(), 0.6f);
    EXPECT_EQ(car.GetCarSubName(), "SUB1");
    // Off the stand the car carries the player's name; the test below shows the same getter
    // returning the catalogue name on the stand.
    EXPECT_EQ(car.GetCarName(), "Player");
    EXPECT_FLOAT_EQ(car.GetNitro(), 3.0f); // its own level, not the shown car's
    // The warning comes from the car's frame work, so some frames must pass before the log is
    // read.
    Frames(3);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Warning, "[PlayerBehaviour] PaintingSystem недоступен, цвета не применены"));
}

TEST_F(CarBehaviour, OnTheStandTheNameComesFromTheCatalogue) {
    MakeStand();
    EXPECT_EQ(stand->CurrentCar()->GetCarName(), "Test Car 0");
}

} // namespace
