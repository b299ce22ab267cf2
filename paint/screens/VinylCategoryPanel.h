#pragma once
// The vinyl screen's tabbed side panel and its colour picker.
//
// VinylCategoryPanel: a category tab (one button per vinyl category), a layer tab (one row per
// decal layer on the car), a colour tab and a material tab. The rows of the saved layers are made
// from the stand's own layers once it has rebuilt them all, each row pointing at its layer; the
// colour list is the panel's own copy of the shared palette, so colours added or deleted here never
// change the paint screen's palette.
//
// HSLPaintingDecalPanel: hue, saturation and brightness sliders whose colour the selected decal
// follows live; apply keeps it and adds it to the colour list, back restores the decal's colour.
#include <string>
#include <vector>

#include "core/catalog/PaintMaterialsData.h"
#include "core/catalog/VinylsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "ui/ListenerBinding.h"

class PaintDecal;
namespace Engine {
class Button;
class Image;
class Slider;
class Text;
class Transform;
} // namespace Engine
namespace Game::Core::Vinyls {
class VinylLayer;
}

namespace Client {

class PaintColorView;
class PaintMaterialView;
class VinylCategoryView;
class VinylLayersView;
class VinylScreenView;

class VinylCategoryPanel : public Engine::Component {
public:
    static constexpr std::size_t MaxColors = 5;

    Engine::Ref<VinylCategoryView> _categoryViewPrefab;
    Engine::Ref<VinylLayersView> _layerViewPrefab;
    Engine::Ref<PaintColorView> _colorViewPrefab;
    Engine::Ref<PaintMaterialView> _paintMaterialView;
    const MainVinylData* _categoryData = nullptr;           // not owned; content
    const PaintMaterialsData* _paintMaterialsData = nullptr; // not owned; content
    const PaintIconViewData* _paintIconViewData = nullptr;   // not owned; shared with the paint screen, never written
    Engine::Ref<Engine::Button> _categoryButton, _layerButton, _materialButton, _colorButton;
    Engine::Ref<Engine::Transform> _categoryContent, _layerContent, _materialContent, _colorContent;
    Engine::Ref<Engine::SceneObject> _categoryPanel, _layerPanel, _colorPanel, _materialPanel;
    Engine::Color _whiteColor{1, 1, 1, 1}, _blackColor{0, 0, 0, 1}, _greyColor{0.25f, 0.25f, 0.25f, 1};

    PaintColorView* CurrentColor() const;
    void SetCurrentColor(PaintColorView* tile);
    const std::vector<Engine::Ref<VinylCategoryView>>& SpawnedCategoryViews() const { return _spawnedCategoryViews; }
    std::vector<Engine::Ref<VinylLayersView>>& SpawnedLayerViews() { return _spawnedLayerViews; }
    const std::vector<Engine::Ref<PaintMaterialView>>& SpawnedMaterialsViews() const { return _spawnedMaterialsViews; }
    const std::vector<Engine::Ref<PaintColorView>>& SpawnedColorViews() const { return _spawnedColorViews; }
    // The panel's colour list (a copy of the palette, changed here only).
    const std::vector<IconView>& Colors() const { return _colors; }

    void SpawnLayer(int index, const std::string& image, Game::Core::Vinyls::VinylLayer* layer, bool selected);
    void ChangeLayer(int index, const std::string& image);
    void DespawnLayer();
    void OffState();
    void AddNewColor(IconView entry, Engine::Color color);
    void DeleteColor();
    void SpawnLayerForSaveDecals();

    void OnStyleButtonClick() { OpenStylePanel(); }
    void OnDetailButtonClick() { OpenLayerPanel(); }
    void OnColorButtonClick() { OpenColorPanel(); }
    void OnMaterialButtonClick() { OpenMaterialPanel(); }
    void OpenStylePanel();
    void OpenLayerPanel();
    void OpenColorPanel();
    void OpenMaterialPanel();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Tab { Category, Layer, Color, Material };
    void Restyle(Tab selected);
    void SpawnColors();
    void DespawnColors();
    void SpawnRowsForStandLayers();

    Engine::Ref<PaintColorView> _currentColor;
    Engine::Ref<VinylLayersView> _vinylLayersView;
    std::vector<Engine::Ref<VinylCategoryView>> _spawnedCategoryViews;
    std::vector<Engine::Ref<VinylLayersView>> _spawnedLayerViews;
    std::vector<Engine::Ref<PaintMaterialView>> _spawnedMaterialsViews;
    std::vector<Engine::Ref<PaintColorView>> _spawnedColorViews;
    std::vector<IconView> _colors;
    bool _colorsCopied = false;
    Engine::Ref<VinylScreenView> _vinylScreenView;
    ListenerBinding _category, _layer, _color, _material, _spawned;
};

class HSLPaintingDecalPanel : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _applyButton, _backButton;
    Engine::Ref<Engine::Image> _coinsImage;
    Engine::Ref<Engine::Slider> _hueSlider, _saturationSlider, _brightnessSlider;
    Engine::Ref<Engine::Text> _hueLabel, _saturationLabel, _brightnessLabel, _applyLabel;
    std::string _applyText = "Apply";

    // The picker's current colour: hue 0..360, saturation from its slider's -80..-20, brightness 0..100.
    Engine::Color Color() const;
    Engine::Color StartColor() const { return _startColor; }

    void OnHueSliderChange(float value);
    void OnSaturationSliderChange(float value);
    void OnBrightnessSliderChange(float value);
    void OnApplyButtonClick();
    void OnBackButtonClick();

    // value' = (value - from) / (to - from) × (newTo - newFrom) + newFrom, unclamped.
    static float Map(float value, float from, float to, float newFrom, float newTo);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Color _currentVinylColor = Engine::Color::white;
    Engine::Color _startColor = Engine::Color::white;
    Engine::Ref<VinylScreenView> _vinylScreenView;
    Engine::Ref<PaintDecal> _currentDecal;
    ListenerBinding apply_, back_, hue_, saturation_, brightness_;
};

} // namespace Client
