/*
 * While the panel is enabled, five pairs of buttons each switch one scene object on or off;
 * disabling it unbinds every click.
 */
#include "ui/TestPanelController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Scripts::GameCore::FPS {

void TestPanelController::OnEnable() {
    struct Pair {
        Engine::Ref<Engine::Button>& on;
        Engine::Ref<Engine::Button>& off;
        Engine::Ref<Engine::SceneObject>& target;
    };
    Pair pairs[] = {{_garageOn, _garageOff, _garage},
                    {_carOn, _carOff, _car},
                    {_canvasOn, _canvasOff, _canvas},
                    {_postProcessOn, _postProcessOff, _postProcess},
                    {_allElementsOn, _allElementsOff, _all}};
    // Each pair takes two slots in turn, so five pairs fill bindings_[10] exactly; another pair
    // needs a larger array.
    int i = 0;
    for (Pair& pair : pairs) {
        // Copied by value because `pairs` ends with this call. The handle is resolved at each
        // click, so a destroyed object is skipped.
        Engine::Ref<Engine::SceneObject> target = pair.target;
        bindings_[i++].BindClick(pair.on.Get(), [target] {
            if (Engine::SceneObject* go = target.Get()) go->SetActive(true);
        });
        bindings_[i++].BindClick(pair.off.Get(), [target] {
            if (Engine::SceneObject* go = target.Get()) go->SetActive(false);
        });
    }
}

void TestPanelController::OnDisable() {
    for (ListenerBinding& binding : bindings_) binding.Unbind();
}

} // namespace Scripts::GameCore::FPS
