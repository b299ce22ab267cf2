/*
 * Lays out the profile header and the friend panel as scene objects under one parent and fills in
 * the references their components work with. The friend branch is assembled while inactive and
 * switched on as the last step. The caller gets plain pointers to components that live on those
 * scene objects.
 */
#include "online/SocialPanelsBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/FriendSystem.h"
#include "online/ProfileView.h"
#include "online/RoomFriendPanel.h"
#include "ui/BuilderParts.h"
#include "ui/TextureImage.h"

using namespace BuilderParts;

SocialPanels SocialPanelsBuilder::Build(Engine::SceneObject& parent) {
    SocialPanels built;
    auto& profile = ChildWith<ServerProfileView>(parent, "ServerProfile");
    Engine::SceneObject& profileGo = profile.GetSceneObject();
    profile._profileEmail = &Label(profileGo, "Name");
    profile._profileId = &Label(profileGo, "Id");
    // Shown once the picture has arrived.
    profile._profileAvatar = &ChildWith<TextureImage>(profileGo, "Avatar", false);
    built.Profile = &profile;

    // The panel is in place before the friend system is created, which finds it among its children.
    Engine::SceneObject& friendsGo = Child(parent, "FriendSystem", false);
    auto& panel = ChildWith<RoomFriendPanel>(friendsGo, "RoomFriendPanel");
    panel._addFriendField = &ChildWith<Engine::InputField>(panel.GetSceneObject(), "AddFriend");
    panel._content = &Child(panel.GetSceneObject(), "Items").GetTransform();
    built.Friends = &friendsGo.AddComponent<FriendSystem>();
    // Switched on only now, when the panel's input field and content are assigned, so nothing in
    // this branch runs half wired.
    friendsGo.SetActive(true);
    return built;
}
