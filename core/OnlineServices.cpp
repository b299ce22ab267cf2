/*
 * Hands out the multiplayer client and the web requests, taking an installed object first and
 * otherwise a built-in one made on demand. Both choices live in one shared state behind S(),
 * together with the project settings. Installed objects are held as bare pointers, while built-in
 * ones are owned and stay in place when another object is installed over them.
 */
#include "core/OnlineServices.h"

#include <memory>

#include "platform/FileWebRequest.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/multiplayer/MultiplayerAuthority.h"
#include "platform/multiplayer/MultiplayerClient.h"

namespace {

struct State {
    Platform::MultiplayerClient* client = nullptr;
    Platform::WebRequest* web = nullptr;
    std::unique_ptr<Platform::MultiplayerClient> builtInClient;
    std::unique_ptr<Platform::FileWebRequest> builtInWeb;
    Platform::AppSettings settings; // the program gives its project settings
};

// Built on the first call, so other static objects may reach it during start-up whatever order
// they are initialised in.
State& S() {
    static State state;
    return state;
}

} // namespace

Platform::MultiplayerAuthority& OnlineServices::Authority() { return Platform::MultiplayerAuthority::DefaultInstance(); }

Platform::MultiplayerClient& OnlineServices::Multiplayer() {
    State& s = S();
    if (s.client) return *s.client;
    if (!s.builtInClient) {
        s.builtInClient = std::make_unique<Platform::MultiplayerClient>(Authority());
        // The service takes the player from this token, never from what the client claims.
        s.builtInClient->SetAuthTokenSource([] { return Platform::CloudBackend::DefaultInstance().GetAuth().CurrentIdToken(); });
    }
    return *s.builtInClient;
}

// A reference obtained earlier from Multiplayer() dangles after this if it was the built-in
// client; the next call that needs one makes a fresh client.
void OnlineServices::DropBuiltInMultiplayer() { S().builtInClient.reset(); }

void OnlineServices::SetMultiplayer(Platform::MultiplayerClient* client) { S().client = client; }

Platform::AppSettings& OnlineServices::MultiplayerSettings() { return S().settings; }

Platform::WebRequest& OnlineServices::Web() {
    State& s = S();
    if (s.web) return *s.web;
    if (!s.builtInWeb) s.builtInWeb = std::make_unique<Platform::FileWebRequest>();
    return *s.builtInWeb;
}

void OnlineServices::SetWeb(Platform::WebRequest* web) { S().web = web; }

void OnlineServices::Reset() {
    State& s = S();
    s.client = nullptr;
    s.web = nullptr;
    s.builtInClient.reset();
    s.builtInWeb.reset();
    s.settings = Platform::AppSettings{};
}
