// The stored array form of a car's decal layers: exact text, round trips, and the forms earlier
// builds and the layer service wrote under the same key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/data/Decal.h"

namespace {

TEST(DecalRecord, WritesTheCompactArrayFormInMemberOrder) {
    struct Case {
        const char* what;
        std::vector<Decal> decals;
        std::string text;
    };
    // Left at its defaults, so its text shows that a new decal is white, unrotated (w is 1) and at
    // unit scale.
    Decal plain;
    Decal placed;
    // Set so that the expected "name":null proves the writer drops a name that is present.
    placed.name = "ignored";
    placed.angle = 12.5f;
    placed.id = 3;
    placed.color = {1.0f, 0.1f, 0.0f, 1.0f};
    placed.position = {0.1f, -2.0f, 100.0f};
    // A quarter turn about y: sine and cosine of 45 degrees, both 0.70710677 as floats.
    placed.rotation = {0.0f, 0.70710677f, 0.0f, 0.70710677f};
    placed.scale = {0.3f, 1.0f, 2.0f};
    const Case cases[] = {
        {"nothing", {}, "[]"},
        {"defaults",
         {plain},
         R"([{"name":null,"angle":0.0,"id":0,"color":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},)"
         R"("position":{"x":0.0,"y":0.0,"z":0.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
         R"("scale":{"x":1.0,"y":1.0,"z":1.0}}])"},
        {"shortest single-precision numbers",
         {placed, plain},
         R"([{"name":null,"angle":12.5,"id":3,"color":{"r":1.0,"g":0.1,"b":0.0,"a":1.0},)"
         R"("position":{"x":0.1,"y":-2.0,"z":100.0},"rotation":{"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677},)"
         R"("scale":{"x":0.3,"y":1.0,"z":2.0}},)"
         R"({"name":null,"angle":0.0,"id":0,"color":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},)"
         R"("position":{"x":0.0,"y":0.0,"z":0.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
         R"("scale":{"x":1.0,"y":1.0,"z":1.0}}])"},
    };
    for (const Case& c : cases) {
        // Comparing whole strings fixes member order, the ".0" on whole numbers and the short
        // digits: 0.1f widened to double would print as 0.10000000149011612.
        EXPECT_EQ(DecalsToJson(c.decals), c.text) << c.what;
        // Parses the expected literal and not the writer's output, so a mistake shared by writer
        // and reader cannot cancel out.
        auto back = nlohmann::json::parse(c.text).get<std::vector<Decal>>();
        ASSERT_EQ(back.size(), c.decals.size()) << c.what;
        for (std::size_t i = 0; i < back.size(); ++i) {
            Decal expected = c.decals[i];
            expected.name.clear(); // never kept
            EXPECT_EQ(back[i], expected) << c.what << " #" << i;
        }
    }
}

TEST(DecalRecord, ReadsWhatEarlierBuildsWrote) {
    // Sorted members, a name, and the rotation as three Euler angles.
    const auto old = nlohmann::json::parse(
                         R"({"angle":5.0,"color":{"a":1.0,"b":0.0,"g":0.0,"r":1.0},"id":2,"name":"",)"
                         R"("position":{"x":1.0,"y":2.0,"z":3.0},"rotation":{"x":0.0,"y":90.0,"z":0.0},)"
                         R"("scale":{"x":2.0,"y":2.0,"z":2.0}})")
                         .get<Decal>();
    // Members are found by key, so the sorted order of this text does not matter.
    EXPECT_EQ(old.id, 2);
    EXPECT_FLOAT_EQ(old.angle, 5.0f);
    // A rotation without "w" is taken as angles in degrees, so y = 90 must give the same
    // quaternion as Euler(0, 90, 0) and not raw components.
    EXPECT_EQ(old.rotation, Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(old.position, Engine::Vector3(1.0f, 2.0f, 3.0f));
}

} // namespace
