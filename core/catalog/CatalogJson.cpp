/*
 * Turns parsed JSON into the catalogue records, with one Parse specialisation per record type. A
 * Parse starts from a default record and fills it through Read, ReadFields, ReadList and
 * ReadObject, which pick the conversion from the C++ type of the field. What the JSON leaves out
 * therefore keeps the default set in the record's header. Unknown enum names and unreadable dates
 * throw std::invalid_argument, and json throws its own errors for values of the wrong type;
 * nothing is caught here, so a failed parse returns no half-filled record. The functions share no
 * state, and authoring steps such as FieldIndex or RimsCost are not run.
 */
#include "core/catalog/CatalogJson.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/catalog/AwardItemsData.h"
#include "core/catalog/CarBodyPartsData.h"
#include "core/catalog/CarPerformanceData.h"
#include "core/catalog/CarRimsData.h"
#include "core/catalog/CarShopData.h"
#include "core/catalog/GameCategoryData.h"
#include "core/catalog/GraphicsSettingsData.h"
#include "core/catalog/PaintMaterialsData.h"
#include "core/catalog/PopupData.h"
#include "core/catalog/PurchaseData.h"
#include "core/catalog/ServerRoomData.h"
#include "core/catalog/SubscribeData.h"
#include "core/catalog/VehicleStaticData.h"
#include "core/data/BodyPartsType.h"
#include "core/utils/JsonMathConverters.h"
#include "core/catalog/CarData.h"
#include "core/catalog/CharacterItemData.h"
#include "core/catalog/PaintCustomizatorData.h"
#include "core/catalog/SwipeItemData.h"
#include "core/catalog/VehicleAiData.h"
#include "core/catalog/VinylsData.h"
// Header-only records of the garage screens' tabs; only their shapes are needed here.
#include "core/catalog/DetailData.h"
#include "core/catalog/StyleStaticData.h"

using nlohmann::json;

