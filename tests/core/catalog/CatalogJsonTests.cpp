// The catalogue readers share one field reader; these pin what it does for each kind of field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "core/catalog/AwardItemsData.h"
#include "core/catalog/CarBodyPartsData.h"
#include "core/catalog/CarPerformanceData.h"
#include "core/catalog/CarRimsData.h"
#include "core/catalog/CatalogJson.h"
#include "core/catalog/GameCategoryData.h"
#include "core/catalog/GraphicsSettingsData.h"
#include "core/catalog/PaintMaterialsData.h"
#include "core/catalog/PopupData.h"
#include "core/catalog/PurchaseData.h"

namespace {

using nlohmann::json;

// The text is decoded by json::parse before the reader sees it, so a malformed literal throws
// nlohmann's parse_error, while a refusal by the reader itself comes out of CatalogJson::Parse.
template <typename T>
T Parse(const char* text) {
    return CatalogJson::Parse<T>(json::parse(text));
}

// Each block spells out only the fields it checks, so the test also relies on absent keys being
// accepted. Reading items through at(0) makes a reader that lost the list fail with an exception
// instead of reading past the end.
TEST(CatalogJson, EveryEnumerationReadsByMemberName) {
    const auto perf = Parse<CarPerformanceData>(
        R"({"CarPerformanceItems":[{"PerformanceTypeName":"Suspension","performanceType":"Control"}]})");
    EXPECT_EQ(perf.CarPerformanceItems.at(0).PerformanceTypeName, PerformanceName::Suspension);
    EXPECT_EQ(perf.CarPerformanceItems.at(0).performanceType, PerformanceType::Control);

    // CostItem is initialised amount first, wallet second, the reverse of CurrencyPrice further
    // down. The JSON is read by key, so its own order of keys does not matter.
    const auto rims = Parse<CarRimsData>(
        R"({"CategoryC":{"Cost":7,"WalletType":"Gem"},"Rims":{"RimsItems":[{"RimsType":"XLarge"}]}})");
    EXPECT_EQ(rims.CategoryC, (CostItem{7, WalletType::Gem}));
    EXPECT_EQ(rims.Rims.RimsItems.at(0).RimsType, RimsType::XLarge);

    const auto paint = Parse<PaintMaterialsData>(R"({"Materials":[{"Type":"Carbon"}]})");
    EXPECT_EQ(paint.Materials.at(0).Type, MaterialType::Carbon);

    const auto shop = Parse<PurchaseData>(
        R"({"GemsItem":[{"Category":"SpecialOffer","ProductType":"Subscription","ExclusiveCategory":"Vinyls"}]})");
    EXPECT_EQ(shop.GemsItem.at(0).Category, ShopCategory::SpecialOffer);
    EXPECT_EQ(shop.GemsItem.at(0).ProductType, ProductType::Subscription);
    EXPECT_EQ(shop.GemsItem.at(0).ExclusiveCategory, ExclusiveCategory::Vinyls);

    const auto awards = Parse<AwardItemsData>(R"({"AwardItems":[{"AwardType":"Wheel"}]})");
    EXPECT_EQ(awards.AwardItems.at(0).AwardType, AwardType::Wheel);

    const auto popups = Parse<PopupData>(R"({"PopupDefinitions":[{"Type":"ShopPaint"}]})");
    EXPECT_EQ(popups.PopupDefinitions.at(0).Type, PopupType::ShopPaint);

    const auto graphics = Parse<GraphicsSettingsData>(R"({"qualityLevels":[{"shadowQuality":"All"}]})");
    EXPECT_EQ(graphics.qualityLevels.at(0).shadowQuality, ShadowQuality::All);

    // A mode may be given as a name or as a number, and both forms appear here: 3 must come out as
    // Duel. Changing what 3 means would silently alter catalogues that use the number.
    const auto modes = Parse<GameCategoryData>(R"({"CategoryItems":[{"GameMode":"Parking"},{"GameMode":3}]})");
    EXPECT_EQ(modes.CategoryItems.at(0).GameMode, Client::GameMode::Parking);
    EXPECT_EQ(modes.CategoryItems.at(1).GameMode, Client::GameMode::Duel);

    const auto view = Parse<CarBodyPartsViewData>(
        R"({"CarBodyPartsItems":[{"BodyStyleType":"RZAuto","BodyPartsType":"Spoiler"}]})");
    EXPECT_EQ(view.CarBodyPartsItems.at(0).BodyStyleType, BodyStyleType::RZAuto);
    EXPECT_EQ(view.CarBodyPartsItems.at(0).BodyPartsType, Client::BodyPartsType::Spoiler);
}

TEST(CatalogJson, UnknownNamesAreRefusedNamingTheField) {
    struct Case {
        // The lambdas capture nothing, so they convert to a plain function pointer. That lets
        // cases for different record types share one table although Parse is a template.
        void (*parse)(const char*);
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {[](const char* t) { Parse<PopupData>(t); }, R"({"PopupDefinitions":[{"Type":"Toast"}]})",
         "unknown Type \"Toast\""},
        {[](const char* t) { Parse<GameCategoryData>(t); }, R"({"CategoryItems":[{"GameMode":"Drag"}]})",
         "unknown GameMode \"Drag\""},
        // Body parts have their own names, whatever the key.
        {[](const char* t) { Parse<CarBodyPartsViewData>(t); }, R"({"CarBodyPartsItems":[{"BodyPartsType":"Wing"}]})",
         "unknown BodyPartsType \"Wing\""},
    };
    for (const Case& c : cases) {
        try {
            c.parse(c.text);
            // Reached only when the parse returned normally, which means the unknown name was
            // accepted. Only std::invalid_argument is caught below, so an nlohmann exception would
            // escape and fail the test as well.
            ADD_FAILURE() << c.text;
        } catch (const std::invalid_argument& e) {
            // The whole message is compared, so the field name, the quotes and the rejected value
            // are all part of what callers may rely on.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(CatalogJson, EmbeddedRecordsNullsAndNestedObjects) {
    // A part takes its container's type unless it names its own; a style may be a bare name.
    const auto parts = Parse<CarBodyPartsData>(R"({"BodyParts":[{"BodyPartsType":"Hood","BodyPartItems":[
        {"CurrencyPrice":{"WalletType":"Gem","Cost":3},"BodyStyleType":"Balran"},
        {"BodyPartsType":"Trunk","BodyStyleType":{"Sprite":"s","Name":"n"},"CurrencyPrice":null}]}]})");
    const auto& items = parts.BodyParts.at(0).BodyPartItems;
    // Fatal on purpose: the lines below index items[0] and items[1] without a bounds check.
    ASSERT_EQ(items.size(), 2u);
    // The first part has no BodyPartsType of its own, so Hood comes from its container; the second
    // names Trunk and keeps it.
    EXPECT_EQ(items[0].BodyPartsType, Client::BodyPartsType::Hood);
    EXPECT_EQ(items[0].CurrencyPrice, (CurrencyPrice{WalletType::Gem, 3}));
    // The bare string "Balran" ends up as the style's name, just as the "Name" key does in the
    // object form.
    EXPECT_EQ(items[0].BodyStyleType.StyleItem.Name, "Balran");
    EXPECT_EQ(items[1].BodyPartsType, Client::BodyPartsType::Trunk);
    EXPECT_EQ(items[1].BodyStyleType.StyleItem.Sprite, "s");
    // An explicit null counts as no value: the price stays at its default and the part is still
    // read, whereas an unknown enumeration name would refuse the data.
    EXPECT_EQ(items[1].CurrencyPrice, CurrencyPrice{});

    // A nested record that is not an object is passed over; one that is fills in.
    const auto shop = Parse<PurchaseData>(R"({"CoinsItem":[{"AdsItem":5,"Amount":2},{"AdsItem":{"Id":9}}]})");
    // The 5 standing where an object belongs leaves Id at 0, and Amount of the same item still
    // reads as 2, so one unusable nested record does not cost the rest of its parent.
    EXPECT_EQ(shop.CoinsItem.at(0).AdsItem.Id, 0);
    EXPECT_EQ(shop.CoinsItem.at(0).Amount, 2);
    EXPECT_EQ(shop.CoinsItem.at(1).AdsItem.Id, 9);

    const auto levels = Parse<GameSubCategoryData>(R"({"GameSubCategoryContainer":[{"GameMode":"Drift",
        "LevelDatas":[{"LevelInformation":"none","LevelId":4},{"LevelInformation":{"Cost":50}}]}]})");
    const auto& data = levels.GameSubCategoryContainer.at(0).LevelDatas;
    ASSERT_EQ(data.size(), 2u);
    // LevelInformation is an optional, so text in place of an object leaves it empty rather than
    // filled with defaults. Code that reads a level has to check has_value first, as the second
    // level does here.
    EXPECT_FALSE(data[0].LevelInformation.has_value());
    EXPECT_EQ(data[0].LevelId, 4);
    ASSERT_TRUE(data[1].LevelInformation.has_value());
    EXPECT_EQ(data[1].LevelInformation->Cost, 50);
}

} // namespace
