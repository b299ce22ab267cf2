/*
 * Declares the component that holds the tab tiles and marks the chosen one. It handles the two tab
 * buttons itself; clicks on the tiles are handled by RimsView, which binds to them through the
 * spawned lists.
 */
#pragma once
// The rims screen's two tab panels: rim styles and size classes, built once from their catalogues.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "ui/ListenerBinding.h"

class CarStand;
class RimsStyleView;
class RimsTypeView;
class RimsView;
struct RimsTypeData;
struct StyleStaticData;
namespace Engine {
class Button;
class SceneObject;
class Transform;
} // namespace Engine

class RimsCategoryPanel : public Engine::Component {
public:
    Engine::Ref<CarStand> _carStand;
    Engine::Ref<RimsTypeView> _typeViewPrefab;
    Engine::Ref<RimsStyleView> _styleViewPrefab;
    const StyleStaticData* _styleData = nullptr; // not owned; the content system keeps catalogues
    const RimsTypeData* _typeData = nullptr;     // not owned
    Engine::Ref<Engine::Button> _styleButton, _typeButton;
    Engine::Ref<Engine::Transform> _styleContent, _typeContent;
    Engine::Ref<Engine::SceneObject> _stylePanel, _typePanel;
    Engine::Color _whiteColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _blackColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color _greyColor{0.25f, 0.25f, 0.25f, 1.0f};

    // Filled in OnCreate and empty before it. A ref can turn null when its tile is destroyed, so
    // callers check Get().
    const std::vector<Engine::Ref<RimsTypeView>>& SpawnedTypeViews() const { return _spawnedTypeViews; }
    const std::vector<Engine::Ref<RimsStyleView>>& SpawnedStyleViews() const { return _spawnedStyleViews; }

    void SpawnStyleViewItems();
    void SpawnTypeViewItems();
    void OpenStylePanel();
    void OpenTypePanel();
    void OnStyleButtonClick();
    void OnTypeButtonClick();
    void ActivateCurrentStyle(const std::string& name);
    // Marks the size-class tile whose label equals the name; no currency is involved.
    void ActivateCurrencyType(const std::string& name);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Either pointer may be null and is then skipped.
    void Colour(Engine::Button* chosen, Engine::Button* other);

    // Looked up among the parents in OnCreate; when null, the automatic marking is skipped.
    Engine::Ref<RimsView> _rimsView;
    std::vector<Engine::Ref<RimsTypeView>> _spawnedTypeViews;
    std::vector<Engine::Ref<RimsStyleView>> _spawnedStyleViews;
    // Bound from OnEnable to OnDisable.
    ListenerBinding _styleClick, _typeClick;
};
