/*
 * Claims the shared instances of the cursor and event system components, and logs the four events
 * of one input slot as an example. The example subscribes in Start and unsubscribes in OnDestroy
 * through the same slot lookup, with the tokens linking the two.
 */
#include "arcade/vehicles/input/MenuInput.h"

#include "arcade/menus/core/Data.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "engine/core/MethodRegistry.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/ui/EventSystem.h"

namespace Arcade {

Engine::Ref<MouseManager> MouseManager::instance;
Engine::Ref<KQ_EventSystem> KQ_EventSystem::instance;

void MouseManager::OnCreate() {
    Engine::MethodRegistry::Register("CusrorVisibility", &MouseManager::CusrorVisibility);
    ClaimOrRemove(instance, *this);
}

void MouseManager::CusrorVisibility(bool state) { Engine::Input::SetCursorVisible(state); }

void KQ_EventSystem::OnCreate() { ClaimOrRemove(instance, *this); }

void InputExample::Start() {
    InfoInputs* inputs = InfoInputs::instance.Get();
    InfoInputs::ButtonKey* left = inputs ? inputs->Slot(0, 3) : nullptr;
    if (!left) return;
    // The received and released events fire on each poll, so one of these two lines is logged
    // every frame; the down and up lines appear once per press.
    tokens_[0] = left->OnGetKeyReceived.Add([] { Engine::Debug::Log("Left: OnGetKeyReceived"); });
    tokens_[1] = left->OnGetKeyDownReceived.Add([] { Engine::Debug::Log("Left: OnGetKeyDownReceived"); });
    tokens_[2] = left->OnGetKeyUpReceived.Add([] { Engine::Debug::Log("Left: OnGetKeyUpReceived"); });
    tokens_[3] = left->OnGetKeyReleasedReceived.Add([] { Engine::Debug::Log("Left: OnGetKeyReleasedReceived"); });
}

void InputExample::OnDestroy() {
    // Looked up again, not remembered from Start, because InfoInputs may already be gone.
    InfoInputs* inputs = InfoInputs::instance.Get();
    InfoInputs::ButtonKey* left = inputs ? inputs->Slot(0, 3) : nullptr;
    if (!left) return;
    left->OnGetKeyReceived.Remove(tokens_[0]);
    left->OnGetKeyDownReceived.Remove(tokens_[1]);
    left->OnGetKeyUpReceived.Remove(tokens_[2]);
    left->OnGetKeyReleasedReceived.Remove(tokens_[3]);
}

} // namespace Arcade
