#pragma once
// Which driver character shows: the characters are the children of one parent object; exactly one
// of them, with its editor panel, is active, and the choice survives restarts in the preference
// "SelectedCharacterIndex". The first manager is the one the game reaches.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class SceneObject;
} // namespace Engine

namespace CC {

class CharacterCustomization;

class CC_UI_Manager : public Engine::Component {
public:
    static constexpr const char* SelectedCharacterKey = "SelectedCharacterIndex";
    static CC_UI_Manager* instance;

    Engine::Ref<Engine::SceneObject> CharacterParent;
    std::vector<std::shared_ptr<const Engine::AudioClip>> UISounds;

    int CharacterIndex() const { return characterIndex; }

    void OnCreate() override;
    void OnDestroy() override;

    // An index without a child shows none of them and is not stored.
    void SetActiveCharacter(int i);
    CharacterCustomization* GetCurrentCharacter() const;
    CharacterCustomization* GetCharacter(int i) const;
    int CharacterCount() const;
    void playUIAudio(int Index);

private:
    int characterIndex = 0;
};

} // namespace CC
