#include "core/save/LocalSaveService.h"

#include "core/save/SaveSystem.h"

void LocalSaveService::Save(const Server::SaveUserData& data) {
    SaveSystem::Save(data);
}

std::optional<Server::SaveUserData> LocalSaveService::Load() {
    return SaveSystem::Load();
}

void LocalSaveService::Reset() {
    SaveSystem::Reset();
}
