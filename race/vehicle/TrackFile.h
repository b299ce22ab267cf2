#pragma once
// A test track as stored under content/tracks: its name, the closed waypoint route in driving order,
// the road surface as a triangle mesh and the ground around it as a mesh. Reading is strict: a file
// with anything missing, ill-typed, out of range or too big is refused with one logged error.
//
//   std::optional<Client::TrackFile> file = Client::TrackFile::Read("content/tracks/Oval.json");
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace Client {

struct TrackFile {
    struct Surface {
        std::string material;                // "Asphalt" or "Grass"
        Engine::Vector3 position;            // of the surface's object; the vertices are relative to it
        std::vector<Engine::Vector3> vertices;
        std::vector<int> triangles;          // three vertex indices per triangle
    };

    std::string name;
    std::vector<Engine::Vector3> route; // waypoints in driving order; the last joins the first
    Surface road;
    Surface ground;

    // Limits that keep a broken or hostile file from eating memory.
    static constexpr std::size_t kMaxBytes = 4u << 20;
    static constexpr std::size_t kMaxRoutePoints = 4096;
    static constexpr std::size_t kMaxVertices = 65536;
    static constexpr std::size_t kMaxTriangles = 131072;
    static constexpr float kMaxCoordinate = 100000.0f;

    // `source` names the file in the log lines.
    static std::optional<TrackFile> Parse(std::string_view text, std::string_view source);
    static std::optional<TrackFile> Read(const std::string& path);

    // The track as the code lays it out: a road ribbon of `roadWidth` along `route` at y = 0, and a
    // box of `groundSize` centred on `groundCenter` whose top lies 5 cm under the road.
    static TrackFile FromRoute(std::string name, std::vector<Engine::Vector3> route, float roadWidth,
                               Engine::Vector3 groundCenter, Engine::Vector3 groundSize);
};

} // namespace Client
