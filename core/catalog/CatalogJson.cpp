#include "core/catalog/CatalogJson.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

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
// Header-only records of the garage screens' tabs; only their shapes are needed here.
#include "garage/screens/DetailData.h"
#include "garage/screens/StyleStaticData.h"

using nlohmann::json;

namespace {

// --- enumerations: a member name or its number ---
template <typename E, std::size_t N>
E EnumFrom(const json& j, const std::array<const char*, N>& names, std::string_view what) {
    if (j.is_number_integer()) return static_cast<E>(j.get<int>());
    const auto name = j.get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    throw std::invalid_argument("unknown " + std::string(what) + " \"" + name + "\"");
}

template <typename E, std::size_t N>
void ReadEnum(const json& j, const char* key, E& out, const std::array<const char*, N>& names) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = EnumFrom<E>(*it, names, key);
}

constexpr std::array<const char*, 2> kWallet{"Coin", "Gem"};
constexpr std::array<const char*, 6> kPerfName{"Engine", "Turbo", "Tires", "Transmission", "Suspension", "Nitro"};
constexpr std::array<const char*, 4> kPerfType{"Speed", "Boost", "Control", "Nitro"};
constexpr std::array<const char*, 4> kRimsType{"Small", "Middle", "Large", "XLarge"};
constexpr std::array<const char*, 7> kMaterial{"Gloss", "Metallic", "Mate", "Caramel", "Chrome", "Pearl", "Carbon"};
constexpr std::array<const char*, 5> kShopCategory{"Coins", "Gems", "Exclusive", "RewardedAd", "SpecialOffer"};
constexpr std::array<const char*, 3> kExclusive{"Car", "Rims", "Vinyls"};
constexpr std::array<const char*, 3> kProduct{"Consumable", "NonConsumable", "Subscription"};
constexpr std::array<const char*, 5> kAward{"Coin", "Gem", "Vinyl", "Wheel", "Car"};
constexpr std::array<const char*, 7> kPopup{"Info", "IndoDialog", "Reward", "AdsReward", "Shop", "ShopPerformance",
                                            "ShopPaint"};
constexpr std::array<const char*, 3> kShadow{"Disable", "HardOnly", "All"};
constexpr std::array<const char*, 8> kGameMode{"Circuit", "Elimination", "TimeAttack", "Duel",
                                               "Drift",   "PointToPoint", "Test",      "Parking"};
constexpr std::array<const char*, 26> kBodyStyle{
    "Stock",        "Balran",       "BAAH",        "Perfom",          "Shart",           "DMaster",
    "Adas",         "DetailBoys",   "DragonDrive", "EliteGear",       "FCRDetailing",    "GForce",
    "GTeamScream",  "GTSeam",       "GTShop",      "Parkmatics",      "PumaDetailing_1", "PumaDetailing_2",
    "RhinoDetailing", "PMDetailing", "ThunderHorse", "WolfWorkshop",  "WRCDetailing",    "XHOO",
    "CoogDetailing", "RZAuto"};

void ReadPart(const json& j, const char* key, Client::BodyPartsType& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (it->is_number_integer()) {
        out = static_cast<Client::BodyPartsType>(it->get<int>());
        return;
    }
    const auto parsed = Client::ParseBodyPartsType(it->get<std::string>());
    if (!parsed) throw std::invalid_argument("unknown BodyPartsType \"" + it->get<std::string>() + "\"");
    out = *parsed;
}

// --- plain fields ---
template <typename T>
void Read(const json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}

template <typename T, typename F>
void ReadList(const json& j, const char* key, std::vector<T>& out, F&& parseOne) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    out.clear();
    for (const auto& element : *it) out.push_back(parseOne(element));
}

CurrencyPrice PriceFrom(const json& j) {
    CurrencyPrice p;
    ReadEnum(j, "WalletType", p.WalletType, kWallet);
    Read(j, "Cost", p.Cost);
    return p;
}

CostItem CostFrom(const json& j) {
    CostItem c;
    Read(j, "Cost", c.Cost);
    ReadEnum(j, "WalletType", c.WalletType, kWallet);
    return c;
}

