/*
 * Turns named events into small physical and visual changes on a prop, and paints a damage gauge
 * from a number. Both assistants put their reactions into the method registry on creation and look
 * up the component they depend on in Start. The reactions take effect at once, except the collider
 * swap, which runs as a routine across frames. Where a component or list entry is missing, a
 * reaction does less or nothing.
 */
#include "arcade/vehicles/effects/PropReactions.h"

#include "arcade/menus/core/Pause.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/physics/Hinge.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Arcade {

using Engine::Math;

void DestructibleAssistant::OnCreate() {
    using R = Engine::MethodRegistry;
    // The registered names are plain strings, so renaming a method leaves its old name in the
    // registry until the string is changed too.
    R::Register("DisableWireUtilityPole", &DestructibleAssistant::DisableWireUtilityPole);
    R::Register("PlayAudioClipFromListRandomly", &DestructibleAssistant::PlayAudioClipFromListRandomly);
    R::Register("StopFlagOscillation", &DestructibleAssistant::StopFlagOscillation);
    R::Register("DisabledObjectAfterOneSecond", &DestructibleAssistant::DisabledObjectAfterOneSecond);
}

void DestructibleAssistant::Start() {
    // A tag assigned beforehand is kept; otherwise the one on this object is taken.
    if (!destructibleProps) destructibleProps = Engine::Ref<DestructiblePropsTag>(GetComponent<DestructiblePropsTag>());
}

namespace {
// Relies on the wire being the first child, so reordering a pole's children changes what gets
// hidden.
void DeactivateFirstChild(Engine::Transform* t) {
    if (t && t->ChildCount() > 0) t->GetChild(0)->GetSceneObject().SetActive(false);
}
} // namespace

// The wire from the previous pole and this pole's own wire come down.
void DestructibleAssistant::DisableWireUtilityPole() {
    // The pole is two levels above this object, and the poles are siblings in order. For the pole
    // at index 3, the first child of sibling 2 and the first child of pole 3 are switched off.
    Engine::Transform* parent = GetTransform().Parent();
    Engine::Transform* pole = parent ? parent->Parent() : nullptr;
    if (!pole) return;
    const int i = pole->GetSiblingIndex();
    // The pole at index 0 has no predecessor, so just its own wire is hidden.
    if (Engine::Transform* line = pole->Parent(); line && i > 0) DeactivateFirstChild(line->GetChild(i - 1));
    DeactivateFirstChild(pole);
}

void DestructibleAssistant::PlayAudioClipFromListRandomly(Engine::SceneObject* audioSource) {
    if (audioClipList.empty() || !audioSource) return;
    Engine::AudioSource* source = audioSource->GetComponent<Engine::AudioSource>();
    const auto& clip = audioClipList[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(audioClipList.size())))];
    if (!source || !clip) return;
    const float mag = destructibleProps ? destructibleProps->carImpactMag : 0.0f;
    // The impact sets the loudness within 0.5 to 1: a magnitude of 30 gives 0.75, 20 or less gives
    // 0.5, and 40 or more gives 1. Without a tag the magnitude counts as 0, hence 0.5.
    source->SetVolume(Math::Clamp(mag / 40.0f, 0.5f, 1.0f));
    source->SetClip(clip);
    source->Play();
}

void DestructibleAssistant::StopFlagOscillation(Engine::SceneObject* meshRenderer) {
    Engine::MeshRenderer* renderer = meshRenderer ? meshRenderer->GetComponent<Engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    for (const auto& material : renderer->GetMaterials())
        if (material) {
            material->SetFloat("SinusSpeed", 0.0f);
            material->SetFloat("SinusFrequency", 0.0f);
        }
}

void DestructibleAssistant::DisabledObjectAfterOneSecond() { StartRoutine(SwitchAfterOneSecond()); }

Engine::Routine DestructibleAssistant::SwitchAfterOneSecond() {
    float t = 0.0f;
    // Paused frames add nothing to the timer, so the second is counted in unpaused time.
    while (t < 1.0f) {
        co_await Engine::Wait::NextFrame();
        if (!PauseManager::IsGamePaused()) t += Engine::Time::deltaTime();
    }
    // Each entry is checked by itself, so a list of one still switches its object off.
    if (switchCollider.size() > 0 && switchCollider[0]) switchCollider[0]->SetActive(false);
    if (switchCollider.size() > 1 && switchCollider[1]) switchCollider[1]->SetActive(true);
}

void HingeAssistant::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("NewlimitMin", &HingeAssistant::NewlimitMin);
    R::Register("NewlimitMax", &HingeAssistant::NewlimitMax);
    R::Register("ManuallyBreakHingJoint", &HingeAssistant::ManuallyBreakHingJoint);
}

void HingeAssistant::Start() { Hing = Engine::Ref<Engine::Hinge>(GetComponent<Engine::Hinge>()); }

void HingeAssistant::NewlimitMin(float value) {
    if (!Hing) return;
    // The limits are read, changed and written back whole so that the other bound survives.
    Engine::HingeLimits limits = Hing->Limits();
    limits.min = value;
    Hing->SetLimits(limits);
}

void HingeAssistant::NewlimitMax(float value) {
    if (!Hing) return;
    Engine::HingeLimits limits = Hing->Limits();
    limits.max = value;
    Hing->SetLimits(limits);
}

void HingeAssistant::ManuallyBreakHingJoint() {
    if (Hing) {
        // The joint lets go now; the component goes at the end of the frame, safe inside callbacks.
        Hing->SetEnabled(false);
        Engine::Object::Destroy(Hing.Get());
    }
    // Clearing the reference makes later limit changes or a second break skip the hinge.
    Hing = {};
    if (auto* body = GetComponent<Engine::Rigidbody>()) body->SetVelocity(Engine::Vector3::zero);
}

void CanvasDamage::UpdateValue(int index, int value) {
    if (index < 0 || index >= static_cast<int>(DamageList.size())) return;
    DamageParams& entry = DamageList[static_cast<std::size_t>(index)];
    // The gradient runs backwards: a value of 75 is evaluated at 0.25. The value is not clamped
    // here, so callers keep it within 0 to 100.
    if (Engine::Image* image = entry.Im.Get()) image->SetColor(entry.ColorGradient.Evaluate(1.0f - static_cast<float>(value) * 0.01f));
    if (Engine::Text* text = entry.Txt.Get()) text->SetText(std::to_string(value));
}

} // namespace Arcade
