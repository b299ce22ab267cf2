/*
 * Converts a statistics list to JSON text and back. Both directions use the same key names, so a
 * key changed on one side must change on the other. Reading is all or nothing: parse failures and
 * exceptions both end as an empty optional, and no partly filled list gets out.
 */
#include "ui/stats/StatsFile.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/format/JsonWriter.h"

namespace Tallyon {

std::string StatsFile::ToJson(const RuntimeStatList& list) {
    // The ordered variant keeps keys in insertion order, where plain nlohmann::json would sort
    // them by name, so the order of the assignments below sets the order in the text.
    nlohmann::ordered_json stats = nlohmann::ordered_json::array();
    for (const Stat& s : list.StatList) {
        nlohmann::ordered_json o;
        o["id"] = s.id;
        o["name"] = s.name;
        o["description"] = s.description;
        o["value"] = Engine::JsonWriter::Single(s.value);
        o["trackStat"] = s.trackStat;
        o["showStatInUI"] = s.showStatInUI;
        o["linkedStat1"] = s.linkedStat1;
        o["linkedStat2"] = s.linkedStat2;
        o["timeSpan"] = s.timeSpan;
        o["typeOfStat"] = static_cast<int>(s.typeOfStat);
        o["howToDisplayTimeStat"] = static_cast<int>(s.howToDisplayTimeStat);
        stats.push_back(std::move(o));
    }
    nlohmann::ordered_json root;
    root["StatList"] = std::move(stats);
    return Engine::JsonWriter::Write(root);
}

namespace {

// A missing or null key leaves the field as it was, so callers pass one that already holds its
// default. A value of the wrong kind, such as a string for a number, makes get throw, and FromJson
// then rejects the whole list.
template <typename T>
void Read(const nlohmann::ordered_json& o, const char* key, T& field) {
    auto it = o.find(key);
    if (it != o.end() && !it->is_null()) field = it->get<T>();
}

} // namespace

std::optional<RuntimeStatList> StatsFile::FromJson(std::string_view text, std::string* error) {
    nlohmann::ordered_json root;
    if (!Engine::JsonWriter::TryParse(text, root, error)) return std::nullopt;
    try {
        if (!root.is_object()) throw std::runtime_error("the root is not an object");
        RuntimeStatList list;
        auto stats = root.find("StatList");
        if (stats == root.end() || !stats->is_array()) throw std::runtime_error("no \"StatList\" array");
        for (const auto& o : *stats) {
            if (!o.is_object()) throw std::runtime_error("a statistic is not an object");
            Stat s;
            Read(o, "id", s.id);
            Read(o, "name", s.name);
            Read(o, "description", s.description);
            double value = s.value;
            // Read as double so that the range can be tested before narrowing: 1e39 fits a double
            // but exceeds the float maximum of about 3.4e38, and is refused.
            Read(o, "value", value);
            // A number no float holds would come back as another value (or none) when written.
            if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
                throw std::runtime_error("a statistic's value is out of range");
            s.value = static_cast<float>(value);
            Read(o, "trackStat", s.trackStat);
            Read(o, "showStatInUI", s.showStatInUI);
            Read(o, "linkedStat1", s.linkedStat1);
            Read(o, "linkedStat2", s.linkedStat2);
            Read(o, "timeSpan", s.timeSpan);
            // Seeded from the new Stat, so an absent key keeps its default enumerator.
            int type = static_cast<int>(s.typeOfStat), display = static_cast<int>(s.howToDisplayTimeStat);
            Read(o, "typeOfStat", type);
            Read(o, "howToDisplayTimeStat", display);
            s.typeOfStat = static_cast<TypeOfStat>(type);
            s.howToDisplayTimeStat = static_cast<HowToDisplayTimeStat>(display);
            list.StatList.push_back(std::move(s));
        }
        // An empty array gives an empty list, which differs from the nullopt of a failure.
        return list;
    } catch (const std::exception& e) {
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
}

} // namespace Tallyon
