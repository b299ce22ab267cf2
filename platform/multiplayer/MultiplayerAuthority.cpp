#include "platform/multiplayer/MultiplayerAuthority.h"

#include <memory>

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

void MultiplayerAuthority::ResetDefaultInstance() { builtIn.reset(); }

std::optional<std::string> MultiplayerAuthority::VerifyToken(const std::string& idToken) const {
    if (!verifier_ || idToken.empty()) return std::nullopt;
    return verifier_(idToken);
}

std::optional<std::string> MultiplayerAuthority::ConnectingUserId(const MultiplayerClient& client) const {
    if (!verifier_) return client.local_.UserId;
    return VerifyToken(client.authToken_);
}

} // namespace Platform
