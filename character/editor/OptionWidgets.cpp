/*
 * Binds the editor's value widgets to one character: they read StoredCharacterData to set their
 * display and send changes back through the customizer's setters. InitializeUIElement has to run
 * first, since refreshes and writes stop early while customizer_ is unset. Refreshing moves
 * sliders with SetValueWithoutNotify, so showing the record is not taken for an edit. In the
 * pickers, the arrows and randomize all go through setOption, guarded by the optionsCount that the
 * last refresh found. The proportional group keeps no customizer of its own; it builds
 * Option_Slider children, listens to their sliders and scales the others down when the total
 * passes 1.
 */
#include "character/editor/OptionWidgets.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace CC {

namespace {

// Turns the zero-based index into the one-based text on screen: index 2 of 7 reads "3/7".
std::string Position(int index, int count) { return std::to_string(index + 1) + "/" + std::to_string(count); }

// The two ends meet: with 5 options, left of index 0 is 4 and right of index 4 is 0. Callers check
// that count is above 0, because WrapLeft would answer -1 for an empty list.
int WrapLeft(int index, int count) { return index <= 0 ? count - 1 : index - 1; }
int WrapRight(int index, int count) { return index >= count - 1 ? 0 : index + 1; }

} // namespace

// --- Option_Slider ----------------------------------------------------------------------------

void Option_Slider::InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) {
    customizer_ = &customizer;
    parent_ = &parentUI;
    // The value set on the slider beforehand becomes the default, so it has to be read before the
    // search below can point slider at another one and before the refresh overwrites it.
    if (Engine::Slider* configured = slider.Get()) defaultValue = configured->Value();
    // The first child that yields a slider wins; if none does, the configured slider stays in use.
    for (Engine::Transform* child : GetTransform().Children())
        if (auto* found = child->GetSceneObject().GetComponentInChildren<Engine::Slider>(true)) {
            slider = found;
            break;
        }
    RefreshUIElement();
}

void Option_Slider::RefreshUIElement() {
    CharacterCustomization* c = customizer_.Get();
    Engine::Slider* s = slider.Get();
    if (c == nullptr || s == nullptr) return;
    const CC_Property* stored = nullptr;
    if (CustomizationType == Kind::Blendshape) {
        // Blend shapes are matched by name alone, while float properties are looked up with the
        // whole Property.
        for (const CC_Property& shape : c->StoredCharacterData.Blendshapes)
            if (shape.propertyName == Property.propertyName) {
                stored = &shape;
                break;
            }
    } else {
        stored = FindProperty(c->StoredCharacterData.FloatProperties, Property);
    }
    // A value the record lacks is shown as defaultValue, but only shown: nothing is written to the
    // record here.
    s->SetValueWithoutNotify(stored ? stored->floatValue : defaultValue);
}

void Option_Slider::setProperty(float value) {
    CharacterCustomization* c = customizer_.Get();
    // Stored before the null check, so the widget keeps the value even with no character bound.
    // The scalar branch depends on it, because setFloatProperty receives the whole Property, while
    // the blend-shape call takes name and value separately.
    Property.floatValue = value;
    if (c == nullptr) return;
    if (CustomizationType == Kind::Scalar) {
        Engine::Debug::Log(std::to_string(value));
        c->setFloatProperty(Property, true);
    } else {
        c->setBlendshapeByName(Property.propertyName, value, true);
    }
}

void Option_Slider::randomize() {
    // Draws within the slider's own limits and does not call setProperty; the value reaches the
    // character through whatever listens to the slider's change event.
    if (Engine::Slider* s = slider.Get()) s->SetValue(Engine::Random::Range(s->MinValue(), s->MaxValue()));
}

// --- Option_Proportional_Sliders --------------------------------------------------------------

