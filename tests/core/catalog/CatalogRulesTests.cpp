// The rules the catalogue records compute, and how broken catalogue files are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/catalog/AwardItemsData.h"
#include "core/catalog/CarBodyPartsData.h"
#include "core/catalog/CarPerformanceData.h"
#include "core/catalog/CarRimsData.h"
#include "core/catalog/CarShopData.h"
#include "core/catalog/CatalogLoader.h"
#include "core/catalog/GameCategoryData.h"
#include "core/catalog/GraphicsSettingsData.h"
#include "core/catalog/PopupData.h"
#include "core/catalog/PurchaseData.h"
#include "core/catalog/ServerRoomData.h"
#include "core/catalog/SubscribeData.h"
#include "core/catalog/VehicleStaticData.h"
#include "engine/content/ContentRegistry.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

// An index outside the list falls back to the first preset and is not clamped to the nearest: with
// three presets, 3 and 1000 both give Q0, not Q2. Only an empty list yields null.
TEST(GraphicsSettingsData, IndexOutsideThePresetsGivesTheFirst) {
    GraphicsSettingsData data;
    // Replaces the presets a new object already carries, so the names below are the only ones in
    // play.
    data.qualityLevels = {QualityLevelData{}, QualityLevelData{}, QualityLevelData{}};
    for (int i = 0; i < 3; ++i) data.qualityLevels[i].displayName = "Q" + std::to_string(i);
    struct Case {
        int index;
        const char* expected;
    };
    for (const Case c : {Case{-1, "Q0"}, Case{0, "Q0"}, Case{2, "Q2"}, Case{3, "Q0"}, Case{1000, "Q0"}}) {
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(data.GetQualityLevel(c.index), nullptr);
        EXPECT_EQ(data.GetQualityLevel(c.index)->displayName, c.expected) << c.index;
    }
    data.qualityLevels.clear();
    EXPECT_EQ(data.GetQualityLevel(0), nullptr);
}

// These defaults are what a record keeps when its catalogue leaves the fields out, so changing one
// also changes how sparse files behave. The default index 1 is the middle of the three presets.
TEST(GraphicsSettingsData, NewAssetDefaults) {
    const GraphicsSettingsData data;
    EXPECT_EQ(data.QualityLevels().size(), 3u);
    EXPECT_EQ(data.DefaultQualityLevel(), 1);
    EXPECT_FLOAT_EQ(data.adaptiveQualityThreshold, 30.0f);
    const QualityLevelData preset;
    EXPECT_EQ(preset.shadowQuality, ShadowQuality::HardOnly);
    EXPECT_EQ(preset.targetFrameRate, 60);
    EXPECT_FLOAT_EQ(preset.drawDistance, 400.0f);
}

// A room is found by either of two text fields. "Berlin" is the last field of the first row and
// the second field of the next, and the first row answers with "eu". "Europe" and "Paris" each
// occur in just one of those fields, which shows that both are searched. No match gives null.
TEST(ServerRoomData, SceneBeforeCountryAndEarlierEntriesFirst) {
    ServerRoomData data;
    data.Rooms = {{"", "Europe", "eu", 0, "Berlin"}, {"", "Berlin", "eu2", 1, "Paris"}, {"", "Asia", "asia", 2, "Asia"}};
    EXPECT_EQ(data.GetDataByRoomName("Berlin")->CountryRegion, "eu");
    EXPECT_EQ(data.GetDataByRoomName("Paris")->CountryRegion, "eu2");
    EXPECT_EQ(data.GetDataByRoomName("Europe")->CountryRegion, "eu");
    EXPECT_EQ(data.GetDataByRoomName("Asia")->CountryId, 2);
    EXPECT_EQ(data.GetDataByRoomName("Mars"), nullptr);
}

TEST(SubscribeItem, CompletedOnlyForStoredOne) {
    Engine::Testing::TempFolder folder;
    SubscribeItem item;
    item.MessageURL = "https://example.org/follow";
    EXPECT_FALSE(item.IsCompleted());
    for (int stored : {0, 2, -1}) {
        // Writes the state straight into the preferences, with the item's MessageURL as the key.
        // Only a stored 1 counts as completed, so 2 and -1 are as good as nothing stored.
        Engine::Preferences::SetInt(item.MessageURL, stored);
        EXPECT_FALSE(item.IsCompleted()) << stored;
    }
    item.MarkCompleted();
    EXPECT_TRUE(item.IsCompleted());
    // Flushed at once: a fresh store over the same folder sees it.
    Engine::Preferences::UseFolder(folder.PersistentDataPath());
    EXPECT_TRUE(item.IsCompleted());
}

