/*
 * Turns pointer positions into character edits and fills grids with clickable icons. A drag on the
 * picker becomes a point from 0 to 1 on each axis, sent through an event; the option picker takes
 * such a point and sets a colour or blendshape weights. The icon generator clones a template for
 * each table entry, and a click applies the entry before marking it. InitializeUIElement has to
 * come first: without a character, updating a value or refreshing does nothing.
 */
#include "character/editor/GridWidgets.h"

#include <cmath>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CC {

namespace {

// The upper bound is never let below the lower one. For a knob with a margin of 10 in a rectangle
// 15 wide, the bounds would be 10 and 5; they become 10 and 10.
Engine::Vector2 ClampPerAxis(Engine::Vector2 p, Engine::Vector2 lo, Engine::Vector2 hi) {
    return {Engine::Math::Clamp(p.x, lo.x, std::max(lo.x, hi.x)), Engine::Math::Clamp(p.y, lo.y, std::max(lo.y, hi.y))};
}

} // namespace

// --- Grid_Picker ------------------------------------------------------------------------------

void Grid_Picker::Start() {
    // References that are already set are kept; only empty ones are looked up.
    if (rectTransform.IsNull()) rectTransform = GetComponent<Engine::RectTransform>();
    if (Picker) rectTransformPicker = Picker.Get();
    ReadSize();
    if (_camera.IsNull() && UseCamera) _camera = Engine::Camera::Main();
}

void Grid_Picker::ReadSize() {
    if (Engine::RectTransform* rect = rectTransform.Get()) {
        const Engine::Rect r = rect->GetRect();
        rectSize = {r.width, r.height};
    }
}

// Keeps the knob 10 units inside the edges: at a width of 200, x = 3 shows at 10 and x = 198 at
// 190. Only the knob is held back, the value sent to listeners still reaches 0 and 1.
void Grid_Picker::MoveKnob(Engine::Vector2 point) {
    if (Engine::RectTransform* knob = Picker.Get())
        knob->SetAnchoredPosition(ClampPerAxis(point, {10.0f, 10.0f}, {rectSize.x - 10.0f, rectSize.y - 10.0f}));
}

void Grid_Picker::OnDragStart(Engine::PointerEvent& eventData) {
    // The layout may have changed the size since Start, so it is read again before the first point
    // is worked out.
    ReadSize();
    OnDrag(eventData);
}

void Grid_Picker::OnDrag(Engine::PointerEvent& eventData) {
    Engine::RectTransform* rect = rectTransform.Get();
    // The size is divided by below, so a rectangle without area sends no value.
    if (rect == nullptr || rectSize.x <= 0.0f || rectSize.y <= 0.0f) return;
    // The rectangle's bottom-left corner in screen units (the canvas maps one unit to one pixel).
    const Engine::Vector3 origin = rect->GetTransform().Position();
    const Engine::Rect r = rect->GetRect();
    // r.x and r.y are the corner's offset from the transform's position. With origin.x 400, r.x
    // -100 and the pointer at 350, local.x is 50; at a width of 200 the listeners get 0.25.
    const Engine::Vector2 local{eventData.Position.x - origin.x - r.x, eventData.Position.y - origin.y - r.y};
    // A pointer dragged outside the rectangle keeps giving the value at the nearest edge.
    const Engine::Vector2 p = ClampPerAxis(local, {0.0f, 0.0f}, rectSize);
    MoveKnob(p);
    m_onPickerDrag.Invoke(Engine::Vector2{p.x / rectSize.x, p.y / rectSize.y});
}

void Grid_Picker::randomize() {
    const float x = Engine::Random::Range(0.0f, 1.0f);
    const float y = Engine::Random::Range(0.0f, 1.0f);
    // Listeners get the same 0 to 1 range as from a drag, so they can't tell a random pick from
    // one made by hand.
    m_onPickerDrag.Invoke(Engine::Vector2{x, y});
    MoveKnob({x * rectSize.x, y * rectSize.y});
}

