#pragma once
// The account panel of the profile popup for a signed-in player: its loading screen, the logos of
// the sign-in providers of the current user, the avatar, and the controller of the player's data.
// What the panel shows beyond that belongs to the accounts screens.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

class LoadingScreen;
class PlayerDataController;
namespace Engine {
class SceneObject;
}

class AccountWindowView : public Engine::Component {
public:
    Engine::Ref<LoadingScreen> _loadingScreen;
    Engine::Ref<Engine::SceneObject> _emailLogo; // shown for a user signed in with e-mail and password
    PlayerDataController* _playerDataController = nullptr; // not owned; the project container's

    void OnEnable() override;
    // The session's controller, when the session has one.
    static PlayerDataController* SessionPlayerData();
    // Shows the logo of each sign-in provider of the current user.
    void CheckAuthorize();
    // Fetches the current user's avatar and shows it; nothing to fetch without a user.
    Engine::Task<void> UploadUserAvatarAsync();
};
