/*
 * Keeps a stored index and the active state of the parent's children in step. OnCreate reads the
 * preference and hands it to SetActiveCharacter, which checks it, stores it and then switches
 * children and panels. The lookups go through the same parent and characterIndex, so they follow
 * the last accepted choice.
 */
#include "character/system/CC_UI_Manager.h"

#include "character/model/CharacterCustomization.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/render/AudioSource.h"

namespace CC {

CC_UI_Manager* CC_UI_Manager::instance = nullptr;

void CC_UI_Manager::OnCreate() {
    // A second manager destroys its whole scene object and returns before it reads the preference
    // or touches any character.
    if (instance != nullptr && instance != this) {
        Engine::Object::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    characterIndex = Engine::Preferences::GetInt(SelectedCharacterKey, 0);
    SetActiveCharacter(characterIndex);
}

void CC_UI_Manager::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the manager that stayed.
    if (instance == this) instance = nullptr;
}

int CC_UI_Manager::CharacterCount() const {
    Engine::SceneObject* parent = CharacterParent.Get();
    return parent ? parent->GetTransform().ChildCount() : 0;
}

CharacterCustomization* CC_UI_Manager::GetCharacter(int i) const {
    Engine::SceneObject* parent = CharacterParent.Get();
    if (parent == nullptr || i < 0 || i >= parent->GetTransform().ChildCount()) return nullptr;
    return parent->GetTransform().GetChild(i)->GetSceneObject().GetComponent<CharacterCustomization>();
}

void CC_UI_Manager::SetActiveCharacter(int i) {
    // A refused index returns before any change, so the shown character and the preference stay as
    // they were.
    if (i < 0 || i >= CharacterCount()) {
        Engine::Debug::LogWarning("[CC_UI_Manager] There is no character " + std::to_string(i));
        return;
    }
    characterIndex = i;
    Engine::Preferences::SetInt(SelectedCharacterKey, i);
    Engine::Preferences::Save();
    // Needs no null check: without a parent CharacterCount() is 0 and the guard above has refused
    // every index.
    Engine::Transform& parent = CharacterParent->GetTransform();
    for (int c = 0; c < parent.ChildCount(); ++c) {
        Engine::SceneObject& child = parent.GetChild(c)->GetSceneObject();
        // With three children and i = 1, child 1 is switched on and children 0 and 2 off.
        const bool shown = c == i;
        child.SetActive(shown);
        if (auto* character = child.GetComponent<CharacterCustomization>())
            if (Engine::SceneObject* panel = character->UI.Get()) panel->SetActive(shown);
    }
}

CharacterCustomization* CC_UI_Manager::GetCurrentCharacter() const { return GetCharacter(characterIndex); }

void CC_UI_Manager::playUIAudio(int Index) {
    auto* source = GetComponent<Engine::AudioSource>();
    if (source == nullptr) return;
    // An index outside the list keeps the source's present clip, which is still played.
    if (Index >= 0 && Index < static_cast<int>(UISounds.size())) source->SetClip(UISounds[static_cast<std::size_t>(Index)]);
    source->Play();
}

} // namespace CC
