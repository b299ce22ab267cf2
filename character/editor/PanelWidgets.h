#pragma once
// The editor panel's other parts: the name field, tabs, a window that opens and closes smoothly, a
// window dragged by its handle, the cursor over a widget and the interface sounds.
#include <memory>
#include <vector>

#include "character/editor/CC_UI_Util.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Canvas;
class InputField;
class RectTransform;
class SceneObject;
class Texture;
} // namespace Engine

namespace CC {

// Shows the character's name; what the player types becomes the name the record takes at its next
// save (a refused name is put back in the field).
class CC_InputField : public Engine::Component, public ICustomizerUI {
public:
    Engine::Ref<Engine::InputField> Field;

    void InitializeUIElement(CharacterCustomization& customizer, CC_UI_Util& parentUI) override;
    void RefreshUIElement() override;

private:
    Engine::Ref<CharacterCustomization> customizer_;
    Engine::ListenerId listener_ = 0;
};

class ExpandableWindow : public Engine::Component {
public:
    float ExpandedHeight = 300.0f;
    float ClosedHeight = 60.0f;
    bool Expanded = false;
    float TargetHeight = 0.0f;
    float CurrentHeight = 0.0f;
    Engine::Ref<Engine::RectTransform> rT;

    void Start() override;
    void Update() override;
    void setExpandedState();
};

class Tab_Manager : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> tabMenus;
    int CurrentTab = -1;

    void switchTab(int tab);
};

class SetCursor : public Engine::Component, public Engine::IPointerEnterListener, public Engine::IPointerExitListener {
public:
    std::shared_ptr<Engine::Texture> cursorTexture;

    void OnPointerEnter(Engine::PointerEvent& eventData) override;
    void OnPointerExit(Engine::PointerEvent& eventData) override;
};

class UISound : public Engine::Component {
public:
    void playUISound(int index);
};

class DragHandle : public Engine::Component, public Engine::IPointerDownListener, public Engine::IDragListener {
public:
    Engine::Ref<Engine::RectTransform> WindowToDrag;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::Canvas> canvas;

    void Start() override;
    void OnPointerDown(Engine::PointerEvent& eventData) override;
    void OnDrag(Engine::PointerEvent& eventData) override;
};

} // namespace CC
