#pragma once
// The splash screen leading into the main menu: a growing cloud for a few seconds (a key press cuts
// it short), then the main menu loads in the background with its percentage.
#include <memory>

#include "arcade/menus/core/CallMethods_Pc.h"

namespace Arcade {

struct SceneLoadProgress;

class SplashScreen : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> cloudSprite;
    float cloudScaleSpeed = 1.0f;
    float slashScreenDuration = 3.0f;
    int mainMenuSceneInBuildID = 1;
    Engine::Ref<Engine::SceneObject> txtLoadingProgression; // carries the CurrentText

    void Start() override;

private:
    Engine::Routine Run();
    void GrowCloud();
};

} // namespace Arcade