namespace {

// --- enumerations: a member name or its number ---
template <typename E, std::size_t N>
E EnumFrom(const json& j, const std::array<const char*, N>& names, std::string_view what) {
    // A number is taken as the enumerator's value directly, without consulting the names.
    if (j.is_number_integer()) return static_cast<E>(j.get<int>());
    // Anything but text at this point, such as true or 1.5, makes get throw json's type error.
    const auto name = j.get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    // `what` is the JSON key that Read passes on, so a bad rim reads: unknown RimsType "Huge".
    throw std::invalid_argument("unknown " + std::string(what) + " \"" + name + "\"");
}

// The member names of each enumeration in value order, found by the enumeration's type.
constexpr std::array<const char*, 2> NamesOf(WalletType) { return {"Coin", "Gem"}; }
// The parameter has no name because only its type matters, to select the overload. The array
// length is written by hand and must equal the number of names: a longer array would end in null
// pointers, which the comparison in EnumFrom cannot take.
constexpr std::array<const char*, 6> NamesOf(PerformanceName) {
    return {"Engine", "Turbo", "Tires", "Transmission", "Suspension", "Nitro"};
}
constexpr std::array<const char*, 4> NamesOf(PerformanceType) { return {"Speed", "Boost", "Control", "Nitro"}; }
constexpr std::array<const char*, 4> NamesOf(RimsType) { return {"Small", "Middle", "Large", "XLarge"}; }
// These strings are the spelling that data files must use, letter for letter. Changing one here
// makes a file that still has the previous spelling throw.
constexpr std::array<const char*, 7> NamesOf(MaterialType) {
    return {"Gloss", "Metallic", "Mate", "Caramel", "Chrome", "Pearl", "Carbon"};
}
constexpr std::array<const char*, 5> NamesOf(ShopCategory) {
    return {"Coins", "Gems", "Exclusive", "RewardedAd", "SpecialOffer"};
}
constexpr std::array<const char*, 3> NamesOf(ExclusiveCategory) { return {"Car", "Rims", "Vinyls"}; }
constexpr std::array<const char*, 3> NamesOf(ProductType) { return {"Consumable", "NonConsumable", "Subscription"}; }
constexpr std::array<const char*, 5> NamesOf(AwardType) { return {"Coin", "Gem", "Vinyl", "Wheel", "Car"}; }
constexpr std::array<const char*, 7> NamesOf(PopupType) {
    return {"Info", "IndoDialog", "Reward", "AdsReward", "Shop", "ShopPerformance", "ShopPaint"};
}
constexpr std::array<const char*, 3> NamesOf(ShadowQuality) { return {"Disable", "HardOnly", "All"}; }
constexpr std::array<const char*, 8> NamesOf(Client::GameMode) {
    return {"Circuit", "Elimination", "TimeAttack", "Duel", "Drift", "PointToPoint", "Test", "Parking"};
}
// A name's place is its value, from "Stock" at 0 to "RZAuto" at 25. A name added in the middle
// shifts the value of those after it, so the table and the enumeration have to change together.
constexpr std::array<const char*, 26> NamesOf(BodyStyleType) {
    return {"Stock",          "Balran",        "BAAH",         "Perfom",          "Shart",           "DMaster",
            "Adas",           "DetailBoys",    "DragonDrive",  "EliteGear",       "FCRDetailing",    "GForce",
            "GTeamScream",    "GTSeam",        "GTShop",       "Parkmatics",      "PumaDetailing_1", "PumaDetailing_2",
            "RhinoDetailing", "PMDetailing",   "ThunderHorse", "WolfWorkshop",    "WRCDetailing",    "XHOO",
            "CoogDetailing",  "RZAuto"};
}

constexpr std::array<const char*, 9> NamesOf(PartsType) {
    return {"UpperBody", "LowerBody", "Shoes", "Accessories", "Hats", "Face", "Body", "Hair", "Character"};
}

// True for a type that has a NamesOf overload. The overload must be declared above this concept:
// one added further down would not be found, and Read would then hand the field to json's own enum
// conversion, which does not know the names.
template <typename E>
concept NamedEnum = requires { NamesOf(E{}); };

// Body part kinds have their own parser instead of a NamesOf table, so Read gives them a separate
// branch. The accepted forms are the same as for other enumerations: a number, or a name that
// throws when it is unknown.
Client::BodyPartsType PartFrom(const json& j) {
    if (j.is_number_integer()) return static_cast<Client::BodyPartsType>(j.get<int>());
    const auto parsed = Client::ParseBodyPartsType(j.get<std::string>());
    if (!parsed) throw std::invalid_argument("unknown BodyPartsType \"" + j.get<std::string>() + "\"");
    return *parsed;
}

// The small records embedded by value; defined below, they read their own fields with Read.
CurrencyPrice PriceFrom(const json& j);
// Read calls these functions with arguments that do not depend on its template type, so the
// compiler must already know them there. Another record embedded by value needs a declaration here
// and a branch in Read.
CostItem CostFrom(const json& j);
StyleData StyleFrom(const json& j);
VinylCategoryData VinylCategoryFrom(const json& j);

// --- fields: one reader for every field type ---
// A missing or null field keeps the record's default; the form of the value follows the field's type.
template <typename T>
void Read(const json& j, const char* key, T& out) {
    // find is used because operator[] on a const json is undefined for an absent key. On a value
    // that is not an object find returns end, so the field keeps its default.
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    // if constexpr drops the branches that do not fit T, which would otherwise fail to compile.
    // The last branch serves text, numbers, flags, plain lists and types with a json conversion of
    // their own. It throws on a mismatch such as text for a number, but 2.7 read into an int
    // becomes 2.
    if constexpr (std::is_same_v<T, Client::BodyPartsType>) out = PartFrom(*it);
    else if constexpr (NamedEnum<T>) out = EnumFrom<T>(*it, NamesOf(T{}), key);
    else if constexpr (std::is_same_v<T, CurrencyPrice>) out = PriceFrom(*it);
    else if constexpr (std::is_same_v<T, CostItem>) out = CostFrom(*it);
    else if constexpr (std::is_same_v<T, StyleData>) out = StyleFrom(*it);
    else if constexpr (std::is_same_v<T, VinylCategoryData>) out = VinylCategoryFrom(*it);
    else out = it->get<T>();
}

// A record's fields as pairs of key and field, read in that order.
template <typename T, typename... Rest>
void ReadFields(const json& j, const char* key, T& out, Rest&... rest) {
    // Takes one key and its field off the front, then calls itself with the remainder until
    // nothing is left. A key without a field does not compile, but a key paired with the wrong
    // field of a similar type does, so check the pairs when adding one.
    Read(j, key, out);
    if constexpr (sizeof...(rest) > 0) ReadFields(j, rest...);
}

// A list replaces the default one. Each element comes from `parseOne(element)`, or is a fresh record
// that `parseOne(element, record)` fills in.
template <typename T, typename F>
void ReadList(const json& j, const char* key, std::vector<T>& out, F&& parseOne) {
    auto it = j.find(key);
    // Absent or null keeps the list the record already has, whereas [] goes on to the clear below
    // and leaves it empty.
    if (it == j.end() || it->is_null()) return;
    out.clear();
    for (const auto& element : *it) {
        // Chosen at compile time by what the function accepts. CarItemFrom takes only the element
        // and returns a record; the lambdas with a second reference parameter fill in one made
        // here.
        if constexpr (std::is_invocable_v<F&, const json&, T&>) {
            // Made anew for each element, so a field that one element omits gets its default and
            // not the value of the element before.
            T record{};
            parseOne(element, record);
            out.push_back(std::move(record));
        } else {
            out.push_back(parseOne(element));
        }
    }
}

// A nested record goes to `readInner` only when it is an object; anything else there is passed over.
template <typename F>
void ReadObject(const json& j, const char* key, F&& readInner) {
    // This is more lenient than Read: text or a number where a record is expected is skipped here,
    // while Read would usually throw on a mismatch.
    if (auto it = j.find(key); it != j.end() && it->is_object()) readInner(*it);
}

// A price may be partial: {"Cost": 500} sets the cost and keeps the default wallet type.
CurrencyPrice PriceFrom(const json& j) {
    CurrencyPrice p;
    ReadFields(j, "WalletType", p.WalletType, "Cost", p.Cost);
    return p;
}

// Uses the same two keys as PriceFrom but fills the separate type that the rims categories hold.
CostItem CostFrom(const json& j) {
    CostItem c;
    ReadFields(j, "Cost", c.Cost, "WalletType", c.WalletType);
    return c;
}

StyleData StyleFrom(const json& j) {
    StyleData s;
    // Either the asset's item inline or a bare style name.
    if (j.is_string()) {
        // Only the name is set, and the sprite keeps its default. For rims this name is what
        // CarRimsData::RimsCost compares with "Category A" to "Category G", so it has to match one
        // of them exactly to get a category price.
        s.StyleItem.Name = j.get<std::string>();
        return s;
    }
    ReadFields(j, "Sprite", s.StyleItem.Sprite, "Name", s.StyleItem.Name);
    return s;
}

// Unlike a style, whose Sprite and Name stand directly in the object, a category keeps its fields
// one level down under "VinylItem". An object without that key gives a default category.
VinylCategoryData VinylCategoryFrom(const json& j) {
    VinylCategoryData c;
    // Either the asset inline (its "VinylItem") or a bare category name.
    if (j.is_string()) {
        c.VinylItem.Name = j.get<std::string>();
        return c;
    }
    ReadObject(j, "VinylItem", [&](const json& item) {
        ReadFields(item, "Icon", c.VinylItem.Icon, "Name", c.VinylItem.Name, "Id", c.VinylItem.Id);
    });
    return c;
}

// IsSelected, IsInstalled, IsOwned and IconStates are left out because they are set at run time.
// Index is taken as written and not derived from the position; CarShopData::FieldIndex does that.
CarItem CarItemFrom(const json& j) {
    CarItem c;
    ReadFields(j, "Prefab", c.Prefab, "CarName", c.CarName, "Icon", c.Icon, "CurrencyPrice", c.CurrencyPrice,
               "_isLock", c._isLock, "GiveInShop", c.GiveInShop, "ExclusiveRimsId", c.ExclusiveRimsId,
               "LockLevels", c.LockLevels, "_isGiveReputations", c._isGiveReputations, "Reputations", c.Reputations,
               "CarMaterials", c.CarMaterials, "DefaultColor", c.DefaultColor, "IsDefault", c.IsDefault,
               "IsExclusive", c.IsExclusive, "IsTestDrive", c.IsTestDrive, "TestDriveCost", c.TestDriveCost,
               "Index", c.Index);
    return c;
}

// The two level numbers are read independently and may differ; CarPerformanceData::CorrectLevels
// makes both equal to the position.
LevelInfo LevelInfoFrom(const json& j) {
    LevelInfo l;
    ReadFields(j, "PerformanceCost", l.PerformanceCost, "PerformanceLevel", l.PerformanceLevel,
               "LevelIndex", l.LevelIndex);
    return l;
}

CarPerformanceItem PerformanceItemFrom(const json& j) {
    CarPerformanceItem p;
    // Three similar keys mean different things: "PerformanceTypeName" is the tuning category,
    // "PerformanceName" the text shown, and "performanceType", with a small p, the rating it
    // raises. Keys are case-sensitive, so the small p matters.
    ReadFields(j, "PerformanceTypeName", p.PerformanceTypeName, "PerformanceName", p.PerformanceName,
               "PerformanceImage", p.PerformanceImage);
    ReadList(j, "LevelInfos", p.LevelInfos, LevelInfoFrom);
    ReadFields(j, "performanceType", p.performanceType, "UpgradeValue", p.UpgradeValue, "Index", p.Index);
    return p;
}

// Needs the container's kind as well as the element, so it cannot be passed to ReadList directly;
// the caller wraps it in a lambda.
CarBodyPartItem BodyPartItemFrom(const json& j, Client::BodyPartsType containerType) {
    CarBodyPartItem b;
    // Must come before the fields are read. It serves as the default for an item that names no
    // kind, and an item's own "BodyPartsType" then replaces it; in the opposite order the
    // container would overwrite the item.
    b.BodyPartsType = containerType;
    ReadFields(j, "BodyPartPrefab", b.BodyPartPrefab, "BodyPartAddress", b.BodyPartAddress,
               "BodyPartIndex", b.BodyPartIndex, "CurrencyPrice", b.CurrencyPrice, "BodyPartsType", b.BodyPartsType,
               "BodyStyleType", b.BodyStyleType);
    return b;
}

CarRimsItem RimsItemFrom(const json& j) {
    CarRimsItem r;
    // The price is the one written in the item; a category price replaces it only when RimsCost
    // runs. "StyleData" may be just a name, as in "Category A". The owned and installed flags are
    // screen state and are not read.
    ReadFields(j, "prefix", r.prefix, "RimsPrefab", r.RimsPrefab, "RimsIndex", r.RimsIndex, "RimsImage", r.RimsImage,
               "Price", r.Price, "StyleData", r.StyleData, "RimsType", r.RimsType, "IsLock", r.IsLock);
    return r;
}

MaterialSettings MaterialFrom(const json& j) {
    MaterialSettings m;
    // A material needs to list only what differs from the defaults of MaterialSettings.
    ReadFields(j, "Type", m.Type, "Metallic", m.Metallic, "Roughness", m.Roughness, "NormalMap", m.NormalMap,
               "XTilingScale", m.XTilingScale, "YTilingScale", m.YTilingScale, "AlbedoTexture", m.AlbedoTexture,
               "NormalTexture", m.NormalTexture, "CurrentPrice", m.CurrentPrice);
    return m;
}

// Used for all four lists of PurchaseData. An item's Category comes from its own field and is not
// set from the list that holds it.
ShopItemData ShopItemFrom(const json& j) {
    ShopItemData s;
    ReadFields(j, "Icon", s.Icon, "Title", s.Title, "Description", s.Description, "Category", s.Category,
               "Amount", s.Amount, "Price", s.Price, "ProductType", s.ProductType, "IsAds", s.IsAds);
    // The two advert fields sit in an object of their own; without it AdsItem keeps its defaults,
    // whatever IsAds says.
    ReadObject(j, "AdsItem", [&](const json& ads) {
        ReadFields(ads, "_lastResetDate", s.AdsItem._lastResetDate, "Id", s.AdsItem.Id);
    });
    ReadFields(j, "IsExclusive", s.IsExclusive, "ExclusiveID", s.ExclusiveID, "SwitchTo1x1Icon", s.SwitchTo1x1Icon,
               "ExclusiveCategory", s.ExclusiveCategory, "DiscountPercent", s.DiscountPercent, "HasTimer", s.HasTimer);
    // Handled apart from Read because the text has to be parsed as a date. Null, a number or no
    // value leaves EndTime at its default, and HasTimer is not consulted.
    if (auto it = j.find("EndTime"); it != j.end() && it->is_string()) {
        Engine::DateTime end;
        // Parses into a local first, so EndTime is assigned only from a date that was understood.
        // Text that is not a date stops the load with the offending text in the message.
        if (!Engine::DateTime::TryParse(it->get<std::string>(), end))
            throw std::invalid_argument("EndTime \"" + it->get<std::string>() + "\" is not a date");
        s.EndTime = end;
    }
    ReadFields(j, "ProductId", s.ProductId, "CoinColor", s.CoinColor, "GemColor", s.GemColor);
    return s;
}

// Shared by level awards, reputation awards and subscriptions, so another key added here is
// accepted in all three. The fields are read whatever the AwardType is: a Coin award may carry a
// CarID, and it is kept.
AwardItem AwardFrom(const json& j) {
    AwardItem a;
    ReadFields(j, "AwardType", a.AwardType, "IconPath", a.IconPath, "AwardValue", a.AwardValue,
               "CoinColor", a.CoinColor, "GemColor", a.GemColor, "VinylId", a.VinylId, "WheelIds", a.WheelIds,
               "CarID", a.CarID);
    return a;
}

// The values are copied as written, with no limits applied and nothing sent to the renderer at
// this point.
QualityLevelData QualityFrom(const json& j) {
    QualityLevelData q;
    ReadFields(j, "displayName", q.displayName, "description", q.description, "qualityLevel", q.qualityLevel,
               "shadowQuality", q.shadowQuality, "antialiasingLevel", q.antialiasingLevel,
               "textureQuality", q.textureQuality, "enablePostProcessing", q.enablePostProcessing,
               "enableOcclusion", q.enableOcclusion, "targetFrameRate", q.targetFrameRate,
               "mipMapStreaming", q.mipMapStreaming, "mipMapStreamingMemoryBudget", q.mipMapStreamingMemoryBudget,
               "mipMapStreamingMaxLevelReduction", q.mipMapStreamingMaxLevelReduction, "vSyncCount", q.vSyncCount,
               "enableSSAO", q.enableSSAO, "ssaoQuality", q.ssaoQuality, "enableHDR", q.enableHDR,
               "shadowResolution", q.shadowResolution, "shadowDistance", q.shadowDistance,
               "drawDistance", q.drawDistance, "enableSoftParticles", q.enableSoftParticles);
    return q;
}

Client::LevelData LevelFrom(const json& j) {
    Client::LevelData l;
    Read(j, "IsComplete", l.IsComplete);
    // Only text is accepted. Null or another kind of value is passed over and the level keeps its
    // default scene.
    if (auto it = j.find("GameScene"); it != j.end() && it->is_string()) l.GameScene = it->get<std::string>();
    ReadObject(j, "LevelInformation", [&](const json& o) {
        // Filled as a separate record and assigned whole, so LevelInformation changes only when
        // the JSON has that object. A level without one keeps the default of LevelData.
        Client::LevelInformation info;
        ReadFields(o, "Cost", info.Cost, "Score", info.Score, "RecommendedScore", info.RecommendedScore,
                   "HowMaxReputationWeGiveFromThisLevel", info.HowMaxReputationWeGiveFromThisLevel);
        l.LevelInformation = info;
    });
    Read(j, "LevelId", l.LevelId);
    return l;
}

// Called first because the readers find nothing in a value that is not an object: without this
// check, an array passed by mistake would come back as a default record with no error.
void RequireObject(const json& j, const char* type) {
    if (!j.is_object()) throw std::invalid_argument(std::string(type) + " must be a JSON object");
}

} // namespace

