/*
 * Maps each setting to one key of the preference store. Getters read the store on every call and
 * keep no copy, so a key that was never written yields the default given beside it.
 */
#include "online/VD_API.h"

#include "engine/io/Preferences.h"

Engine::UiEvent<> VD_API::OnPlayerNameChanged;
Engine::UiEvent<> VD_API::OnPlayerCoinsChanged;

std::string VD_API::GetPlayerName() { return Engine::Preferences::GetString("PlayerName", ""); }

void VD_API::SetPlayerName(const std::string& name) {
    Engine::Preferences::SetString("PlayerName", name);
    OnPlayerNameChanged.Invoke();
}

bool VD_API::IsMultiplayer() { return Engine::Preferences::GetInt("Multiplayer", 0) == 1; }
void VD_API::SetMultiplayer(bool multiplayer) { Engine::Preferences::SetInt("Multiplayer", multiplayer ? 1 : 0); }
int VD_API::GetDriftPoints() { return Engine::Preferences::GetInt("DriftPoints", 0); }
int VD_API::GetGameType() { return Engine::Preferences::GetInt("GameType", 0); }
void VD_API::SetGameType(int gameType) { Engine::Preferences::SetInt("GameType", gameType); }
// Falls back to build index 1, unlike the other numbers here, which fall back to 0.
int VD_API::GetScene() { return Engine::Preferences::GetInt("Scene", 1); }
void VD_API::SetScene(int buildIndex) { Engine::Preferences::SetInt("Scene", buildIndex); }
