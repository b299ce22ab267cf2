/*
 * Turns the JSON text of one table into a StringTable and looks entries up by key. A document that
 * is unusable as a whole yields no table, while a single bad entry costs only itself.
 */
#include "engine/loc/StringTable.h"

#include <nlohmann/json.hpp>

namespace Engine {

std::optional<StringTable> StringTable::FromJson(std::string name, std::string localeCode, std::string_view json,
                                                 std::string& error) {
    // With exceptions switched off by the last argument, malformed input comes back as a discarded
    // value, which the next check must catch before the document is used.
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    StringTable table(std::move(name), std::move(localeCode));
    for (const auto& [key, value] : document.items()) {
        // Messages are appended: bad entries a and b give "entry 'a' is not a text; entry 'b' is
        // not a text". A returned table can thus come with a non-empty error.
        if (!value.is_string()) {
            // One bad entry should not blank the whole table; the caller reports it.
            error += (error.empty() ? "" : "; ") + ("entry '" + key + "' is not a text");
            continue;
        }
        table.entries_[key] = value.get<std::string>();
    }
    return table;
}

const std::string* StringTable::Find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

} // namespace Engine
