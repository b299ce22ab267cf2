#include "core/data/Decal.h"

#include <nlohmann/json.hpp>

#include "core/utils/JsonMathConverters.h"

void to_json(nlohmann::json& j, const Decal& d) {
    j = nlohmann::json{{"name", d.name},         {"angle", d.angle},       {"id", d.id},      {"color", d.color},
                       {"position", d.position}, {"rotation", d.rotation}, {"scale", d.scale}};
}

void from_json(const nlohmann::json& j, Decal& d) {
    d = Decal{};
    d.name = j.value("name", d.name);
    d.angle = j.value("angle", d.angle);
    d.id = j.value("id", d.id);
    if (j.contains("color")) d.color = j.at("color").get<Engine::Color>();
    if (j.contains("position")) d.position = j.at("position").get<Engine::Vector3>();
    if (j.contains("rotation")) d.rotation = j.at("rotation").get<Engine::Vector3>();
    if (j.contains("scale")) d.scale = j.at("scale").get<Engine::Vector3>();
}
