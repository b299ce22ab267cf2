/*
 * Connects the type names written in the catalogue index to C++ record types, and loads single
 * catalogue files on request. Registration reads the index under the content root, checks its
 * whole shape, then looks up each entry's type in one shared table, whose registrar gives the
 * registry a key, a parser and a path. Direct loading skips both index and registry: it reads one
 * file, parses it as the requested type and reports failure through an empty optional. Both routes
 * parse with CatalogJson::Parse, so a record type needs a Parse definition, a table row and an
 * explicit instantiation at the end of the file.
 */
#include "core/catalog/CatalogLoader.h"

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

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
#include "core/catalog/CarData.h"
#include "core/catalog/CharacterItemData.h"
#include "core/catalog/PaintCustomizatorData.h"
#include "core/catalog/SwipeItemData.h"
#include "core/catalog/VehicleAiData.h"
#include "core/catalog/VinylsData.h"
#include "engine/content/ContentRegistry.h"
#include "core/catalog/DetailData.h"
#include "core/catalog/StyleStaticData.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"

namespace {

using Registrar = std::function<void(Engine::ContentRegistry&, const std::string& key, const std::string& path)>;

// Turns a compile-time type into a runtime value: T is fixed inside a lambda that captures
// nothing, so registrars for different record types share one signature and fit in one map.
template <typename T>
Registrar RegistrarFor() {
    return [](Engine::ContentRegistry& registry, const std::string& key, const std::string& path) {
        // Parse<T> is handed over as a function pointer and is not called here, so this line
        // itself reads no asset data.
        registry.RegisterDataAsset<T>(key, &CatalogJson::Parse<T>, path);
    };
}

// Built on the first call and shared by all later ones, so the returned reference stays valid and
// iterators from separate calls can be compared, as Register does with find and end.
const std::map<std::string, Registrar>& Registrars() {
    // The string is the exact, case-sensitive spelling expected in an entry's "type". It carries
    // no namespace: "VehicleStaticData" selects Game::Core::Data::VehicleStaticData. Renaming a
    // string makes Register skip the index entries that still use the old one.
    static const std::map<std::string, Registrar> registrars{
        {"CarShopData", RegistrarFor<CarShopData>()},
        {"VehicleStaticData", RegistrarFor<Game::Core::Data::VehicleStaticData>()},
        {"CarPerformanceData", RegistrarFor<CarPerformanceData>()},
        {"CarBodyPartsData", RegistrarFor<CarBodyPartsData>()},
        {"CarBodyPartsViewData", RegistrarFor<CarBodyPartsViewData>()},
        {"CarRimsData", RegistrarFor<CarRimsData>()},
        {"PaintMaterialsData", RegistrarFor<PaintMaterialsData>()},
        {"PaintIconViewData", RegistrarFor<PaintIconViewData>()},
        {"PurchaseData", RegistrarFor<PurchaseData>()},
        {"AwardItemsData", RegistrarFor<AwardItemsData>()},
        {"PlayerReputationData", RegistrarFor<PlayerReputationData>()},
        {"SubscribeData", RegistrarFor<SubscribeData>()},
        {"PopupData", RegistrarFor<PopupData>()},
        {"GraphicsSettingsData", RegistrarFor<GraphicsSettingsData>()},
        {"GameCategoryData", RegistrarFor<GameCategoryData>()},
        {"GameSubCategoryData", RegistrarFor<GameSubCategoryData>()},
        {"SubCategoryIconData", RegistrarFor<SubCategoryIconData>()},
        {"ServerRoomData", RegistrarFor<ServerRoomData>()},
        {"LanguageData", RegistrarFor<LanguageData>()},
        {"LoadingBarTextsData", RegistrarFor<LoadingBarTextsData>()},
        {"StyleStaticData", RegistrarFor<StyleStaticData>()},
        {"DetailData", RegistrarFor<DetailData>()},
        {"RimsTypeData", RegistrarFor<RimsTypeData>()},
        {"CarData", RegistrarFor<CarData>()},
        {"VehicleAiData", RegistrarFor<VehicleAiData>()},
        {"VinylsData", RegistrarFor<VinylsData>()},
        {"MainVinylData", RegistrarFor<MainVinylData>()},
        {"VinylCategoryData", RegistrarFor<VinylCategoryData>()},
        {"VinylLayersData", RegistrarFor<VinylLayersData>()},
        {"PaintCustomizatorData", RegistrarFor<PaintCustomizatorData>()},
        {"SwipeItemData", RegistrarFor<SwipeItemData>()},
        {"CharacterItemData", RegistrarFor<CharacterItemData>()},
        {"CharacterPartsData", RegistrarFor<CharacterPartsData>()},
    };
    return registrars;
}

// Joins with exactly one added slash when the root lacks one: "content" and "a.json" give
// "content/a.json", and so does "content/".
std::string JoinPath(const std::string& root, const std::string& relative) {
    // Must come before back(), which is undefined on an empty string. It also keeps the result
    // relative, since adding "/" to an empty root would make an absolute path.
    if (root.empty()) return relative;
    return root.back() == '/' ? root + relative : root + "/" + relative;
}

} // namespace