template <>
CarShopData CatalogJson::Parse<CarShopData>(const json& j) {
    RequireObject(j, "CarShopData");
    CarShopData d;
    // The order of the JSON list is kept, and it matters because a car's catalogue index is its
    // position.
    ReadList(j, "CarItems", d.CarItems, CarItemFrom);
    return d;
}

template <>
CarPerformanceData CatalogJson::Parse<CarPerformanceData>(const json& j) {
    RequireObject(j, "CarPerformanceData");
    CarPerformanceData d;
    ReadList(j, "CarPerformanceItems", d.CarPerformanceItems, PerformanceItemFrom);
    return d;
}

template <>
CarBodyPartsData CatalogJson::Parse<CarBodyPartsData>(const json& j) {
    RequireObject(j, "CarBodyPartsData");
    CarBodyPartsData d;
    ReadList(j, "BodyParts", d.BodyParts, [](const json& c, CarBodyPartsItemContainer& container) {
        // The kind has to be read before the items, since the lambda below passes it to
        // BodyPartItemFrom. With a container of kind Exhaust, an item without a kind becomes an
        // Exhaust part too.
        Read(c, "BodyPartsType", container.BodyPartsType);
        ReadList(c, "BodyPartItems", container.BodyPartItems,
                 [&](const json& item) { return BodyPartItemFrom(item, container.BodyPartsType); });
    });
    return d;
}

