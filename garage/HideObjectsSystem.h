#pragma once
// A trigger volume's lists of scene objects to switch off and on when a player car drives in.
// The car's own contact handler calls Apply.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HideObjectsSystem : public Engine::Component {
public:
    HideObjectsSystem() = default;
    HideObjectsSystem(const HideObjectsSystem&) = default;

    std::vector<Engine::Ref<Engine::SceneObject>> HideObjects;
    std::vector<Engine::Ref<Engine::SceneObject>> ShowObjects;

    // Logs "Check HideObj trigger", then switches HideObjects off and ShowObjects on, in order.
    void Apply() const;
};
