/*
 * Both functions work from the part the stand currently shows: one collects exhaust transforms
 * from its controller, the other passes it to the car stand.
 */
#include "garage/RearBumperStand.h"

#include "garage/CarStand.h"
#include "garage/RearBumperController.h"

namespace Client {

std::vector<Engine::Transform*> RearBumperStand::GetExhaustPoint() const {
    std::vector<Engine::Transform*> points;
    Engine::SceneObject* bumper = CurrentPart();
    RearBumperController* controller = bumper ? bumper->GetComponentInChildren<RearBumperController>(true) : nullptr;
    if (!controller) return points;
    // Points whose transform is gone are dropped, so the result can be shorter than ExhaustPoints.
    for (const auto& point : controller->ExhaustPoints)
        if (Engine::Transform* t = point.Get()) points.push_back(t);
    return points;
}

void RearBumperStand::Announce() {
    if (CarStand* stand = GetCarStand()) stand->SetBumper(CurrentPart());
}

} // namespace Client
