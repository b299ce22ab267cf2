#pragma once
// The nitro flame of an exhaust variant: an object switched on while nitro burns.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Client {

class ExhaustFlameEffect final : public Engine::Component {
public:
    ExhaustFlameEffect() = default;
    ExhaustFlameEffect(const ExhaustFlameEffect&) = default;

    Engine::Ref<Engine::SceneObject> _flameEffect;

    void Show() {
        if (Engine::SceneObject* flame = _flameEffect.Get()) flame->SetActive(true);
    }
    void Hide() {
        if (Engine::SceneObject* flame = _flameEffect.Get()) flame->SetActive(false);
    }
};

} // namespace Client
