#pragma once
// The local storage service bound in the container: the static save system behind the interface.
#include "core/save/ILocalStorageService.h"

class LocalSaveService final : public ILocalStorageService {
public:
    void Save(const Server::SaveUserData& data) override;
    std::optional<Server::SaveUserData> Load() override;
    void Reset() override;
};
