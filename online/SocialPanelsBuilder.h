#pragma once
// The online window's social side: the profile header and the friend system with its panel.
namespace Engine {
class SceneObject;
}
class FriendSystem;
class ServerProfileView;

struct SocialPanels {
    ServerProfileView* Profile = nullptr;
    FriendSystem* Friends = nullptr;
};

namespace SocialPanelsBuilder {
// Under `parent`; the friend system starts with the parent's first showing.
SocialPanels Build(Engine::SceneObject& parent);
} // namespace SocialPanelsBuilder
