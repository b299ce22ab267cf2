// The car physics, computer-driver, vinyl, paint-texture, carousel and character catalogues: read
// strictly like the others, shipped under content/, and their authoring rules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string>

#include "core/catalog/CarData.h"
#include "core/catalog/CatalogJson.h"
#include "core/catalog/CatalogLoader.h"
#include "core/catalog/CharacterItemData.h"
#include "core/catalog/PaintCustomizatorData.h"
#include "core/catalog/PurchaseData.h"
#include "core/catalog/SwipeItemData.h"
#include "core/catalog/VehicleAiData.h"
#include "core/catalog/VehicleStaticData.h"
#include "core/catalog/VinylsData.h"
#include "engine/content/ContentSystem.h"
#include "tests/core/catalog/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;

// Checks the catalogues in three ways: the shipped assets are loaded by key and compared with each
// other, small JSON texts are parsed to pin down defaults and accepted forms, and the authoring
// operations are run on data built by hand. Parsing has two stages, text to JSON and JSON to the
// typed catalogue, and it is the second that refuses data of the wrong shape. The shipped vinyls
// are also run through the authoring operations again, which ties the stored data to those rules.
template <typename T>
T Parse(const char* text) {
    return CatalogJson::Parse<T>(json::parse(text));
}


using ShippedFamilies = ShippedContent;

