#include "core/save/BinarySaveSystem.h"

#include "core/save/SaveRecordsNrbf.h"
#include "core/save/Stream.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"

BinarySaveSystem::BinarySaveSystem() : _filePath(Engine::Application::PersistentDataPath() + "/levelsave.dat") {}

void BinarySaveSystem::Save(const Client::LevelSaveData& data) {
    const std::vector<std::uint8_t> bytes = Engine::Nrbf::Serialize(data);
    if (const Engine::IoStatus written = Engine::Files::WriteAllBytes(_filePath, bytes); !written) {
        throw IOException(written.Error);
    }
}

std::optional<Client::LevelSaveData> BinarySaveSystem::Load() {
    if (!Engine::Files::Exists(_filePath)) {
        return std::nullopt;
    }
    auto bytes = Engine::Files::ReadAllBytes(_filePath);
    if (!bytes) {
        throw IOException(bytes.Error);
    }
    return Engine::Nrbf::Deserialize<Client::LevelSaveData>(*bytes);
}

void BinarySaveSystem::DeleteSaveFile() {
    if (Engine::Files::Exists(_filePath)) {
        if (const Engine::IoStatus removed = Engine::Files::Delete(_filePath); !removed) {
            throw IOException(removed.Error);
        }
        Engine::Debug::Log("[Data] Save file deleted.");
    } else {
        Engine::Debug::Log("[Data] No save file found to delete.");
    }
}
