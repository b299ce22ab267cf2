#pragma once
// Changes to a whole object tree at once (ghost cars, cars being reset).
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Client {

class SceneObjectExtensions {
public:
    // Every active, enabled, non-trigger collider on the object or below it moves its object to the
    // named layer; triggers (sensors) keep theirs. An unknown layer name is logged and changes nothing.
    // Returns the number of objects moved.
    static int ChangeColliderLayer(Engine::GameObject& root, std::string_view layerName);
};

} // namespace Client