TEST_F(ShippedFamilies, EveryCarHasItsPhysicsFiguresAndItsVinylCatalogue) {
    // Stops here if the shipped content did not register, since the loads below depend on it.
    ASSERT_TRUE(registered);
    for (const char* name : {"Strela", "Kestrel", "Volna"}) {
        const CarData& physics = Load<CarData>(std::string(name) + "_CarData");
        EXPECT_GT(physics.Acceleration, 0.0f) << name;
        // The speed range must not be empty, while the rotation range may shrink to a single
        // value.
        EXPECT_GT(physics.MaxSpeed, physics.MinSpeed) << name;
        EXPECT_GE(physics.MaxRotationSpeed, physics.MinRotationSpeed) << name;
        EXPECT_EQ(physics.Color.a, 1.0f) << name;

        const auto& vehicle = Load<Game::Core::Data::VehicleStaticData>(std::string(name) + "_Vehicle");
        // The vinyl key is taken from the vehicle's own record, so this also proves that the
        // reference in the shipped data leads somewhere.
        const VinylsData& vinyls = Load<VinylsData>(vehicle.VinylsData);
        ASSERT_GE(vinyls.Vinyls.VinylItems.size(), 2u) << name;
    }
    // Loading problems that only reach the log fail the test as well.
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

TEST_F(ShippedFamilies, VinylsFollowTheirOwnAuthoringRules) {
    const VinylsData& shipped = Load<VinylsData>("VinylsData");
    // Numbering and category prices are what the authoring operations would make of the data.
    VinylsData redone = shipped;
    // Runs on a copy, so the shipped figures stay as the reference. A category price changed
    // without repricing its items shows up as a difference below.
    redone.FieldID();
    redone.VinylCost();
    std::set<std::string> categories;
    for (std::size_t i = 0; i < shipped.Vinyls.VinylItems.size(); ++i) {
        const VinylItem& item = shipped.Vinyls.VinylItems[i];
        EXPECT_EQ(item.Index, static_cast<int>(i));
        EXPECT_EQ(item.CurrencyPrice, redone.Vinyls.VinylItems[i].CurrencyPrice) << item.VinylPrefab;
        // The category name is stored twice, on the item and in its embedded category, and the two
        // must agree.
        EXPECT_EQ(item.CategoryName, item.VinylType.VinylItem.Name);
        VinylItem prefixed = item;
        // Recomputes the prefix from the prefab name; the stored one must already be equal to it.
        prefixed.UpdatePrefix();
        EXPECT_EQ(prefixed.prefix, item.prefix);
        categories.insert(item.CategoryName);
    }
    EXPECT_TRUE(categories.count("Category A")); // the vinyl screen opens on it

    const MainVinylData& tabs = Load<MainVinylData>("MainVinylData");
    // As many tabs as categories in use, and each tab must name one of them. A new vinyl category
    // therefore needs its tab in MainVinylData.
    ASSERT_EQ(tabs.Vinyls.size(), categories.size());
    for (std::size_t i = 0; i < tabs.Vinyls.size(); ++i) {
        // The Id of a tab is its position in the list, so reordering tabs means renumbering them.
        EXPECT_EQ(tabs.Vinyls[i].Id, static_cast<int>(i));
        EXPECT_TRUE(categories.count(tabs.Vinyls[i].VinylCategoryData.VinylItem.Name));
    }
    EXPECT_EQ(Load<VinylCategoryData>("VinylCategory_B").VinylItem.Name, "Category B");
    EXPECT_FALSE(Load<VinylLayersData>("VinylLayersData").Items.empty());
}

TEST_F(ShippedFamilies, CarouselAvatarsPaintTextureAndCharacter) {
    const SwipeItemData& carousel = Load<SwipeItemData>("SwipeItemData");
    const PurchaseData& shop = Load<PurchaseData>(carousel.PurchaseData);
    ASSERT_FALSE(carousel.ExclusiveItems.empty());
    for (const SwipeItem& slide : carousel.ExclusiveItems) {
        EXPECT_GE(slide.Id, 0);
        // A slide's Id is used as an index into the shop's exclusive items: with 4 items the valid
        // range is 0 to 3.
        EXPECT_LT(slide.Id, static_cast<int>(shop.ExclusiveItem.size()));
    }
    ASSERT_EQ(carousel.TaskItems.size(), 1u); // the check-in task of the shipped task list
    EXPECT_EQ(carousel.TaskItems[0].Id, 0);

    const VehicleAiData& field = Load<VehicleAiData>("VehicleAiData");
    EXPECT_FALSE(field.PlayerAvatar.empty());
    EXPECT_GE(field.AiDatas.size(), 3u); // one per computer driver of the largest grid
    for (const AiData& ai : field.AiDatas) EXPECT_FALSE(ai.Avatar.empty());

    const PaintCustomizatorData& paint = Load<PaintCustomizatorData>("PaintCustomizatorData");
    EXPECT_EQ(paint.CwCoord, 1); // the cars' second UV set holds their skin layout
    EXPECT_EQ(paint.WidthTextureSize, 2048);
    EXPECT_EQ(paint.HeightTextureSize, 2048);

    const CharacterItemData& items = Load<CharacterItemData>("CharacterItemData");
    // Runs parallel to the kinds below: entry p of one belongs to entry p of the other, so both
    // must be extended together, along with the loop bound.
    const CharacterItemContainer* pages[] = {&items.CharacterContainer, &items.MaleCharacter, &items.FemaleCharacter,
                                             &items.MaleBodyContainer, &items.FemaleBodyContainer};
    const PartsType kinds[] = {PartsType::Character, PartsType::Face, PartsType::Face, PartsType::Body, PartsType::Body};
    for (std::size_t p = 0; p < 5; ++p) {
        ASSERT_FALSE(pages[p]->CharacterItems.empty()) << p;
        // The container does not decide the kind; each item carries its own, and it has to fit the
        // page it is listed on.
        for (const CharacterItem& item : pages[p]->CharacterItems) EXPECT_EQ(item.PartsType, kinds[p]) << item.Name;
        EXPECT_EQ(pages[p]->CharacterItems.front().Cost, 0) << p; // the first of each page is free
    }
    for (const char* key : {"MaleCharacterPartsData", "FemaleCharacterPartsData"}) {
        const CharacterPartsData& parts = Load<CharacterPartsData>(key);
        ASSERT_EQ(parts.PartItems.size(), 9u) << key;
        // The list is ordered by the enumeration: position i holds the part with value i, so
        // position 8 is Character. Inserting an enumerator shifts the expected order.
        for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(parts.PartItems[i].PartsType, static_cast<PartsType>(i)) << key;
    }
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

TEST(CatalogFamiliesJson, FieldsEnumerationsAndEmbeddedCategories) {
    const auto physics = Parse<CarData>(
        R"({"Acceleration":2.5,"BreakForce":10,"PowerAccelerationConstant":1.5,"Color":{"r":1,"g":0.5,"b":0}})");
    EXPECT_EQ(physics.Acceleration, 2.5f);
    EXPECT_EQ(physics.BreakForce, 10.0f);
    // MinSpeed is not in the text and stays 0. The colour has no alpha either, and there the
    // default is 1, which is opaque.
    EXPECT_EQ(physics.MinSpeed, 0.0f);
    EXPECT_EQ(physics.Color, (Engine::Color{1, 0.5f, 0, 1}));

    // A vinyl's category is either the asset inline or a bare category name.
    const auto vinyls = Parse<VinylsData>(R"({"Vinyls":{"VinylItems":[
        {"VinylType":{"VinylItem":{"Icon":"i","Name":"Category B","Id":4}},"CurrencyPrice":{"WalletType":"Gem","Cost":3}},
        {"VinylType":"Category P","IsColor":true}],"CategoryP":{"Cost":9,"WalletType":"Gem"}}})");
    const auto& items = vinyls.Vinyls.VinylItems;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].VinylType.VinylItem.Icon, "i");
    EXPECT_EQ(items[0].VinylType.VinylItem.Id, 4);
    // CurrencyPrice lists the wallet first and the cost second, while CostItem below has them the
    // other way round.
    EXPECT_EQ(items[0].CurrencyPrice, (CurrencyPrice{WalletType::Gem, 3}));
    // The bare string fills only the name of the category, with no lookup of the asset behind it
    // needed.
    EXPECT_EQ(items[1].VinylType.VinylItem.Name, "Category P");
    EXPECT_TRUE(items[1].IsColor);
    EXPECT_EQ(vinyls.Vinyls.CategoryP, (CostItem{9, WalletType::Gem}));

    const auto tabs = Parse<MainVinylData>(R"({"Vinyls":[{"VinylCategoryData":{"VinylItem":{"Name":"n"}},"Id":2}]})");
    EXPECT_EQ(tabs.Vinyls.at(0).VinylCategoryData.VinylItem.Name, "n");
    EXPECT_EQ(tabs.Vinyls.at(0).Id, 2);

    // Enumerations are accepted by name or by number, so 8 reads as Character.
    const auto parts = Parse<CharacterPartsData>(R"({"PartItems":[{"PartsType":"Hair"},{"PartsType":8}]})");
    EXPECT_EQ(parts.PartItems.at(0).PartsType, PartsType::Hair);
    EXPECT_EQ(parts.PartItems.at(1).PartsType, PartsType::Character);

    const auto characters =
        Parse<CharacterItemData>(R"({"FemaleBodyContainer":{"CharacterItems":[{"Cost":250,"PartsType":"Body"}]}})");
    // A container left out of the text gives an empty list, not an error.
    EXPECT_TRUE(characters.MaleBodyContainer.CharacterItems.empty());
    EXPECT_EQ(characters.FemaleBodyContainer.CharacterItems.at(0).Cost, 250);

    const auto carousel = Parse<SwipeItemData>(R"({"PurchaseData":"Shop","TaskItems":[{"BackgroundIcon":"b","Id":3}]})");
    EXPECT_EQ(carousel.PurchaseData, "Shop");
    EXPECT_EQ(carousel.TaskItems.at(0).Id, 3);

    const auto field = Parse<VehicleAiData>(R"({"PlayerAvatar":"me","AiDatas":[{"Avatar":"a"},{}]})");
    // An element without fields is kept with its defaults, so the positions of the other entries
    // do not shift.
    ASSERT_EQ(field.AiDatas.size(), 2u);
    EXPECT_EQ(field.AiDatas[1].Avatar, "");
}