// --- Option_Grid_Picker -----------------------------------------------------------------------

void Option_Grid_Picker::InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) {
    customizer_ = &customizer;
    parent_ = &parentUI;
}

// Scales a 0 to 1 point to pixel indices: with a width of 256, 0.5 gives 128, and 1 gives 256,
// which is clamped to 255.
void Option_Grid_Picker::SamplePixel(const Engine::PixelTexture& texture, Engine::Vector2 coords, int& x, int& y) {
    // At 1 the nearest pixel would be one past the edge.
    x = Engine::Math::Clamp(Engine::Math::RoundToInt(coords.x * static_cast<float>(texture.Width())), 0, texture.Width() - 1);
    y = Engine::Math::Clamp(Engine::Math::RoundToInt(coords.y * static_cast<float>(texture.Height())), 0, texture.Height() - 1);
}

void Option_Grid_Picker::updateValue(Engine::Vector2 coords) {
    CharacterCustomization* c = customizer_.Get();
    if (c == nullptr) return;
    // Colour mode returns on both of its paths, so the shape lists below are used only by the
    // other kind.
    if (CustomizationType == Kind::Color) {
        if (!colorTexture) return;
        int x = 0, y = 0;
        SamplePixel(*colorTexture, coords, x, y);
        c->setColorProperty(ColorProperty, colorTexture->GetPixel(x, y), true);
        return;
    }
    // Moves the range from 0..1 to -1..1, which puts the neutral point, where all weights are 0,
    // in the middle of the picker.
    const float yy = 2.0f * coords.y - 1.0f;
    const float xx = 2.0f * coords.x - 1.0f;
    // Each axis drives two opposing lists. For coords.y = 0.25, yy is -0.5: ShapesYNeg gets 0.5
    // and ShapesYPos gets 0. Both sides are written every time, so crossing the middle clears the
    // side just left.
    for (const std::string& name : ShapesYNeg) c->setBlendshapeByName(name, std::fabs(Engine::Math::Clamp(yy, -1.0f, 0.0f)), save);
    for (const std::string& name : ShapesYPos) c->setBlendshapeByName(name, Engine::Math::Clamp(yy, 0.0f, 1.0f), save);
    for (const std::string& name : ShapesXPos) c->setBlendshapeByName(name, Engine::Math::Clamp(xx, 0.0f, 1.0f), save);
    for (const std::string& name : ShapesXNeg) c->setBlendshapeByName(name, std::fabs(Engine::Math::Clamp(xx, -1.0f, 0.0f)), save);
}

// --- Grid_Icon --------------------------------------------------------------------------------

void Grid_Icon::setIcon(std::shared_ptr<const Engine::Sprite> sprite) {
    Engine::Image* icon = Icon.Get();
    if (icon == nullptr) return;
    // Without a sprite the image object is hidden, and a later call with one shows it again.
    if (!sprite) {
        icon->GetSceneObject().SetActive(false);
        return;
    }
    icon->GetSceneObject().SetActive(true);
    icon->SetSprite(std::move(sprite));
}

void Grid_Icon::setSelected(bool selected) {
    Selected = selected;
    if (auto* image = GetComponent<Engine::Image>()) image->SetColor(selected ? ColorSelected : ColorUnselected);
    if (Engine::SceneObject* mark = SelectedIcon.Get()) mark->SetActive(selected);
}

// --- Grid_Icon_Generator ----------------------------------------------------------------------