void Option_Proportional_Sliders::InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) {
    const Engine::SceneObject* templ = SliderObject.Get();
    if (templ == nullptr) return;
    for (const std::string& name : Objects) {
        Engine::SceneObject& go = Engine::Object::Instantiate(*templ, &GetTransform());
        auto* option = go.GetComponentInChildren<Option_Slider>(true);
        if (option == nullptr) continue;
        sliderObjects.emplace_back(option);
        // Name and kind must be in place before InitializeUIElement, whose refresh uses them to
        // look up the stored value.
        option->Property.propertyName = name;
        option->CustomizationType = Option_Slider::Kind::Blendshape;
        option->InitializeUIElement(customizer, parentUI);
        Engine::Slider* s = option->slider.Get();
        if (s != nullptr) {
            sliders.emplace_back(s);
            // The listener holds Refs and tests them on each call, so an event that arrives after
            // one of these objects is gone skips the work that needs it.
            Engine::Ref<Option_Proportional_Sliders> self(this);
            Engine::Ref<Engine::Slider> main(s);
            Engine::Ref<Option_Slider> owner(option);
            s->OnValueChanged().AddListener([self, main, owner](float value) {
                // The moved slider is written to the character first; checkExcess then corrects
                // only the others, so the one being dragged keeps its value.
                if (Option_Slider* o = owner.Get()) o->setProperty(value);
                if (self && main) self->checkExcess(*main);
            });
        }
        if (auto* rect = go.GetComponent<Engine::RectTransform>())
            rect->SetSizeDelta({rect->SizeDelta().x, SliderHeight});
        if (RemoveText)
            if (auto* text = go.GetComponentInChildren<Engine::Text>(true)) Engine::Object::Destroy(&text->GetSceneObject());
    }
    // Height grows from its configured value by one row per slider: three sliders of 60 with a
    // spacing of 10 add 210.
    Height += (SliderHeight + Spacing) * static_cast<float>(sliders.size());
    if (auto* rect = GetComponent<Engine::RectTransform>()) rect->SetSizeDelta({rect->SizeDelta().x, Height});
}

void Option_Proportional_Sliders::checkExcess(Engine::Slider& main) {
    // Adds up all live sliders, main included. A total of 1 or less is left alone, so the group is
    // capped at 1 and not filled up to it. With main at 0.6 and the others at 0.5 and 0.3,
    // sliderSum is 1.4, sum is 0.8 and excess is 0.4.
    sliderSum = 0.0f;
    for (const auto& s : sliders)
        if (s) sliderSum += s->Value();
    if (sliderSum <= 1.0f) return;
    const float sum = sliderSum - main.Value();
    const float excess = sliderSum - 1.0f;
    for (std::size_t i = 0; i < sliders.size(); ++i)
        if (sliders[i].Get() != &main) distributeExcess(sum, excess, i);
}

void Option_Proportional_Sliders::distributeExcess(float sum, float excess, std::size_t i) {
    Engine::Slider* s = sliders[i].Get();
    // With the others all at 0 there is nothing to take away, and the division below would be by
    // 0.
    if (s == nullptr || sum <= 0.0f) return;
    const float v = s->Value();
    // Each slider gives up the share v / sum of the excess, which keeps the proportions among the
    // others. With the numbers from checkExcess, 0.5 becomes 0.25 and 0.3 becomes 0.15, and with
    // main's 0.6 the total is 1 again. Both sum and excess must be the figures from before any
    // slider moved, so they are worked out once, ahead of the loop.
    const float next = v - v / sum * excess;
    // A notifying set would run the slider's listener and start checkExcess again in the middle of
    // its own loop, so the new value is handed to the option directly.
    s->SetValueWithoutNotify(next);
    if (i < sliderObjects.size())
        if (Option_Slider* option = sliderObjects[i].Get()) option->setProperty(next);
}

// --- Option_Picker ----------------------------------------------------------------------------

void Option_Picker::InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) {
    customizer_ = &customizer;
    parent_ = &parentUI;
    RefreshUIElement();
}

void Option_Picker::updateOptionText() {
    if (Engine::Text* text = OptionText.Get()) text->SetText(Position(navIndex, optionsCount));
}