TEST(CatalogFamiliesJson, DataThatDoesNotFitIsRefused) {
    struct Case {
        // A plain function pointer: the lambdas in the table capture nothing and convert to it,
        // which lets one table hold parsers of different types.
        void (*parse)(const char*);
        const char* text;
        const char* message; // null: nlohmann's own type error
    };
    const Case cases[] = {
        {[](const char* t) { Parse<CharacterItemData>(t); },
         R"({"MaleCharacter":{"CharacterItems":[{"PartsType":"Gloves"}]}})", "unknown PartsType \"Gloves\""},
        {[](const char* t) { Parse<CharacterPartsData>(t); }, R"([])", "CharacterPartsData must be a JSON object"},
        {[](const char* t) { Parse<VinylsData>(t); }, R"("VinylsData")", "VinylsData must be a JSON object"},
        {[](const char* t) { Parse<VinylsData>(t); }, R"({"Vinyls":{"VinylItems":[{"VinylType":{"VinylItem":{"Id":"x"}}}]}})",
         nullptr},
        {[](const char* t) { Parse<PaintCustomizatorData>(t); }, R"({"WidthTextureSize":"2048"})", nullptr},
        {[](const char* t) { Parse<CarData>(t); }, R"({"MaxSpeed":"fast"})", nullptr},
        {[](const char* t) { Parse<VinylLayersData>(t); }, R"({"Items":[{"Name":7}]})", nullptr},
    };
    for (const Case& c : cases) {
        try {
            c.parse(c.text);
            // Reached only when the parser accepts the text.
            ADD_FAILURE() << c.text;
        } catch (const std::invalid_argument& e) {
            // The shape and enumeration errors come as invalid_argument with a fixed text. The
            // null check has to come first, because comparing a string with a null pointer is
            // undefined.
            ASSERT_NE(c.message, nullptr) << c.text << ": " << e.what();
            EXPECT_EQ(std::string(e.what()), c.message);
        } catch (const json::exception& e) {
            // The JSON library's own exceptions are not invalid_argument, so they land here; the
            // table marks them with a null message since their wording belongs to the library.
            EXPECT_EQ(c.message, nullptr) << c.text << ": " << e.what();
        }
    }
}

