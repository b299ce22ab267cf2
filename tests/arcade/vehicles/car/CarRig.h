#pragma once
// A framework car built in code on the physics test floor: four sprung wheels whose ground is
// scripted per wheel (a distance, or nothing), so the suspension and grip formulas can be read
// without the probe sweeps.
#include <array>
#include <optional>

#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsTestContext.h"

namespace Arcade::Testing {

struct CarRig {
    Engine::Testing::PhysicsTestContext ctx;
    Engine::SceneObject& root = ctx.CreateObject("Car");
    Engine::SceneObject& body = ctx.CreateObject("Body");
    Engine::Rigidbody& rb = body.AddComponent<Engine::Rigidbody>();
    CarState& state = body.AddComponent<CarState>();
    VehicleInfo& info = body.AddComponent<VehicleInfo>();
    CarController& car = body.AddComponent<CarController>();
    std::array<std::optional<float>, 4> ground{}; // hit distance per wheel; empty = no ground

    CarRig() {
        body.GetTransform().SetParent(&root.GetTransform());
        body.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        rb.SetMass(1000.0f);
        rb.SetUseGravity(false);
        car.autoInit = false;
        const float xs[4] = {-0.8f, 0.8f, -0.8f, 0.8f}, zs[4] = {1.3f, 1.3f, -1.3f, -1.3f};
        for (int i = 0; i < 4; ++i) {
            Engine::SceneObject& spring = ctx.CreateObject("Spring" + std::to_string(i));
            spring.GetTransform().SetParent(&body.GetTransform(), false);
            spring.GetTransform().SetLocalPosition({xs[i], 0.5f, zs[i]});
            CarController::WheelParams w;
            w.spring = Engine::Ref<Engine::Transform>(&spring.GetTransform());
            w.suspensionLength = 0.35f;
            w.springMaxCompressionRatio = 0.5f;
            w.springStiffness = 30000.0f;
            w.damperStiffenessMin = 3000.0f;
            w.damperStiffenessMax = 6000.0f;
            w.wheelRadius = 0.3f;
            car.wheelsList.push_back(w);
        }
        car.groundQuery = [this](const CarController::WheelParams& w, float reach, Engine::RaycastHit& hit) {
            const auto i = static_cast<std::size_t>(&w - car.wheelsList.data());
            if (i >= ground.size() || !ground[i] || *ground[i] > reach) return false;
            hit.distance = *ground[i];
            hit.point = w.spring->Position() + Engine::Vector3::down * hit.distance;
            return true;
        };
        car.Init();
        state.Init();
        // Components start in their first frame, after its physics step.
        ctx.SimulateSingleStep();
    }
    void AllWheels(std::optional<float> d) { ground.fill(d); }
};

} // namespace Arcade::Testing