// The expected numbers follow a quarter and three tenths of the maximum, both rounded down, with
// the third share taking what is left. For 7 that is 1.75 to 1, 2.1 to 2, and 7 - 1 - 2 = 4.
// Taking the remainder keeps the three shares adding up to the maximum; 45 percent rounded down
// would give 3 and lose a point.
TEST(AwardItemsData, CountPointsSplitsTheMaximum) {
    struct Case {
        int max, one, two, three;
    };
    for (const Case c : {Case{10, 2, 3, 5}, Case{100, 25, 30, 45}, Case{0, 0, 0, 0}, Case{7, 1, 2, 4}}) {
        AwardItemsData data;
        data.HowMaxReputationWeGiveFromThisLevel = c.max;
        data.CountPoints();
        EXPECT_EQ(data.ReputationForOneStar, c.one) << c.max;
        EXPECT_EQ(data.ReputationForTwoStar, c.two) << c.max;
        EXPECT_EQ(data.ReputationForThreeStar, c.three) << c.max;
    }
}

TEST(AdsItem, ResetDateRoundTripsAndBadTextIsTheEarliestDate) {
    AdsItem item;
    // A new item has no usable date text, and that reads as MinValue, the same as text that cannot
    // be parsed. Neither case throws.
    EXPECT_EQ(item.GetLastResetDate(), Engine::DateTime::MinValue());
    item._lastResetDate = "not a date";
    EXPECT_EQ(item.GetLastResetDate(), Engine::DateTime::MinValue());
    // Only the calendar day is kept: 17:45 is dropped when the text is written, so reading it back
    // gives midnight of 9 March.
    item.Reset(Engine::DateTime(2024, 3, 9, 17, 45, 0));
    EXPECT_EQ(item._lastResetDate, "2024-03-09");
    EXPECT_EQ(item.GetLastResetDate(), Engine::DateTime(2024, 3, 9));
}

TEST(PopupData, FirstDefinitionOfAKeyWinsAndEmptyKeysAreSkipped) {
    PopupData data;
    // The definition with the empty key comes first and is well formed otherwise, so a plain
    // comparison of keys would find it for Get(""). The lookup has to rule out empty keys
    // explicitly.
    data.PopupDefinitions = {{"", PopupType::Shop, {}},
                             {"Buy", PopupType::IndoDialog, {"PopupTexts", "first"}},
                             {"Buy", PopupType::Info, {"PopupTexts", "second"}}};
    ASSERT_NE(data.Get("Buy"), nullptr);
    EXPECT_EQ(data.Get("Buy")->PopupTitle.TableEntryReference, "first");
    EXPECT_EQ(data.Get(""), nullptr);
    EXPECT_EQ(data.Get("Missing"), nullptr);
}

// RimsCost picks the price by the rim's style name: "Category B" takes both amount and wallet from
// CategoryB. A style that names no category, such as "Special", keeps the price it had.
TEST(CarRimsData, RimsCostTakesTheStyleCategoryAndStarterRimsAreFree) {
    CarRimsData data;
    // The category prices put the amount first, while the rims' CurrencyPrice puts the wallet
    // first.
    data.CategoryB = {2000, WalletType::Coin};
    data.CategoryG = {80, WalletType::Gem};
    auto rim = [](const char* prefix, const char* style, int cost) {
        CarRimsItem item;
        item.prefix = prefix;
        item.StyleData.StyleItem.Name = style;
        item.Price = {WalletType::Coin, cost};
        return item;
    };
    data.Rims.RimsItems = {rim("02", "Category B", 1), rim("03", "Category G", 1), rim("04", "Special", 777),
                           rim("01", "Category G", 1)};
    data.RimsCost();
    EXPECT_EQ(data.Rims.RimsItems[0].Price, (CurrencyPrice{WalletType::Coin, 2000}));
    EXPECT_EQ(data.Rims.RimsItems[1].Price, (CurrencyPrice{WalletType::Gem, 80}));
    EXPECT_EQ(data.Rims.RimsItems[2].Price, (CurrencyPrice{WalletType::Coin, 777}));
    // The rim with prefix "01" began as one Coin and ends as zero Gem. It therefore takes the
    // wallet of its category like the others, and only its amount becomes zero.
    EXPECT_EQ(data.Rims.RimsItems[3].Price, (CurrencyPrice{WalletType::Gem, 0}));
    data.FieldIndex();
    // FieldIndex numbers the rims by their place in the list, counting from 0, so reordering the
    // list and running it again changes the stored indexes.
    EXPECT_EQ(data.Rims.RimsItems[3].RimsIndex, 3);
}

