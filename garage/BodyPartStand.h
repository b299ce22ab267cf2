#pragma once
// The shared design of the twelve part stands: the mount point of one body-part type on a car and,
// under the garage car stand, the thing that shows one variant of that part. Selection by index or
// style only changes what is shown; only the confirm writes the saved index, only the return reads
// it again. Outside the garage (no car stand among the parents) a stand is inert.
//
// Saved indexes are checked against the car's catalogue: a stale or foreign save shows the first
// variant instead of failing.
#include <memory>
#include <string>
#include <vector>

#include "core/data/BodyPartsType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

class CarStand;
class GameSession;
struct CarBodyPartsItemContainer;
namespace Engine {
class Material;
}

namespace Client {

class BodyPartStand : public Engine::Component {
public:
    BodyPartStand(const BodyPartStand&) = default;

    Engine::Ref<Engine::Transform> _spawnPositions; // the part's mount point on the car
    // The part's paint material; shared with every renderer of the part's variants (and, as an
    // asset, with every instance of the car template). Null for the light stands.
    std::shared_ptr<Engine::Material> _material;
    Engine::UiEvent<int> BodyPartStandChanged;

    BodyPartsType PartType() const { return _type; }
    Engine::Transform* SpawnPositions() const { return _spawnPositions.Get(); }
    // Template keys of the selectable variants, in catalogue order.
    const std::vector<std::string>& BodyParts() const { return _bodyParts; }
    int GetActiveIndex() const { return _index; }
    // The part instance shown now, or null.
    Engine::SceneObject* CurrentPart() const { return _currentType.Get(); }
    CarStand* GetCarStand() const;

    // The operations every stand publishes under its own names (CreateFrontBumperForCurrentCar...).
    void CreateForCurrentCar();
    void Select();
    void SelectByIndex(int index);
    void SelectByType(int styleId);
    void ReturnToCurrent();

    // The saved index of this stand's type, or 0 when it does not name a variant of the car.
    int SavedIndex() const;

protected:
    explicit BodyPartStand(BodyPartsType type) : _type(type) {}

    void OnCreate() override;
    void Start() override;

    // Hooks of the rear-bumper and exhaust stands.
    virtual void OnVariantAppended() {}
    virtual void OnVariantShown() {}
    virtual void OnStarted() {}
    // The fender stands stay empty when the saved variant has no template.
    virtual bool StopWhenSavedTemplateMissing() const { return false; }
    // Only the front-bumper stand writes its log lines.
    virtual bool Logs() const { return false; }

    const CarBodyPartsItemContainer* Container() const;
    GameSession* Session() const;
    // Destroys the shown part (hidden at once, destroyed at the end of the frame).
    void DiscardCurrent();
    Engine::SceneObject* Spawn(const std::string& templateKey);

    BodyPartsType _type;
    Engine::Ref<CarStand> _carStand;
    std::vector<std::string> _bodyParts;
    Engine::Ref<GameSession> _gameSession;
    int _index = 0;
    Engine::Ref<Engine::SceneObject> _currentType;
};

} // namespace Client