void ReadPrice(const json& j, const char* key, CurrencyPrice& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = PriceFrom(*it);
}

void ReadCost(const json& j, const char* key, CostItem& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = CostFrom(*it);
}

StyleData StyleFrom(const json& j) {
    StyleData s;
    // Either the asset's item inline or a bare style name.
    if (j.is_string()) {
        s.StyleItem.Name = j.get<std::string>();
        return s;
    }
    Read(j, "Sprite", s.StyleItem.Sprite);
    Read(j, "Name", s.StyleItem.Name);
    return s;
}

void ReadStyle(const json& j, const char* key, StyleData& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = StyleFrom(*it);
}

CarItem CarItemFrom(const json& j) {
    CarItem c;
    Read(j, "Prefab", c.Prefab);
    Read(j, "CarName", c.CarName);
    Read(j, "Icon", c.Icon);
    ReadPrice(j, "CurrencyPrice", c.CurrencyPrice);
    Read(j, "_isLock", c._isLock);
    Read(j, "GiveInShop", c.GiveInShop);
    Read(j, "ExclusiveRimsId", c.ExclusiveRimsId);
    Read(j, "LockLevels", c.LockLevels);
    Read(j, "_isGiveReputations", c._isGiveReputations);
    Read(j, "Reputations", c.Reputations);
    Read(j, "CarMaterials", c.CarMaterials);
    Read(j, "DefaultColor", c.DefaultColor);
    Read(j, "IsDefault", c.IsDefault);
    Read(j, "IsExclusive", c.IsExclusive);
    Read(j, "IsTestDrive", c.IsTestDrive);
    Read(j, "TestDriveCost", c.TestDriveCost);
    Read(j, "Index", c.Index);
    return c;
}

LevelInfo LevelInfoFrom(const json& j) {
    LevelInfo l;
    Read(j, "PerformanceCost", l.PerformanceCost);
    Read(j, "PerformanceLevel", l.PerformanceLevel);
    Read(j, "LevelIndex", l.LevelIndex);
    return l;
}

CarPerformanceItem PerformanceItemFrom(const json& j) {
    CarPerformanceItem p;
    ReadEnum(j, "PerformanceTypeName", p.PerformanceTypeName, kPerfName);
    Read(j, "PerformanceName", p.PerformanceName);
    Read(j, "PerformanceImage", p.PerformanceImage);
    ReadList(j, "LevelInfos", p.LevelInfos, LevelInfoFrom);
    ReadEnum(j, "performanceType", p.performanceType, kPerfType);
    Read(j, "UpgradeValue", p.UpgradeValue);
    Read(j, "Index", p.Index);
    return p;
}

CarBodyPartItem BodyPartItemFrom(const json& j, Client::BodyPartsType containerType) {
    CarBodyPartItem b;
    b.BodyPartsType = containerType;
    Read(j, "BodyPartPrefab", b.BodyPartPrefab);
    Read(j, "BodyPartAddress", b.BodyPartAddress);
    Read(j, "BodyPartIndex", b.BodyPartIndex);
    ReadPrice(j, "CurrencyPrice", b.CurrencyPrice);
    ReadPart(j, "BodyPartsType", b.BodyPartsType);
    ReadStyle(j, "BodyStyleType", b.BodyStyleType);
    return b;
}

CarRimsItem RimsItemFrom(const json& j) {
    CarRimsItem r;
    Read(j, "prefix", r.prefix);
    Read(j, "RimsPrefab", r.RimsPrefab);
    Read(j, "RimsIndex", r.RimsIndex);
    Read(j, "RimsImage", r.RimsImage);
    ReadPrice(j, "Price", r.Price);
    ReadStyle(j, "StyleData", r.StyleData);
    ReadEnum(j, "RimsType", r.RimsType, kRimsType);
    Read(j, "IsLock", r.IsLock);
    return r;
}

