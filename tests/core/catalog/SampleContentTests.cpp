// The catalogues shipped under content/ load through the content system and hold what the garage,
// the race and the shop need to run on.
#include <gtest/gtest.h>

#include <set>

#include "core/catalog/CarBodyPartsData.h"
#include "core/catalog/CarPerformanceData.h"
#include "core/catalog/CarRimsData.h"
#include "core/catalog/CarShopData.h"
#include "core/catalog/CatalogLoader.h"
#include "core/catalog/GameCategoryData.h"
#include "core/catalog/GraphicsSettingsData.h"
#include "core/catalog/PaintMaterialsData.h"
#include "core/catalog/PopupData.h"
#include "core/catalog/VehicleStaticData.h"
#include "engine/content/ContentSystem.h"
#include "engine/io/Files.h"
#include "tests/core/catalog/ShippedContent.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

namespace {

std::string ContentRoot() { return ShippedContentRoot(); }

using SampleContent = ShippedContent;

TEST_F(SampleContent, EveryIndexedAssetLoadsWithoutErrors) {
    // Has to hold before the index is read directly: Register fails when there is no index, so
    // past this point the dereferenced file text is there.
    ASSERT_TRUE(registered);
    const auto index = nlohmann::json::parse(*Engine::Files::ReadAllText(ContentRoot() + "/catalog/Catalog.json"));
    ASSERT_GT(index["assets"].size(), 15u);
    // Load through the registry's own type, so a wrongly typed entry would log an error.
    for (const auto& entry : index["assets"]) {
        const auto key = entry["key"].get<std::string>();
        EXPECT_TRUE(content.Registry().FindDataAsset(key) != nullptr) << key;
    }
    Load<CarShopData>("CarShopData");
    Load<CarRimsData>("CarRimsData");
    Load<GameSubCategoryData>("GameSubCategoryData");
    // Register logs an error for an entry of unknown type and carries on, so its return value
    // alone would not reveal one. Counting errors does, and it covers the loads above too.
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

// Follows the chain of keys the game data uses: a car's name plus "_Vehicle" finds its vehicle
// record, whose CarBodyPartsItemData and CarPerformanceData fields are themselves keys of further
// assets. Renaming an asset means updating the record that points to it.
TEST_F(SampleContent, CarsHaveVehicleDataBodyPartsAndPricesInBothCurrencies) {
    auto& shop = Load<CarShopData>("CarShopData");
    ASSERT_GE(shop.CarItems.size(), 3u);
    std::set<WalletType> wallets;
    for (std::size_t i = 0; i < shop.CarItems.size(); ++i) {
        const auto& car = shop.CarItems[i];
        // The stored Index must equal the position in the list, so a car inserted in the middle
        // means renumbering those after it.
        EXPECT_EQ(car.Index, static_cast<int>(i)) << car.CarName;
        wallets.insert(car.CurrencyPrice.WalletType);
    }
    EXPECT_TRUE(shop.CarItems[0].IsDefault);
    // The set keeps each wallet once, so 2 means that both kinds of price occur, however many cars
    // there are.
    EXPECT_EQ(wallets.size(), 2u);

    for (const char* name : {"Strela", "Kestrel", "Volna"}) {
        auto& vehicle = Load<Game::Core::Data::VehicleStaticData>(std::string(name) + "_Vehicle");
        EXPECT_GT(vehicle.CarMaxSpeed, 0) << name;
        auto& parts = Load<CarBodyPartsData>(vehicle.CarBodyPartsItemData);
        EXPECT_GE(parts.BodyParts.size(), 3u) << name;
        for (const auto& container : parts.BodyParts)
            for (std::size_t j = 0; j < container.BodyPartItems.size(); ++j) {
                // The type and index are stored in every part as well as implied by its place, so
                // a part that is moved by hand must have both brought into line.
                EXPECT_EQ(container.BodyPartItems[j].BodyPartsType, container.BodyPartsType);
                EXPECT_EQ(container.BodyPartItems[j].BodyPartIndex, static_cast<int>(j));
            }
        auto& performance = Load<CarPerformanceData>(vehicle.CarPerformanceData);
        EXPECT_EQ(performance.CarPerformanceItems.size(), 6u);
    }
}

TEST_F(SampleContent, RimsComeInTwoSizesAndIncludeTheStarterSet) {
    auto& rims = Load<CarRimsData>("CarRimsData");
    std::set<RimsType> sizes;
    // Collects distinct sizes, so the test does not depend on how many rims the catalogue holds.
    for (const auto& item : rims.Rims.RimsItems) sizes.insert(item.RimsType);
    EXPECT_GE(sizes.size(), 2u);
    // A new player owns these four.
    for (int index : {0, 136, 272, 408}) EXPECT_NE(rims.FindByIndex(index), nullptr) << index;
}

TEST_F(SampleContent, MaterialsPresetsPopupsAndLevels) {
    auto& materials = Load<PaintMaterialsData>("PaintMaterialsData");
    EXPECT_NE(materials.Find(MaterialType::Gloss), nullptr);
    EXPECT_GE(materials.Materials.size(), 3u);

    auto& graphics = Load<GraphicsSettingsData>("GraphicsSettingsData");
    ASSERT_EQ(graphics.QualityLevels().size(), 3u);
    // Goes through the default index instead of a fixed 1, so reordering the presets without
    // adjusting that index is noticed.
    EXPECT_EQ(graphics.GetQualityLevel(graphics.DefaultQualityLevel())->displayName, "Medium");

    auto& popups = Load<PopupData>("PopupData");
    ASSERT_NE(popups.Get("GameUpdated"), nullptr);
    EXPECT_EQ(popups.Get("GameUpdated")->PopupTitle.TableReference, "PopupTexts");

    auto& levels = Load<GameSubCategoryData>("GameSubCategoryData");
    // Find gives null for a mode without a container, and the fatal checks stop before
    // LevelDatas[1] is touched if a mode is missing or has a single level.
    for (auto mode : {Client::GameMode::Circuit, Client::GameMode::Drift, Client::GameMode::PointToPoint}) {
        const auto* container = levels.Find(mode);
        ASSERT_NE(container, nullptr);
        ASSERT_GE(container->LevelDatas.size(), 2u);
        // Level ids count from 0, so the second level has id 1.
        EXPECT_EQ(container->LevelDatas[1].LevelId, 1);
        ASSERT_TRUE(container->LevelDatas[1].LevelInformation.has_value());
        // The second level costs 6000, which is 500 below the 6500 that FieldLevelsInformation
        // gives the third.
        EXPECT_EQ(container->LevelDatas[1].LevelInformation->Cost, 6000);
        ASSERT_TRUE(container->LevelDatas[1].GameScene.has_value());
    }
}

} // namespace
