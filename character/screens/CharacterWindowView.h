#pragma once
// The character window of the garage stack: the current driver, the parts panel of each gender, the
// detail page, the buy button and the basket. Its back button first offers the basket; with an empty
// basket it goes home.
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/CharacterWindowView.h"
#include "ui/ListenerBinding.h"

class PostProcessEffect;
namespace Engine {
class Button;
class SceneObject;
class VirtualCamera;
} // namespace Engine

namespace Client {

class CharacterCategoryPanel;
class CharacterPartsPanel;
class CharacterSystem;

class CharacterWindowView : public ::CharacterWindowView {
public:
    Engine::Ref<Client::CharacterSystem> _characterSystem;
    Engine::Ref<CharacterCategoryPanel> _characterCategoryPanel;
    Engine::Ref<CharacterPartsPanel> _malePartsPanel, _femalePartsPanel;
    Engine::Ref<Engine::VirtualCamera> _characterCamera;
    Engine::Ref<Engine::SceneObject> _buttonGroup;
    Engine::Ref<Engine::Button> _shopButton;
    bool depthOfField = false;
    Engine::UiEvent<> BackClicked;

    Client::CharacterSystem* CharacterSystem() const { return _characterSystem.Get(); }
    bool DepthOfField() const { return depthOfField; }

    void OnEnable() override;
    void OnDisable() override;
    void OnBackButtonClick();

private:
    ListenerBinding back_;
};

} // namespace Client
