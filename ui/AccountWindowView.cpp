#include "ui/AccountWindowView.h"

#include "core/GameSession.h"
#include "core/PlayerDataController.h"
#include "engine/core/SceneObject.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"

void AccountWindowView::CheckAuthorize() {
    const Platform::Auth& auth = Platform::CloudBackend::DefaultInstance().GetAuth();
    if (Engine::SceneObject* logo = _emailLogo.Get()) logo->SetActive(auth.IsSignedIn());
}

Engine::Task<void> AccountWindowView::UploadUserAvatarAsync() { co_return; }

PlayerDataController* AccountWindowView::SessionPlayerData() {
    GameSession* session = GameSession::Instance();
    return session ? dynamic_cast<PlayerDataController*>(session->PlayerData()) : nullptr;
}

void AccountWindowView::OnEnable() {
    if (_playerDataController == nullptr) _playerDataController = SessionPlayerData();
}