MaterialSettings MaterialFrom(const json& j) {
    MaterialSettings m;
    ReadEnum(j, "Type", m.Type, kMaterial);
    Read(j, "Metallic", m.Metallic);
    Read(j, "Roughness", m.Roughness);
    Read(j, "NormalMap", m.NormalMap);
    Read(j, "XTilingScale", m.XTilingScale);
    Read(j, "YTilingScale", m.YTilingScale);
    Read(j, "AlbedoTexture", m.AlbedoTexture);
    Read(j, "NormalTexture", m.NormalTexture);
    ReadCost(j, "CurrentPrice", m.CurrentPrice);
    return m;
}

ShopItemData ShopItemFrom(const json& j) {
    ShopItemData s;
    Read(j, "Icon", s.Icon);
    Read(j, "Title", s.Title);
    Read(j, "Description", s.Description);
    ReadEnum(j, "Category", s.Category, kShopCategory);
    Read(j, "Amount", s.Amount);
    Read(j, "Price", s.Price);
    ReadEnum(j, "ProductType", s.ProductType, kProduct);
    Read(j, "IsAds", s.IsAds);
    if (auto it = j.find("AdsItem"); it != j.end() && it->is_object()) {
        Read(*it, "_lastResetDate", s.AdsItem._lastResetDate);
        Read(*it, "Id", s.AdsItem.Id);
    }
    Read(j, "IsExclusive", s.IsExclusive);
    Read(j, "ExclusiveID", s.ExclusiveID);
    Read(j, "SwitchTo1x1Icon", s.SwitchTo1x1Icon);
    ReadEnum(j, "ExclusiveCategory", s.ExclusiveCategory, kExclusive);
    Read(j, "DiscountPercent", s.DiscountPercent);
    Read(j, "HasTimer", s.HasTimer);
    if (auto it = j.find("EndTime"); it != j.end() && it->is_string()) {
        Engine::DateTime end;
        if (!Engine::DateTime::TryParse(it->get<std::string>(), end))
            throw std::invalid_argument("EndTime \"" + it->get<std::string>() + "\" is not a date");
        s.EndTime = end;
    }
    Read(j, "ProductId", s.ProductId);
    Read(j, "CoinColor", s.CoinColor);
    Read(j, "GemColor", s.GemColor);
    return s;
}

AwardItem AwardFrom(const json& j) {
    AwardItem a;
    ReadEnum(j, "AwardType", a.AwardType, kAward);
    Read(j, "IconPath", a.IconPath);
    Read(j, "AwardValue", a.AwardValue);
    Read(j, "CoinColor", a.CoinColor);
    Read(j, "GemColor", a.GemColor);
    Read(j, "VinylId", a.VinylId);
    Read(j, "WheelIds", a.WheelIds);
    Read(j, "CarID", a.CarID);
    return a;
}

QualityLevelData QualityFrom(const json& j) {
    QualityLevelData q;
    Read(j, "displayName", q.displayName);
    Read(j, "description", q.description);
    Read(j, "qualityLevel", q.qualityLevel);
    ReadEnum(j, "shadowQuality", q.shadowQuality, kShadow);
    Read(j, "antialiasingLevel", q.antialiasingLevel);
    Read(j, "textureQuality", q.textureQuality);
    Read(j, "enablePostProcessing", q.enablePostProcessing);
    Read(j, "enableOcclusion", q.enableOcclusion);
    Read(j, "targetFrameRate", q.targetFrameRate);
    Read(j, "mipMapStreaming", q.mipMapStreaming);
    Read(j, "mipMapStreamingMemoryBudget", q.mipMapStreamingMemoryBudget);
    Read(j, "mipMapStreamingMaxLevelReduction", q.mipMapStreamingMaxLevelReduction);
    Read(j, "vSyncCount", q.vSyncCount);
    Read(j, "enableSSAO", q.enableSSAO);
    Read(j, "ssaoQuality", q.ssaoQuality);
    Read(j, "enableHDR", q.enableHDR);
    Read(j, "shadowResolution", q.shadowResolution);
    Read(j, "shadowDistance", q.shadowDistance);
    Read(j, "drawDistance", q.drawDistance);
    Read(j, "enableSoftParticles", q.enableSoftParticles);
    return q;
}

