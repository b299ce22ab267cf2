// The shipped car content: every catalogue car has a template that the stand can show with its
// parts and rims, built from the files under content/.
#include <gtest/gtest.h>

#include <string>

#include "core/catalog/CatalogLoader.h"
#include "core/catalog/CarShopData.h"
#include "core/data/SaveUserData.h"
#include "engine/content/ContentSystem.h"
#include "garage/CarStand.h"
#include "garage/GarageCarTemplates.h"
#include "garage/PlayerBehaviour.h"
#include "garage/RearBumperStand.h"
#include "garage/RimsController.h"
#include "garage/RimsStand.h"
#include "garage/ExhaustStand.h"
#include "garage/SpoilerStand.h"
#include "garage/VinylStand.h"
#include "core/data/Decal.h"
#include "tests/garage/GarageFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// The shipped content registered, a session owning car 0, and a stand made after `beforeStand`.
class SampleContent : public ::testing::Test {
protected:
    // The order counts: the content system must be current and know its root before the catalogue
    // and templates are registered, and the shop can be loaded only after that. The session comes
    // last, once the game system has its car data. The ASSERT lines stop the setup early, so no
    // test runs on half-registered content.
    void SetUp() override {
        Engine::ContentSystem::SetCurrent(&content);
        content.SetContentRoot(root);
        ASSERT_TRUE(CatalogLoader::Register(content.Registry(), root));
        ASSERT_EQ(GarageCarTemplates::Register(content.Registry(), root), 3);
        shop = content.LoadResource<CarShopData>("CarShopData");
        ASSERT_NE(shop, nullptr);
        system.CarData = shop;
        // Container saves are swallowed, so a test leaves no save behind.
        session.SetContainerSaveWriter([](const Server::SaveUserData&) {});
        record.Garage.Cars.resize(1);
        // The first test asks for this same rim id, 136, on each car it shows.
        record.Garage.LastActiveRim = 136;
        session.Init(record, controller);
    }
    // The content system is a member of the fixture, so the global pointer to it must be cleared
    // before the member is destroyed.
    void TearDown() override { Engine::ContentSystem::SetCurrent(nullptr); }

    // The object is kept inactive while the stand is added and given its session and game system;
    // activating it afterwards starts the stand with both in place.
    CarStand& MakeStand() {
        Engine::SceneObject& go = ctx.GetWorld().CreateSceneObject("CarStand");
        go.SetActive(false);
        CarStand& stand = go.AddComponent<CarStand>();
        stand.Constructor(session, system, nullptr, nullptr);
        go.SetActive(true);
        return stand;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ctx.SimulateSingleStep();
    }

    const std::string root = std::string(VANTOR_SOURCE_DIR) + "/content";
    Engine::Testing::TempFolder temp; // the saved decals go to preferences of its own
    // The members below are built from this context, so it must be declared before them; being
    // destroyed in reverse order, they also go before it does.
    Engine::Testing::PhysicsTestContext ctx;
    Engine::ContentSystem content{ctx.GetWorld()};
    CarShopData* shop = nullptr;
    GameSystem& system = ctx.CreateObject("GameSystem").AddComponent<GameSystem>();
    GameSession& session = ctx.CreateObject("GameSession").AddComponent<GameSession>();
    Server::SaveUserData record; // the session keeps working on it
    GarageTesting::NullController controller;
};

// The record owns a single car, yet the loop selects each catalogue index: showing a car must not
// depend on owning it.
TEST_F(SampleContent, EveryCatalogueCarIsShownWithItsPartsAndRims) {
    CarStand& stand = MakeStand();
    for (int car = 0; car < static_cast<int>(shop->CarItems.size()); ++car) {
        // Adds the car's index to the failures below, which would otherwise not say which car is
        // broken.
        SCOPED_TRACE(car);
        stand.SelectCarByIndex(car);
        // Changing the car takes several steps; reading the current car at once could still find
        // the stand in the middle of the change.
        Frames(20);
        PlayerBehaviour* shown = stand.CurrentCar();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetCarName(), shop->CarItems[car].CarName);
        EXPECT_TRUE(shown->HasBodyPart(Client::BodyPartsType::Spoiler));
        EXPECT_NE(shown->SpoilerStand->CurrentPart(), nullptr);
        const auto points = shown->RearBumperStand->GetExhaustPoint();
        // An ASSERT, because points[0] is read below and an empty list would make that an invalid
        // access.
        ASSERT_FALSE(points.empty());
        // The exhaust sits at the bumper's first exhaust point (the bumper's stand starts first).
        ASSERT_NE(shown->ExhaustStand->CurrentPart(), nullptr);
        EXPECT_NEAR(Engine::Vector3::Distance(shown->ExhaustStand->CurrentPart()->GetTransform().Position(),
                                              points[0]->Position()),
                    0.0f, 1e-4f);
        // Four entries are expected for the rim that SetUp stored as the last active one.
        EXPECT_EQ(shown->RimsStand->LoadedRims(136).size(), 4u);
    }
}

TEST_F(SampleContent, TheShownCarsVinylStandKnowsItsVinylsAndRecreatesTheSavedDecals) {
    // The ids 5, 0 and 3 are deliberately out of order and include 0, so the comparison below
    // fails if the layers are sorted or if id 0 is taken for an empty slot. They are saved before
    // the stand is made, because the car recreates its decals while it is being set up.
    std::vector<Decal> saved(3);
    saved[0].id = 5;
    saved[1].id = 0;
    saved[2].id = 3;
    session.SaveDecals(saved, 0);
    CarStand& stand = MakeStand();
    Frames(10);
    // Another 0.2 seconds in steps of 0.01, twenty in all, for the work that runs on time and not
    // just on frames.
    ctx.Loop().RunFor(0.2, 0.01);
    ASSERT_NE(stand.CurrentCar(), nullptr);
    Client::VinylStand& vinyl = *stand.CurrentCar()->VinylStand;
    EXPECT_EQ(vinyl.VinylItems().size(), 6u) << "the car's vinyl catalogue";
    // The size is asserted first, since the loop indexes the layers directly.
    ASSERT_EQ(vinyl.VinylLayers.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(vinyl.VinylLayers[i]->Id, saved[i].id);
    vinyl.SelectVinylByIndex(2);
    ASSERT_NE(vinyl.CurrentVinyl(), nullptr);
    EXPECT_EQ(vinyl.Index(), 2);
    // Checked last, so it covers both the recreation of the decals and the selection by index.
    EXPECT_FALSE(ctx.Log().Has(Engine::LogType::Error, "Index out of range"));
}

} // namespace
