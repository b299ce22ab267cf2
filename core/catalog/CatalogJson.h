#pragma once
// The JSON form of the catalogues under content/catalog: objects with the records' field names,
// enumerations by member name (or by number), colours as {"r","g","b","a"}. Missing fields keep
// the record's default. Parse throws (nlohmann's type_error, or std::invalid_argument for an
// unknown enumeration name) on data that does not fit, so a broken file is refused as a whole.
#include <nlohmann/json_fwd.hpp>

class CatalogJson {
public:
    // Defined for every catalogue type registered by CatalogLoader.
    template <typename T>
    static T Parse(const nlohmann::json& json);
};
