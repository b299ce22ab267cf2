#pragma once
// One decal layer of a car, in its saved form. Lists of it are kept per car in the preference store
// under "{car}_Decals" as one compact JSON array (see GameSession::SaveDecals): one object per layer
// with the members in declaration order, "name" always null, the colour as r, g, b, a, the vectors
// as x, y, z and the rotation as the quaternion x, y, z, w. Numbers are the shortest decimal form
// that reads back to the same single-precision value, a whole value with ".0".
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Decal {
public:
    std::string name; // never set by the game; written as null
    float angle = 0.0f;
    int id = 0;
    Engine::Color color = Engine::Color::white;
    Engine::Vector3 position;
    Engine::Quaternion rotation = Engine::Quaternion::identity; // local rotation on the car
    Engine::Vector3 scale{1.0f, 1.0f, 1.0f};

    bool operator==(const Decal&) const = default;
};

void to_json(nlohmann::json& j, const Decal& decal);
// Missing fields keep their defaults; a field of the wrong kind throws. A rotation of three numbers
// (the Euler angles in degrees, as earlier builds wrote it) reads as that rotation.
void from_json(const nlohmann::json& j, Decal& decal);

// The stored array form of a car's layers, exactly as described above.
std::string DecalsToJson(const std::vector<Decal>& decals);
