/*
 * Registers the component's one operation by name, so method lists can call it.
 */
#include "arcade/menus/core/CharacterTag.h"

#include "engine/core/MethodRegistry.h"

namespace Arcade {

void KQCharacterTag::RegisterOperations() {
    Engine::MethodRegistry::Register("BinitCharacterTag", &KQCharacterTag::BinitCharacterTag);
}

} // namespace Arcade
