#pragma once
// The garage scene as the game builds it (the shell with the online window and its screens), a
// signed-out backend of its own, the project's lobby service, and an in-process multiplayer
// service whose first client is the device's; more clients join the same service as other players.
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "core/catalog/CatalogLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Text.h"
#include "online/LobbySystem.h"
#include "platform/FileWebRequest.h"
#include "platform/backend/Auth.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "tests/core/LoadingTestWorld.h"
#include "ui/AvatarAddress.h"
#include "ui/PopupDialog.h"
#include "ui/BasePopupDialog.h"
#include "ui/ServerStartup.h"
#include "ui/shell/ShellBuilder.h"

namespace OnlineTesting {

class OnlineTestWorld {
public:
    OnlineTestWorld() : t(Hooks()) {
        const std::string root = std::string(VANTOR_SOURCE_DIR) + "/content";
        t.content.SetContentRoot(root);
        CatalogLoader::Register(t.content.Registry(), root);
        Engine::Localization::LoadFromFolder(root + "/localization");
        Engine::Localization::SetSelectedLocale("en-US");
        session = &t.CreateSession();
        OnlineServices::SetMultiplayer(&Device());
        OnlineServices::SetWeb(&web);
        Engine::SceneObject& lobbyGo = t.world.CreateObject("LobbySystem");
        Engine::Object::KeepAcrossScenes(&lobbyGo);
        lobby = &lobbyGo.AddComponent<LobbySystem>();
    }
    ~OnlineTestWorld() {
        // The screens let go of the clients when the world goes; the clients leave the loop first.
        for (auto& client : clients) client->Detach();
        OnlineServices::Reset();
        AvatarAddress::Reset();
        ServerStartup::ClearFailure();
    }

    GameScenes::Hooks Hooks() {
        GameScenes::Hooks hooks;
        hooks.Menu = [this](Engine::Scene& scene) { shell = ShellBuilder::Build(scene); };
        return hooks;
    }

    // The device's client and, from 1 on, other players' clients on the same service.
    Platform::MultiplayerClient& Device() { return Player(0); }
    Platform::MultiplayerClient& Player(std::size_t i) {
        while (clients.size() <= i) {
            clients.push_back(std::make_unique<Platform::MultiplayerClient>(service));
            clients.back()->AttachTo(t.world.Loop());
        }
        return *clients[i];
    }

    void OpenGarage() {
        t.scenes.LoadSceneAsync(GameScenes::MenuScene);
        ASSERT_TRUE(t.StepUntil([&] { return shell.Online.Window != nullptr && t.IsLoaded(GameScenes::MenuScene); }));
        t.world.StepFrames(2);
    }
    std::string Register(const std::string& email, const std::string& name = "Ace") {
        Platform::Auth& auth = t.backend->GetAuth();
        auto user = auth.CreateUserWithEmailAndPasswordAsync(email, "secret-1").Result();
        if (!name.empty()) auth.UpdateUserProfileAsync({name, {}}).Result();
        return user.UserId;
    }
    bool Step(const std::function<bool()>& done, double seconds = 10.0) { return t.StepUntil(done, seconds); }

    // Texts of the popups open now.
    std::vector<std::string> PopupTexts() {
        std::vector<std::string> texts;
        for (PopupDialog* d : t.world.GetWorld().FindAllInScene<PopupDialog>())
            if (d->_label) texts.push_back(d->_label->GetText());
        for (BasePopupDialog* d : t.world.GetWorld().FindAllInScene<BasePopupDialog>())
            if (d->_title) texts.push_back(d->_title->GetText());
        return texts;
    }
    bool PopupShown(const std::string& text) {
        for (const auto& s : PopupTexts())
            if (s == text) return true;
        return false;
    }
    int PopupCount(const std::string& text) {
        int n = 0;
        for (const auto& s : PopupTexts()) n += s == text;
        return n;
    }
    bool Logged(const std::string& text) {
        for (const auto& line : t.world.Log().Entries())
            if (line.message.find(text) != std::string::npos) return true;
        return false;
    }

    Platform::MultiplayerService service;
    Platform::FileWebRequest web;
    // Before the world, so the screens that listen to them can still let go when the world ends.
    std::vector<std::unique_ptr<Platform::MultiplayerClient>> clients;
    LoadingTesting::LoadingTestWorld t;
    GameSession* session = nullptr;
    LobbySystem* lobby = nullptr;
    MenuShell shell;
};

} // namespace OnlineTesting
