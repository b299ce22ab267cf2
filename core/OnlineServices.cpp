#include "core/OnlineServices.h"

#include <memory>

#include "platform/FileWebRequest.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"

namespace {

struct State {
    Platform::MultiplayerClient* client = nullptr;
    Platform::WebRequest* web = nullptr;
    std::unique_ptr<Platform::MultiplayerService> builtInService;
    std::unique_ptr<Platform::MultiplayerClient> builtInClient;
    std::unique_ptr<Platform::FileWebRequest> builtInWeb;
    Platform::AppSettings settings; // the program gives its project settings
};

State& S() {
    static State state;
    return state;
}

} // namespace

Platform::MultiplayerService& OnlineServices::BuiltInService() {
    State& s = S();
    if (!s.builtInService) s.builtInService = std::make_unique<Platform::MultiplayerService>();
    return *s.builtInService;
}

Platform::MultiplayerClient& OnlineServices::Multiplayer() {
    State& s = S();
    if (s.client) return *s.client;
    if (!s.builtInClient) s.builtInClient = std::make_unique<Platform::MultiplayerClient>(BuiltInService());
    return *s.builtInClient;
}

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
    s.builtInService.reset();
    s.builtInWeb.reset();
    s.settings = Platform::AppSettings{};
}
