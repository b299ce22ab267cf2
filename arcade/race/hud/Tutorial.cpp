/*
 * Fires a tutorial's starting steps, records its completion, and ties a log line to the first
 * player's brake button. Scenes reach these operations by the names registered here. The brake
 * subscription lives from InitBrake to OnDestroy, and its id decides whether either has work to
 * do.
 */
#include "arcade/race/hud/Tutorial.h"

#include "arcade/vehicles/input/InfoInputs.h"
#include "engine/core/MethodRegistry.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"

namespace Arcade {

void TutoManager::RegisterOperations() {
    Engine::MethodRegistry::Register("InitTuto", &TutoManager::InitTuto);
    Engine::MethodRegistry::Register("TutoComplete", &TutoManager::TutoComplete);
}

void TutoManager::InitTuto() {
    const CallMethods_Pc call;
    for (std::size_t i = 0; i < tutoList.size(); ++i)
        if (tutoList[i].bAutoInit && !tutoList[i].initStep.empty()) call.Call_A_Method(tutoList[i].initStep);
    // With automatic saving on, the tutorial is recorded as done as soon as its first steps have
    // fired, not when the player finishes it.
    if (bTutoCompleteAutoSave) TutoComplete();
}

void TutoManager::TutoComplete() { Engine::Preferences::SetString(PreferenceKey(ID), "Done"); }

void TutoAssistant::RegisterOperations() {
    Engine::MethodRegistry::Register("InitBrake", &TutoAssistant::InitBrake);
    Engine::MethodRegistry::Register("BrakeKeyDown", &TutoAssistant::BrakeKeyDown);
}

void TutoAssistant::BrakeKeyDown() { Engine::Debug::Log("Brake button is pressed"); }

namespace {
// Looks the button up anew for each use instead of keeping a pointer. It gives null without an
// input component, without players or for an index outside the list.
InfoInputs::ButtonKey* BrakeButton(int index) {
    InfoInputs* inputs = InfoInputs::instance.Get();
    if (!inputs || inputs->ListOfInputsForEachPlayer.empty()) return nullptr;
    auto& buttons = inputs->ListOfInputsForEachPlayer[0].listOfButtons;
    if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
    return &buttons[static_cast<std::size_t>(index)];
}
} // namespace

void TutoAssistant::InitBrake() {
    // A non-zero id means the subscription exists, so a repeated call does not add a second one.
    if (brakeSubscription != 0) return;
    InfoInputs::ButtonKey* brake = BrakeButton(KQInputKeyBrake);
    // Nothing is marked when the button is not there yet, so a later call can try again.
    if (!brake) return;
    // The callback holds a plain pointer to this component, which is why OnDestroy has to remove
    // it.
    brakeSubscription = brake->OnGetKeyDownReceived.Add([this] { BrakeKeyDown(); });
    bInitBrake = true;
}

void TutoAssistant::OnDestroy() {
    if (!bInitBrake || brakeSubscription == 0) return;
    if (InfoInputs::ButtonKey* brake = BrakeButton(KQInputKeyBrake)) brake->OnGetKeyDownReceived.Remove(brakeSubscription);
    brakeSubscription = 0;
}

} // namespace Arcade