void Option_Picker::RefreshUIElement() {
    CharacterCustomization* c = customizer_.Get();
    if (c == nullptr) return;
    const CC_CharacterData& record = c->StoredCharacterData;
    switch (CustomizationType) {
    case Kind::Hair: {
        // These zeros stand when the slot is out of range or has no table; a count of 0 makes the
        // arrows and randomize do nothing.
        optionsCount = 0;
        navIndex = 0;
        if (Slot >= 0 && Slot < static_cast<int>(c->HairTables.size()) && c->HairTables[static_cast<std::size_t>(Slot)]) {
            const auto& styles = c->HairTables[static_cast<std::size_t>(Slot)]->Hairstyles;
            optionsCount = static_cast<int>(styles.size());
            const auto s = static_cast<std::size_t>(Slot);
            // The record may hold fewer hair names than there are slots, and then the first style
            // is shown. The loop goes on after a match, so of two styles with the same name the
            // later one is shown.
            if (s < record.HairNames.size())
                for (std::size_t i = 0; i < styles.size(); ++i)
                    if (styles[i].Name == record.HairNames[s]) navIndex = static_cast<int>(i);
        }
        break;
    }
    case Kind::Texture: {
        optionsCount = static_cast<int>(Options.size());
        navIndex = 0;
        // A saved texture that is not among the options shows the first one.
        if (const CC_Property* stored = FindProperty(record.TextureProperties, Property))
            for (std::size_t i = 0; i < Options.size(); ++i)
                if (Options[i].stringValue == stored->stringValue) navIndex = static_cast<int>(i);
        break;
    }
    case Kind::Blendshape: {
        optionsCount = static_cast<int>(Options.size());
        updateOptionText();
        bool found = false;
        for (const CC_Property& shape : record.Blendshapes) {
            for (std::size_t i = 0; i < Options.size() && !found; ++i)
                if (Options[i].propertyName == shape.propertyName) {
                    navIndex = static_cast<int>(i);
                    found = true;
                }
            if (found) break;
        }
        break;
    }
    }
    updateOptionText();
}

void Option_Picker::setOption(int i) {
    navIndex = i;
    updateOptionText();
    CharacterCustomization* c = customizer_.Get();
    if (c == nullptr) return;
    switch (CustomizationType) {
    case Kind::Hair: c->setHair(i, Slot); break;
    case Kind::Texture:
        // The option carries both the property and its texture, so the whole entry is passed on;
        // Property serves only to find the stored texture on refresh.
        if (i >= 0 && i < static_cast<int>(Options.size())) c->setTextureProperty(Options[static_cast<std::size_t>(i)], true);
        break;
    case Kind::Blendshape:
        // One option at a time: the others are cleared to 0 and stored as such.
        for (std::size_t k = 0; k < Options.size(); ++k)
            if (static_cast<int>(k) != i) c->setBlendshapeByName(Options[k].propertyName, 0.0f, true);
        // An index outside Options sets nothing here, though the loop above has then cleared every
        // shape.
        if (i >= 0 && i < static_cast<int>(Options.size()))
            c->setBlendshapeByName(Options[static_cast<std::size_t>(i)].propertyName, 1.0f, true);
        break;
    }
}

void Option_Picker::navLeft() {
    if (optionsCount > 0) setOption(WrapLeft(navIndex, optionsCount));
}
void Option_Picker::navRight() {
    if (optionsCount > 0) setOption(WrapRight(navIndex, optionsCount));
}
void Option_Picker::randomize() {
    if (optionsCount > 0) setOption(Engine::Random::Range(0, optionsCount));
}

// --- Option_MultiPicker -----------------------------------------------------------------------

void Option_MultiPicker::InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) {
    customizer_ = &customizer;
    parent_ = &parentUI;
    RefreshUIElement();
}

void Option_MultiPicker::updateOptionText() {
    if (Engine::Text* text = OptionText.Get()) text->SetText(Position(navIndex, optionsCount));
}

void Option_MultiPicker::RefreshUIElement() {
    CharacterCustomization* c = customizer_.Get();
    if (c == nullptr || Properties.empty()) return;
    // The first entry speaks for all of them: its list gives the count, and its stored texture
    // decides which index is shown. A stored texture missing from that list shows the first
    // option.
    const MultiPicker& first = Properties.front();
    optionsCount = static_cast<int>(first.Objects.size());
    navIndex = 0;
    if (const CC_Property* stored = FindProperty(c->StoredCharacterData.TextureProperties, first.Property))
        for (std::size_t i = 0; i < first.Objects.size(); ++i)
            if (first.Objects[i] == stored->stringValue) navIndex = static_cast<int>(i);
    updateOptionText();
}

void Option_MultiPicker::setOption(int j) {
    navIndex = j;
    updateOptionText();
    CharacterCustomization* c = customizer_.Get();
    if (c == nullptr) return;
    for (MultiPicker& entry : Properties) {
        // The lists may differ in length. If the first holds 4 textures and another holds 2, index
        // 3 switches the first and leaves the other's texture as it is.
        if (j < 0 || j >= static_cast<int>(entry.Objects.size())) continue;
        entry.Property.stringValue = entry.Objects[static_cast<std::size_t>(j)];
        c->setTextureProperty(entry.Property, true);
    }
}

