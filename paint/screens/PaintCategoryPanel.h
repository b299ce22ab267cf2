#pragma once
// The paint screen's tabbed side panel: the material page, the part page and the colour list shown
// with the colour picker. The screen owns the material and part tiles; the panel switches the pages
// and their tabs, marks the stored material when the part page opens, and makes the colour list:
// four tiles, the screen's selected colour first and palette entries 1 to 3 after it. Its tiles
// link no palette entry, so deleting one never changes the palette.
#include <vector>

#include "core/catalog/PaintMaterialsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Transform;
} // namespace Engine

namespace Client {

class PaintColorView;
class PaintScreenView;

class PaintCategoryPanel : public Engine::Component {
public:
    static constexpr int ColorTiles = 4;

    Engine::Ref<PaintColorView> _colorViewPrefab;
    const PaintIconViewData* _paintIconViewData = nullptr; // not owned; content, never written
    Engine::Ref<Engine::Button> _detailButton, _materialButton, _colorButton;
    Engine::Ref<Engine::Transform> _colorContent;
    Engine::Ref<Engine::SceneObject> _stylePanel, _detailPanel, _colorPanel;
    Engine::Color _whiteColor{1, 1, 1, 1}, _blackColor{0, 0, 0, 1}, _greyColor{0.25f, 0.25f, 0.25f, 1};

    PaintColorView* CurrentColor() const;
    void SetCurrentColor(PaintColorView* tile);
    const std::vector<Engine::Ref<PaintColorView>>& SpawnedColorViews() const { return _spawnedColorViews; }

    void OnStyleButtonClick() { OpenMaterialPanel(); }
    void OnDetailButtonClick() { OpenDetailPanel(); }
    void OnColorButtonClick() { OpenColorPanel(); }
    void OpenMaterialPanel();
    void OpenDetailPanel();
    void OpenColorPanel();
    void DeleteColor();
    void SpawnColorViewItems();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Tab { Material, Detail, Color };
    void Restyle(Tab selected);
    void DeSpawnColors();

    Engine::Ref<PaintScreenView> _paintScreenView;
    Engine::Ref<PaintColorView> _currentColor;
    std::vector<Engine::Ref<PaintColorView>> _spawnedColorViews;
    std::vector<ListenerBinding> _colorBindings;
    ListenerBinding _detail, _material, _color;
};

} // namespace Client
