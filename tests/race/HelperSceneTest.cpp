// Helper's scene functions: the box around a car's meshes and the check for a scene in the build.
#include <gtest/gtest.h>

#include "core/GameScenes.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "race/Helper.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class HelperBounds : public ::testing::Test {
protected:
    // A car at (10, 0, 20), turned, with a body and a roof mesh and a hidden spare wheel.
    HelperBounds() : car(world.CreateObject("Car")) {
        car.GetTransform().SetPosition({10, 0, 20});
        car.GetTransform().SetRotation(turned);
        Mesh("Body", Engine::Bounds({10, 0.5f, 20}, {2, 1, 4}), true);
        Mesh("Roof", Engine::Bounds({10, 1.25f, 19.5f}, {1.5f, 0.5f, 2}), true);
        Mesh("Spare", Engine::Bounds({10, 5, 30}, {1, 1, 1}), false);
    }
    void Mesh(const char* name, Engine::Bounds bounds, bool active) {
        Engine::SceneObject& part = world.CreateObject(name);
        part.GetTransform().SetParent(&car.GetTransform(), false);
        part.AddComponent<Engine::MeshRenderer>().SetBounds(bounds);
        part.SetActive(active);
    }

    Engine::Testing::TestWorld world;
    Engine::SceneObject& car;
    const Engine::Quaternion turned = Engine::Quaternion::Euler({0, 90, 0});
};

TEST_F(HelperBounds, TheSizeEnclosesTheActiveMeshesAndTheCarsOrigin) {
    // From the origin's zero box: y grows from 0 to 1.5, x and z enclose body and roof.
    ExpectNear(Helper::GetBoundsSize(car.GetTransform()), {2, 1.5f, 4});
    ExpectNear(car.GetTransform().Rotation().EulerAngles(), turned.EulerAngles()); // put back
}

TEST_F(HelperBounds, TheBoundingBoxIsAChildColliderAroundTheMeshes) {
    Engine::BoxCollider& box = Helper::CreateBoundingBox(car.GetTransform(), "RespawnSensor", true);
    EXPECT_EQ(box.GetSceneObject().Name(), "RespawnSensor");
    EXPECT_EQ(box.GetTransform().Parent(), &car.GetTransform());
    ExpectNear(box.GetTransform().LocalPosition(), Vector3::zero);
    ExpectNear(box.Size(), {2, 1.5f, 4});
    ExpectNear(box.Center(), {0, 0.75f, 0}); // the box's centre relative to the car
    EXPECT_TRUE(box.IsTrigger());
    EXPECT_FALSE(Helper::CreateBoundingBox(car.GetTransform(), "Solid", false).IsTrigger());
    ExpectNear(car.GetTransform().Rotation().EulerAngles(), turned.EulerAngles());
}

TEST(HelperBoundsWithoutMeshes, AnObjectWithoutMeshesHasNoSize) {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& empty = world.CreateObject("Empty");
    empty.GetTransform().SetPosition({3, 4, 5});
    ExpectNear(Helper::GetBoundsSize(empty.GetTransform()), Vector3::zero);
}

TEST(HelperScenes, ASceneCountsByItsFileNameOutsideTheFirstEntry) {
    const std::vector<std::string> build{"Assets/Scenes/Boot.unity", "Assets/Scenes/Menu.unity", "Levels/Track.01.unity",
                                         "Garage"};
    const struct {
        const char* name;
        bool exists;
    } cases[] = {{"Menu", true},  {"Track.01", true}, {"Garage", true}, {"Boot", false},
                 {"menu", false}, {"Track", false},   {"Menu.unity", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(Helper::DoesSceneExist(c.name, build), c.exists) << c.name;
    EXPECT_FALSE(Helper::DoesSceneExist("Menu", {}));
}

TEST(HelperScenes, TheGamesBuildListIsTheBootSceneAndTheRegisteredScenes) {
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content(world.GetWorld());
    GameScenes::Register(content.Registry());
    content.Registry().RegisterScene("Circuit_0", [](Engine::Scene&) {});
    EXPECT_TRUE(Helper::DoesSceneExist(GameScenes::MenuScene));
    EXPECT_TRUE(Helper::DoesSceneExist("Circuit_0"));
    EXPECT_FALSE(Helper::DoesSceneExist(GameScenes::BootScene)); // the first entry is not considered
    EXPECT_FALSE(Helper::DoesSceneExist("Circuit_1"));
}

} // namespace
