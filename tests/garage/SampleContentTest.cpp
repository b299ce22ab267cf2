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
#include "garage/SpoilerStand.h"
#include "tests/garage/GarageFixture.h"

namespace {

TEST(SampleContent, EveryCatalogueCarIsShownWithItsPartsAndRims) {
    Engine::Testing::PhysicsTestContext ctx;
    Engine::ContentSystem content(ctx.GetWorld());
    Engine::ContentSystem::SetCurrent(&content);
    const std::string root = std::string(VANTOR_SOURCE_DIR) + "/content";
    content.SetContentRoot(root);
    ASSERT_TRUE(CatalogLoader::Register(content.Registry(), root));
    ASSERT_EQ(GarageCarTemplates::Register(content.Registry(), root), 3);

    auto* shop = content.LoadResource<CarShopData>("CarShopData");
    ASSERT_NE(shop, nullptr);
    GameSystem& system = ctx.CreateObject("GameSystem").AddComponent<GameSystem>();
    system.CarData = shop;
    GameSession& session = ctx.CreateObject("GameSession").AddComponent<GameSession>();
    session.SetContainerSaveWriter([](const Server::SaveUserData&) {});
    Server::SaveUserData record;
    record.Garage.Cars.resize(1);
    record.Garage.LastActiveRim = 136;
    GarageTesting::NullController controller;
    session.Init(record, controller);

    Engine::SceneObject& go = ctx.GetWorld().CreateSceneObject("CarStand");
    go.SetActive(false);
    CarStand& stand = go.AddComponent<CarStand>();
    stand.Constructor(session, system, nullptr, nullptr);
    go.SetActive(true);
    for (int car = 0; car < static_cast<int>(shop->CarItems.size()); ++car) {
        SCOPED_TRACE(car);
        stand.SelectCarByIndex(car);
        for (int i = 0; i < 20; ++i) ctx.SimulateSingleStep();
        PlayerBehaviour* shown = stand.CurrentCar();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetCarName(), shop->CarItems[car].CarName);
        EXPECT_TRUE(shown->HasBodyPart(Client::BodyPartsType::Spoiler));
        EXPECT_NE(shown->SpoilerStand->CurrentPart(), nullptr);
        EXPECT_FALSE(shown->RearBumperStand->GetExhaustPoint().empty());
        EXPECT_EQ(shown->RimsStand->LoadedRims(136).size(), 4u);
    }
    Engine::ContentSystem::SetCurrent(nullptr);
}

} // namespace
