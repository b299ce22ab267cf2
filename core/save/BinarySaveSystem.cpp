#include "core/save/BinarySaveSystem.h"

#include "core/save/SaveRecordsNrbf.h"
#include "core/save/Stream.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"

#include <exception>

BinarySaveSystem::BinarySaveSystem() : _filePath(Engine::Application::PersistentDataPath() + "/levelsave.dat") {}

namespace {

// Whether the file holds a level save. One that cannot be read back at all is not overwritten
// either: it may hold progress that a later start can still read.
bool HoldsALevelSave(const std::string& path) {
    auto bytes = Engine::Files::ReadAllBytes(path);
    if (!bytes) return false;
    try {
        (void)Engine::Nrbf::Deserialize<Client::LevelSaveData>(*bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void BinarySaveSystem::Save(const Client::LevelSaveData& data) {
    const std::vector<std::uint8_t> bytes = Engine::Nrbf::Serialize(data);
    // A damaged file is kept for whoever wants to look at it, never overwritten.
    if (Engine::Files::Exists(_filePath) && !HoldsALevelSave(_filePath)) {
        const std::string kept = _filePath + UnreadableSuffix;
        if (const Engine::IoStatus moved = Engine::Files::Move(_filePath, kept, true); !moved) {
            throw IOException(moved.Error);
        }
        Engine::Debug::LogWarning("[Data] The unreadable level save was kept as " + kept);
    }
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