TEST(CarRimsData, FindByPrefixLogsMatchesMissesAndBlankSearch) {
    // Must exist before the searches run, because the test reads their outcome from the log lines.
    Engine::CapturingLogSink log;
    CarRimsData data;
    CarRimsItem a;
    a.prefix = "AbC1";
    a.RimsIndex = 7;
    data.Rims.RimsItems = {a};
    // Spaces alone count as no search text and bring a warning rather than a list of matches.
    data.Rims.SearchPrefix = "  ";
    data.FindByPrefix();
    EXPECT_TRUE(log.Has(Engine::LogType::Warning, "Введите префикс для поиска."));
    // The search ignores case and looks anywhere in the prefix, not just at its start: "bc" finds
    // "AbC1".
    data.Rims.SearchPrefix = "bc";
    data.FindByPrefix();
    EXPECT_TRUE(log.Has(Engine::LogType::Info, "Префикс: AbC1, индекс диска: 7"));
    data.Rims.SearchPrefix = "zz";
    data.FindByPrefix();
    EXPECT_TRUE(log.Has(Engine::LogType::Info, "Не найдено элементов с префиксом: zz"));
}

// These operations fill derived fields over whole tables. The items are made by resize and hold
// defaults, so each checked value other than the container types and the Index set by hand comes
// from the calls.
TEST(AuthoringOperations, NumberPricesAndLevels) {
    CarBodyPartsData parts;
    parts.BodyParts.resize(2);
    parts.BodyParts[0].BodyPartsType = Client::BodyPartsType::Spoiler;
    parts.BodyParts[0].BodyPartItems.resize(3);
    parts.BodyParts[1].BodyPartsType = Client::BodyPartsType::Hood;
    parts.BodyParts[1].BodyPartItems.resize(2);
    parts.FieldCost();
    parts.CorrectType();
    // Numbering starts at 0 within each container, so the third spoiler has index 2.
    EXPECT_EQ(parts.BodyParts[0].BodyPartItems[2].BodyPartIndex, 2);
    EXPECT_EQ(parts.BodyParts[0].BodyPartItems[2].CurrencyPrice.Cost, 2000);
    // CorrectType copies the container's type down to its parts; the second container is checked
    // so that a type carried over from the first would show.
    EXPECT_EQ(parts.BodyParts[1].BodyPartItems[1].BodyPartsType, Client::BodyPartsType::Hood);

    GameSubCategoryData levels;
    levels.GameSubCategoryContainer.resize(1);
    levels.GameSubCategoryContainer[0].LevelDatas.resize(3);
    levels.FieldLevelIndexes();
    // LevelInformation is an optional, so this has to fill it before the checks below dereference
    // it.
    levels.FieldLevelsInformation();
    const auto& third = levels.GameSubCategoryContainer[0].LevelDatas[2];
    EXPECT_EQ(third.LevelId, 2);
    EXPECT_EQ(third.LevelInformation->Cost, 6500);
    EXPECT_EQ(third.LevelInformation->HowMaxReputationWeGiveFromThisLevel, 200);

    CarPerformanceData performance;
    performance.CarPerformanceItems.resize(1);
    performance.CarPerformanceItems[0].LevelInfos.resize(3);
    performance.CarPerformanceItems[0].Index = 4;
    // Writes the position of each level into both LevelIndex and PerformanceLevel, so the third
    // level gets 2 in each.
    performance.CorrectLevels();
    EXPECT_EQ(performance.CarPerformanceItems[0].LevelInfos[2].LevelIndex, 2);
    EXPECT_EQ(performance.CarPerformanceItems[0].LevelInfos[2].PerformanceLevel, 2);
    performance.ResetLevels();
    // The item's own Index is separate from the indexes of its levels: it was set to 4 by hand and
    // needs this call to return to 0.
    performance.ResetIndex();
    EXPECT_EQ(performance.CarPerformanceItems[0].LevelInfos[2].LevelIndex, 0);
    EXPECT_EQ(performance.CarPerformanceItems[0].Index, 0);
}

// GetDefaultValue remembers the current ratings the first time and logs them;
// SetDefaultPerformance writes them back. Later calls must not take a new copy, or the 999 set
// below would become the default and the original 200 would be lost.
TEST(VehicleStaticData, DefaultRatingsAreKeptOnceAndRestored) {
    Engine::CapturingLogSink log;
    Game::Core::Data::VehicleStaticData data;
    EXPECT_EQ(data.Size().x, 1024);
    data.CarMaxSpeed = 200;
    data.CarBoost = 50;
    data.CarControl = 60;
    data.CarNitro = 70;
    data.GetDefaultValue();
    EXPECT_TRUE(log.Has("MaxSpeed: 200, Boost: 50, Control 60, Nitro: 70"));
    data.CarMaxSpeed = 999;
    data.GetDefaultValue(); // kept already: no change, no line
    // Has would still pass if the line were logged twice, so the count is what shows that the
    // second call stayed silent.
    EXPECT_EQ(log.Size(), 1u);
    data.SetDefaultPerformance();
    EXPECT_EQ(data.CarMaxSpeed, 200);
}