template <>
CarBodyPartsViewData CatalogJson::Parse<CarBodyPartsViewData>(const json& j) {
    RequireObject(j, "CarBodyPartsViewData");
    CarBodyPartsViewData d;
    // "BodyStyleType" is an enumeration here, so an unknown name throws. In CarBodyPartItem the
    // same key fills a StyleData, where any name is stored as it is.
    ReadList(j, "CarBodyPartsItems", d.CarBodyPartsItems, [](const json& e, CarBodyPartsItem& item) {
        ReadFields(e, "BodyPartImage", item.BodyPartImage, "BodyPartName", item.BodyPartName,
                   "BodyStyleType", item.BodyStyleType, "BodyPartsType", item.BodyPartsType);
    });
    return d;
}

template <>
CarRimsData CatalogJson::Parse<CarRimsData>(const json& j) {
    RequireObject(j, "CarRimsData");
    CarRimsData d;
    // The category prices stand at the root, beside "Rims" and not inside it. They are only
    // stored; the rims get them when RimsCost is called.
    ReadFields(j, "CategoryA", d.CategoryA, "CategoryB", d.CategoryB, "CategoryC", d.CategoryC,
               "CategoryD", d.CategoryD, "CategoryE", d.CategoryE, "CategoryF", d.CategoryF, "CategoryG", d.CategoryG);
    ReadObject(j, "Rims", [&](const json& rims) {
        ReadList(rims, "RimsItems", d.Rims.RimsItems, RimsItemFrom);
        Read(rims, "SearchPrefix", d.Rims.SearchPrefix);
    });
    return d;
}

