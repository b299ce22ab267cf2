#pragma once
// The scene lobby's settings in the preference store: the player's name, the multiplayer flag,
// drift points, the game type and the scene's build index.
#include <string>

#include "engine/ui/UiEvent.h"

class VD_API {
public:
    static std::string GetPlayerName();
    // Stores the name, then raises OnPlayerNameChanged.
    static void SetPlayerName(const std::string& name);
    // True exactly when the stored value is 1.
    static bool IsMultiplayer();
    static void SetMultiplayer(bool multiplayer);
    static int GetDriftPoints();
    static int GetGameType();
    static void SetGameType(int gameType);
    static int GetScene();
    static void SetScene(int buildIndex);

    static Engine::UiEvent<> OnPlayerNameChanged;
    static Engine::UiEvent<> OnPlayerCoinsChanged;
};