Client::LevelData LevelFrom(const json& j) {
    Client::LevelData l;
    Read(j, "IsComplete", l.IsComplete);
    if (auto it = j.find("GameScene"); it != j.end() && it->is_string()) l.GameScene = it->get<std::string>();
    if (auto it = j.find("LevelInformation"); it != j.end() && it->is_object()) {
        Client::LevelInformation info;
        Read(*it, "Cost", info.Cost);
        Read(*it, "Score", info.Score);
        Read(*it, "RecommendedScore", info.RecommendedScore);
        Read(*it, "HowMaxReputationWeGiveFromThisLevel", info.HowMaxReputationWeGiveFromThisLevel);
        l.LevelInformation = info;
    }
    Read(j, "LevelId", l.LevelId);
    return l;
}

void RequireObject(const json& j, const char* type) {
    if (!j.is_object()) throw std::invalid_argument(std::string(type) + " must be a JSON object");
}

} // namespace

template <>
CarShopData CatalogJson::Parse<CarShopData>(const json& j) {
    RequireObject(j, "CarShopData");
    CarShopData d;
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
    ReadList(j, "BodyParts", d.BodyParts, [](const json& c) {
        CarBodyPartsItemContainer container;
        ReadPart(c, "BodyPartsType", container.BodyPartsType);
        ReadList(c, "BodyPartItems", container.BodyPartItems,
                 [&](const json& item) { return BodyPartItemFrom(item, container.BodyPartsType); });
        return container;
    });
    return d;
}

template <>
CarBodyPartsViewData CatalogJson::Parse<CarBodyPartsViewData>(const json& j) {
    RequireObject(j, "CarBodyPartsViewData");
    CarBodyPartsViewData d;
    ReadList(j, "CarBodyPartsItems", d.CarBodyPartsItems, [](const json& e) {
        CarBodyPartsItem item;
        Read(e, "BodyPartImage", item.BodyPartImage);
        Read(e, "BodyPartName", item.BodyPartName);
        ReadEnum(e, "BodyStyleType", item.BodyStyleType, kBodyStyle);
        ReadPart(e, "BodyPartsType", item.BodyPartsType);
        return item;
    });
    return d;
}

template <>
CarRimsData CatalogJson::Parse<CarRimsData>(const json& j) {
    RequireObject(j, "CarRimsData");
    CarRimsData d;
    ReadCost(j, "CategoryA", d.CategoryA);
    ReadCost(j, "CategoryB", d.CategoryB);
    ReadCost(j, "CategoryC", d.CategoryC);
    ReadCost(j, "CategoryD", d.CategoryD);
    ReadCost(j, "CategoryE", d.CategoryE);
    ReadCost(j, "CategoryF", d.CategoryF);
    ReadCost(j, "CategoryG", d.CategoryG);
    if (auto it = j.find("Rims"); it != j.end() && it->is_object()) {
        ReadList(*it, "RimsItems", d.Rims.RimsItems, RimsItemFrom);
        Read(*it, "SearchPrefix", d.Rims.SearchPrefix);
    }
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
    ReadList(j, "IconViews", d.IconViews, [](const json& e) {
        IconView v;
        Read(e, "Color", v.Color);
        return v;
    });
    return d;
}

template <>
PurchaseData CatalogJson::Parse<PurchaseData>(const json& j) {
    RequireObject(j, "PurchaseData");
    PurchaseData d;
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
    Read(j, "HowMaxReputationWeGiveFromThisLevel", d.HowMaxReputationWeGiveFromThisLevel);
    Read(j, "ReputationForOneStar", d.ReputationForOneStar);
    Read(j, "ReputationForTwoStar", d.ReputationForTwoStar);
    Read(j, "ReputationForThreeStar", d.ReputationForThreeStar);
    return d;
}

