/*
 * Turns JSON text into a checked track description, or lays one out from a bare route. The reading
 * helpers throw a Refusal at the first fault they meet; Parse catches it, logs it with the source
 * name and returns no track. Values are checked as they are copied out, so the triangle indices of
 * a track that Parse returns fit its own vertices. FromRoute makes no such checks and relies on
 * its arguments.
 */
#include "race/vehicle/TrackFile.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/log/Debug.h"

namespace Client {

namespace {

using Json = nlohmann::json;

// The reason a file is refused; only the first one is logged.
struct Refusal {
    // Holds neither the source nor the enclosing surface: ReadSurface and Parse put those in front
    // on the way out.
    std::string what;
};

// `isType` points to one of the library's type tests, so one lookup serves strings, objects and
// arrays. `object` must already be known to be a JSON object. The result refers into the parsed
// document and is valid only as long as that lives.
const Json& Member(const Json& object, const char* key, bool (Json::*isType)() const noexcept,
                   const char* typeName) {
    const auto it = object.find(key);
    if (it == object.end()) throw Refusal{"\"" + std::string(key) + "\" is missing"};
    if (!((*it).*isType)()) throw Refusal{"\"" + std::string(key) + "\" is not " + typeName};
    return *it;
}

const Json& Object(const Json& parent, const char* key) {
    return Member(parent, key, &Json::is_object, "an object");
}

const Json& Array(const Json& parent, const char* key, std::size_t minCount, std::size_t maxCount) {
    const Json& array = Member(parent, key, &Json::is_array, "an array");
    // Both bounds are inclusive, and they are tested before the callers reserve memory for the
    // entries.
    if (array.size() < minCount || array.size() > maxCount)
        throw Refusal{"\"" + std::string(key) + "\" has " + std::to_string(array.size()) + " entries, expected " +
                      std::to_string(minCount) + " to " + std::to_string(maxCount)};
    return array;
}

float Number(const Json& value, const std::string& where) {
    // Whole numbers pass too. The limit itself is allowed: 100000 and -100000 are accepted, 100001
    // is refused.
    if (!value.is_number()) throw Refusal{where + " is not a number"};
    const float f = value.get<float>();
    if (!std::isfinite(f) || std::fabs(f) > TrackFile::kMaxCoordinate) throw Refusal{where + " is out of range"};
    return f;
}

Engine::Vector3 Point(const Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3) throw Refusal{where + " is not a point [x, y, z]"};
    return {Number(value[0], where), Number(value[1], where), Number(value[2], where)};
}

std::vector<Engine::Vector3> Points(const Json& parent, const char* key, std::size_t minCount, std::size_t maxCount) {
    const Json& array = Array(parent, key, minCount, maxCount);
    std::vector<Engine::Vector3> points;
    points.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
        points.push_back(Point(array[i], "\"" + std::string(key) + "\"[" + std::to_string(i) + "]"));
    return points;
}

TrackFile::Surface ReadSurface(const Json& parent, const char* key, const char* expectedMaterial) {
    // A missing surface is reported under its own key, so this call stands outside the try block;
    // faults inside the surface get the prefix, as in: road."vertices" is missing.
    const Json& json = Object(parent, key);
    const std::string prefix = std::string(key) + ".";
    TrackFile::Surface surface;
    try {
        surface.material = Member(json, "material", &Json::is_string, "a string").get<std::string>();
        if (surface.material != expectedMaterial)
            throw Refusal{"\"material\" is \"" + surface.material + "\", expected \"" + expectedMaterial + "\""};
        surface.position = Point(Member(json, "position", &Json::is_array, "an array"), "\"position\"");
        surface.vertices = Points(json, "vertices", 3, TrackFile::kMaxVertices);
        const Json& triangles = Array(json, "triangles", 3, 3 * TrackFile::kMaxTriangles);
        if (triangles.size() % 3 != 0)
            throw Refusal{"\"triangles\" has " + std::to_string(triangles.size()) + " indices, not a multiple of 3"};
        surface.triangles.reserve(triangles.size());
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            const Json& index = triangles[i];
            const std::string where = "\"triangles\"[" + std::to_string(i) + "]";
            // A value written as 2.0 is refused here, because the library stores it as a
            // floating-point number.
            if (!index.is_number_integer()) throw Refusal{where + " is not an integer"};
            const long long value = index.get<long long>();
            // Tested in the wide type, before the narrowing to int. With 8 vertices, 7 is accepted
            // while 8 and -1 are refused.
            if (value < 0 || value >= static_cast<long long>(surface.vertices.size()))
                throw Refusal{where + " = " + std::to_string(value) + " is not a vertex (0 to " +
                              std::to_string(surface.vertices.size() - 1) + ")"};
            surface.triangles.push_back(static_cast<int>(value));
        }
    } catch (const Refusal& refusal) {
        throw Refusal{prefix + refusal.what};
    }
    return surface;
}

} // namespace

