/*
 * Checks that the shipped track files, the layouts made in code and the scene objects built from
 * them agree, and that unusable data is refused with a precise message. The layouts are the
 * reference, for the files number for number and for the built world. Unusable input takes two
 * paths: building a shipped track falls back to the layout with a warning, while loading by path
 * returns an empty track and leaves the world as it was. The content root is shared static state,
 * so a test that redirects it must restore it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "race/track/WaypointCircuit.h"
#include "race/vehicle/TestTracks.h"
#include "race/vehicle/TrackFile.h"
#include "tests/support/PhysicsTestContext.h"
#include "tests/support/TempFolder.h"

using namespace Client;
using Engine::Vector3;
using Json = nlohmann::json;

namespace {

const std::string kShipped = std::string(VANTOR_SOURCE_DIR) + "/content/tracks/";

// Returns void because ASSERT_EQ leaves the function with a plain return. That return ends only
// this helper, so the calling test carries on after a size mismatch, but the loop never indexes
// past the shorter list.
void ExpectSamePoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Bit for bit: the file was written from this layout, and the races rely on the same numbers.
        EXPECT_EQ(actual[i].x, expected[i].x) << what << " " << i;
        EXPECT_EQ(actual[i].y, expected[i].y) << what << " " << i;
        EXPECT_EQ(actual[i].z, expected[i].z) << what << " " << i;
    }
}

void ExpectSameSurface(const TrackFile::Surface& actual, const TrackFile::Surface& expected, const char* what) {
    EXPECT_EQ(actual.material, expected.material) << what;
    ExpectSamePoints({actual.position}, {expected.position}, what);
    ExpectSamePoints(actual.vertices, expected.vertices, what);
    EXPECT_EQ(actual.triangles, expected.triangles) << what;
}

// The unit normal of triangle t of a surface, by the winding.
Vector3 FaceNormal(const TrackFile::Surface& s, std::size_t t) {
    // Three consecutive indices make a triangle, so triangle t starts at 3 * t. The order of the
    // corners decides the sign: (0,0,0), (0,0,1), (1,0,0) gives edges +z and +x, whose cross
    // product is +y, and swapping the last two corners turns the normal down.
    const Vector3 a = s.vertices[s.triangles[3 * t]], b = s.vertices[s.triangles[3 * t + 1]],
                  c = s.vertices[s.triangles[3 * t + 2]];
    return Vector3::Cross(b - a, c - a).Normalized();
}

// Points the content root at a folder of the test's own for as long as it lives.
struct ContentRootScope {
    explicit ContentRootScope(std::string root) { TestTracks::SetContentRoot(std::move(root)); }
    // Runs even when an ASSERT leaves the test early; without it later tests in the same process
    // would go on looking for tracks in the temporary folder.
    ~ContentRootScope() { TestTracks::SetContentRoot({}); }
};

// The smallest sound file: a triangle route on a square of road and a box of grass.
Json SmallTrack() {
    // Each call parses a fresh copy, so a test can damage one entry without affecting the next
    // case. Three route points are the fewest the reader accepts, and four vertices per surface
    // make 3 the highest valid triangle index.
    return Json::parse(R"({
      "name": "Small",
      "route": [[0, 0, 0], [20, 0, 0], [10, 0, 20]],
      "road": {"material": "Asphalt", "position": [0, 0, 0],
               "vertices": [[-10, 0, -10], [30, 0, -10], [-10, 0, 30], [30, 0, 30]],
               "triangles": [0, 2, 1, 1, 2, 3]},
      "ground": {"material": "Grass", "position": [0, -0.55, 0],
                 "vertices": [[-50, -0.5, -50], [50, -0.5, -50], [-50, 0.5, 50], [50, 0.5, 50]],
                 "triangles": [0, 2, 1, 1, 2, 3]}
    })");
}

} // namespace

TEST(TrackFile, ShippedFilesHoldExactlyTheLayoutsOfTheCode) {
    struct Case {
        const char* file;
        TrackFile (*layout)();
        std::size_t routePoints;
    };
    for (const Case& c : {Case{"Oval.json", &TestTracks::OvalLayout, 76}, Case{"Circuit.json", &TestTracks::CircuitLayout, 120}}) {
        Engine::CapturingLogSink log;
        const std::optional<TrackFile> file = TrackFile::Read(kShipped + c.file);
        ASSERT_TRUE(file) << c.file;
        EXPECT_EQ(log.Size(), 0u) << c.file;
        const TrackFile layout = c.layout();
        EXPECT_EQ(file->name, layout.name);
        // The fixed count pins the layout too: if file and code both changed alike, the comparison
        // below would still pass.
        EXPECT_EQ(file->route.size(), c.routePoints) << c.file;
        ExpectSamePoints(file->route, layout.route, c.file);
        ExpectSameSurface(file->road, layout.road, c.file);
        ExpectSameSurface(file->ground, layout.ground, c.file);
    }
}

TEST(TrackFile, RoadFacesLookUpAndTheGroundBoxFacesLookOut) {
    for (const TrackFile& file : {TestTracks::OvalLayout(), TestTracks::CircuitLayout()}) {
        // Two vertices per waypoint, stored as a pair at 2 * i and 2 * i + 1; the edge distances
        // below index by this rule, so a wrong count has to stop the test first.
        ASSERT_EQ(file.road.vertices.size(), 2 * file.route.size());
        // Two triangles, six indices, for each stretch including the one from the last waypoint to
        // the first: 456 for the oval's 76 points, where an open ribbon would have 450.
        ASSERT_EQ(file.road.triangles.size(), 6 * file.route.size()); // a closed ribbon
        for (std::size_t t = 0; t < file.road.triangles.size() / 3; ++t)
            EXPECT_GT(FaceNormal(file.road, t).y, 0.99f) << file.name << " road triangle " << t;
        // Every waypoint lies halfway across the road, 7 m from each edge.
        for (std::size_t i = 0; i < file.route.size(); ++i) {
            EXPECT_NEAR((file.road.vertices[2 * i] - file.route[i]).Magnitude(), 7.0f, 1e-3f);
            EXPECT_NEAR((file.road.vertices[2 * i + 1] - file.route[i]).Magnitude(), 7.0f, 1e-3f);
        }
        ASSERT_EQ(file.ground.triangles.size(), 36u);
        for (std::size_t t = 0; t < 12; ++t) {
            const auto& v = file.ground.vertices;
            const auto& tri = file.ground.triangles;
            const Vector3 centroid = (v[tri[3 * t]] + v[tri[3 * t + 1]] + v[tri[3 * t + 2]]) / 3.0f;
            // The test takes the origin of the vertices to lie inside the box, so a normal facing
            // out points the same way as the line from the origin to the triangle's centre.
            // Reversed winding makes the product negative.
            EXPECT_GT(Vector3::Dot(FaceNormal(file.ground, t), centroid), 0.0f) << file.name << " ground triangle " << t;
        }
    }
}

TEST(TestTracks, TheShippedTracksBuildTheGroundTheRoadMeshAndTheCircuit) {
    for (int which = 0; which < 2; ++which) {
        Engine::Testing::PhysicsTestContext ctx;
        const TrackFile layout = which == 0 ? TestTracks::OvalLayout() : TestTracks::CircuitLayout();
        TestTrack track = which == 0 ? TestTracks::BuildOval(ctx.GetWorld()) : TestTracks::BuildCircuit(ctx.GetWorld());
        // Found in the source tree, so no fallback warning.
        EXPECT_EQ(ctx.Log().Count(Engine::LogType::Warning), 0u) << layout.name;
        EXPECT_EQ(track.name, layout.name);
        ExpectSamePoints(track.route, layout.route, "route");
        ASSERT_NE(track.root, nullptr);
        ASSERT_NE(track.circuit, nullptr);
        EXPECT_EQ(track.circuit->numPoints, static_cast<int>(layout.route.size()));
        // The oval: 400 m of straights and 36 chords of 2 * 60 * sin(5°) round the ends.
        EXPECT_NEAR(track.length, which == 0 ? 776.51f : 993.7f, 0.05f);
        // The circuit measures its own length, so it gets 2 percent of room, about 15.5 m on the
        // oval, against 5 cm for the route length above.
        EXPECT_NEAR(track.circuit->trackLength(), track.length, track.length * 0.02f);

        Engine::SceneObject* road = ctx.GetWorld().Find(layout.name + "/Road");
        ASSERT_NE(road, nullptr);
        auto* filter = road->GetComponent<Engine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(filter->SharedMesh());
        EXPECT_EQ(filter->SharedMesh()->VertexCount(), static_cast<int>(2 * layout.route.size()));
        EXPECT_EQ(filter->SharedMesh()->Triangles(), layout.road.triangles);
        auto* solid = road->GetComponent<Engine::MeshCollider>();
        ASSERT_NE(solid, nullptr);
        // Compares addresses: the collider has to use the one shared material, not an equal copy.
        EXPECT_EQ(solid->SharedMaterial(), &TestTracks::Asphalt());
        ExpectSamePoints(solid->Vertices(), layout.road.vertices, "road collider");
        EXPECT_EQ(solid->Triangles(), layout.road.triangles);

        Engine::SceneObject* grass = ctx.GetWorld().Find(layout.name + "/Grass");
        ASSERT_NE(grass, nullptr);
        auto* box = grass->GetComponent<Engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->SharedMaterial(), &TestTracks::Grass());
        // A box 1 m high centred at -0.55 has its top at -0.05, which keeps the grass just below a
        // road at height 0 instead of in the same plane.
        EXPECT_EQ(grass->GetTransform().Position().y, -0.55f);
        EXPECT_EQ(box->Size().y, 1.0f);
        EXPECT_EQ(box->Size().x, which == 0 ? 200.0f : 440.0f);
    }
}

TEST(TestTracks, AMissingOrRefusedFileFallsBackToTheLayoutWithAWarning) {
    Engine::Testing::TempFolder temp;
    // Declared after the temporary folder and therefore destroyed before it, so the content root
    // stops pointing there before the folder object goes.
    ContentRootScope root(temp.Path());
    ASSERT_TRUE(Engine::Files::CreateDirectory(temp.File("tracks")));
    // Valid JSON with a name of the wrong type. It lacks a route as well, so the error expected
    // below also shows that the name is checked first. Oval.json is not written, which gives the
    // missing-file case.
    ASSERT_TRUE(Engine::Files::WriteAllText(temp.File("tracks/Circuit.json"), "{\"name\": 3}"));

    Engine::Testing::PhysicsTestContext ctx;
    const TestTrack oval = TestTracks::BuildOval(ctx.GetWorld());
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Warning, "[TestTracks] No usable track file " + temp.File("tracks/Oval.json") +
                                                           ", laying the track out in code"));
    ExpectSamePoints(oval.route, TestTracks::OvalLayout().route, "oval");
    EXPECT_NE(oval.circuit, nullptr);

    const TestTrack circuit = TestTracks::BuildCircuit(ctx.GetWorld());
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "[TestTracks] " + temp.File("tracks/Circuit.json") +
                                                         ": \"name\" is not a string"));
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Warning, "[TestTracks] No usable track file " +
                                                           temp.File("tracks/Circuit.json") + ", laying the track out in code"));
    ExpectSamePoints(circuit.route, TestTracks::CircuitLayout().route, "circuit");
    EXPECT_NE(circuit.circuit, nullptr);
}

TEST(TestTracks, LoadBuildsASoundFileAndRefusesABrokenOneWithoutTouchingTheWorld) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt; // null: the text below is written instead
        std::string text;
        std::string error; // after "[TestTracks] <path>: "
    };
    // Each case names the one message it must produce. Several limits are hit one step past the
    // edge: 4097 points where 4096 are allowed, index 4 with vertices 0 to 3, 4194305 bytes where
    // 4194304 fit. The oversized text is all spaces and would also fail as JSON, so its message
    // shows that the size is checked first. 1e39 is a valid JSON number but exceeds the largest
    // float, about 3.4e38.
    const std::vector<Case> cases = {
        {"not JSON", nullptr, "{\"name\": ", "not JSON"},
        {"not an object", nullptr, "[1, 2, 3]", "not a JSON object"},
        {"empty file", nullptr, "", "not JSON"},
        {"no route", [](Json& j) { j.erase("route"); }, {}, "\"route\" is missing"},
        {"route not an array", [](Json& j) { j["route"] = "round"; }, {}, "\"route\" is not an array"},
        {"route of one point", [](Json& j) { j["route"] = Json::array({Json::array({0, 0, 0})}); }, {},
         "\"route\" has 1 entries, expected 3 to 4096"},
        {"route too long", [](Json& j) { j["route"] = Json::array(); for (int i = 0; i < 4097; ++i) j["route"].push_back({i, 0, 0}); }, {},
         "\"route\" has 4097 entries, expected 3 to 4096"},
        {"point of two numbers", [](Json& j) { j["route"][1] = Json::array({1, 2}); }, {},
         "\"route\"[1] is not a point [x, y, z]"},
        {"coordinate a string", [](Json& j) { j["route"][2][0] = "10"; }, {}, "\"route\"[2] is not a number"},
        {"coordinate out of range", [](Json& j) { j["route"][0][1] = 1e39; }, {}, "\"route\"[0] is out of range"},
        {"name a number", [](Json& j) { j["name"] = 7; }, {}, "\"name\" is not a string"},
        {"name empty", [](Json& j) { j["name"] = ""; }, {}, "\"name\" is empty"},
        {"no road", [](Json& j) { j.erase("road"); }, {}, "\"road\" is missing"},
        {"ground an array", [](Json& j) { j["ground"] = Json::array(); }, {}, "\"ground\" is not an object"},
        {"road of other material", [](Json& j) { j["road"]["material"] = "Ice"; }, {},
         "road.\"material\" is \"Ice\", expected \"Asphalt\""},
        {"ground without position", [](Json& j) { j["ground"].erase("position"); }, {}, "ground.\"position\" is missing"},
        {"triangle index out of range", [](Json& j) { j["road"]["triangles"][4] = 4; }, {},
         "road.\"triangles\"[4] = 4 is not a vertex (0 to 3)"},
        {"negative triangle index", [](Json& j) { j["ground"]["triangles"][0] = -1; }, {},
         "ground.\"triangles\"[0] = -1 is not a vertex (0 to 3)"},
        {"triangle index a fraction", [](Json& j) { j["road"]["triangles"][1] = 1.5; }, {},
         "road.\"triangles\"[1] is not an integer"},
        {"triangle index a string", [](Json& j) { j["road"]["triangles"][1] = "1"; }, {},
         "road.\"triangles\"[1] is not an integer"},
        {"half a triangle", [](Json& j) { j["road"]["triangles"].push_back(0); }, {},
         "road.\"triangles\" has 7 indices, not a multiple of 3"},
        {"vertices an object", [](Json& j) { j["road"]["vertices"] = Json::object(); }, {},
         "road.\"vertices\" is not an array"},
        {"too big", nullptr, std::string(TrackFile::kMaxBytes + 1, ' '), "the file is larger than 4194304 bytes"},
    };

    Engine::Testing::TempFolder temp;
    {
        // The undamaged file has to load first; otherwise the refusals below could come from a
        // fault in SmallTrack itself.
        Engine::Testing::PhysicsTestContext ctx;
        const std::string path = temp.File("Small.json");
        ASSERT_TRUE(Engine::Files::WriteAllText(path, SmallTrack().dump()));
        const TestTrack track = TestTracks::Load(ctx.GetWorld(), path);
        EXPECT_EQ(ctx.Log().Count(Engine::LogType::Error), 0u);
        EXPECT_EQ(track.name, "Small");
        // The length includes the leg back to the start: 20 m, then twice the root of 10² + 20²,
        // about 22.36 m, makes 64.72 m.
        EXPECT_NEAR(track.length, 20.0f + 2.0f * std::sqrt(500.0f), 1e-3f);
        ASSERT_NE(track.circuit, nullptr);
        EXPECT_EQ(track.circuit->numPoints, 3);
    }
    for (const Case& c : cases) {
        Engine::Testing::PhysicsTestContext ctx;
        std::string text = c.text;
        // An empty std::function tests false, so the raw text is kept; the other cases damage a
        // fresh SmallTrack and write that.
        if (c.breakIt) {
            Json json = SmallTrack();
            c.breakIt(json);
            text = json.dump();
        }
        const std::string path = temp.File("Broken.json");
        ASSERT_TRUE(Engine::Files::WriteAllText(path, text));
        // Taken after the context is made, so objects it creates itself are not counted as
        // leftovers of the load.
        const std::size_t objectsBefore = ctx.GetWorld().ObjectCount();
        const TestTrack track = TestTracks::Load(ctx.GetWorld(), path);
        EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "[TestTracks] " + path + ": " + c.error))
            << c.what << "; logged: " << (ctx.Log().Messages(Engine::LogType::Error).empty() ? std::string("nothing")
                                                                                           : ctx.Log().Messages(Engine::LogType::Error).front());
        EXPECT_EQ(ctx.Log().Count(Engine::LogType::Error), 1u) << c.what;
        EXPECT_EQ(track.root, nullptr) << c.what;
        EXPECT_EQ(track.circuit, nullptr) << c.what;
        EXPECT_TRUE(track.route.empty()) << c.what;
        EXPECT_EQ(track.length, 0.0f) << c.what;
        EXPECT_EQ(ctx.GetWorld().ObjectCount(), objectsBefore) << c.what;
    }

    Engine::Testing::PhysicsTestContext ctx;
    const TestTrack none = TestTracks::Load(ctx.GetWorld(), temp.File("Nowhere.json"));
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "[TestTracks] " + temp.File("Nowhere.json") + ": cannot be read"));
    EXPECT_EQ(none.root, nullptr);
}

TEST(TestTracks, ALayoutMadeInCodeWithABadMeshIsNotBuilt) {
    Engine::Testing::PhysicsTestContext ctx;
    const std::size_t objectsBefore = ctx.GetWorld().ObjectCount();
    TrackFile layout = TestTracks::OvalLayout();
    // The first index past the end: the oval has 2 * 76 = 152 vertices, so 151 is the last valid
    // one. A layout made in code does not pass through the file reader, so Build has to check the
    // indices itself.
    layout.road.triangles.back() = static_cast<int>(layout.road.vertices.size());
    const TestTrack track = TestTracks::Build(ctx.GetWorld(), layout);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error,
                              "[TestTracks] Oval Test Track: not a closed route on sound meshes, nothing built"));
    EXPECT_EQ(track.root, nullptr);
    EXPECT_EQ(ctx.GetWorld().ObjectCount(), objectsBefore);
}
