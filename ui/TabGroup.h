#pragma once
// A row of tabs with idle, hover and active pictures; choosing a tab shows the content object at
// the tab's position among its siblings and hides the others. The buttons sign themselves up when
// they start; the pictures and content objects are scene values.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Image;
class SceneObject;
struct Sprite;
} // namespace Engine

namespace Tallyon {

class TabButton;

class TabGroup : public Engine::Component {
public:
    using Picture = std::shared_ptr<const Engine::Sprite>;

    // Made on the first subscription when not set.
    std::optional<std::vector<Engine::Ref<TabButton>>> tabButtons;
    Picture tabIdle;
    Picture tabHover;
    Picture tabActive;
    Engine::Ref<TabButton> selectedTab;
    std::vector<Engine::Ref<Engine::SceneObject>> objectsToSwap;

    void Subscribe(TabButton& button);
    void OnTabEnter(TabButton& button);
    void OnTabSelected(TabButton& button);
    void ResetTabs();
};

class TabButton : public Engine::Component,
                  public Engine::IPointerClickListener,
                  public Engine::IPointerEnterListener,
                  public Engine::IPointerExitListener {
public:
    Engine::Ref<TabGroup> tabGroup;
    Engine::Ref<Engine::Image> background; // its own image, taken when it starts
    Engine::UiEvent<> onTabSelected;
    Engine::UiEvent<> onTabDeselected;

    void Start() override;
    void OnPointerClick(Engine::PointerEvent& eventData) override;
    void OnPointerEnter(Engine::PointerEvent& eventData) override;
    void OnPointerExit(Engine::PointerEvent& eventData) override;
    void Select() { onTabSelected.Invoke(); }
    void Deselect() { onTabDeselected.Invoke(); }
};

} // namespace Tallyon