template <>
PaintMaterialsData CatalogJson::Parse<PaintMaterialsData>(const json& j) {
    RequireObject(j, "PaintMaterialsData");
    PaintMaterialsData d;
    ReadList(j, "Materials", d.Materials, MaterialFrom);
    return d;
}

template <>
PaintIconViewData CatalogJson::Parse<PaintIconViewData>(const json& j) {
    RequireObject(j, "PaintIconViewData");
    PaintIconViewData d;
    ReadList(j, "IconViews", d.IconViews, [](const json& e, IconView& v) {
        // Color is the one key read for an icon view; other keys in the element are ignored.
        Read(e, "Color", v.Color);
    });
    return d;
}

template <>
PurchaseData CatalogJson::Parse<PurchaseData>(const json& j) {
    RequireObject(j, "PurchaseData");
    PurchaseData d;
    // The key decides which list an item lands in. A missing key leaves that list as PurchaseData
    // sets it up.
    ReadList(j, "CoinsItem", d.CoinsItem, ShopItemFrom);
    ReadList(j, "GemsItem", d.GemsItem, ShopItemFrom);
    ReadList(j, "ExclusiveItem", d.ExclusiveItem, ShopItemFrom);
    ReadList(j, "RewardItem", d.RewardItem, ShopItemFrom);
    return d;
}

template <>
AwardItemsData CatalogJson::Parse<AwardItemsData>(const json& j) {
    RequireObject(j, "AwardItemsData");
    AwardItemsData d;
    ReadList(j, "AwardItems", d.AwardItems, AwardFrom);
    // The star shares are read as stored and not worked out again, so changing the maximum in the
    // JSON also means changing the shares or running CountPoints.
    ReadFields(j, "HowMaxReputationWeGiveFromThisLevel", d.HowMaxReputationWeGiveFromThisLevel,
               "ReputationForOneStar", d.ReputationForOneStar, "ReputationForTwoStar", d.ReputationForTwoStar,
               "ReputationForThreeStar", d.ReputationForThreeStar);
    return d;
}