// Returns false when the index cannot be read or has the wrong shape, and in both cases nothing
// has been registered yet. True means the index was processed, not that every entry was accepted,
// because unknown types are only logged.
bool CatalogLoader::Register(Engine::ContentRegistry& registry, const std::string& contentRoot) {
    const std::string indexPath = JoinPath(contentRoot, IndexPath);
    const auto text = Engine::Files::ReadAllText(indexPath);
    if (!text) {
        Engine::Debug::LogError("[Catalog] No catalogue index at " + indexPath);
        return false;
    }
    // Declared outside the try block because the registration loop below still reads it.
    nlohmann::json index;
    try {
        index = nlohmann::json::parse(*text);
        // The tests run from left to right: contains and the lookup are reached only once the root
        // is known to be an object, so a root such as [] ends in the message below.
        if (!index.is_object() || !index.contains("assets") || !index["assets"].is_array())
            throw std::invalid_argument("\"assets\" must be a list");
        // All entries are checked before the first is registered, so a bad third entry cannot
        // leave the first two registered. A missing field falls back to a null value, which is not
        // a string and is refused like a wrongly typed one. is_object comes first because value()
        // throws on anything else.
        for (const auto& entry : index["assets"])
            if (!entry.is_object() || !entry.value("key", nlohmann::json()).is_string() ||
                !entry.value("type", nlohmann::json()).is_string() || !entry.value("path", nlohmann::json()).is_string())
                throw std::invalid_argument("every asset needs the texts \"key\", \"type\" and \"path\"");
    } catch (const std::exception& e) {
        // Reached both by syntax errors from the JSON parser and by the shape errors thrown above;
        // e.what() tells them apart in the log.
        Engine::Debug::LogError("[Catalog] Broken catalogue index " + indexPath + ": " + e.what());
        return false;
    }
    // Runs outside the try block, so an exception thrown by a registrar goes on to the caller. The
    // const lookups by "key", "type" and "path" rely on the check above, since operator[] on a
    // const object requires the key to exist.
    for (const auto& entry : index["assets"]) {
        const auto key = entry["key"].get<std::string>();
        const auto type = entry["type"].get<std::string>();
        const auto it = Registrars().find(type);
        if (it == Registrars().end()) {
            Engine::Debug::LogError("[Catalog] Unknown catalogue type \"" + type + "\" for " + key);
            // An unknown type costs only its own entry; the remaining ones are still registered.
            continue;
        }
        // The path is passed on exactly as the index spells it; contentRoot is used here only to
        // find the index.
        it->second(registry, key, entry["path"].get<std::string>());
    }
    return true;
}

// The names come out in sorted order, not in the order of the table's rows, because std::map
// iterates by key.
std::vector<std::string> CatalogLoader::KnownTypes() {
    std::vector<std::string> names;
    for (const auto& [name, registrar] : Registrars()) names.push_back(name);
    return names;
}

