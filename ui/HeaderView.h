#pragma once
// The overlay's header: its back button resumes game time and hides the overlay; its eye button
// hides and shows the overlay's background.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/IInjectable.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
} // namespace Engine
#include "core/GlobalTimeSystem.h" // the injection macro needs the whole type

class HeaderView : public Engine::Component, public Engine::IInjectable {
public:
    Engine::Ref<Engine::Button> _backButton;
    Engine::Ref<Engine::Button> _hideBackgroundButton;
    Engine::Ref<Engine::Image> _background;
    Engine::Ref<Engine::Image> _onEyeImage;
    Engine::Ref<Engine::Image> _offEyeImage;
    GlobalTimeSystem* _globalTimeSystem = nullptr; // not owned; the project container's, lives for the run

    void Constructor(GlobalTimeSystem* globalTimeSystem) { _globalTimeSystem = globalTimeSystem; }
    VANTOR_INJECT_CONSTRUCTOR()

    void OnBackButtonClick();
    void OnHideBackgroundButtonClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding back_;
    ListenerBinding hideBackground_;
};