template <>
PlayerReputationData CatalogJson::Parse<PlayerReputationData>(const json& j) {
    RequireObject(j, "PlayerReputationData");
    PlayerReputationData d;
    // Two lists, one inside the other: each reputation amount carries its own awards, read by the
    // same AwardFrom as a level's.
    ReadList(j, "ReputationDatas", d.ReputationDatas, [](const json& e, ReputationData& r) {
        ReadList(e, "AwardItems", r.AwardItems, AwardFrom);
        Read(e, "ReputationAmount", r.ReputationAmount);
    });
    return d;
}

template <>
SubscribeData CatalogJson::Parse<SubscribeData>(const json& j) {
    RequireObject(j, "SubscribeData");
    SubscribeData d;
    ReadList(j, "SubscribeItems", d.SubscribeItems, [](const json& e, SubscribeItem& s) {
        Read(e, "MessageIcon", s.MessageIcon);
        // AwardFrom returns a whole record, so the award is replaced and not merged field by
        // field. Without an "AwardItem" object the default stays.
        ReadObject(e, "AwardItem", [&](const json& award) { s.AwardItem = AwardFrom(award); });
        Read(e, "MessageURL", s.MessageURL);
    });
    return d;
}

template <>
PopupData CatalogJson::Parse<PopupData>(const json& j) {
    RequireObject(j, "PopupData");
    PopupData d;
    ReadList(j, "PopupDefinitions", d.PopupDefinitions, [](const json& e, PopupDefinition& p) {
        ReadFields(e, "Key", p.Key, "Type", p.Type);
        // The title is a pair of references, a table and an entry in it, and not the text itself.
        // Either one can be missing and then keeps its default.
        ReadObject(e, "PopupTitle", [&](const json& title) {
            ReadFields(title, "TableReference", p.PopupTitle.TableReference,
                       "TableEntryReference", p.PopupTitle.TableEntryReference);
        });
    });
    return d;
}

template <>
GraphicsSettingsData CatalogJson::Parse<GraphicsSettingsData>(const json& j) {
    RequireObject(j, "GraphicsSettingsData");
    GraphicsSettingsData d;
    // The list holds the settings of the single levels, while the fields after it belong to the
    // whole record. enableHDR and enableSoftParticles exist in both places and are read
    // separately, without one overriding the other.
    ReadList(j, "qualityLevels", d.qualityLevels, QualityFrom);
    ReadFields(j, "enableMobileOptimization", d.enableMobileOptimization,
               "enableAdaptiveQuality", d.enableAdaptiveQuality,
               "adaptiveQualityThreshold", d.adaptiveQualityThreshold, "defaultQualityLevel", d.defaultQualityLevel,
               "showPerformanceWarnings", d.showPerformanceWarnings, "warningFpsThreshold", d.warningFpsThreshold,
               "enableVSync", d.enableVSync, "enableHDR", d.enableHDR, "enableSoftParticles", d.enableSoftParticles,
               "enableRealtimeReflections", d.enableRealtimeReflections);
    return d;
}

template <>
GameCategoryData CatalogJson::Parse<GameCategoryData>(const json& j) {
    RequireObject(j, "GameCategoryData");
    GameCategoryData d;
    ReadList(j, "CategoryItems", d.CategoryItems, [](const json& e, GameCategoryItem& c) {
        // The mode may be a name such as "Drift" or its number, 4.
        ReadFields(e, "GameMode", c.GameMode, "Description", c.Description, "ProgressText", c.ProgressText,
                   "CollectablesProgress", c.CollectablesProgress, "ActivitiesProgress", c.ActivitiesProgress,
                   "Icon", c.Icon, "Index", c.Index);
    });
    return d;
}

template <>
GameSubCategoryData CatalogJson::Parse<GameSubCategoryData>(const json& j) {
    RequireObject(j, "GameSubCategoryData");
    GameSubCategoryData d;
    // Levels are grouped by mode: the outer list gives the mode and the inner one its levels, each
    // read by LevelFrom. Two groups with the same mode both stay in the list, unmerged.
    ReadList(j, "GameSubCategoryContainer", d.GameSubCategoryContainer, [](const json& e, GameSubCategoryContainer& c) {
        Read(e, "GameMode", c.GameMode);
        ReadList(e, "LevelDatas", c.LevelDatas, LevelFrom);
    });
    return d;
}

template <>
SubCategoryIconData CatalogJson::Parse<SubCategoryIconData>(const json& j) {
    RequireObject(j, "SubCategoryIconData");
    SubCategoryIconData d;
    ReadList(j, "IconDatas", d.IconDatas, [](const json& e, SubCategoryIconItem& i) {
        // An icon is tied to its mode by the GameMode field, not by its position in the list.
        ReadFields(e, "GameMode", i.GameMode, "LevelIcon", i.LevelIcon);
    });
    return d;
}

