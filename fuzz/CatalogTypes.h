/*
 * Pairs each catalogue type's name with a function that reads parsed JSON as that type and drops
 * the result, so a caller learns only whether the reading threw. ReadAs turns a C++ type into such
 * a function, and CatalogTypes keeps them in one table under the names used for lookup. The caller
 * parses the text, looks the name up and decides what an unknown name means.
 */
#pragma once
// The catalogue types an index entry may name, each with the reading the content system applies
// to its file. Shared by the catalogue fuzz target and its seed writer.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/catalog/CarData.h"
#include "core/catalog/CharacterItemData.h"
#include "core/catalog/PaintCustomizatorData.h"
#include "core/catalog/SwipeItemData.h"
#include "core/catalog/VehicleAiData.h"
#include "core/catalog/VinylsData.h"
#include "core/catalog/AwardItemsData.h"
#include "core/catalog/CarBodyPartsData.h"
#include "core/catalog/CarPerformanceData.h"
#include "core/catalog/CarRimsData.h"
#include "core/catalog/CarShopData.h"
#include "core/catalog/CatalogJson.h"
#include "core/catalog/GameCategoryData.h"
#include "core/catalog/GraphicsSettingsData.h"
#include "core/catalog/PaintMaterialsData.h"
#include "core/catalog/PopupData.h"
#include "core/catalog/PurchaseData.h"
#include "core/catalog/ServerRoomData.h"
#include "core/catalog/SubscribeData.h"
#include "core/catalog/VehicleStaticData.h"
#include "core/catalog/DetailData.h"
#include "core/catalog/StyleStaticData.h"

namespace Fuzz {

using CatalogRead = std::function<void(const nlohmann::json&)>;

// T is fixed when the template is instantiated and then hidden behind CatalogRead, which is what
// lets readers of unrelated types share one map. Nothing is caught here: an exception from the
// parse reaches whoever calls the function.
template <typename T> CatalogRead ReadAs() {
    return [](const nlohmann::json& j) { (void)CatalogJson::Parse<T>(j); };
}

// Being inline, the function and its static map are shared by all translation units that include
// this header.
inline const std::map<std::string, CatalogRead>& CatalogTypes() {
    // Names match exactly, case and all, and leave out any namespace, as with VehicleStaticData. A
    // type needs a row here to be reached: without one the fuzz target takes "Name\n{...}" for an
    // index and writes "{...}" to the index path.
    static const std::map<std::string, CatalogRead> types{
        {"CarShopData", ReadAs<CarShopData>()},
        {"VehicleStaticData", ReadAs<Game::Core::Data::VehicleStaticData>()},
        {"CarPerformanceData", ReadAs<CarPerformanceData>()},
        {"CarBodyPartsData", ReadAs<CarBodyPartsData>()},
        {"CarBodyPartsViewData", ReadAs<CarBodyPartsViewData>()},
        {"CarRimsData", ReadAs<CarRimsData>()},
        {"PaintMaterialsData", ReadAs<PaintMaterialsData>()},
        {"PaintIconViewData", ReadAs<PaintIconViewData>()},
        {"PurchaseData", ReadAs<PurchaseData>()},
        {"AwardItemsData", ReadAs<AwardItemsData>()},
        {"PlayerReputationData", ReadAs<PlayerReputationData>()},
        {"SubscribeData", ReadAs<SubscribeData>()},
        {"PopupData", ReadAs<PopupData>()},
        {"GraphicsSettingsData", ReadAs<GraphicsSettingsData>()},
        {"GameCategoryData", ReadAs<GameCategoryData>()},
        {"GameSubCategoryData", ReadAs<GameSubCategoryData>()},
        {"SubCategoryIconData", ReadAs<SubCategoryIconData>()},
        {"ServerRoomData", ReadAs<ServerRoomData>()},
        {"LanguageData", ReadAs<LanguageData>()},
        {"LoadingBarTextsData", ReadAs<LoadingBarTextsData>()},
        {"StyleStaticData", ReadAs<StyleStaticData>()},
        {"DetailData", ReadAs<DetailData>()},
        {"RimsTypeData", ReadAs<RimsTypeData>()},
        {"CarData", ReadAs<CarData>()},
        {"VehicleAiData", ReadAs<VehicleAiData>()},
        {"VinylsData", ReadAs<VinylsData>()},
        {"MainVinylData", ReadAs<MainVinylData>()},
        {"VinylCategoryData", ReadAs<VinylCategoryData>()},
        {"VinylLayersData", ReadAs<VinylLayersData>()},
        {"PaintCustomizatorData", ReadAs<PaintCustomizatorData>()},
        {"SwipeItemData", ReadAs<SwipeItemData>()},
        {"CharacterItemData", ReadAs<CharacterItemData>()},
        {"CharacterPartsData", ReadAs<CharacterPartsData>()},
    };
    // The map lives until the program ends and is const, so references and iterators into it stay
    // valid between calls.
    return types;
}

} // namespace Fuzz
