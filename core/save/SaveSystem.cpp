#include "core/save/SaveSystem.h"

#include "core/save/MemoryStream.h"
#include "core/save/QuarnEncryptionFreeStream.h"
#include "core/save/SaveRecordsNrbf.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/SystemInfo.h"
#include "engine/log/Debug.h"

namespace {

std::vector<std::uint8_t> Decipher(std::span<const std::uint8_t> bytes, const std::string& key) {
    MemoryStream source(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    QuarnEncryptionFreeStream cipher(source, key);
    std::vector<std::uint8_t> plain(bytes.size());
    cipher.Read(plain);
    return plain;
}

// Whether the file at `path` holds a save this device can read.
bool IsReadable(const std::string& path, const std::string& key) {
    auto bytes = Engine::Files::ReadAllBytes(path);
    if (!bytes) {
        return false;
    }
    try {
        return SaveSystem::Decode(*bytes, key).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::string SaveSystem::GetKey() {
    return Engine::SystemInfo::DeviceUniqueIdentifier();
}

std::string SaveSystem::FilePath() {
    return Engine::Files::Combine(Engine::Application::PersistentDataPath(), FileName);
}

std::string SaveSystem::LevelFilePath() {
    return Engine::Files::Combine(Engine::Application::PersistentDataPath(), LevelFileName);
}

std::vector<std::uint8_t> SaveSystem::Encode(const Server::SaveUserData& data, const std::string& key) {
    const std::vector<std::uint8_t> plain = Engine::Nrbf::Serialize(data);
    MemoryStream stored;
    QuarnEncryptionFreeStream cipher(stored, key);
    cipher.Write(plain);
    cipher.Close();
    return stored.TakeBytes();
}

std::optional<Server::SaveUserData> SaveSystem::Decode(std::span<const std::uint8_t> bytes, const std::string& key) {
    const std::vector<std::uint8_t> plain = Decipher(bytes, key);
    const Engine::Nrbf::Document doc = Engine::Nrbf::Reader::Read(plain);
    const auto type = Engine::Nrbf::NrbfTraits<Server::SaveUserData>::Type();
    const Engine::Nrbf::Object& root = doc.At(doc.Root());
    if (root.Kind != Engine::Nrbf::ObjectKind::Class || doc.ClassOf(doc.Root()).Name != type.Name) {
        return std::nullopt; // a graph of another type is not a save
    }
    Engine::Nrbf::GraphReader reader(doc);
    Server::SaveUserData data;
    Engine::Nrbf::Codec<Server::SaveUserData>::Read(reader, Engine::Nrbf::Value::Ref(doc.Root()), data);
    return data;
}

void SaveSystem::Save(const Server::SaveUserData& data) {
    const std::string path = FilePath();
    try {
        const std::string key = GetKey();
        const std::vector<std::uint8_t> bytes = Encode(data, key);

        if (Engine::Files::Exists(path) && !IsReadable(path, key)) {
            const std::string kept = path + UnreadableSuffix;
            const Engine::IoStatus moved = Engine::Files::Move(path, kept, true);
            if (!moved) {
                // Better to keep the old file and the data in memory than to destroy it.
                Engine::Debug::LogError("[SaveSystem] Ошибка при сохранении данных: " + moved.Error);
                return;
            }
            Engine::Debug::LogWarning("[SaveSystem] Нечитаемый файл сохранения оставлен как: " + kept);
        }

        const Engine::IoStatus written = Engine::Files::WriteAllBytes(path, bytes);
        if (!written) {
            Engine::Debug::LogError("[SaveSystem] Ошибка при сохранении данных: " + written.Error);
            return;
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[SaveSystem] Ошибка при сохранении данных: ") + e.what());
        return;
    }
    Engine::Debug::Log("[SaveSystem] Данные успешно сохранены: " + path);
}

std::optional<Server::SaveUserData> SaveSystem::Load() {
    const std::string path = FilePath();
    if (!Engine::Files::Exists(path)) {
        Engine::Debug::LogWarning("[SaveSystem] Файл сохранения не найден.");
        return std::nullopt;
    }
    try {
        auto bytes = Engine::Files::ReadAllBytes(path);
        if (!bytes) {
            Engine::Debug::LogError("[SaveSystem] Ошибка при загрузке данных: " + bytes.Error);
            return std::nullopt;
        }
        return Decode(*bytes, GetKey());
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[SaveSystem] Ошибка при загрузке данных: ") + e.what());
        return std::nullopt;
    }
}

void SaveSystem::Reset() {
    const std::string path = FilePath();
    if (Engine::Files::Exists(path)) {
        if (const Engine::IoStatus removed = Engine::Files::Delete(path); !removed) {
            Engine::Debug::LogError("[SaveSystem] " + removed.Error);
        }
        Engine::Preferences::DeleteAll();
        Engine::Debug::Log("[SaveSystem] Файл сохранения удалён.");
    }
    const std::string levelPath = LevelFilePath();
    if (Engine::Files::Exists(levelPath)) {
        if (const Engine::IoStatus removed = Engine::Files::Delete(levelPath); !removed) {
            Engine::Debug::LogError("[SaveSystem] " + removed.Error);
        }
    }
}
