#pragma once
// Marks what counts as a player's character for the world's targets and the trackside sounds: the
// cars in a race, the characters in modes that spawn no vehicle list.

#include "engine/core/Component.h"

namespace Arcade {

class KQCharacterTag : public Engine::Component {
public:
    void OnCreate() override { RegisterOperations(); }
    bool BinitCharacterTag() { return true; }
    static void RegisterOperations();
};

} // namespace Arcade
