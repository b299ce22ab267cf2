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
    if (bTutoCompleteAutoSave) TutoComplete();
}

void TutoManager::TutoComplete() { Engine::Preferences::SetString(PreferenceKey(ID), "Done"); }

void TutoAssistant::RegisterOperations() {
    Engine::MethodRegistry::Register("InitBrake", &TutoAssistant::InitBrake);
    Engine::MethodRegistry::Register("BrakeKeyDown", &TutoAssistant::BrakeKeyDown);
}

void TutoAssistant::BrakeKeyDown() { Engine::Debug::Log("Brake button is pressed"); }

void TutoAssistant::OnDestroy() {
    if (!bInitBrake || brakeSubscription == 0) return;
    InfoInputs* inputs = InfoInputs::instance.Get();
    if (!inputs || inputs->ListOfInputsForEachPlayer.empty()) return;
    auto& buttons = inputs->ListOfInputsForEachPlayer[0].listOfButtons;
    if (KQInputKeyBrake < 0 || KQInputKeyBrake >= static_cast<int>(buttons.size())) return;
    buttons[static_cast<std::size_t>(KQInputKeyBrake)].OnGetKeyDownReceived.Remove(brakeSubscription);
    brakeSubscription = 0;
}

} // namespace Arcade