void Option_MultiPicker::navLeft() {
    if (optionsCount > 0) setOption(WrapLeft(navIndex, optionsCount));
}
void Option_MultiPicker::navRight() {
    if (optionsCount > 0) setOption(WrapRight(navIndex, optionsCount));
}
void Option_MultiPicker::randomize() {
    if (optionsCount > 0) setOption(Engine::Random::Range(0, optionsCount));
}

// --- Option_Color_Picker ----------------------------------------------------------------------

void Option_Color_Picker::InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) {
    customizer_ = &customizer;
    parent_ = &parentUI;
    RefreshUIElement();
}

void Option_Color_Picker::RefreshUIElement() {
    CharacterCustomization* c = customizer_.Get();
    if (c == nullptr) return;
    const CC_CharacterData& record = c->StoredCharacterData;
    std::string text;
    bool haveText = false;
    if (Hair) {
        // Slot -1 reads its colour from slot 0, while setColor hands the -1 on unchanged. Values
        // below -1 are turned away by the next check before the converted number can index the
        // record.
        const auto slot = static_cast<std::size_t>(HairSlot == -1 ? 0 : HairSlot);
        if (HairSlot >= -1 && slot < record.HairColor.size()) {
            text = record.HairColor[slot].stringValue;
            haveText = true;
        }
    } else if (const CC_Property* stored = FindProperty(record.ColorProperties, Property)) {
        text = stored->stringValue;
        haveText = true;
    }
    Engine::Color parsed;
    // Missing or unreadable text leaves color, the three components and their sliders as they
    // were.
    if (haveText && TryParseColorText(text, parsed)) {
        color = parsed;
        Engine::Color::RGBToHSV(parsed, hue, sat, val);
        if (Engine::Slider* s = HueSlider.Get()) s->SetValueWithoutNotify(hue);
        if (Engine::Slider* s = SatSlider.Get()) s->SetValueWithoutNotify(sat);
        if (Engine::Slider* s = ValSlider.Get()) s->SetValueWithoutNotify(val);
    }
    // Opacity is a float property of its own, so it is refreshed even when no colour was found.
    if (const CC_Property* opacity = FindProperty(record.FloatProperties, OpacityProperty))
        if (Engine::Slider* s = OpacitySlider.Get()) s->SetValueWithoutNotify(opacity->floatValue);
}

void Option_Color_Picker::setHue(float value) {
    // Each of the three setters changes one component and rebuilds the colour from all of them.
    // Since the components are kept apart from color, the hue survives a pass through black or
    // grey, where RGB no longer holds it.
    hue = value;
    setColor();
}
void Option_Color_Picker::setSat(float value) {
    sat = value;
    setColor();
}
void Option_Color_Picker::setVal(float value) {
    val = value;
    setColor();
}

void Option_Color_Picker::setColor() {
    color = Engine::Color::HSVToRGB(hue, sat, val);
    // The colour is written fully opaque; opacity travels separately through setOpacity.
    color.a = 1.0f;
    CharacterCustomization* c = customizer_.Get();
    if (c == nullptr) return;
    if (Hair) c->setHairColor(Property, color, HairSlot, true);
    else c->setColorProperty(Property, color, true);
}

void Option_Color_Picker::setOpacity(float value) {
    OpacityProperty.floatValue = value;
    if (CharacterCustomization* c = customizer_.Get()) c->setFloatProperty(OpacityProperty, true);
}

void Option_Color_Picker::randomize(bool RandomizeOpacity) {
    // All three components are set before any slider moves, so a slider event that leads to
    // setHue, setSat or setVal rebuilds the colour from new values and not from a mix of old and
    // new.
    hue = Engine::Random::Range(0.0f, 1.0f);
    val = Engine::Random::Range(0.0f, 1.0f);
    sat = Engine::Random::Range(0.0f, 1.0f);
    setColor();
    if (Engine::Slider* s = HueSlider.Get()) s->SetValue(hue);
    if (Engine::Slider* s = SatSlider.Get()) s->SetValue(sat);
    if (Engine::Slider* s = ValSlider.Get()) s->SetValue(val);
    if (RandomizeOpacity) {
        const float r = Engine::Random::Range(0.0f, 1.0f);
        setOpacity(r);
        if (Engine::Slider* s = OpacitySlider.Get()) s->SetValue(r);
    }
}

} // namespace CC