// Reading, JSON syntax and record conversion failures all end as nullopt. error may be null; when
// given, it is written only on failure, so a caller reusing one string should test the optional
// and not the text.
template <typename T>
std::optional<T> CatalogLoader::LoadFile(const std::string& path, std::string* error) {
    const auto text = Engine::Files::ReadAllText(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    try {
        // Parsing and conversion share the try block, so a syntax error and a field that does not
        // fit T are reported alike, prefixed with the path.
        return CatalogJson::Parse<T>(nlohmann::json::parse(*text));
    } catch (const std::exception& e) {
        if (error) *error = path + ": " + e.what();
        return std::nullopt;
    }
}

// The template body is visible only in this source file, so other sources can link only against
// the types instantiated from here on. The list matches the rows of the registrar table; a type
// missing here could still be registered, but calling LoadFile for it elsewhere would fail at link
// time.
template std::optional<CarShopData> CatalogLoader::LoadFile<CarShopData>(const std::string&, std::string*);
template std::optional<Game::Core::Data::VehicleStaticData>
CatalogLoader::LoadFile<Game::Core::Data::VehicleStaticData>(const std::string&, std::string*);
template std::optional<CarPerformanceData> CatalogLoader::LoadFile<CarPerformanceData>(const std::string&, std::string*);
template std::optional<CarBodyPartsData> CatalogLoader::LoadFile<CarBodyPartsData>(const std::string&, std::string*);
template std::optional<CarBodyPartsViewData>
CatalogLoader::LoadFile<CarBodyPartsViewData>(const std::string&, std::string*);
template std::optional<CarRimsData> CatalogLoader::LoadFile<CarRimsData>(const std::string&, std::string*);
template std::optional<PaintMaterialsData> CatalogLoader::LoadFile<PaintMaterialsData>(const std::string&, std::string*);
template std::optional<PaintIconViewData> CatalogLoader::LoadFile<PaintIconViewData>(const std::string&, std::string*);
template std::optional<PurchaseData> CatalogLoader::LoadFile<PurchaseData>(const std::string&, std::string*);
template std::optional<AwardItemsData> CatalogLoader::LoadFile<AwardItemsData>(const std::string&, std::string*);
template std::optional<PlayerReputationData>
CatalogLoader::LoadFile<PlayerReputationData>(const std::string&, std::string*);
template std::optional<SubscribeData> CatalogLoader::LoadFile<SubscribeData>(const std::string&, std::string*);
template std::optional<PopupData> CatalogLoader::LoadFile<PopupData>(const std::string&, std::string*);
template std::optional<GraphicsSettingsData>
CatalogLoader::LoadFile<GraphicsSettingsData>(const std::string&, std::string*);
template std::optional<GameCategoryData> CatalogLoader::LoadFile<GameCategoryData>(const std::string&, std::string*);
template std::optional<GameSubCategoryData>
CatalogLoader::LoadFile<GameSubCategoryData>(const std::string&, std::string*);
template std::optional<SubCategoryIconData>
CatalogLoader::LoadFile<SubCategoryIconData>(const std::string&, std::string*);
template std::optional<ServerRoomData> CatalogLoader::LoadFile<ServerRoomData>(const std::string&, std::string*);
template std::optional<LanguageData> CatalogLoader::LoadFile<LanguageData>(const std::string&, std::string*);
template std::optional<LoadingBarTextsData>
CatalogLoader::LoadFile<LoadingBarTextsData>(const std::string&, std::string*);
template std::optional<StyleStaticData> CatalogLoader::LoadFile<StyleStaticData>(const std::string&, std::string*);
template std::optional<DetailData> CatalogLoader::LoadFile<DetailData>(const std::string&, std::string*);
template std::optional<RimsTypeData> CatalogLoader::LoadFile<RimsTypeData>(const std::string&, std::string*);
template std::optional<CarData> CatalogLoader::LoadFile<CarData>(const std::string&, std::string*);
template std::optional<VehicleAiData> CatalogLoader::LoadFile<VehicleAiData>(const std::string&, std::string*);
template std::optional<VinylsData> CatalogLoader::LoadFile<VinylsData>(const std::string&, std::string*);
template std::optional<MainVinylData> CatalogLoader::LoadFile<MainVinylData>(const std::string&, std::string*);
template std::optional<VinylCategoryData> CatalogLoader::LoadFile<VinylCategoryData>(const std::string&, std::string*);
template std::optional<VinylLayersData> CatalogLoader::LoadFile<VinylLayersData>(const std::string&, std::string*);
template std::optional<PaintCustomizatorData> CatalogLoader::LoadFile<PaintCustomizatorData>(const std::string&, std::string*);
template std::optional<SwipeItemData> CatalogLoader::LoadFile<SwipeItemData>(const std::string&, std::string*);
template std::optional<CharacterItemData> CatalogLoader::LoadFile<CharacterItemData>(const std::string&, std::string*);
template std::optional<CharacterPartsData> CatalogLoader::LoadFile<CharacterPartsData>(const std::string&, std::string*);
