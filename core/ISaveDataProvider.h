#pragma once
// Builds the record that is saved, from the live session.
namespace Server {
struct SaveUserData;
}

class ISaveDataProvider {
public:
    virtual ~ISaveDataProvider() = default;
    virtual Server::SaveUserData BuildSaveUserData() = 0;
};