std::optional<TrackFile> TrackFile::Parse(std::string_view text, std::string_view source) {
    const std::string head = "[TestTracks] " + std::string(source) + ": ";
    // Comes before the parse, since the parsed document takes memory of its own. A text of exactly
    // kMaxBytes passes.
    if (text.size() > kMaxBytes) {
        Engine::Debug::LogError(head + "the file is larger than " + std::to_string(kMaxBytes) + " bytes");
        return std::nullopt;
    }
    // Parse without exceptions: a broken file is an ordinary outcome here.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Engine::Debug::LogError(head + "not JSON");
        return std::nullopt;
    }
    try {
        if (!json.is_object()) throw Refusal{"not a JSON object"};
        TrackFile file;
        file.name = Member(json, "name", &Json::is_string, "a string").get<std::string>();
        if (file.name.empty()) throw Refusal{"\"name\" is empty"};
        // A closed loop needs three corners at least.
        file.route = Points(json, "route", 3, kMaxRoutePoints);
        // The key fixes the material: a road must name Asphalt and a ground must name Grass, or
        // the whole track is refused.
        file.road = ReadSurface(json, "road", "Asphalt");
        file.ground = ReadSurface(json, "ground", "Grass");
        return file;
    } catch (const Refusal& refusal) {
        Engine::Debug::LogError(head + refusal.what);
    } catch (const Json::exception& e) {
        // Not expected after the type checks above; refuse rather than let it through.
        Engine::Debug::LogError(head + e.what());
    }
    return std::nullopt;
}

std::optional<TrackFile> TrackFile::Read(const std::string& path) {
    // Parse logs its own refusals, so this failure is the only one to log here and each bad file
    // gives one error.
    const auto text = Engine::Files::ReadAllText(path);
    if (!text) {
        Engine::Debug::LogError("[TestTracks] " + path + ": cannot be read");
        return std::nullopt;
    }
    return Parse(*text, path);
}

TrackFile TrackFile::FromRoute(std::string name, std::vector<Engine::Vector3> route, float roadWidth,
                               Engine::Vector3 groundCenter, Engine::Vector3 groundSize) {
    TrackFile file;
    file.name = std::move(name);
    file.route = std::move(route);

    // The road: a ribbon with an edge vertex either side of each waypoint, across the direction
    // from the previous waypoint to the next.
    file.road.material = "Asphalt";
    const std::size_t n = file.route.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0. With four
        // waypoints, waypoint 0 takes its direction from waypoint 3 to waypoint 1.
        Engine::Vector3 along = file.route[(i + 1) % n] - file.route[(i + n - 1) % n];
        along.y = 0.0f;
        // Neighbours that coincide when seen from above give no direction; a fixed one avoids
        // normalizing a zero vector.
        along = along.SqrMagnitude() > 0.0f ? along.Normalized() : Engine::Vector3::forward;
        const Engine::Vector3 right = Engine::Vector3::Cross(Engine::Vector3::up, along) * (roadWidth * 0.5f);
        // Left edge first, then right, so waypoint i owns vertices 2i and 2i + 1. The triangle
        // loop below depends on this order.
        file.road.vertices.push_back(file.route[i] - right);
        file.road.vertices.push_back(file.route[i] + right);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int l0 = static_cast<int>(2 * i), r0 = l0 + 1;
        // The modulo closes the loop: with four waypoints the last strip joins vertices 6 and 7 to
        // 0 and 1.
        const int l1 = static_cast<int>(2 * ((i + 1) % n)), r1 = l1 + 1;
        // Wound so that the faces look up.
        file.road.triangles.insert(file.road.triangles.end(), {l0, l1, r0, r0, l1, r1});
    }

    // The ground: a box, 1 m deep under a top 5 cm below the road.
    file.ground.material = "Grass";
    // Assumes groundSize.y is 1: the top is then at -0.55 + 0.5 = -0.05 from groundCenter. Another
    // height moves the top as well as the bottom.
    file.ground.position = groundCenter + Engine::Vector3(0.0f, -0.55f, 0.0f);
    const Engine::Vector3 h = groundSize * 0.5f;
    // The bits of k choose the corner's signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 6 is
    // therefore (-h.x, +h.y, +h.z). The index table below is written for this numbering.
    for (int k = 0; k < 8; ++k)
        file.ground.vertices.emplace_back(k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z);
    // Two triangles per face, wound so that the faces look outwards.
    file.ground.triangles = {
        2, 6, 3, 3, 6, 7, // top (+y)
        0, 1, 4, 1, 5, 4, // bottom (-y)
        1, 3, 5, 3, 7, 5, // +x
        0, 4, 2, 2, 4, 6, // -x
        4, 5, 6, 5, 7, 6, // +z
        0, 2, 1, 1, 2, 3, // -z
    };
    return file;
}

} // namespace Client
