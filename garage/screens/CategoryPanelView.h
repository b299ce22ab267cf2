#pragma once
// The body-kit screen's tab panel: whole styles on one tab, the car's part types on the other. Its
// tiles are built afresh every time it is enabled.
#include <string>
#include <vector>

#include "core/data/BodyPartsType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "ui/ListenerBinding.h"

class BodyPartDetailView;
class BodyPartStyleView;
class CarStand;
struct DetailData;
struct StyleStaticData;
namespace Engine {
class Button;
class SceneObject;
class Transform;
} // namespace Engine

class CategoryPanelView : public Engine::Component {
public:
    // Styles above this number are never shown.
    static constexpr int MaxStyleId = 7;

    Engine::Ref<BodyPartDetailView> _detailViewPrefab;
    Engine::Ref<BodyPartStyleView> _styleViewPrefab;
    Engine::Ref<CarStand> _carStand;
    const StyleStaticData* _styleData = nullptr; // not owned; the content system keeps catalogues
    const DetailData* _detailData = nullptr;     // not owned
    Engine::Ref<Engine::Button> _styleButton;
    Engine::Ref<Engine::Button> _detailButton;
    Engine::Ref<Engine::Transform> _styleContent;
    Engine::Ref<Engine::Transform> _detailContent;
    Engine::Ref<Engine::SceneObject> _stylePanel;
    Engine::Ref<Engine::SceneObject> _detailPanel;
    Engine::Color _whiteColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _blackColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color _greyColor{0.25f, 0.25f, 0.25f, 1.0f};
    Client::BodyPartsType CurrentType = Client::BodyPartsType::FrontBumper;
    bool IsCategoryDetailClick = false;

    const std::vector<Engine::Ref<BodyPartStyleView>>& SpawnedStyleViews() const { return _spawnedStyleViews; }
    const std::vector<Engine::Ref<BodyPartDetailView>>& SpawnedDetailViews() const { return _spawnedDetailViews; }
    Engine::Button* StyleButton() const { return _styleButton.Get(); }

    void OpenStylePanel();
    void OpenDetailPanel();
    void OnStyleButtonClick();
    void OnDetailButtonClick();
    void SpawnStyleViewItems();
    void SpawnDetailViewItems();
    void DeSpawnStyle();
    void DeSpawnDetail();
    static std::string GetLocalizedPerformanceName(const std::string& name);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Colour(Engine::Button* chosen, Engine::Button* other);

    std::vector<Engine::Ref<BodyPartDetailView>> _spawnedDetailViews;
    std::vector<Engine::Ref<BodyPartStyleView>> _spawnedStyleViews;
    ListenerBinding _styleClick, _detailClick;
};
