#pragma once
// One decal layer of a car. Lists of it are kept per car in the preference store as JSON text
// (see GameSession::SaveDecals); the fields are written under their own names.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class Decal {
public:
    std::string name;
    float angle = 0.0f;
    int id = 0;
    Engine::Color color = Engine::Color::white;
    Engine::Vector3 position;
    Engine::Vector3 rotation;
    Engine::Vector3 scale{1.0f, 1.0f, 1.0f};

    bool operator==(const Decal&) const = default;
};

void to_json(nlohmann::json& j, const Decal& decal);
// Missing fields keep their defaults; a field of the wrong kind throws.
void from_json(const nlohmann::json& j, Decal& decal);
