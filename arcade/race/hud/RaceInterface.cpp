/*
 * Publishes the race screen's shared components and arranges the interface and cameras for the
 * number of human players. Each component claims its static instance when created and gives it up
 * when destroyed. The layout runs as a routine: a scene calls bInitSpliScreenUI repeatedly until
 * it returns true, while LayoutRoutine walks the chosen layout's steps and raises b_InitDone at
 * the end.
 */
#include "arcade/race/hud/RaceInterface.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/RectTransform.h"

namespace Arcade {

Engine::Ref<CanvasInGameTag> CanvasInGameTag::instance;
Engine::Ref<CanvasInGameUIRef> CanvasInGameUIRef::instance;
Engine::Ref<InitUIDependingGameMode> InitUIDependingGameMode::instance;
Engine::Ref<CamRef> CamRef::instance;

namespace {
// The first component to arrive keeps the instance; a later one leaves it unchanged.
template <typename T>
void Claim(Engine::Ref<T>& instance, T* self) {
    if (!instance) instance = Engine::Ref<T>(self);
}
// The test for self matters when there are two components: destroying the one that did not claim
// the instance must not clear it for the other.
template <typename T>
void Release(Engine::Ref<T>& instance, T* self) {
    if (instance.Get() == self) instance = nullptr;
}
} // namespace

void CanvasInGameTag::OnCreate() { Claim(instance, this); }
void CanvasInGameTag::OnDestroy() { Release(instance, this); }
void CanvasInGameUIRef::OnCreate() { Claim(instance, this); }
void CanvasInGameUIRef::OnDestroy() { Release(instance, this); }
void InitUIDependingGameMode::OnCreate() {
    Engine::MethodRegistry::Register("bInitSpliScreenUI", &InitUIDependingGameMode::bInitSpliScreenUI);
    Claim(instance, this);
}
void InitUIDependingGameMode::OnDestroy() { Release(instance, this); }
void CamRef::OnCreate() {
    // A scene's lists call it by name.
    Engine::MethodRegistry::Register("initCamerasList", &CamRef::initCamerasList);
    Claim(instance, this);
}
void CamRef::OnDestroy() { Release(instance, this); }

// The first call lowers the flag, starts the routine and returns the flag as it then stands. While
// a run is in progress, further calls return false until the flag is up, then end the run and
// return true. The call after that starts the layout afresh.
bool InitUIDependingGameMode::bInitSpliScreenUI() {
    if (b_InitInProgress) {
        if (!b_InitDone) return false;
        b_InitInProgress = false;
        return true;
    }
    b_InitDone = false;
    b_InitInProgress = true;
    StartRoutine(LayoutRoutine());
    return b_InitDone;
}

Engine::Routine InitUIDependingGameMode::LayoutRoutine() {
    b_InitDone = false;
    const std::size_t which = InfoRememberMainMenuSelection::Selection().HowManyPlayer == 2 ? 0 : 1;
    // A missing layout is passed over, and b_InitDone still goes up, so a caller waiting on it is
    // not held forever.
    if (which < listInitGameMode.size()) {
        const InitGameMode& layout = listInitGameMode[which];
        for (const StepElement& step : layout.steps) {
            const auto id = static_cast<std::size_t>(step.idInTheList);
            // The id is an index into the list of the step's own type. A step with an index
            // outside that list is skipped.
            if (step.type == 1 && step.idInTheList >= 0 && id < layout.listCamera.size()) {
                const CameraElement& c = layout.listCamera[id];
                Engine::Camera* cam = c.cam.Get();
                if (!cam) continue;
                // A camera is switched on here but not off: a false b_Enabled leaves it as it was.
                // Rectangles below are set both ways.
                if (c.b_Enabled) cam->GetSceneObject().SetActive(true);
                if (c.b_ViewportRect) cam->SetViewportRect({c.ViewportRectX, c.ViewportRectY, c.ViewportRectW, c.ViewportRectH});
            } else if (step.type == 0 && step.idInTheList >= 0 && id < layout.listRectTransform.size()) {
                const RectTransformElement& r = layout.listRectTransform[id];
                Engine::SceneObject* obj = r.rect.Get();
                if (!obj) continue;
                obj->SetActive(r.b_Enabled);
                if (r.b_Scale) obj->GetTransform().SetLocalScale(r.newScale);
                // Anchors and pivot need a RectTransform; an object without one still gets its
                // active state and scale.
                if (auto* rect = obj->GetComponent<Engine::RectTransform>()) {
                    if (r.b_Anchors) {
                        rect->SetAnchorMin(r.newAnchorMin);
                        rect->SetAnchorMax(r.newAnchorMax);
                    }
                    if (r.b_Pivot) rect->SetPivot(r.newPivot);
                }
            }
        }
    }
    // Raised before the wait, so callers see the finished layout without waiting for the next
    // frame. No wait happens inside the loop, so all steps are applied in one go.
    b_InitDone = true;
    co_await Engine::Wait::NextFrame();
}

} // namespace Arcade
