/*
 * Bakes a navigation mesh from the road mesh of each built track and checks that each waypoint of
 * the route finds a point of the mesh beneath it. The whole chain has to work in order: build the
 * track, find its road object, bake, then query the same scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/SceneNavigation.h"
#include "engine/render/MeshFilter.h"
#include "race/vehicle/TestTracks.h"
#include "tests/support/TestWorld.h"

using namespace Client;
using Engine::Vector3;

// The shipped tracks' road meshes bake into a navigation mesh that holds the whole route.
TEST(TrackNavigation, TheRoadMeshHoldsEveryWaypoint) {
    for (auto build : {&TestTracks::BuildOval, &TestTracks::BuildCircuit}) {
        Engine::Testing::TestWorld world;
        const TestTrack track = build(world.GetWorld());
        ASSERT_NE(track.root, nullptr);
        Engine::Transform* roadTransform = track.root->GetTransform().Find("Road");
        ASSERT_NE(roadTransform, nullptr) << track.name;
        Engine::SceneObject* road = &roadTransform->GetSceneObject();
        Engine::Scene& scene = road->GetScene();
        ASSERT_TRUE(Engine::SceneNavigation::BakeFromMesh(scene, *road->GetComponent<Engine::MeshFilter>()))
            << track.name;
        for (const Vector3& waypoint : track.route) {
            // The search starts 2 m above the waypoint, so a road at height 0 is within the 2.5 m
            // limit with only half a metre to spare.
            const auto point = Engine::SceneNavigation::FindNearestPoint(scene, waypoint + Vector3{0, 2, 0}, 2.5f);
            ASSERT_TRUE(point.has_value()) << track.name;
            EXPECT_NEAR(point->y, 0.0f, 0.15f) << track.name;
            EXPECT_NEAR(std::hypot(point->x - waypoint.x, point->z - waypoint.z), 0.0f, 0.2f) << track.name;
        }
        EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u) << track.name;
    }
}
