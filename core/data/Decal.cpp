/*
 * Writes decal layers as JSON text by hand, which fixes the member order and the number form, and
 * reads them back through the JSON library. The single-decal writer parses that same text, so both
 * ways of writing share one source. Reading starts from a default decal and overwrites what the
 * JSON holds.
 */
#include "core/data/Decal.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/utils/JsonMathConverters.h"

namespace {

// The shortest text that reads back to the same float; a whole value keeps ".0". JSON has no
// infinity or NaN, so those are written as null and read back as the default.
void AppendNumber(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // 32 characters hold the shortest form of any float, so the conversion cannot run out of room.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // 1 becomes "1.0"; 0.5 has a point and 1e+20 an exponent, so those stay as they are.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    out += text;
}

// Keys are written without escaping, so they must be plain names.
void AppendMembers(std::string& out, std::initializer_list<std::pair<const char*, float>> members) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : members) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += key;
        out += "\":";
        AppendNumber(out, value);
    }
    out += '}';
}

void AppendDecal(std::string& out, const Decal& d) {
    out += "{\"name\":null,\"angle\":";
    AppendNumber(out, d.angle);
    out += ",\"id\":" + std::to_string(d.id) + ",\"color\":";
    AppendMembers(out, {{"r", d.color.r}, {"g", d.color.g}, {"b", d.color.b}, {"a", d.color.a}});
    out += ",\"position\":";
    AppendMembers(out, {{"x", d.position.x}, {"y", d.position.y}, {"z", d.position.z}});
    out += ",\"rotation\":";
    AppendMembers(out, {{"x", d.rotation.x}, {"y", d.rotation.y}, {"z", d.rotation.z}, {"w", d.rotation.w}});
    out += ",\"scale\":";
    AppendMembers(out, {{"x", d.scale.x}, {"y", d.scale.y}, {"z", d.scale.z}});
    out += '}';
}

// Null counts as missing, which is how a non-finite number written as null turns into the
// fallback.
float Number(const nlohmann::json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return it->get<float>();
}

} // namespace

std::string DecalsToJson(const std::vector<Decal>& decals) {
    std::string out = "[";
    for (std::size_t i = 0; i < decals.size(); ++i) {
        if (i > 0) out += ',';
        AppendDecal(out, decals[i]);
    }
    out += ']';
    return out;
}

// The list form is parsed and its only element taken. nlohmann::json sorts object keys, so the
// declared member order holds only in the text from DecalsToJson.
void to_json(nlohmann::json& j, const Decal& d) { j = nlohmann::json::parse(DecalsToJson({d})).at(0); }

void from_json(const nlohmann::json& j, Decal& d) {
    // Reset first, so a member absent from the JSON does not keep what the target held before.
    d = Decal{};
    if (const auto it = j.find("name"); it != j.end() && !it->is_null()) d.name = it->get<std::string>();
    d.angle = Number(j, "angle", d.angle);
    d.id = j.value("id", d.id);
    if (j.contains("color")) d.color = j.at("color").get<Engine::Color>();
    if (j.contains("position")) d.position = j.at("position").get<Engine::Vector3>();
    if (const auto it = j.find("rotation"); it != j.end() && it->is_object()) {
        // The presence of "w" tells the two saved forms apart: with it the numbers are a
        // quaternion, without it Euler angles.
        if (it->contains("w"))
            d.rotation = {Number(*it, "x", 0.0f), Number(*it, "y", 0.0f), Number(*it, "z", 0.0f), Number(*it, "w", 1.0f)};
        else
            d.rotation = Engine::Quaternion::Euler(it->get<Engine::Vector3>());
    }
    if (j.contains("scale")) d.scale = j.at("scale").get<Engine::Vector3>();
}