TEST(CatalogFamiliesRules, VinylNumberingPricingAndPrefix) {
    VinylsData data;
    data.Vinyls.CategoryA = {100, WalletType::Coin};
    data.Vinyls.CategoryP = {7, WalletType::Gem};
    data.Vinyls.VinylItems.resize(3);
    data.Vinyls.VinylItems[0].VinylType.VinylItem.Name = "Category P";
    data.Vinyls.VinylItems[1].VinylType.VinylItem.Name = "Category A";
    data.Vinyls.VinylItems[2].VinylType.VinylItem.Name = "Stripes"; // no such category: keeps its price
    data.Vinyls.VinylItems[2].CurrencyPrice = {WalletType::Gem, 42};
    // A wrong index on each item, so a correct one afterwards can only come from FieldID.
    for (auto& item : data.Vinyls.VinylItems) item.Index = 9;
    data.FieldID();
    data.VinylCost();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(data.Vinyls.VinylItems[i].Index, i);
        // The numbering also overwrites the Id inside the embedded category, so after it that Id
        // is the item's position and does not identify a category.
        EXPECT_EQ(data.Vinyls.VinylItems[i].VinylType.VinylItem.Id, i);
    }
    // Category P costs 7 gems, and its item had no price before: VinylCost copies both cost and
    // wallet from the category of the same name.
    EXPECT_EQ(data.Vinyls.VinylItems[0].CurrencyPrice, (CurrencyPrice{WalletType::Gem, 7}));
    EXPECT_EQ(data.Vinyls.VinylItems[1].CurrencyPrice, (CurrencyPrice{WalletType::Coin, 100}));
    EXPECT_EQ(data.Vinyls.VinylItems[2].CurrencyPrice, (CurrencyPrice{WalletType::Gem, 42}));

    MainVinylData tabs;
    tabs.Vinyls.resize(3);
    // A wrong Id to start with; the tabs are numbered from 0 by position like the vinyls.
    tabs.Vinyls[0].Id = 5;
    tabs.FieldID();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs.Vinyls[i].Id, i);

    // The prefix is what stands before "vinyl": "03vinyl_flames" gives "03" and "vinyl_x" gives
    // nothing. A name without that word is taken whole, so "flames" stays "flames".
    const struct {
        const char* templateName;
        const char* prefix;
    } prefixes[] = {{"03vinyl_flames", "03"}, {"vinyl_x", ""}, {"", ""}, {"flames", "flames"}};
    for (const auto& p : prefixes) {
        VinylItem item;
        // An old value that must be replaced even when the new prefix has no characters.
        item.prefix = "old";
        item.VinylPrefab = p.templateName;
        item.UpdatePrefix();
        EXPECT_EQ(item.prefix, p.prefix) << p.templateName;
    }
}

} // namespace
