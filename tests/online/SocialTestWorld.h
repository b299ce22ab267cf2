/*
 * Lets several players act against one backend store and one multiplayer service inside a single
 * test loop. AddPlayer registers an account, stores its records and connects its client, and
 * StartFriends adds the friend screens for the tests that need them. Time moves when a test calls
 * Step or steps the world itself. The members' order matters, since teardown runs through it
 * backwards.
 */
#pragma once
// Three signed-in players on one backend store and one in-process multiplayer service, each with
// its own backend client, multiplayer client and friend system (with its panel), all on one loop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PlayerDataController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "online/FriendSystem.h"
#include "online/RoomFriendPanel.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/MultiplayerService.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace SocialTesting {

// The list holds accounts by pointer, so references handed to tests survive later calls of
// AddPlayer. The friend system and panel stay null until StartFriends.
struct Account {
    std::unique_ptr<Platform::CloudBackend> backend;
    std::unique_ptr<Platform::MultiplayerClient> client;
    std::string uid, shortId, name;
    FriendSystem* friends = nullptr;
    RoomFriendPanel* panel = nullptr;
    Platform::DatabaseReference Db() const { return backend->GetDatabase().RootReference(); }
};

class SocialTestWorld {
public:
    SocialTestWorld() {
        Platform::BackendStoreOptions o;
        o.Folder = temp.File("backend");
        // A low count keeps registration quick, as each added player goes through the password
        // work.
        o.PasswordIterations = 8;
        store = std::make_unique<Platform::BackendStore>(o);
    }
    ~SocialTestWorld() {
        // The world is destroyed first and the clients after it, so they must leave its loop while
        // that loop still exists.
        for (auto& a : accounts) a->client->Detach();
    }

    // A registered, connected player with its user record and public profile written by itself.
    Account& AddPlayer(const std::string& name, int reputation = 0) {
        auto a = std::make_unique<Account>();
        a->backend = std::make_unique<Platform::CloudBackend>(*store);
        a->name = name;
        Platform::Auth& auth = a->backend->GetAuth();
        a->uid = auth.CreateUserWithEmailAndPasswordAsync(name + "@vantor.test", "secret-1").Result().UserId;
        auth.UpdateUserProfileAsync({name, {}}).Result();
        a->shortId = PlayerDataController::GenerateShortId(a->uid);
        nlohmann::json user = {{"UserId", a->uid}, {"ShortUserId", a->shortId}, {"PlayerName", name}};
        // Waiting for the result means the record is stored before the profile and the connection
        // follow.
        a->Db().Child("users").Child(a->uid).SetValueAsync(user).Result();
        WriteProfile(*a, reputation);
        a->client = std::make_unique<Platform::MultiplayerClient>(service);
        a->client->AttachTo(world.Loop());
        // Set before connecting, so the multiplayer service knows the player by the same id as the
        // backend.
        a->client->SetUserId(a->uid);
        Platform::AppSettings s;
        s.AppVersion = "1.0";
        s.FixedRegion = "eu";
        a->client->ConnectUsingSettings(s);
        accounts.push_back(std::move(a));
        // The local pointer is empty after the move, so the account is taken from the list again.
        Account& made = *accounts.back();
        EXPECT_TRUE(Step([&] { return made.client->IsConnectedAndReady(); }));
        return made;
    }
    // Replaces the whole profile, so a test can call it again to change a reputation.
    static void WriteProfile(Account& a, int reputation) {
        nlohmann::json profile = {{"UserId", a.uid}, {"ShortUserId", a.shortId}, {"PlayerName", a.name}, {"Reputations", reputation}};
        a.Db().Child("profiles").Child(a.uid).SetValueAsync(profile).Result();
    }

    // The friend system of a player, with its panel as a child, made as the online screens make it.
    void StartFriends(Account& a) {
        Engine::SceneObject& go = world.CreateObject("FriendSystem " + a.name);
        // Keeps both components asleep until the clients, the panel and its fields are set.
        go.SetActive(false);
        a.friends = &go.AddComponent<FriendSystem>();
        a.friends->Backend = a.backend.get();
        a.friends->Client = a.client.get();
        Engine::SceneObject& panelGo = world.CreateObject("RoomFriendPanel");
        panelGo.GetTransform().SetParent(&go.GetTransform(), false);
        a.panel = &panelGo.AddComponent<RoomFriendPanel>();
        a.panel->_addFriendField = &world.CreateObject("Field").AddComponent<Engine::InputField>();
        a.panel->_content = &world.CreateObject("Content").GetTransform();
        go.SetActive(true);
        world.StepFrames(2);
    }

    bool Step(const std::function<bool()>& done, double seconds = 10.0) {
        // The condition is tested before each frame, so one that already holds costs no time. Ten
        // seconds allow about 600 frames, and the check after the loop covers the last of them.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (done()) return true;
            world.StepFrame();
        }
        return done();
    }
    bool Exists(const std::string& path) {
        // Reads through the first account, so the answer is false while there are no players.
        return store && accounts.size() && accounts[0]->Db().Child(path).GetValueAsync().Result().Exists();
    }
    bool Logged(const std::string& text) {
        for (const auto& line : world.Log().Entries())
            if (line.message.find(text) != std::string::npos) return true;
        return false;
    }

    // Declared first so that the folder outlasts the store that keeps its files in it.
    Engine::Testing::TempFolder temp;
    std::unique_ptr<Platform::BackendStore> store;
    Platform::MultiplayerService service;
    std::vector<std::unique_ptr<Account>> accounts;
    // Declared last, so its objects go while the clients and backends they point to are still
    // alive.
    Engine::Testing::TestWorld world;
};

} // namespace SocialTesting