template <>
ServerRoomData CatalogJson::Parse<ServerRoomData>(const json& j) {
    RequireObject(j, "ServerRoomData");
    ServerRoomData d;
    ReadList(j, "Rooms", d.Rooms, [](const json& e, ServerRoomInfo& r) {
        // The order of the rooms is kept, and CountryId is taken as written instead of being
        // numbered from it.
        ReadFields(e, "CountryFlag", r.CountryFlag, "CountryName", r.CountryName, "CountryRegion", r.CountryRegion,
                   "CountryId", r.CountryId, "Scene", r.Scene);
    });
    return d;
}

template <>
LanguageData CatalogJson::Parse<LanguageData>(const json& j) {
    RequireObject(j, "LanguageData");
    LanguageData d;
    ReadList(j, "LanguageItems", d.LanguageItems, [](const json& e, LanguageItem& l) {
        ReadFields(e, "LocaleImage", l.LocaleImage, "CurrentLocale", l.CurrentLocale,
                   "CurrentLanguage", l.CurrentLanguage);
    });
    return d;
}

template <>
LoadingBarTextsData CatalogJson::Parse<LoadingBarTextsData>(const json& j) {
    RequireObject(j, "LoadingBarTextsData");
    LoadingBarTextsData d;
    // The texts need no record parser, so Read converts the whole value at once. One entry of the
    // wrong type makes the conversion throw.
    Read(j, "Texts", d.Texts);
    return d;
}

template <>
Game::Core::Data::VehicleStaticData CatalogJson::Parse<Game::Core::Data::VehicleStaticData>(const json& j) {
    RequireObject(j, "VehicleStaticData");
    Game::Core::Data::VehicleStaticData d;
    // Read by hand as an object with "x" and "y"; when only one is given, the other keeps its
    // default.
    ReadObject(j, "_size", [&](const json& size) { ReadFields(size, "x", d._size.x, "y", d._size.y); });
    ReadFields(j, "CarName", d.CarName, "CarSubName", d.CarSubName, "CarMaxSpeed", d.CarMaxSpeed,
               "CarBoost", d.CarBoost, "CarControl", d.CarControl, "CarNitro", d.CarNitro,
               "CarPerformanceData", d.CarPerformanceData, "CarRimsData", d.CarRimsData,
               "CarBodyPartsViewData", d.CarBodyPartsViewData, "CarBodyPartsItemData", d.CarBodyPartsItemData,
               "VinylsData", d.VinylsData, "Prefab", d.Prefab);
    return d;
}

template <>
StyleStaticData CatalogJson::Parse<StyleStaticData>(const json& j) {
    StyleStaticData d;
    ReadList(j, "Styles", d.Styles, [](const json& e, Style& s) {
        // Id is taken from the JSON and does not follow the position, so reordering the styles
        // does not change it.
        ReadFields(e, "StyleData", s.StyleData, "StyleCost", s.StyleCost, "Id", s.Id);
    });
    return d;
}

template <>
DetailData CatalogJson::Parse<DetailData>(const json& j) {
    DetailData d;
    ReadList(j, "Items", d.Items, [](const json& e, DetailItem& item) {
        ReadFields(e, "Sprite", item.Sprite, "Name", item.Name, "Type", item.Type);
    });
    return d;
}

template <>
RimsTypeData CatalogJson::Parse<RimsTypeData>(const json& j) {
    RimsTypeData d;
    ReadList(j, "Items", d.Items, [](const json& e, TypeItem& item) {
        // The size is given by name or number: "XLarge" and 3 mean the same tab.
        ReadFields(e, "Sprite", item.Sprite, "Name", item.Name, "RimsType", item.RimsType);
    });
    return d;
}

template <>
CarData CatalogJson::Parse<CarData>(const json& j) {
    RequireObject(j, "CarData");
    CarData d;
    // The figures are copied without conversion or checks between them, such as minimum against
    // maximum.
    ReadFields(j, "Acceleration", d.Acceleration, "BreakForce", d.BreakForce, "MaxRotationSpeed", d.MaxRotationSpeed,
               "MinRotationSpeed", d.MinRotationSpeed, "MaxSpeed", d.MaxSpeed, "MinSpeed", d.MinSpeed,
               "PowerAccelerationConstant", d.PowerAccelerationConstant, "Color", d.Color);
    return d;
}

template <>
VehicleAiData CatalogJson::Parse<VehicleAiData>(const json& j) {
    RequireObject(j, "VehicleAiData");
    VehicleAiData d;
    Read(j, "PlayerAvatar", d.PlayerAvatar);
    // The player's avatar stands at the root, while the opponents' avatars are one per list
    // element.
    ReadList(j, "AiDatas", d.AiDatas, [](const json& e, AiData& a) { Read(e, "Avatar", a.Avatar); });
    return d;
}

