#include "app/lib/OnlineBackend.h"

#include "core/OnlineServices.h"
#include "engine/io/Clock.h"
#include "engine/log/Debug.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/IdToken.h"
#include "platform/backend/TokenKey.h"
#include "platform/multiplayer/MultiplayerAuthority.h"
#include "platform/redis/RedisDatabase.h"
#include "platform/redis/RedisMultiplayerService.h"
#include "ui/PlayerNames.h"

namespace Vantor {

OnlineBackend::OnlineBackend(const std::string& address) {
    const Platform::TokenKey::Setting key = Platform::TokenKey::FromEnvironment();
    if (!key.Error.empty()) {
        error_ = key.Error;
        return;
    }
    if (!address.empty()) {
        std::string why;
        const auto parsed = Platform::ParseRedisAddress(address, why);
        // Processes that share a server check each other's tokens: one key for all of them, from
        // the settings. Without it the run stops rather than trust what any process claims.
        if (parsed && !key.Key) {
            error_ = std::string("the processes sharing ") + parsed->Text() + " must sign identity tokens with one key: set " +
                     Platform::TokenKey::Variable + " (or " + Platform::TokenKey::FileVariable + ") for every one of them";
            return;
        }
        try {
            if (!parsed) throw Platform::RedisError(why);
            database_ = std::make_unique<Platform::RedisDatabase>(*parsed);
            // A write is the user its token proves under the deployment's key, whichever process signed it.
            database_->SetWriterCheck([tokenKey = *key.Key](const std::string& token) {
                return Platform::IdToken::Verify(token, tokenKey, Engine::Clock::UtcNow().ToUnixTimeMilliseconds() / 1000);
            });
            Platform::RedisMultiplayerOptions options;
            options.TokenKey = *key.Key;
            multiplayer_ = std::make_unique<Platform::RedisMultiplayerService>(*parsed, options);
        } catch (const Platform::RedisError& e) {
            error_ = e.what();
            multiplayer_.reset();
            database_.reset();
            return;
        }
        // The built-in backend client is made anew over the chosen database, and goes with it.
        Platform::CloudBackend::ResetDefaultInstance();
        Platform::CloudBackend::SetBuiltInTokenKey(*key.Key);
        Platform::CloudBackend::SetBuiltInDatabase(database_.get());
        // The game's connection is made anew on the chosen service.
        OnlineServices::DropBuiltInMultiplayer();
        Platform::MultiplayerAuthority::SetDefaultInstance(multiplayer_.get());
        // Processes on one server, even on one seed, go by different default names.
        PlayerNames::SetClaim([service = multiplayer_.get()](const std::string& name) { return service->ClaimName(name); });
        Engine::Debug::Log("[Vantor] Online services at " + parsed->Text());
    }
    if (key.Key && !database_) {
        // In-process with a key from the settings: tokens the built-in client issues from now on use it.
        Platform::CloudBackend::ResetDefaultInstance();
        Platform::CloudBackend::SetBuiltInTokenKey(*key.Key);
        keyInstalled_ = true;
    }
    // The player is who the backend says, never who the client claims to be.
    Platform::MultiplayerAuthority::DefaultInstance().SetTokenVerifier(
        [](const std::string& token) { return Platform::CloudBackend::DefaultInstance().Store().VerifyIdToken(token); });
}

OnlineBackend::~OnlineBackend() {
    // The game's connection goes before the service it speaks to.
    OnlineServices::DropBuiltInMultiplayer();
    Platform::MultiplayerAuthority::DefaultInstance().SetTokenVerifier({});
    Platform::MultiplayerAuthority::SetDefaultInstance(nullptr);
    Platform::MultiplayerAuthority::ResetDefaultInstance();
    if (keyInstalled_) {
        Platform::CloudBackend::ResetDefaultInstance();
        Platform::CloudBackend::SetBuiltInTokenKey({});
    }
    if (database_) {
        PlayerNames::SetClaim({});
        Platform::CloudBackend::SetBuiltInTokenKey({});
        Platform::CloudBackend::ResetDefaultInstance();
        Platform::CloudBackend::SetBuiltInDatabase(nullptr);
    }
}

} // namespace Vantor
