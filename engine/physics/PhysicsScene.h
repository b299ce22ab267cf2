#pragma once
// The physics of one game World: its PhysicsWorld, the colliders, bodies and wheels registered in
// it, and the step that runs in the main loop's fixed-step phase: transforms moved by game code go
// in, wheels push their forces, the world steps, bodies write their transforms back, then trigger
// and contact callbacks go out to the components.
//
// Install() attaches physics to a main loop; colliders and bodies of a world without physics stay
// inert until it is installed. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsCommon.h"

namespace Engine {

class Collider;
class MainLoop;
class PhysicsWorld;
class Rigidbody;
class WheelCollider;
class World;

class PhysicsScene {
public:
    // Registers as the physics of `world` and takes in the colliders and bodies it already holds.
    // Not stepped by anyone: call Simulate(), or use Install().
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // Physics for the loop's world, stepped in every fixed step of the loop. The scene lives as long
    // as the loop's hooks (it goes away with the loop). Installing twice returns the same scene.
    static PhysicsScene& Install(MainLoop& loop);
    // The physics of `world`, null when none is installed.
    static PhysicsScene* Of(const World& world);
    // The physics of the current world, null when none.
    static PhysicsScene* Current();

    World& GetGameWorld() const { return world_; }
    PhysicsWorld& GetPhysicsWorld() const { return *physics_; }

    // One physics step of `dt` seconds (the fixed step); nothing for dt <= 0.
    void Simulate(float dt);

    // --- registration, called by the components ---
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    // Creates or re-creates the collider's shape on the body it belongs to now.
    void AttachCollider(Collider& collider);
    void SetColliderEnabled(Collider& collider, bool enabled);
    void RemoveCollider(Collider& collider);
    void RefreshColliderGeometry(Collider& collider);
    // Colliders in `body`'s subtree move onto it, or off it when it leaves.
    void RehomeColliders(Rigidbody& body);

private:
    void SyncInputs();
    void StepWheels(float dt);
    void WriteBack();
    void Dispatch();

    World& world_;
    std::unique_ptr<PhysicsWorld> physics_;
    // Components by id, in registration order (the order forces and callbacks go out in).
    std::vector<std::uint64_t> bodies_;
    std::vector<std::uint64_t> colliders_;
    std::vector<std::uint64_t> syncScratch_; // reused by every step's pruning: no allocation a step

    // Buffers reused by every step, so that a step allocates nothing once they have grown.
    struct WheelOfBody {
        std::uint64_t body;
        WheelCollider* wheel;
    };
    std::vector<WheelOfBody> wheelScratch_;
    std::vector<std::uint64_t> wheelColliders_; // ids of colliders_ that are not shapes, in its order
    bool wheelsStale_ = true;                   // colliders_ changed since wheelColliders_ was made
    std::vector<double> wheelX_, wheelZ_, wheelWeights_;
    // One set per nesting level of Dispatch (a callback may step the physics again): the step's
    // events, the collision handed out, and the receivers of one object.
    struct DispatchBuffers;
    std::vector<std::unique_ptr<DispatchBuffers>> dispatchBuffers_;
    std::size_t dispatchDepth_ = 0;
};

} // namespace Engine