template <>
VinylsData CatalogJson::Parse<VinylsData>(const json& j) {
    RequireObject(j, "VinylsData");
    VinylsData d;
    ReadObject(j, "Vinyls", [&](const json& v) {
        // A short name for the container that both the items and the categories below are read
        // into.
        VinylItemContainer& c = d.Vinyls;
        ReadList(v, "VinylItems", c.VinylItems, [](const json& e, VinylItem& item) {
            ReadFields(e, "prefix", item.prefix, "CategoryName", item.CategoryName, "VinylPrefab", item.VinylPrefab,
                       "VinylImage", item.VinylImage, "VinylType", item.VinylType, "Index", item.Index,
                       "CurrencyPrice", item.CurrencyPrice, "IsColor", item.IsColor);
        });
        // Unlike the rims, whose categories stand at the root, the sixteen vinyl categories lie
        // inside "Vinyls" next to the items. Without that object neither the items nor the
        // categories are read.
        ReadFields(v, "CategoryA", c.CategoryA, "CategoryB", c.CategoryB, "CategoryC", c.CategoryC,
                   "CategoryD", c.CategoryD, "CategoryE", c.CategoryE, "CategoryF", c.CategoryF,
                   "CategoryG", c.CategoryG, "CategoryH", c.CategoryH, "CategoryI", c.CategoryI,
                   "CategoryJ", c.CategoryJ, "CategoryK", c.CategoryK, "CategoryL", c.CategoryL,
                   "CategoryM", c.CategoryM, "CategoryN", c.CategoryN, "CategoryO", c.CategoryO,
                   "CategoryP", c.CategoryP);
    });
    return d;
}

template <>
MainVinylData CatalogJson::Parse<MainVinylData>(const json& j) {
    RequireObject(j, "MainVinylData");
    MainVinylData d;
    ReadList(j, "Vinyls", d.Vinyls, [](const json& e, Vinyl& v) {
        ReadFields(e, "VinylCategoryData", v.VinylCategoryData, "Id", v.Id);
    });
    return d;
}

template <>
VinylCategoryData CatalogJson::Parse<VinylCategoryData>(const json& j) {
    // Rules out the bare-name form that VinylCategoryFrom accepts for a category embedded in
    // another record; on its own a category must be an object.
    RequireObject(j, "VinylCategoryData");
    return VinylCategoryFrom(j);
}

template <>
VinylLayersData CatalogJson::Parse<VinylLayersData>(const json& j) {
    RequireObject(j, "VinylLayersData");
    VinylLayersData d;
    // Layers are kept in list order and only their names are read.
    ReadList(j, "Items", d.Items, [](const json& e, LayerItem& item) { Read(e, "Name", item.Name); });
    return d;
}

template <>
PaintCustomizatorData CatalogJson::Parse<PaintCustomizatorData>(const json& j) {
    RequireObject(j, "PaintCustomizatorData");
    PaintCustomizatorData d;
    // The two texture sizes are separate keys, so giving one does not change the other.
    ReadFields(j, "CwCoord", d.CwCoord, "WidthTextureSize", d.WidthTextureSize,
               "HeightTextureSize", d.HeightTextureSize);
    return d;
}

template <>
SwipeItemData CatalogJson::Parse<SwipeItemData>(const json& j) {
    RequireObject(j, "SwipeItemData");
    SwipeItemData d;
    ReadFields(j, "TaskDatabase", d.TaskDatabase, "PurchaseData", d.PurchaseData);
    // One reader for both lists below, since their slides have the same shape. It takes the record
    // as a second parameter, so ReadList makes a new one for each slide.
    const auto slide = [](const json& e, SwipeItem& s) { ReadFields(e, "BackgroundIcon", s.BackgroundIcon, "Id", s.Id); };
    ReadList(j, "ExclusiveItems", d.ExclusiveItems, slide);
    ReadList(j, "TaskItems", d.TaskItems, slide);
    return d;
}

template <>
CharacterItemData CatalogJson::Parse<CharacterItemData>(const json& j) {
    RequireObject(j, "CharacterItemData");
    CharacterItemData d;
    // Reads one named container into the given field. The five calls below differ only in key and
    // target, and a container that is missing or not an object keeps its default without affecting
    // the others.
    const auto container = [&](const char* key, CharacterItemContainer& c) {
        ReadObject(j, key, [&](const json& o) {
            ReadList(o, "CharacterItems", c.CharacterItems, [](const json& e, CharacterItem& item) {
                ReadFields(e, "Icon", item.Icon, "Cost", item.Cost, "PartsType", item.PartsType, "Name", item.Name);
            });
        });
    };
    container("CharacterContainer", d.CharacterContainer);
    container("MaleCharacter", d.MaleCharacter);
    container("FemaleCharacter", d.FemaleCharacter);
    container("MaleBodyContainer", d.MaleBodyContainer);
    container("FemaleBodyContainer", d.FemaleBodyContainer);
    return d;
}

template <>
CharacterPartsData CatalogJson::Parse<CharacterPartsData>(const json& j) {
    RequireObject(j, "CharacterPartsData");
    CharacterPartsData d;
    ReadList(j, "PartItems", d.PartItems, [](const json& e, PartItem& item) {
        // The same part names as for the character items apply, "UpperBody" to "Character", when
        // PartsType is given as text.
        ReadFields(e, "Icon", item.Icon, "Name", item.Name, "PartsType", item.PartsType);
    });
    return d;
}
