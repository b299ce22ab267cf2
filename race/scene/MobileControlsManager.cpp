/*
 * Switches one steering layout on and the others off, then has the touch source rebuild its table.
 * Start looks up that source first, because UpdateLayout needs it at its end. Layouts that are not
 * assigned are skipped.
 */
#include "race/scene/MobileControlsManager.h"

#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "race/scene/MobileInputManager.h"

void MobileControlsManager::Start() {
    inputManager = Engine::Object::FindInScene<MobileInputManager>();
    UpdateLayout(steerType);
}

void MobileControlsManager::HideLayouts() {
    for (const auto* layout : {&touchSteerLayout, &tiltSteerLayout, &wheelSteerLayout})
        if (Engine::SceneObject* go = layout->Get()) go->SetActive(false);
}

void MobileControlsManager::UpdateLayout(MobileSteerType type) {
    HideLayouts();
    Engine::SceneObject* layout = nullptr;
    switch (type) {
    case MobileSteerType::Touch: layout = touchSteerLayout.Get(); break;
    case MobileSteerType::Tilt: layout = tiltSteerLayout.Get(); break;
    case MobileSteerType::Wheel: layout = wheelSteerLayout.Get(); break;
    }
    if (layout) layout->SetActive(true);
    // The gear buttons are only switched on here, when the stored setting is 1; no stored value
    // counts as 0.
    if (Engine::SceneObject* gears = manualTransmissionControls.Get())
        if (Engine::Preferences::GetInt("TransmissionType", 0) == 1) gears->SetActive(true);
    // Comes after the layout switch because UpdateActions collects only controls that are active
    // at that moment.
    if (MobileInputManager* manager = inputManager.Get()) manager->UpdateActions();
    else Engine::Debug::LogWarning("A Mobile Input Manager was not found!", this);
}
