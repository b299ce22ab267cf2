#pragma once
// Makes the catalogues under content/ known to the content system. The index file
// "catalog/Catalog.json" lists every catalogue asset:
//   {"assets": [{"key": "CarShopData", "type": "CarShopData", "path": "catalog/CarShopData.json"}]}
// Each entry becomes a data asset of that key, read (on first load) from its file by CatalogJson.
// Adding a car is adding its files and their entries; no code changes.
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class ContentRegistry;
}

class CatalogLoader {
public:
    static constexpr const char* IndexPath = "catalog/Catalog.json";

    // Registers the assets of `<contentRoot>/catalog/Catalog.json`. False, with the reason logged
    // as "[Catalog] ..." and nothing registered, when the index is missing or broken; an entry
    // of an unknown type is skipped with an error line, the others still register.
    static bool Register(Engine::ContentRegistry& registry, const std::string& contentRoot);

    // The type names an index entry may give.
    static std::vector<std::string> KnownTypes();

    // Reads one catalogue file synchronously (tools and tests). Nothing, with the reason in
    // `error`, when the file is missing or does not fit T.
    template <typename T>
    static std::optional<T> LoadFile(const std::string& path, std::string* error = nullptr);
};
