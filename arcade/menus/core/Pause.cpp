#include "arcade/menus/core/Pause.h"

#include <algorithm>

#include "arcade/menus/core/VehicleSide.h"
#include "engine/render/Animator.h"
#include "engine/render/AudioSource.h"
#include "engine/render/ParticleSystem.h"

namespace Arcade {

Engine::Ref<PauseManager> PauseManager::instance;

void PauseManager::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("bPauseGame_Bool_IsGamePaused", &PauseManager::bPauseGame_Bool_IsGamePaused);
    R::Register("UnpauseGame_Bool_IsGamePaused", &PauseManager::UnpauseGame_Bool_IsGamePaused);
    R::Register("PauseChangeAnimatorSpeed", &PauseManager::PauseChangeAnimatorSpeed);
    R::Register("PauseAudio", &PauseManager::PauseAudio);
    R::Register("PauseParticle", &PauseManager::PauseParticle);
    R::Register("PauseGame", &PauseManager::PauseGame);
    R::Register("UnpauseGame", &PauseManager::UnpauseGame);
}

void PauseManager::OnCreate() {
    RegisterOperations();
    if (!instance) instance = Engine::Ref<PauseManager>(this);
}

void PauseManager::Run(int entry, bool pausing) {
    if (entry < 0 || entry >= static_cast<int>(listOfPause.size())) {
        CallMethods_Pc::LogOnce("Pause: there is no pause entry " + std::to_string(entry));
        return;
    }
    const C_Pause& p = listOfPause[static_cast<std::size_t>(entry)];
    const CallMethods_Pc callMethods;
    callMethods.Call_A_Method(pausing ? p.m_Pause : p.m_Unpause);
}

void PauseManager::RemoveHandler(int id) {
    for (auto* list : {&OnPause, &OnUnPause})
        list->erase(std::remove_if(list->begin(), list->end(), [id](const auto& h) { return h.first == id; }), list->end());
}

void PauseManager::PauseGame(int selectedPause) {
    for (auto [id, h] : std::vector<std::pair<int, Handler>>(OnPause)) h(selectedPause);
    Run(selectedPause, true);
}

void PauseManager::UnpauseGame(int SelectedUnpause) {
    for (auto [id, h] : std::vector<std::pair<int, Handler>>(OnUnPause)) h(SelectedUnpause);
    Run(SelectedUnpause, false);
}

void PauseManager::PauseChangeAnimatorSpeed(float _speed) {
    for (Engine::Animator* a : Engine::Object::FindAllInScene<Engine::Animator>(false))
        if (a->IsActiveAndEnabled()) a->SetSpeed(_speed);
}

void PauseManager::PauseAudio(bool b_PauseAudio) {
    VehicleSide& side = VehicleSide::Get();
    for (Engine::AudioSource* a : Engine::Object::FindAllInScene<Engine::AudioSource>(false)) {
        if (!a->IsActiveAndEnabled() || side.IgnoresPause(a->GetSceneObject())) continue;
        if (b_PauseAudio) a->Pause();
        else a->UnPause();
    }
}

void PauseManager::PauseParticle(bool b_PauseParticle) {
    VehicleSide& side = VehicleSide::Get();
    for (Engine::ParticleSystem* p : Engine::Object::FindAllInScene<Engine::ParticleSystem>(false)) {
        if (!p->IsActiveAndEnabled() || side.IgnoresPause(p->GetSceneObject())) continue;
        // Only those the pause stopped start again; stopped ones stay stopped.
        if (b_PauseParticle) p->Pause();
        else if (p->IsPaused()) p->Play();
    }
}

bool PauseManager::bPauseGame_Bool_IsGamePaused() {
    Bool_IsGamePaused = true;
    return true;
}

bool PauseManager::UnpauseGame_Bool_IsGamePaused() {
    Bool_IsGamePaused = false;
    return true;
}

} // namespace Arcade
