#pragma once
// On every rear-bumper variant: where that bumper carries its exhaust pipes, first point first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Client {

class RearBumperController final : public Engine::Component {
public:
    RearBumperController() = default;
    RearBumperController(const RearBumperController&) = default;

    Engine::Ref<Engine::Transform> ExhaustPoint; // the single point older bumpers carry
    std::vector<Engine::Ref<Engine::Transform>> ExhaustPoints;
};

} // namespace Client
