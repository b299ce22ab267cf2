#pragma once
// Builds the record that is saved from the live session and its paint system: currencies,
// selections, the owned cars and the compact paint record.
#include "core/ISaveDataProvider.h"
#include "engine/content/InjectionContainer.h"

class GameSession;
class IPaintStore;

class SaveDataProvider final : public ISaveDataProvider {
public:
    using ConstructorArgs = Engine::InjectArgs<GameSession>;

    // Neither owned; both must outlive the provider. Takes the session's paint system as it is now,
    // so the container must have given the session its paint system first.
    explicit SaveDataProvider(GameSession& session);

    Server::SaveUserData BuildSaveUserData() override;

private:
    GameSession& _session;
    IPaintStore* _paintingSystem; // not owned; may be null (the record then carries no paint)
};