template <>
PlayerReputationData CatalogJson::Parse<PlayerReputationData>(const json& j) {
    RequireObject(j, "PlayerReputationData");
    PlayerReputationData d;
    ReadList(j, "ReputationDatas", d.ReputationDatas, [](const json& e) {
        ReputationData r;
        ReadList(e, "AwardItems", r.AwardItems, AwardFrom);
        Read(e, "ReputationAmount", r.ReputationAmount);
        return r;
    });
    return d;
}

template <>
SubscribeData CatalogJson::Parse<SubscribeData>(const json& j) {
    RequireObject(j, "SubscribeData");
    SubscribeData d;
    ReadList(j, "SubscribeItems", d.SubscribeItems, [](const json& e) {
        SubscribeItem s;
        Read(e, "MessageIcon", s.MessageIcon);
        if (auto it = e.find("AwardItem"); it != e.end() && it->is_object()) s.AwardItem = AwardFrom(*it);
        Read(e, "MessageURL", s.MessageURL);
        return s;
    });
    return d;
}

template <>
PopupData CatalogJson::Parse<PopupData>(const json& j) {
    RequireObject(j, "PopupData");
    PopupData d;
    ReadList(j, "PopupDefinitions", d.PopupDefinitions, [](const json& e) {
        PopupDefinition p;
        Read(e, "Key", p.Key);
        ReadEnum(e, "Type", p.Type, kPopup);
        if (auto it = e.find("PopupTitle"); it != e.end() && it->is_object()) {
            Read(*it, "TableReference", p.PopupTitle.TableReference);
            Read(*it, "TableEntryReference", p.PopupTitle.TableEntryReference);
        }
        return p;
    });
    return d;
}

template <>
GraphicsSettingsData CatalogJson::Parse<GraphicsSettingsData>(const json& j) {
    RequireObject(j, "GraphicsSettingsData");
    GraphicsSettingsData d;
    ReadList(j, "qualityLevels", d.qualityLevels, QualityFrom);
    Read(j, "enableMobileOptimization", d.enableMobileOptimization);
    Read(j, "enableAdaptiveQuality", d.enableAdaptiveQuality);
    Read(j, "adaptiveQualityThreshold", d.adaptiveQualityThreshold);
    Read(j, "defaultQualityLevel", d.defaultQualityLevel);
    Read(j, "showPerformanceWarnings", d.showPerformanceWarnings);
    Read(j, "warningFpsThreshold", d.warningFpsThreshold);
    Read(j, "enableVSync", d.enableVSync);
    Read(j, "enableHDR", d.enableHDR);
    Read(j, "enableSoftParticles", d.enableSoftParticles);
    Read(j, "enableRealtimeReflections", d.enableRealtimeReflections);
    return d;
}

template <>
GameCategoryData CatalogJson::Parse<GameCategoryData>(const json& j) {
    RequireObject(j, "GameCategoryData");
    GameCategoryData d;
    ReadList(j, "CategoryItems", d.CategoryItems, [](const json& e) {
        GameCategoryItem c;
        ReadEnum(e, "GameMode", c.GameMode, kGameMode);
        Read(e, "Description", c.Description);
        Read(e, "ProgressText", c.ProgressText);
        Read(e, "CollectablesProgress", c.CollectablesProgress);
        Read(e, "ActivitiesProgress", c.ActivitiesProgress);
        Read(e, "Icon", c.Icon);
        Read(e, "Index", c.Index);
        return c;
    });
    return d;
}

template <>
GameSubCategoryData CatalogJson::Parse<GameSubCategoryData>(const json& j) {
    RequireObject(j, "GameSubCategoryData");
    GameSubCategoryData d;
    ReadList(j, "GameSubCategoryContainer", d.GameSubCategoryContainer, [](const json& e) {
        GameSubCategoryContainer c;
        ReadEnum(e, "GameMode", c.GameMode, kGameMode);
        ReadList(e, "LevelDatas", c.LevelDatas, LevelFrom);
        return c;
    });
    return d;
}

