/*
 * Fills the vinyl screen's category, layer, colour and material lists, shows one of them at a
 * time, and runs the slider picker that recolours the current decal. Category and material tiles
 * are made once on creation, while colour tiles are rebuilt from _colors on enabling and layer
 * rows follow the stand's layers. _currentColor and _vinylLayersView hold the tile and the row
 * that DeleteColor and ChangeLayer act on. The picker previews its colour on the first colour tile
 * and on the decal; applying adds it to _colors, and it gets a tile when SpawnColors next runs.
 */
#include "paint/screens/VinylCategoryPanel.h"

#include <charconv>

#include "core/utils/SimpleExtensions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "garage/VinylStand.h"
#include "paint/DecalFollower.h"
#include "paint/PaintDecal.h"
#include "paint/VinylLayer.h"
#include "paint/screens/PaintColorView.h"
#include "paint/screens/PaintMaterialView.h"
#include "paint/screens/VinylManipulators.h"
#include "paint/screens/VinylScreenView.h"
#include "paint/screens/VinylViews.h"

namespace Client {

namespace {

void Show(Engine::Component* widget, bool shown) {
    if (widget != nullptr) widget->GetSceneObject().SetActive(shown);
}
void Show(Engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A tab button's look: the label's colour and the background's.
void Style(Engine::Button* tab, Engine::Color label, Engine::Color background) {
    if (tab == nullptr) return;
    if (auto* image = tab->GetComponent<Engine::Image>()) image->SetColor(background);
    if (auto* text = tab->GetComponentInChildren<Engine::Text>(true)) text->SetColor(label);
}

// to_chars writes the shortest text that reads back as the same float, so 0.5 shows as 0.5, where
// std::to_string would give 0.500000. The latter serves as the fallback if the buffer is too
// short.
std::string FloatText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Destroys the scene object of each item, not just its component. References that are already
// empty are skipped, and the list ends up empty in either case.
template <typename T>
void DestroyAll(std::vector<Engine::Ref<T>>& list) {
    for (const auto& ref : list)
        if (T* item = ref.Get()) Engine::Object::Destroy(&item->GetSceneObject());
    list.clear();
}

} // namespace

PaintColorView* VinylCategoryPanel::CurrentColor() const { return _currentColor.Get(); }
void VinylCategoryPanel::SetCurrentColor(PaintColorView* tile) { _currentColor = tile; }

void VinylCategoryPanel::OnCreate() {
    _vinylScreenView = GetComponentInParent<VinylScreenView>(true);
    // With the data or the prefab missing, the list stays empty and the rest of the panel is still
    // built. The same holds for the materials below.
    if (_categoryData != nullptr && _categoryViewPrefab)
        for (const Vinyl& category : _categoryData->Vinyls) {
            VinylCategoryView& button = Engine::Object::Instantiate(*_categoryViewPrefab, _categoryContent.Get());
            const VinylCategoryItem& item = category.VinylCategoryData.VinylItem;
            if (Engine::Image* image = button.Image.Get()) image->SetSprite(Engine::Sprite::Create(item.Icon));
            if (Engine::Text* name = button.Name.Get()) name->SetText(item.Name);
            button.VinylName = item.Name;
            _spawnedCategoryViews.emplace_back(&button);
        }
    SpawnColors();
    if (_paintMaterialsData != nullptr && _paintMaterialView)
        for (const MaterialSettings& settings : _paintMaterialsData->Materials) {
            PaintMaterialView& tile = Engine::Object::Instantiate(*_paintMaterialView, _materialContent.Get());
            tile.UpdateValues(settings);
            _spawnedMaterialsViews.emplace_back(&tile);
        }
}

void VinylCategoryPanel::OnEnable() {
    _category.BindClick(_categoryButton.Get(), [this] { OnStyleButtonClick(); });
    _layer.BindClick(_layerButton.Get(), [this] { OnDetailButtonClick(); });
    _color.BindClick(_colorButton.Get(), [this] { OnColorButtonClick(); });
    _material.BindClick(_materialButton.Get(), [this] { OnMaterialButtonClick(); });
    // OnDisable destroyed the colour tiles, so they are made again here. This is also when colours
    // added or deleted since the last opening show up with matching numbers.
    SpawnColors();
    OpenStylePanel();
    SpawnLayerForSaveDecals();
}

void VinylCategoryPanel::OnDisable() {
    // _spawned is released too: a wait for the stand's layers that is still pending would
    // otherwise build rows while the panel is closed.
    for (ListenerBinding* b : {&_category, &_layer, &_color, &_material, &_spawned}) b->Unbind();
    DespawnColors();
}

void VinylCategoryPanel::SpawnColors() {
    // Clearing first makes repeated calls harmless; on the first opening, both OnCreate and
    // OnEnable come through here.
    DespawnColors();
    // The panel's own copy of the palette, taken once; the paint screen's palette is never written.
    if (!_colorsCopied && _paintIconViewData != nullptr) {
        _colors = _paintIconViewData->IconViews;
        // A flag is used instead of testing for an empty list, so a palette whose colours have all
        // been deleted is not filled again.
        _colorsCopied = true;
    }
    if (!_colorViewPrefab) return;
    for (std::size_t i = 0; i < _colors.size(); ++i) {
        PaintColorView& tile = Engine::Object::Instantiate(*_colorViewPrefab, _colorContent.Get());
        tile.UpdateValues(_colors[i].Color);
        // The tile remembers its index in _colors. DeleteColor erases by this number, so it must
        // stay in step with the list.
        tile.PaintIconViewData = static_cast<int>(i);
        if (Engine::Text* label = tile.MaterialLabel()) label->SetText("Color " + std::to_string(i));
        tile.SetSelected(false);
        tile.ShowDeleteButton(false);
        // Overwritten on each pass, so after the loop the last tile is the current one, and
        // DeleteColor would remove that one until another is set.
        _currentColor = &tile;
        _spawnedColorViews.emplace_back(&tile);
    }
}

void VinylCategoryPanel::DespawnColors() { DestroyAll(_spawnedColorViews); }

void VinylCategoryPanel::SpawnLayerForSaveDecals() {
    // Drops a wait left from an earlier call, so that the rows are not built twice when the stand
    // finishes.
    _spawned.Unbind();
    VinylScreenView* screen = _vinylScreenView.Get();
    VinylStand* stand = screen != nullptr ? screen->VinylStand() : nullptr;
    if (stand == nullptr) return;
    // The rows stand for the stand's layers themselves, so they wait until the stand has rebuilt all.
    if (stand->IsSpawningDecals()) {
        _spawned.Bind(stand, stand->DecalsSpawned, [this] {
            // The wait serves one rebuild; later DecalsSpawned events do not reach this panel
            // unless SpawnLayerForSaveDecals binds again.
            _spawned.Unbind();
            SpawnRowsForStandLayers();
        });
        return;
    }
    SpawnRowsForStandLayers();
}

void VinylCategoryPanel::SpawnRowsForStandLayers() {
    VinylScreenView* screen = _vinylScreenView.Get();
    VinylStand* stand = screen != nullptr ? screen->VinylStand() : nullptr;
    if (stand == nullptr) return;
    // The old rows go first, because the loop below adds one row per layer and would otherwise
    // duplicate them.
    DespawnLayer();
    const auto layers = stand->Layers();
    const auto& catalogue = stand->VinylItems();
    for (Game::Core::Vinyls::VinylLayer* layer : layers) {
        Engine::Debug::Log("[Vinyls] We have " + std::to_string(layers.size()) + " save decals");
        // A layer's Id is an index into the stand's catalogue. With 10 items, an Id of -1 or 10
        // gives an empty picture name instead of reading out of range, and the layer still goes on
        // to SpawnLayer.
        const std::string picture = layer->Id >= 0 && layer->Id < static_cast<int>(catalogue.size())
                                        ? catalogue[static_cast<std::size_t>(layer->Id)].VinylImage
                                        : std::string();
        SpawnLayer(layer->Id, picture, layer, false);
    }
    for (Game::Core::Vinyls::VinylLayer* layer : layers) layer->IsApplied = true;
    // SpawnLayer hooks the panel after each row it adds; this call also covers a stand without
    // layers. The screen cannot be null here, as the stand was reached through it.
    if (screen->IsActiveAndEnabled()) screen->HookPanel();
}

void VinylCategoryPanel::SpawnLayer(int index, const std::string& image, Game::Core::Vinyls::VinylLayer* layer, bool selected) {
    // The highlight is taken off all rows before the checks below, so it disappears even when no
    // new row is made.
    for (const auto& ref : _spawnedLayerViews)
        if (VinylLayersView* row = ref.Get()) Show(row->SelectedImage.Get(), false);
    VinylScreenView* screen = _vinylScreenView.Get();
    // While the manipulator reports a spawned decal, no further row is added.
    if (screen != nullptr && screen->ManipulatorComponent() != nullptr && screen->ManipulatorComponent()->IsDecalSpawned()) return;
    if (!_layerViewPrefab) return;
    Engine::Debug::Log("[Vinyl] Spawn Layer with index: " + std::to_string(index));
    VinylLayersView& row = Engine::Object::Instantiate(*_layerViewPrefab, _layerContent.Get());
    // The number is the count of rows before this one is added, so the first row is called Layer
    // 0.
    if (Engine::Text* name = row.Name.Get()) name->SetText("Layer " + std::to_string(_spawnedLayerViews.size()));
    row.Vinyl = layer;
    row.Index = index;
    if (Engine::Image* picture = row.Image.Get()) picture->SetSprite(Engine::Sprite::Create(image));
    row.OnState(selected);
    _spawnedLayerViews.emplace_back(&row);
    // The new row becomes the one that ChangeLayer rewrites.
    _vinylLayersView = &row;
    if (screen != nullptr && screen->IsActiveAndEnabled()) screen->HookPanel();
}

// Reuses the row held in _vinylLayersView instead of adding one: it is pointed at the screen's
// current vinyl and gets the new index and picture. Without such a row, for example right after
// DespawnLayer, nothing but the log line happens.
void VinylCategoryPanel::ChangeLayer(int index, const std::string& image) {
    Engine::Debug::Log("[Vinyl] Change Layer with index: " + std::to_string(index));
    VinylLayersView* row = _vinylLayersView.Get();
    if (row == nullptr) return;
    if (Engine::Text* name = row->Name.Get()) name->SetText("Layer " + std::to_string(_spawnedLayerViews.size()));
    if (VinylScreenView* screen = _vinylScreenView.Get()) row->Vinyl = screen->CurrentVinyl();
    row->Index = index;
    if (Engine::Image* picture = row->Image.Get()) picture->SetSprite(Engine::Sprite::Create(image));
}

void VinylCategoryPanel::DespawnLayer() {
    DestroyAll(_spawnedLayerViews);
    // Cleared along with the rows, so that ChangeLayer finds no row to rewrite until SpawnLayer
    // has made one.
    _vinylLayersView = nullptr;
}

void VinylCategoryPanel::OffState() {
    for (const auto& ref : _spawnedLayerViews)
        if (VinylLayersView* row = ref.Get()) row->OnState(false);
}

// The entry is taken by value, so setting its colour leaves the caller's copy alone. Once the list
// holds MaxColors entries, the one at MaxColors - 1 is replaced instead, and each further colour
// overwrites the one before it. No tile is made here.
void VinylCategoryPanel::AddNewColor(IconView entry, Engine::Color color) {
    entry.Color = color;
    if (_colors.size() < MaxColors) _colors.push_back(entry);
    else _colors[MaxColors - 1] = entry;
}

void VinylCategoryPanel::DeleteColor() {
    PaintColorView* tile = _currentColor.Get();
    if (tile == nullptr) return;
    const int entry = tile->PaintIconViewData;
    // A tile whose index is outside the list has no entry to erase, but the tile itself is still
    // removed below.
    if (entry >= 0 && entry < static_cast<int>(_colors.size())) {
        // Erasing entry 2 of five moves entries 3 and 4 to 2 and 3, and their tiles must be
        // renumbered the same way, or the next deletion would hit the wrong colour.
        _colors.erase(_colors.begin() + entry);
        // The tiles after it stand for the entries that moved up.
        for (const auto& ref : _spawnedColorViews)
            if (PaintColorView* other = ref.Get(); other != nullptr && other->PaintIconViewData > entry) --other->PaintIconViewData;
    }
    // The reference leaves the list before the object is destroyed, so later loops over the tiles
    // do not meet it.
    std::erase_if(_spawnedColorViews, [tile](const auto& ref) { return ref.Get() == tile; });
    Engine::Object::Destroy(&tile->GetSceneObject());
    // A second deletion with no new tile set in between returns at the top.
    _currentColor = nullptr;
}

// Sets the tabs' colours and shows the one matching panel. Which tab buttons are visible is left
// to the Open methods, which show them in pairs: category with layer, or colour with material.
void VinylCategoryPanel::Restyle(Tab selected) {
    const std::pair<Tab, Engine::Button*> tabs[] = {{Tab::Category, _categoryButton.Get()},
                                                    {Tab::Layer, _layerButton.Get()},
                                                    {Tab::Color, _colorButton.Get()},
                                                    {Tab::Material, _materialButton.Get()}};
    for (const auto& [tab, button] : tabs) {
        const bool on = tab == selected;
        // The material tab's label stays white even when selected.
        Style(button, on && tab != Tab::Material ? _blackColor : _whiteColor, on ? _whiteColor : _greyColor);
    }
    Show(_categoryPanel.Get(), selected == Tab::Category);
    Show(_layerPanel.Get(), selected == Tab::Layer);
    Show(_colorPanel.Get(), selected == Tab::Color);
    Show(_materialPanel.Get(), selected == Tab::Material);
}

void VinylCategoryPanel::OpenStylePanel() {
    Restyle(Tab::Category);
    Show(_categoryButton.Get(), true);
    Show(_layerButton.Get(), true);
    Show(_colorButton.Get(), false);
    Show(_materialButton.Get(), false);
}

// Leaves the buttons' visibility alone, so it relies on OpenStylePanel having shown the category
// and layer pair.
void VinylCategoryPanel::OpenLayerPanel() { Restyle(Tab::Layer); }

void VinylCategoryPanel::OpenColorPanel() {
    Restyle(Tab::Color);
    Show(_categoryButton.Get(), false);
    Show(_layerButton.Get(), false);
    Show(_colorButton.Get(), true);
    Show(_materialButton.Get(), true);
    // The first tile is also the one that the picker recolours in its Update.
    if (!_spawnedColorViews.empty())
        if (PaintColorView* first = _spawnedColorViews.front().Get()) first->SetSelected(true);
}

void VinylCategoryPanel::OpenMaterialPanel() {
    Restyle(Tab::Material);
    Show(_categoryButton.Get(), false);
    Show(_layerButton.Get(), false);
    Show(_colorButton.Get(), true);
    Show(_materialButton.Get(), true);
}

// --- colour picker ---

float HSLPaintingDecalPanel::Map(float value, float from, float to, float newFrom, float newTo) {
    // Linear mapping without limits: -50 in the range -80 to -20 becomes 50 in the range 0 to 100.
    // from and to must differ, or it divides by zero.
    return (value - from) / (to - from) * (newTo - newFrom) + newFrom;
}

// Turns the sliders' ranges, 0 to 360 for hue, -80 to -20 for saturation and 0 to 100 for
// brightness, into the 0 to 1 that HSVToRGB is given. Hue 180, saturation -50 and brightness 100
// become 0.5, 0.5 and 1, a light cyan. Missing sliders fall back to values that together give
// white.
Engine::Color HSLPaintingDecalPanel::Color() const {
    auto value = [](const Engine::Ref<Engine::Slider>& s, float fallback) { return s ? s->Value() : fallback; };
    const float h = value(_hueSlider, 0.0f) / 360.0f;
    const float s = Map(value(_saturationSlider, -80.0f), -80.0f, -20.0f, 0.0f, 100.0f) / 100.0f;
    const float v = value(_brightnessSlider, 100.0f) / 100.0f;
    // Keeps a slider set up with a wider range from passing values outside 0 to 1.
    auto unit = [](float x) { return x < 0.0f ? 0.0f : x > 1.0f ? 1.0f : x; };
    return Engine::Color::HSVToRGB(unit(h), unit(s), unit(v), false);
}

void HSLPaintingDecalPanel::OnCreate() { _vinylScreenView = GetComponentInParent<VinylScreenView>(true); }

void HSLPaintingDecalPanel::OnEnable() {
    // The picker starts from white, so opening it changes no decal until a slider moves.
    _startColor = Engine::Color::white;
    // Setting the values without notifying keeps the change handlers from clearing
    // IsIconColorClicked, which would start the live preview at once.
    if (Engine::Slider* hue = _hueSlider.Get()) hue->SetValueWithoutNotify(0.0f);
    if (Engine::Slider* saturation = _saturationSlider.Get()) saturation->SetValueWithoutNotify(-80.0f);
    if (Engine::Slider* brightness = _brightnessSlider.Get()) brightness->SetValueWithoutNotify(100.0f);
    VinylScreenView* screen = _vinylScreenView.Get();
    // Cleared first, so a decal from an earlier opening is not recoloured when the screen has no
    // current one.
    _currentDecal = nullptr;
    if (screen != nullptr)
        if (auto* follower = screen->CurrentDecal.Get()) _currentDecal = follower->GetComponent<PaintDecal>();
    // Remembers the layer's colour before the preview can change it; OnBackButtonClick puts it
    // back under the same conditions.
    if (screen != nullptr && screen->VinylStand() != nullptr)
        if (auto* layer = screen->VinylStand()->CurrentVinyl(); layer != nullptr && layer->Decal() != nullptr)
            _currentVinylColor = layer->Color();
    apply_.BindClick(_applyButton.Get(), [this] { OnApplyButtonClick(); });
    back_.BindClick(_backButton.Get(), [this] { OnBackButtonClick(); });
    if (_hueSlider) hue_.Bind(_hueSlider.Get(), _hueSlider->OnValueChanged(), [this](float v) { OnHueSliderChange(v); });
    if (_saturationSlider)
        saturation_.Bind(_saturationSlider.Get(), _saturationSlider->OnValueChanged(), [this](float v) { OnSaturationSliderChange(v); });
    if (_brightnessSlider)
        brightness_.Bind(_brightnessSlider.Get(), _brightnessSlider->OnValueChanged(), [this](float v) { OnBrightnessSliderChange(v); });
    if (Engine::Text* label = _applyLabel.Get()) label->SetText(_applyText);
    Show(_applyButton.Get(), true);
    if (Engine::Button* apply = _applyButton.Get()) apply->SetInteractable(true);
    Show(_coinsImage.Get(), false);
}

void HSLPaintingDecalPanel::OnDisable() {
    for (ListenerBinding* b : {&apply_, &back_, &hue_, &saturation_, &brightness_}) b->Unbind();
}

void HSLPaintingDecalPanel::Update() {
    VinylScreenView* screen = _vinylScreenView.Get();
    if (screen == nullptr) return;
    const Engine::Color color = Color();
    // The first tile follows the sliders from the first frame, before any of them has moved. This
    // changes just the tile; its entry in _colors keeps its colour.
    if (VinylCategoryPanel* panel = screen->GetVinylCategoryPanel(); panel != nullptr && !panel->SpawnedColorViews().empty())
        if (PaintColorView* first = panel->SpawnedColorViews().front().Get()) first->UpdateValues(color);
    // The flag is cleared by the slider handlers. Until then the decal keeps its own colour, and
    // afterwards it is rewritten on each update.
    if (!screen->IsIconColorClicked)
        if (PaintDecal* decal = _currentDecal.Get()) decal->Color = color;
}

void HSLPaintingDecalPanel::OnHueSliderChange(float value) {
    if (VinylScreenView* screen = _vinylScreenView.Get()) screen->IsIconColorClicked = false;
    if (Engine::Text* label = _hueLabel.Get()) label->SetText(FloatText(value));
}

// The label shows a percentage, not the slider's own value: -35 is shown as 75.
void HSLPaintingDecalPanel::OnSaturationSliderChange(float value) {
    if (VinylScreenView* screen = _vinylScreenView.Get()) screen->IsIconColorClicked = false;
    if (Engine::Text* label = _saturationLabel.Get())
        label->SetText(std::to_string(HelvarExtensions::SimpleExtensions::RoundToInt(Map(value, -80.0f, -20.0f, 0.0f, 100.0f))));
}

void HSLPaintingDecalPanel::OnBrightnessSliderChange(float value) {
    if (VinylScreenView* screen = _vinylScreenView.Get()) screen->IsIconColorClicked = false;
    if (Engine::Text* label = _brightnessLabel.Get())
        label->SetText(std::to_string(HelvarExtensions::SimpleExtensions::RoundToInt(Map(value, 0.0f, 100.0f, 0.0f, 100.0f))));
}

void HSLPaintingDecalPanel::OnApplyButtonClick() {
    VinylScreenView* screen = _vinylScreenView.Get();
    if (screen == nullptr) return;
    // Read before the picker is closed, so nothing that happens on closing can alter the colour
    // being added.
    const Engine::Color color = Color();
    screen->ShowSVL(false);
    if (VinylCategoryPanel* panel = screen->GetVinylCategoryPanel()) {
        panel->OnStyleButtonClick();
        // A blank entry is enough, because AddNewColor fills in the colour.
        panel->AddNewColor(IconView{}, color);
    }
}

void HSLPaintingDecalPanel::OnBackButtonClick() {
    VinylScreenView* screen = _vinylScreenView.Get();
    if (screen == nullptr) return;
    // Undoes the live preview by returning the layer to the colour stored in OnEnable. Without a
    // layer or its decal there is nothing to restore, and the picker just closes.
    if (screen->VinylStand() != nullptr)
        if (auto* layer = screen->VinylStand()->CurrentVinyl(); layer != nullptr && layer->Decal() != nullptr) layer->SetColor(_currentVinylColor);
    if (VinylCategoryPanel* panel = screen->GetVinylCategoryPanel()) panel->OnStyleButtonClick();
    screen->ShowSVL(false);
}

} // namespace Client
