/*
 * One routine drives both stages frame by frame, first a timer and then polling of the scene load;
 * each loop also steps the cloud, so it keeps growing while the menu loads.
 */
#include "arcade/menus/pages/SplashScreen.h"

#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/SceneOpening.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

void SplashScreen::Start() { StartRoutine(Run()); }

void SplashScreen::GrowCloud() {
    Engine::SceneObject* cloud = cloudSprite.Get();
    if (!cloud) return;
    const float grow = Engine::Time::deltaTime() * cloudScaleSpeed;
    Engine::Vector3 s = cloud->GetTransform().LocalScale();
    cloud->GetTransform().SetLocalScale({s.x + grow, s.y + grow, s.z + grow});
}

Engine::Routine SplashScreen::Run() {
    float t = 0.0f;
    while (t < slashScreenDuration) {
        // Raising t to the full duration instead of breaking out still gives this frame its growth
        // step and its wait; the loop test then ends the stage.
        if (Engine::Input::AnyKeyDown()) t = slashScreenDuration;
        t += Engine::Time::deltaTime();
        GrowCloud();
        co_await Engine::Wait::NextFrame();
    }
    std::unique_ptr<SceneLoadProgress> load = ArcadeScenes::Open(mainMenuSceneInBuildID, std::string());
    // Without a load object there is no progress to follow, so the routine ends here.
    if (!load) co_return;
    Engine::SceneObject* label = txtLoadingProgression.Get();
    CurrentText* text = label ? label->GetComponent<CurrentText>() : nullptr;
    while (!load->Done()) {
        if (text) text->DisplayTextComponent(label, ArcadeScenes::ProgressText(load->Progress()), false);
        GrowCloud();
        co_await Engine::Wait::NextFrame();
    }
}

} // namespace Arcade