void Grid_Icon_Generator::InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util&) {
    customizer_ = &customizer;
    const Engine::SceneObject* templ = IconTemplate.Get();
    if (templ == nullptr) return;
    // The click listeners run long after this method has returned, so they hold references that
    // are tested at each click.
    Engine::Ref<CharacterCustomization> character(&customizer);
    Engine::Ref<Grid_Icon_Generator> self(this);
    auto add = [&](const std::string& name, std::shared_ptr<const Engine::Sprite> sprite, std::function<void()> apply) {
        Engine::SceneObject& go = Engine::Object::Instantiate(*templ, &GetTransform());
        // The name is more than a label: RefreshUIElement compares it with the stored name to find
        // the selected icon.
        go.SetName(name);
        // Taken before the icon is appended, so it equals the icon's place in gridIcons, which
        // updateSelectedState compares against.
        const int index = static_cast<int>(gridIcons.size());
        if (auto* button = go.GetComponent<Engine::Button>())
            button->OnClick().AddListener([apply, self, index] {
                apply();
                if (self) self->updateSelectedState(index);
            });
        auto* icon = go.GetComponent<Grid_Icon>();
        // A template without a Grid_Icon still works, as the component is added to the clone.
        if (icon == nullptr) icon = &go.AddComponent<Grid_Icon>();
        icon->Name = name;
        icon->Slot = Slot;
        gridIcons.emplace_back(icon);
        icon->setIcon(std::move(sprite));
    };
    if (CustomizationType == Kind::Hair) {
        // A slot out of range or without a table adds no icons; the grid then gets only its
        // padding.
        if (Slot >= 0 && Slot < static_cast<int>(customizer.HairTables.size()) && customizer.HairTables[static_cast<std::size_t>(Slot)])
            for (const Hairstyle& style : customizer.HairTables[static_cast<std::size_t>(Slot)]->Hairstyles) {
                // The listener captures copies of name and slot, so it depends neither on the
                // table row nor on this widget's current Slot.
                const std::string name = style.Name;
                const int slot = Slot;
                add(name, style.Icon, [character, name, slot] {
                    if (character) character->setHairByName(name, slot);
                });
            }
    } else if (Slot >= 0 && Slot < static_cast<int>(customizer.ApparelTables.size()) &&
               customizer.ApparelTables[static_cast<std::size_t>(Slot)]) {
        for (const Apparel& item : customizer.ApparelTables[static_cast<std::size_t>(Slot)]->Items) {
            const std::string name = item.Name;
            const int slot = Slot;
            // Apparel passes no sprite, so setIcon hides the image of these cells.
            add(name, nullptr, [character, name, slot] {
                if (character) character->setApparelByName(name, slot, 0);
            });
        }
    }
    Engine::Debug::Log("Refresh UI");
    // Runs after the icons exist, so the entry stored for the character starts out marked.
    RefreshUIElement();
    // Padding cells keep the grid's shape; they do nothing.
    while (GetTransform().ChildCount() < MinIcons) {
        // Fillers are not put in gridIcons, so selection passes them by. All children count
        // towards the minimum: with MinIcons at 20 and 7 children, 13 are added.
        Engine::SceneObject& filler = Engine::Object::Instantiate(*templ, &GetTransform());
        if (auto* button = filler.GetComponent<Engine::Button>()) button->SetInteractable(false);
    }
}

void Grid_Icon_Generator::RefreshUIElement() {
    CharacterCustomization* c = customizer_.Get();
    if (c == nullptr) return;
    const auto& names = CustomizationType == Kind::Hair ? c->StoredCharacterData.HairNames : c->StoredCharacterData.ApparelNames;
    // A slot outside the stored names gives an empty name, so no icon with a name is marked.
    const std::string current = Slot >= 0 && Slot < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(Slot)] : std::string();
    for (const auto& ref : gridIcons)
        if (Grid_Icon* icon = ref.Get()) icon->setSelected(icon->GetSceneObject().Name() == current);
}

// Marks by position, not by name, so a click selects one icon even when two entries share a name.
void Grid_Icon_Generator::updateSelectedState(int index) {
    for (std::size_t i = 0; i < gridIcons.size(); ++i)
        if (Grid_Icon* icon = gridIcons[i].Get()) icon->setSelected(static_cast<int>(i) == index);
}

} // namespace CC