// The text form holds red, green and blue separated by commas, without alpha, and whole values are
// written without decimals.
TEST(CarItem, DefaultColourAsText) {
    CarItem item;
    EXPECT_EQ(item.DefaultColorSerialized(), "1,1,1");
    item.SetDefaultColorSerialized("0.5,0,1");
    EXPECT_FLOAT_EQ(item.DefaultColor.r, 0.5f);
    EXPECT_FLOAT_EQ(item.DefaultColor.b, 1.0f);
}

// --- broken files ---

class CatalogFiles : public ::testing::Test {
protected:
    // Creates the folders in between, so "catalog/Catalog.json" works in an empty temp folder.
    // Opening the stream truncates an existing file, which lets a test replace its index, and the
    // temporary stream closes at the end of its statement, so the text is on disk before the path
    // is returned.
    std::string Write(const std::string& relative, const std::string& text) {
        const std::string path = folder.File(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
        return path;
    }
    Engine::Testing::TempFolder folder;
    Engine::CapturingLogSink log;
};

// Four different failures take the same way out: an unknown enumeration name, a value of the wrong
// type, a root that is not an object, and JSON that breaks off. LoadFile returns an empty optional
// and puts the reason in the error string instead of throwing.
TEST_F(CatalogFiles, BadDataIsRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    for (const Case c : {Case{R"({"CarItems":[{"CurrencyPrice":{"WalletType":"Ruby"}}]})", "Ruby"},
                         Case{R"({"CarItems":[{"CarName":5}]})", "string"},
                         Case{R"([1,2])", "object"},
                         Case{R"({"CarItems":)", "parse"}}) {
        std::string error;
        EXPECT_FALSE(CatalogLoader::LoadFile<CarShopData>(Write("bad.json", c.text), &error).has_value()) << c.text;
        // Only a fragment is searched for, so the wording around it may change as long as the
        // telling word stays.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // This file is never written; the message has to name it so that a missing catalogue can be
    // traced.
    EXPECT_FALSE(CatalogLoader::LoadFile<CarShopData>(folder.File("missing.json"), &error).has_value());
    EXPECT_NE(error.find("missing.json"), std::string::npos);
}

TEST_F(CatalogFiles, EnumerationsReadByNameOrNumber) {
    // The third entry is an empty object and still yields a record, which is why three are
    // expected below. The number 1 reads as Gem, so the wallet values are fixed by files that use
    // numbers.
    const auto data = CatalogLoader::LoadFile<CarShopData>(
        Write("cars.json", R"({"CarItems":[{"CurrencyPrice":{"WalletType":"Gem","Cost":5}},
                                          {"CurrencyPrice":{"WalletType":1}}, {}]})"));
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->CarItems.size(), 3u);
    EXPECT_EQ(data->CarItems[0].CurrencyPrice, (CurrencyPrice{WalletType::Gem, 5}));
    EXPECT_EQ(data->CarItems[1].CurrencyPrice.WalletType, WalletType::Gem);
    // Missing fields keep the record's defaults.
    EXPECT_FLOAT_EQ(data->CarItems[2].DefaultColor.g, 1.0f);
}

TEST_F(CatalogFiles, IndexProblemsAreLoggedAndUnknownTypesSkipped) {
    Engine::ContentRegistry registry;
    EXPECT_FALSE(CatalogLoader::Register(registry, folder.Path()));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Catalog] No catalogue index at "));

    // The entry has a key but no type or path, which makes the whole index count as broken:
    // nothing is registered under "A".
    Write("catalog/Catalog.json", R"({"assets":[{"key":"A"}]})");
    EXPECT_FALSE(CatalogLoader::Register(registry, folder.Path()));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Catalog] Broken catalogue index "));
    EXPECT_FALSE(registry.HasKey("A"));

    Write("catalog/Catalog.json", R"({"assets":[{"key":"A","type":"Spaceships","path":"a.json"},
                                               {"key":"B","type":"PopupData","path":"b.json"}]})");
    // True means the index could be read, not that each entry was taken: "A" is logged and left
    // out while "B" goes in. Callers that need a certain asset have to ask the registry for it.
    EXPECT_TRUE(CatalogLoader::Register(registry, folder.Path()));
    EXPECT_TRUE(log.Has(Engine::LogType::Error, "[Catalog] Unknown catalogue type \"Spaceships\" for A"));
    EXPECT_FALSE(registry.HasKey("A"));
    ASSERT_NE(registry.FindDataAsset("B"), nullptr);
    // No b.json exists in the folder, so registering just records the relative path; the file
    // itself is not needed until the asset is loaded.
    EXPECT_EQ(registry.FindDataAsset("B")->RelativePath, "b.json");
}

} // namespace
