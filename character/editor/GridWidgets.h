#pragma once
// The two-axis pickers and the icon grid: a knob dragged over a rectangle reports where it is (0..1
// on each axis); bound to it, one picker drives four groups of blend shapes or samples a colour
// texture. The icon grid lists the hairstyles or items of one table, padded to nine cells.
#include <memory>
#include <string>
#include <vector>

#include "character/editor/CC_UI_Util.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Camera;
class Image;
class PixelTexture;
class RectTransform;
class SceneObject;
struct Sprite;
} // namespace Engine

namespace CC {

class Grid_Picker : public Engine::Component, public Engine::IDragStartListener, public Engine::IDragListener {
public:
    Engine::Ref<Engine::RectTransform> rectTransform, rectTransformPicker;
    Engine::Vector2 rectSize, imageSize;
    Engine::Ref<Engine::Camera> _camera;
    bool UseCamera = false;
    Engine::Ref<Engine::RectTransform> Picker; // the knob
    Engine::Ref<Engine::Image> Background;
    Engine::UiEvent<Engine::Vector2> m_onPickerDrag;

    void Start() override;
    void OnDragStart(Engine::PointerEvent& eventData) override;
    void OnDrag(Engine::PointerEvent& eventData) override;
    void randomize();

private:
    void ReadSize();
    void MoveKnob(Engine::Vector2 point);
};

class Option_Grid_Picker : public Engine::Component, public ICustomizerUI {
public:
    enum class Kind { Blendshape = 0, Color = 1 };

    std::vector<std::string> ShapesYNeg, ShapesYPos, ShapesXNeg, ShapesXPos;
    bool save = true;
    std::shared_ptr<Engine::PixelTexture> colorTexture;
    Kind CustomizationType = Kind::Blendshape;
    CC_Property ColorProperty;

    void InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) override;
    void RefreshUIElement() override {}
    void updateValue(Engine::Vector2 coords);
    // The pixel the picker samples at coords, kept inside the texture.
    static void SamplePixel(const Engine::PixelTexture& texture, Engine::Vector2 coords, int& x, int& y);

private:
    Engine::Ref<CharacterCustomization> customizer_;
    Engine::Ref<CC_UI_Util> parent_;
};

class Grid_Icon : public Engine::Component {
public:
    std::string Name;
    int Slot = 0;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::SceneObject> SelectedIcon;
    Engine::Color ColorSelected = Engine::Color::white;
    Engine::Color ColorUnselected = Engine::Color::gray;
    bool Selected = false;

    void setIcon(std::shared_ptr<const Engine::Sprite> sprite);
    void setSelected(bool selected);
};

class Grid_Icon_Generator : public Engine::Component, public ICustomizerUI {
public:
    enum class Kind { Apparel = 0, Hair = 1 };

    Kind CustomizationType = Kind::Hair;
    int Slot = 0;
    int MinIcons = 9;
    Engine::Ref<Engine::SceneObject> IconTemplate; // holds a Grid_Icon and a button
    std::vector<std::string> Objects;
    std::vector<Engine::Ref<Grid_Icon>> gridIcons;

    void InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) override;
    void RefreshUIElement() override;
    void updateSelectedState(int index);

private:
    Engine::Ref<CharacterCustomization> customizer_;
};

} // namespace CC
