// The kit car's network synchronisation between two clients of one in-process service: the owner
// sends at the send rate, the other client's copy follows it, and what a peer may send is checked.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitCarFactory.h"
#include "platform/vehiclekit/KitSettings.h"
#include "platform/vehiclekit/NetworkSync.h"
#include "tests/support/PhysicsTestContext.h"

using namespace Platform::VehicleKit;
using Engine::Vector3;

namespace {

class NetworkSyncTest : public ::testing::Test {
protected:
    NetworkSyncTest() : owner(service), viewer(service) {
        KitSettings::Reset();
        const Platform::AppSettings settings{"", "", "1.0", "eu"};
        owner.SetNickName("Owner");
        owner.SetUserId("user-1");
        viewer.SetNickName("Viewer");
        viewer.SetUserId("user-2");
        owner.AttachTo(ctx.Loop());
        viewer.AttachTo(ctx.Loop());
        owner.ConnectUsingSettings(settings);
        viewer.ConnectUsingSettings(settings);
        ctx.Simulate(0.1f);
        owner.CreateRoom("track", {});
        ctx.Simulate(0.1f);
        viewer.JoinRoom("track");
        ctx.Simulate(0.1f);
        viewId = owner.Instantiate("NetworkPlayer", {}, Engine::Quaternion::identity, 0, {});
        ctx.Simulate(0.1f);
        // The owner's car, and the viewer's copy of it a long way off (they share one world here).
        mine = &KitCarFactory::Create(ctx.GetWorld(), "Mine", {0.0f, 0.6f, -80.0f});
        theirs = &KitCarFactory::Create(ctx.GetWorld(), "Copy", {30.0f, 0.6f, 60.0f});
        mineSync = &mine->GetSceneObject().AddComponent<NetworkSync>();
        copySync = &theirs->GetSceneObject().AddComponent<NetworkSync>();
        mineSync->Bind(owner, viewId, owner.LocalPlayer().ActorNumber, true);
        copySync->Bind(viewer, viewId, owner.LocalPlayer().ActorNumber, false);
    }
    ~NetworkSyncTest() override {
        owner.Detach();
        viewer.Detach();
        KitSettings::Reset();
    }

    // The world, whose cars listen to the clients, goes first.
    Platform::MultiplayerService service;
    Platform::MultiplayerClient owner, viewer;
    Engine::Testing::PhysicsTestContext ctx;
    int viewId = 0;
    CarController* mine = nullptr;
    CarController* theirs = nullptr;
    NetworkSync* mineSync = nullptr;
    NetworkSync* copySync = nullptr;
};

TEST_F(NetworkSyncTest, TheCopyFollowsTheOwnersCarAndItsControls) {
    ASSERT_GT(viewId, 0);
    // The two cars share one world here: the copy must not push the car it shows.
    for (auto* collider : theirs->GetSceneObject().GetComponentsInChildren<Engine::Collider>(true)) collider->SetEnabled(false);
    ctx.Simulate(1.0f); // settle on the springs
    const std::size_t sentBefore = mineSync->StatesSent();
    mine->StartEngine();
    mine->throttleInput = 1.0f;
    mine->steerInput = 0.25f;
    ctx.Simulate(4.0f);
    // About 15 states a second, each heard once.
    EXPECT_NEAR(60.0, static_cast<double>(mineSync->StatesSent() - sentBefore), 2.0);
    EXPECT_GE(copySync->StatesReceived() + 1, mineSync->StatesSent()); // the newest may still be on its way
    EXPECT_TRUE(theirs->GetComponent<Engine::Rigidbody>()->IsKinematic());
    // Behind by the interpolation delay and a frame of delivery: at this speed a few metres.
    const float speed = mine->GetComponent<Engine::Rigidbody>()->Velocity().Magnitude();
    EXPECT_GT(speed, 5.0f);
    const float gap = Vector3::Distance(mine->GetSceneObject().GetTransform().Position(),
                                        theirs->GetSceneObject().GetTransform().Position());
    EXPECT_LT(gap, speed * 0.35f + 0.5f);
    EXPECT_FLOAT_EQ(1.0f, theirs->throttleInput);
    EXPECT_FLOAT_EQ(0.25f, theirs->steerInput);

    // Once the owner stops, the copy settles on the owner's pose.
    mine->throttleInput = 0.0f;
    mine->steerInput = 0.0f;
    mine->autoReverse = false;
    mine->brakeInput = 1.0f;
    ctx.Simulate(6.0f);
    EXPECT_LT(Vector3::Distance(mine->GetSceneObject().GetTransform().Position(),
                                theirs->GetSceneObject().GetTransform().Position()),
              0.2f);
    EXPECT_FLOAT_EQ(1.0f, theirs->brakeInput);
}

TEST_F(NetworkSyncTest, StatesFromAnyoneButTheOwnerOrOfTheWrongShapeAreIgnored) {
    CarNetState good;
    good.time = 100.0f;
    good.position = {1.0f, 2.0f, 3.0f};
    good.rotation = Engine::Quaternion::identity;
    good.controls.throttle = 7.0f; // out of range: clamped
    Platform::NetArgs wrongType = NetworkSync::Encode(good);
    wrongType[1] = 5;
    Platform::NetArgs notFinite = NetworkSync::Encode(good);
    notFinite[3] = Vector3(std::numeric_limits<float>::infinity(), 0.0f, 0.0f);
    const struct {
        const char* name;
        Platform::ObjectStateUpdate update;
        bool taken;
    } cases[] = {
        {"short", {viewId, owner.LocalPlayer().ActorNumber, {1.0f}}, false},
        {"wrong type", {viewId, owner.LocalPlayer().ActorNumber, wrongType}, false},
        {"not finite", {viewId, owner.LocalPlayer().ActorNumber, notFinite}, false},
        {"other object", {viewId + 1, owner.LocalPlayer().ActorNumber, NetworkSync::Encode(good)}, false},
        {"not the owner", {viewId, viewer.LocalPlayer().ActorNumber, NetworkSync::Encode(good)}, false},
        {"the owner", {viewId, owner.LocalPlayer().ActorNumber, NetworkSync::Encode(good)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = copySync->StatesReceived();
        copySync->OnNetworkObjectState(c.update);
        EXPECT_EQ(before + (c.taken ? 1 : 0), copySync->StatesReceived());
    }
    ASSERT_NE(nullptr, copySync->LatestState());
    EXPECT_FLOAT_EQ(1.0f, copySync->LatestState()->controls.throttle);
}

} // namespace
