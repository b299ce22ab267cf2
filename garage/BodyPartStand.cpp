/*
 * Shows one variant of a body part at its mount on the garage car and keeps the shown index apart
 * from the saved one. OnCreate finds the car stand and the session, Start spawns the saved variant
 * and fills the list of template keys, and later selections swap the instance through
 * DiscardCurrent and Spawn. Container looks up the catalogue entry of the current car on each
 * call, while the key list changes only in OnCreate and CreateForCurrentCar.
 */
#include "garage/BodyPartStand.h"

#include "core/GameSession.h"
#include "core/catalog/CarBodyPartsData.h"
#include "engine/content/ContentSystem.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"

namespace Client {

CarStand* BodyPartStand::GetCarStand() const { return _carStand.Get(); }

void BodyPartStand::OnCreate() {
    _carStand = GetComponentInParent<CarStand>(true);
    if (CarStand* stand = _carStand.Get()) {
        _gameSession = stand->GameSession();
        _bodyParts.clear();
    }
}

void BodyPartStand::Start() {
    if (!_carStand) return;
    CreateForCurrentCar();
    if (Engine::SceneObject* part = _currentType.Get()) part->SetActive(true);
    _index = SavedIndex();
    BodyPartStandChanged.Invoke(_index);
    // Select stores the checked index back in the session and raises the event again. A saved 7 on
    // a car with 3 variants therefore becomes 0 in the session as soon as the stand starts.
    Select();
    OnStarted();
}

GameSession* BodyPartStand::Session() const { return _gameSession.Get(); }

const CarBodyPartsItemContainer* BodyPartStand::Container() const {
    CarStand* stand = _carStand.Get();
    PlayerBehaviour* car = stand ? stand->CurrentCar() : nullptr;
    const CarBodyPartsData* data = car ? car->BodyPartsData() : nullptr;
    return data ? data->Find(_type) : nullptr;
}

int BodyPartStand::SavedIndex() const {
    GameSession* session = Session();
    const int saved = session ? session->GetSelectedPartIndex(_type) : 0;
    const CarBodyPartsItemContainer* container = Container();
    // Without a catalogue entry there is no range to check against, so the raw value goes out;
    // CreateForCurrentCar and SelectByIndex test it again before indexing.
    if (!container) return saved;
    if (saved < 0 || saved >= static_cast<int>(container->BodyPartItems.size())) {
        Engine::Debug::LogWarning("[BodyPartStand] Saved " + BodyPartsTypeName(_type) + " index " +
                                  std::to_string(saved) + " is not a variant of this car; showing the first");
        return 0;
    }
    return saved;
}

Engine::SceneObject* BodyPartStand::Spawn(const std::string& templateKey) {
    Engine::Transform* mount = _spawnPositions.Get();
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    const Engine::SceneObject* part = content && !templateKey.empty() ? content->LoadTemplate(templateKey) : nullptr;
    if (!part) return nullptr;
    // A stand with no mount point set parents the part to its own transform.
    return &Engine::Object::Instantiate(*part, mount ? mount : &GetTransform());
}

void BodyPartStand::DiscardCurrent() {
    if (Engine::SceneObject* part = _currentType.Get()) {
        // Without the hiding, the old part and its replacement would both be visible until the
        // frame ends.
        part->SetActive(false);
        Engine::Object::Destroy(part);
    }
    _currentType = nullptr;
}

void BodyPartStand::CreateForCurrentCar() {
    CarStand* stand = _carStand.Get();
    if (!stand || !stand->CurrentCar()) return;
    const CarBodyPartsItemContainer* container = Container();
    const int saved = SavedIndex();
    std::string key;
    if (container && saved >= 0 && saved < static_cast<int>(container->BodyPartItems.size()))
        key = container->BodyPartItems[saved].BodyPartPrefab;
    // A stop here comes before DiscardCurrent, so the shown part and the key list stay untouched.
    // Other stands go on with an empty key: Spawn returns null, nothing is shown, and the list is
    // still built.
    if (key.empty() && StopWhenSavedTemplateMissing()) return;
    DiscardCurrent();
    _currentType = Spawn(key);
    if (Logs()) Engine::Debug::Log("Success spawn front bumper: " + std::to_string(saved));
    const CarBodyPartsData* data = stand->CurrentCar()->BodyPartsData();
    if (!data) return;
    for (const CarBodyPartsItemContainer& c : data->BodyParts)
        for (const CarBodyPartItem& item : c.BodyPartItems) {
            if (item.BodyPartsType != _type) continue;
            if (item.BodyPartPrefab.empty()) return; // the list ends at a variant without a template
            OnVariantAppended();
            _bodyParts.push_back(item.BodyPartPrefab);
        }
}

void BodyPartStand::SelectByIndex(int index) {
    // Both sizes are checked because the key list can be shorter than the container. With
    // templates at 0, 1 and 3 but none at 2, the list holds two keys and index 3 is refused.
    if (index < 0 || index >= static_cast<int>(_bodyParts.size())) return;
    const CarBodyPartsItemContainer* container = Container();
    if (!container || index >= static_cast<int>(container->BodyPartItems.size())) return;
    DiscardCurrent();
    _currentType = Spawn(container->BodyPartItems[index].BodyPartPrefab);
    _index = index;
    OnVariantShown();
}

void BodyPartStand::SelectByType(int styleId) {
    if (styleId < 0 || styleId >= static_cast<int>(_bodyParts.size())) {
        ReturnToCurrent();
        return;
    }
    SelectByIndex(styleId);
    _index = styleId;
}

void BodyPartStand::ReturnToCurrent() {
    const int saved = SavedIndex();
    if (Logs()) Engine::Debug::Log(std::to_string(saved));
    // SelectByIndex refuses before it discards, so a saved index past the end of the key list
    // leaves the current part in place.
    SelectByIndex(saved);
}

void BodyPartStand::Select() {
    if (GameSession* session = Session()) session->SetSelectedPartIndex(_type, _index);
    BodyPartStandChanged.Invoke(_index);
}

} // namespace Client
