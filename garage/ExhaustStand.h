#pragma once
// The exhaust stand: places the shown exhaust at the rear bumper's exhaust points (a second pipe
// at the second point), follows bumper changes through the car stand's events, and holds the
// flame effects the nitro system shows.
#include <vector>

#include "engine/ui/UiEvent.h"
#include "garage/BodyPartStand.h"

namespace Client {

class ExhaustFlameEffect;

class ExhaustStand final : public BodyPartStand {
public:
    ExhaustStand() : BodyPartStand(BodyPartsType::Exhaust) {}
    ExhaustStand(const ExhaustStand& other);

    std::shared_ptr<Engine::Material>& ExhaustMaterial() { return _material; }
    void CreateExhaustForCurrentCar() { CreateForCurrentCar(); }
    void SelectExhaust() { Select(); }
    void SelectExhaustByIndex(int index) { SelectByIndex(index); }
    void SelectExhaustByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentExhaust() { ReturnToCurrent(); }

    void OnRearBumperChanged(const std::vector<Engine::Transform*>& points);
    void SpawnSecondExhaust(Engine::Transform* point);

    std::vector<Engine::Ref<ExhaustFlameEffect>>& ExhaustFlameEffects() { return _exhaustFlameEffects; }
    Engine::SceneObject* SecondExhaust() const { return _secondExhaust.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnVariantAppended() override;
    void OnVariantShown() override;
    void OnStarted() override;

private:
    void FollowBumper();

    Engine::Ref<Engine::SceneObject> _secondExhaust;
    std::vector<Engine::Ref<ExhaustFlameEffect>> _exhaustFlameEffects;
    Engine::ListenerId _bumperListener = 0;
    Engine::ListenerId _exhaustListener = 0;
};

} // namespace Client