template <>
SubCategoryIconData CatalogJson::Parse<SubCategoryIconData>(const json& j) {
    RequireObject(j, "SubCategoryIconData");
    SubCategoryIconData d;
    ReadList(j, "IconDatas", d.IconDatas, [](const json& e) {
        SubCategoryIconItem i;
        ReadEnum(e, "GameMode", i.GameMode, kGameMode);
        Read(e, "LevelIcon", i.LevelIcon);
        return i;
    });
    return d;
}

template <>
ServerRoomData CatalogJson::Parse<ServerRoomData>(const json& j) {
    RequireObject(j, "ServerRoomData");
    ServerRoomData d;
    ReadList(j, "Rooms", d.Rooms, [](const json& e) {
        ServerRoomInfo r;
        Read(e, "CountryFlag", r.CountryFlag);
        Read(e, "CountryName", r.CountryName);
        Read(e, "CountryRegion", r.CountryRegion);
        Read(e, "CountryId", r.CountryId);
        Read(e, "Scene", r.Scene);
        return r;
    });
    return d;
}

template <>
LanguageData CatalogJson::Parse<LanguageData>(const json& j) {
    RequireObject(j, "LanguageData");
    LanguageData d;
    ReadList(j, "LanguageItems", d.LanguageItems, [](const json& e) {
        LanguageItem l;
        Read(e, "LocaleImage", l.LocaleImage);
        Read(e, "CurrentLocale", l.CurrentLocale);
        Read(e, "CurrentLanguage", l.CurrentLanguage);
        return l;
    });
    return d;
}

template <>
LoadingBarTextsData CatalogJson::Parse<LoadingBarTextsData>(const json& j) {
    RequireObject(j, "LoadingBarTextsData");
    LoadingBarTextsData d;
    Read(j, "Texts", d.Texts);
    return d;
}

template <>
Game::Core::Data::VehicleStaticData CatalogJson::Parse<Game::Core::Data::VehicleStaticData>(const json& j) {
    RequireObject(j, "VehicleStaticData");
    Game::Core::Data::VehicleStaticData d;
    if (auto it = j.find("_size"); it != j.end() && it->is_object()) {
        Read(*it, "x", d._size.x);
        Read(*it, "y", d._size.y);
    }
    Read(j, "CarName", d.CarName);
    Read(j, "CarSubName", d.CarSubName);
    Read(j, "CarMaxSpeed", d.CarMaxSpeed);
    Read(j, "CarBoost", d.CarBoost);
    Read(j, "CarControl", d.CarControl);
    Read(j, "CarNitro", d.CarNitro);
    Read(j, "CarPerformanceData", d.CarPerformanceData);
    Read(j, "CarRimsData", d.CarRimsData);
    Read(j, "CarBodyPartsViewData", d.CarBodyPartsViewData);
    Read(j, "CarBodyPartsItemData", d.CarBodyPartsItemData);
    Read(j, "VinylsData", d.VinylsData);
    Read(j, "Prefab", d.Prefab);
    return d;
}

template <>
StyleStaticData CatalogJson::Parse<StyleStaticData>(const json& j) {
    StyleStaticData d;
    ReadList(j, "Styles", d.Styles, [](const json& e) {
        Style s;
        ReadStyle(e, "StyleData", s.StyleData);
        ReadCost(e, "StyleCost", s.StyleCost);
        Read(e, "Id", s.Id);
        return s;
    });
    return d;
}

template <>
DetailData CatalogJson::Parse<DetailData>(const json& j) {
    DetailData d;
    ReadList(j, "Items", d.Items, [](const json& e) {
        DetailItem item;
        Read(e, "Sprite", item.Sprite);
        Read(e, "Name", item.Name);
        ReadPart(e, "Type", item.Type);
        return item;
    });
    return d;
}

template <>
RimsTypeData CatalogJson::Parse<RimsTypeData>(const json& j) {
    RimsTypeData d;
    ReadList(j, "Items", d.Items, [](const json& e) {
        TypeItem item;
        Read(e, "Sprite", item.Sprite);
        Read(e, "Name", item.Name);
        ReadEnum(e, "RimsType", item.RimsType, kRimsType);
        return item;
    });
    return d;
}
