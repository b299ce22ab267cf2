/*
 * Chooses the authority that clients get by default and checks identity tokens for every
 * implementation. The two request checks run the same way: without a verifier they pass at once,
 * otherwise the held token is verified, renewed once from the client's source if it proves nobody,
 * and compared with the user id fixed at connect. They differ in the refusal: a game client is
 * disconnected, a chat client only gets false.
 */
#include "platform/multiplayer/MultiplayerAuthority.h"

#include <memory>

#include "engine/log/Debug.h"

#include "platform/multiplayer/ChatClient.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"

namespace Platform {

namespace {
MultiplayerAuthority* installed = nullptr;      // not owned
std::unique_ptr<MultiplayerService> builtIn;
} // namespace

MultiplayerAuthority& MultiplayerAuthority::DefaultInstance() {
    if (installed) return *installed;
    if (!builtIn) builtIn = std::make_unique<MultiplayerService>();
    return *builtIn;
}

void MultiplayerAuthority::SetDefaultInstance(MultiplayerAuthority* authority) { installed = authority; }

// Destroys the built-in service alone; an installed authority stays in use. Clients keep a
// reference to their authority and call it in their destructor, so those on the built-in one must
// be gone first.
void MultiplayerAuthority::ResetDefaultInstance() { builtIn.reset(); }

std::optional<std::string> MultiplayerAuthority::VerifyToken(const std::string& idToken) const {
    if (!verifier_ || idToken.empty()) return std::nullopt;
    return verifier_(idToken);
}

std::optional<std::string> MultiplayerAuthority::ConnectingUserId(const MultiplayerClient& client) const {
    if (!verifier_) return client.local_.UserId;
    return VerifyToken(client.authToken_);
}

bool MultiplayerAuthority::Authorized(MultiplayerClient& client) {
    if (!verifier_) return true;
    std::optional<std::string> uid = VerifyToken(client.authToken_);
    // Only a token that proves nobody is renewed; one that proves a different user fails the
    // comparison below without asking the source.
    if (!uid && client.authTokenSource_) {
        client.authToken_ = client.authTokenSource_();
        uid = VerifyToken(client.authToken_);
    }
    if (uid && *uid == client.connectedUserId_) return true;
    Engine::Debug::LogWarning("[Multiplayer] Request refused: the identity token expired or proves another user");
    Disconnect(client, DisconnectCause::InvalidAuthentication, false);
    return false;
}

bool MultiplayerAuthority::ChatAuthorized(ChatClient& client) {
    if (!verifier_) return true;
    std::optional<std::string> uid = VerifyToken(client.authToken_);
    if (!uid && client.authTokenSource_) {
        client.authToken_ = client.authTokenSource_();
        uid = VerifyToken(client.authToken_);
    }
    if (uid && *uid == client.userId_) return true;
    Engine::Debug::LogWarning("[Chat] Publish refused: the identity token expired or proves another user");
    return false;
}

} // namespace Platform
