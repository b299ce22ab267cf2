/*
 * Declares widgets that share one cycle: InitializeUIElement binds the character, RefreshUIElement
 * copies the stored record into the display, and the setters write a change back. The public
 * fields are configuration or current display state, and the character's record remains the source
 * that a refresh reads. Option_Proportional_Sliders stands apart, as it creates Option_Slider
 * widgets and leaves reading and writing to them.
 */
#pragma once
// The editor's value widgets: a slider for one blend shape or float property, a group of
// blend-shape sliders whose sum is held at 1, pickers that step through options with wrap-around,
// a picker of several textures switched together, and a hue, saturation and value colour picker.
#include <string>
#include <vector>

#include "character/editor/CC_UI_Util.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class Slider;
class Text;
} // namespace Engine

namespace CC {

class Option_Slider : public Engine::Component, public ICustomizerUI {
public:
    enum class Kind { Blendshape = 0, Scalar = 1 };

    Kind CustomizationType = Kind::Blendshape;
    CC_Property Property;
    Engine::Ref<Engine::Slider> slider;
    // Shown when the record has no value for Property; InitializeUIElement replaces it with the
    // value of the slider configured beforehand, if there is one.
    float defaultValue = 0.0f;

    void InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) override;
    void RefreshUIElement() override;
    void setProperty(float value);
    void randomize();

private:
    Engine::Ref<CharacterCustomization> customizer_;
    Engine::Ref<CC_UI_Util> parent_;
};

class Option_Proportional_Sliders : public Engine::Component, public ICustomizerUI {
public:
    // Blend-shape names; each gets its own copy of the SliderObject template.
    std::vector<std::string> Objects;
    std::string MeshTag;
    int MaterialIndex = -1;
    float SliderHeight = 60.0f;
    std::string TextPrefix;
    bool RemoveText = false;
    // Total found by the last checkExcess, taken before any slider was reduced.
    float sliderSum = 0.0f;
    Engine::Ref<Engine::SceneObject> SliderObject; // template holding an Option_Slider
    std::vector<Engine::Ref<Engine::Slider>> sliders;
    std::vector<Engine::Ref<Option_Slider>> sliderObjects;
    float Spacing = 0.0f; // of the widget's vertical layout
    float Height = 0.0f;  // the widget's own height

    void InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) override;
    // Empty because each child slider reads its stored value when the group initializes it.
    void RefreshUIElement() override {}
    void checkExcess(Engine::Slider& main);
    void distributeExcess(float sum, float excess, std::size_t i);
};

class Option_Picker : public Engine::Component, public ICustomizerUI {
public:
    enum class Kind { Blendshape = 0, Texture = 1, Hair = 2 };

    Kind CustomizationType = Kind::Blendshape;
    // Used only to look up the stored texture. Writing uses the chosen entry of Options, so those
    // entries have to name the same property for a refresh to find the choice again.
    CC_Property Property;
    std::vector<CC_Property> Options;
    // Read only when CustomizationType is Hair.
    int Slot = 0;
    Engine::Ref<Engine::Text> OptionText;
    int navIndex = 0;
    // Filled in by RefreshUIElement; while it is 0 the arrows and randomize do nothing.
    int optionsCount = 0;

    void InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) override;
    void RefreshUIElement() override;
    void updateOptionText();
    void setOption(int i);
    void navLeft();
    void navRight();
    void randomize();

private:
    Engine::Ref<CharacterCustomization> customizer_;
    Engine::Ref<CC_UI_Util> parent_;
};

// One texture property with its possible values. Entries of one widget are switched by a shared
// index, so textures that belong together must stand at the same position in each list.
struct MultiPicker {
    CC_Property Property;
    std::vector<std::string> Objects;
};

class Option_MultiPicker : public Engine::Component, public ICustomizerUI {
public:
    enum class Kind { Texture = 0 };

    std::vector<MultiPicker> Properties;
    Kind CustomizationType = Kind::Texture;
    int Slot = 0;
    Engine::Ref<Engine::Text> OptionText;
    int navIndex = 0;
    int optionsCount = 0;

    void InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) override;
    void RefreshUIElement() override;
    void setOption(int j);
    void navLeft();
    void navRight();
    void randomize();

private:
    void updateOptionText();
    Engine::Ref<CharacterCustomization> customizer_;
    Engine::Ref<CC_UI_Util> parent_;
};

class Option_Color_Picker : public Engine::Component, public ICustomizerUI {
public:
    CC_Property Property;
    CC_Property OpacityProperty;
    bool Hair = false;
    // Slot -1 is accepted: the colour shown then comes from slot 0, and -1 itself is passed to
    // setHairColor.
    int HairSlot = 0;
    Engine::Ref<Engine::Slider> HueSlider, SatSlider, ValSlider, OpacitySlider;
    Engine::Color color = Engine::Color::white;
    // These three are what setColor builds color from; changing color alone is lost at the next
    // setColor.
    float hue = 0.0f;
    float sat = 0.5f;
    float val = 0.5f;

    void InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) override;
    void RefreshUIElement() override;
    void setHue(float value);
    void setSat(float value);
    void setVal(float value);
    void setColor();
    void setOpacity(float value);
    void randomize(bool RandomizeOpacity);

private:
    Engine::Ref<CharacterCustomization> customizer_;
    Engine::Ref<CC_UI_Util> parent_;
};

} // namespace CC
