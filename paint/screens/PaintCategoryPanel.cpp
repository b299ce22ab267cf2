/*
 * Switches between three pages by restyling all tabs and pages together, and builds the colour
 * tiles anew each time the colour page opens. Tile clicks are passed on to the paint screen, which
 * decides what they do. The tiles and their listeners sit in two lists that are emptied together
 * before every rebuild. Enabling the panel lands on the material page.
 */
#include "paint/screens/PaintCategoryPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "paint/PaintingSystem.h"
#include "paint/screens/PaintColorView.h"
#include "paint/screens/PaintMaterialView.h"
#include "paint/screens/PaintScreenView.h"

namespace Client {

namespace {

void Show(Engine::Component* widget, bool shown) {
    if (widget != nullptr) widget->GetSceneObject().SetActive(shown);
}
void Show(Engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}
// The background is looked up on the tab itself and the label among its children; a tab lacking
// either is styled as far as it goes.
void Style(Engine::Button* tab, Engine::Color label, Engine::Color background) {
    if (tab == nullptr) return;
    if (auto* image = tab->GetComponent<Engine::Image>()) image->SetColor(background);
    if (auto* text = tab->GetComponentInChildren<Engine::Text>(true)) text->SetColor(label);
}

} // namespace

PaintColorView* PaintCategoryPanel::CurrentColor() const { return _currentColor.Get(); }
void PaintCategoryPanel::SetCurrentColor(PaintColorView* tile) { _currentColor = tile; }

void PaintCategoryPanel::OnCreate() { _paintScreenView = GetComponentInParent<PaintScreenView>(true); }

void PaintCategoryPanel::OnEnable() {
    _material.BindClick(_materialButton.Get(), [this] { OnStyleButtonClick(); });
    _detail.BindClick(_detailButton.Get(), [this] { OnDetailButtonClick(); });
    _color.BindClick(_colorButton.Get(), [this] { OnColorButtonClick(); });
    OpenMaterialPanel();
}

void PaintCategoryPanel::OnDisable() {
    for (ListenerBinding* b : {&_material, &_detail, &_color}) b->Unbind();
}

// The selected tab gets a black label on white, the others a white label on grey. All three tabs
// and pages are written each time, so the result does not depend on which page was open before.
void PaintCategoryPanel::Restyle(Tab selected) {
    const std::pair<Tab, Engine::Button*> tabs[] = {
        {Tab::Material, _materialButton.Get()}, {Tab::Detail, _detailButton.Get()}, {Tab::Color, _colorButton.Get()}};
    for (const auto& [tab, button] : tabs)
        Style(button, tab == selected ? _blackColor : _whiteColor, tab == selected ? _whiteColor : _greyColor);
    Show(_stylePanel.Get(), selected == Tab::Material);
    Show(_detailPanel.Get(), selected == Tab::Detail);
    Show(_colorPanel.Get(), selected == Tab::Color);
}

// The material and colour tabs take turns: this page shows the first and hides the second, and
// OpenColorPanel does the reverse. OpenDetailPanel touches neither, so the one that was visible
// stays.
void PaintCategoryPanel::OpenMaterialPanel() {
    Restyle(Tab::Material);
    Show(_materialButton.Get(), true);
    Show(_colorButton.Get(), false);
}

// All marks are cleared first, so when no stored material is found the page opens with none
// marked. Matching is by material type, not by tile.
void PaintCategoryPanel::OpenDetailPanel() {
    Restyle(Tab::Detail);
    PaintScreenView* screen = _paintScreenView.Get();
    if (screen == nullptr) return;
    for (const auto& ref : screen->MaterialViews())
        if (PaintMaterialView* tile = ref.Get()) tile->SetSelected(false);
    // The stored material of the part being painted is the one marked.
    PaintingSystem* paint = screen->_carStand ? screen->_carStand->PaintingSystem() : nullptr;
    const MaterialSettings* stored = paint != nullptr ? paint->GetDefaultPartMaterial(screen->CarIndex(), screen->CurrentType()) : nullptr;
    if (stored == nullptr) return;
    for (const auto& ref : screen->MaterialViews())
        if (PaintMaterialView* tile = ref.Get(); tile != nullptr && tile->Settings().Type == stored->Type) tile->SetSelected(true);
}

void PaintCategoryPanel::OpenColorPanel() {
    Restyle(Tab::Color);
    Show(_materialButton.Get(), false);
    Show(_colorButton.Get(), true);
    // The tiles are replaced here, so marking has to come afterwards. The front one is framed
    // because it carries the screen's selected colour.
    SpawnColorViewItems();
    for (const auto& ref : _spawnedColorViews)
        if (PaintColorView* tile = ref.Get()) tile->SetSelected(false);
    if (!_spawnedColorViews.empty())
        if (PaintColorView* first = _spawnedColorViews.front().Get()) first->SetSelected(true);
}

// The listeners are unbound while the tiles they are attached to still exist, and only then are
// the tiles destroyed.
void PaintCategoryPanel::DeSpawnColors() {
    for (ListenerBinding& b : _colorBindings) b.Unbind();
    _colorBindings.clear();
    for (const auto& ref : _spawnedColorViews)
        if (PaintColorView* tile = ref.Get()) Engine::Object::Destroy(&tile->GetSceneObject());
    _spawnedColorViews.clear();
}

void PaintCategoryPanel::SpawnColorViewItems() {
    DeSpawnColors();
    PaintScreenView* screen = _paintScreenView.Get();
    if (!_colorViewPrefab || screen == nullptr) return;
    // Two bindings per tile, eight at most. With the room reserved, adding one never relocates
    // bindings that are already attached.
    _colorBindings.reserve(2 * ColorTiles);
    // Tile 0 needs no palette; tile i takes palette entry i, so entry 0 is never used. A palette
    // of two entries gives tiles 0 and 1 and stops at 2, and a missing palette gives tile 0 alone.
    for (int i = 0; i < ColorTiles; ++i) {
        Engine::Color color = screen->SelectedColor;
        if (i > 0) {
            // The palette should hold four entries; a shorter one leaves the last tiles out.
            if (_paintIconViewData == nullptr || i >= static_cast<int>(_paintIconViewData->IconViews.size())) break;
            color = _paintIconViewData->IconViews[static_cast<std::size_t>(i)].Color;
        }
        PaintColorView& tile = Engine::Object::Instantiate(*_colorViewPrefab, _colorContent.Get());
        // Overwritten on each pass, so the last tile made is the current one until SetCurrentColor
        // names another.
        _currentColor = &tile;
        tile.UpdateValues(color);
        tile.ShowDeleteButton(false);
        if (Engine::Text* caption = tile.MaterialLabel()) caption->SetText("Color " + std::to_string(i));
        _colorBindings.emplace_back().Bind(&tile, tile.ColorChanged,
                                           [this](Engine::Color c, PaintColorView* t) {
                                               // The screen is looked up at click time instead of
                                               // capturing the local pointer, so a click does
                                               // nothing once the reference is empty.
                                               if (PaintScreenView* s = _paintScreenView.Get()) s->OnColorChanged(c, t);
                                           });
        _colorBindings.emplace_back().BindClick(tile.DeleteButton(), [this] {
            if (PaintScreenView* s = _paintScreenView.Get()) s->OnDeleteColorButtonClick();
        });
        _spawnedColorViews.emplace_back(&tile);
    }
}

// The tile leaves the list while its reference can still be compared, and is destroyed after that.
// Clearing the current tile makes a second call do nothing until another tile becomes current.
void PaintCategoryPanel::DeleteColor() {
    PaintColorView* tile = _currentColor.Get();
    if (tile == nullptr) return;
    std::erase_if(_spawnedColorViews, [tile](const auto& ref) { return ref.Get() == tile; });
    Engine::Object::Destroy(&tile->GetSceneObject());
    _currentColor = nullptr;
}

} // namespace Client
