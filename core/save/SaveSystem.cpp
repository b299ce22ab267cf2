#include "core/save/SaveSystem.h"

#include "core/save/MemoryStream.h"
#include "core/save/QuarnEncryptionFreeStream.h"
#include "core/save/SaveRecordsNrbf.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/DeviceInfo.h"
#include "engine/log/Debug.h"

#include <map>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/format/Crypto.h"

#include <sys/stat.h>

namespace {

std::vector<std::uint8_t> Decipher(std::span<const std::uint8_t> bytes, const std::string& key) {
    MemoryStream source(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    QuarnEncryptionFreeStream cipher(source, key);
    std::vector<std::uint8_t> plain(bytes.size());
    cipher.Read(plain);
    return plain;
}

// What identifies one version of a file on disk. A replacing write (a new inode through the
// rename), an in-place write (ctime, which no caller can set back) or any change of size shows.
struct FileStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::int64_t ChangedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    auto ns = [](const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return FileStamp{st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

// The save file this process last wrote or read successfully, under which key. Saving over it
// needs no readability check: decoding the whole file again on every save would double its cost.
struct KnownGood {
    std::string Path;
    std::string Key;
    FileStamp Stamp;
};
std::mutex knownGoodMutex;
std::optional<KnownGood> knownGood;

void Remember(const std::string& path, const std::string& key, const std::optional<FileStamp>& stamp) {
    std::lock_guard lock(knownGoodMutex);
    if (stamp) {
        knownGood = KnownGood{path, key, *stamp};
    } else {
        knownGood.reset();
    }
}

void Forget() {
    std::lock_guard lock(knownGoodMutex);
    knownGood.reset();
}

bool IsKnownGood(const std::string& path, const std::string& key) {
    const std::optional<FileStamp> stamp = StampOf(path);
    std::lock_guard lock(knownGoodMutex);
    return stamp && knownGood && knownGood->Path == path && knownGood->Key == key && knownGood->Stamp == *stamp;
}

// Whether the file at `path` holds a save this device can read.
bool IsReadable(const std::string& path, const std::string& key) {
    if (IsKnownGood(path, key)) {
        return true;
    }
    const std::optional<FileStamp> before = StampOf(path);
    auto bytes = Engine::Files::ReadAllBytes(path);
    if (!bytes) {
        return false;
    }
    try {
        if (!SaveSystem::Decode(*bytes, key).has_value()) {
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    if (before && StampOf(path) == before) {
        Remember(path, key, before);
    }
    return true;
}

// The tags of the record in play; main thread (the grants that carry them run there).
std::set<std::string> carried;

std::string CarriedPath(const std::string& savePath) { return savePath + SaveSystem::CarriedSuffix; }

std::string DigestOf(std::span<const std::uint8_t> bytes) {
    const Engine::Crypto::Digest digest = Engine::Crypto::Sha256(bytes);
    return Engine::Crypto::ToHex(digest);
}

// The side file: for each save it was written with (by digest), the tags that save carries.
std::map<std::string, std::set<std::string>> ReadCarried(const std::string& savePath) {
    std::map<std::string, std::set<std::string>> saves;
    auto text = Engine::Files::ReadAllText(CarriedPath(savePath));
    if (!text) return saves;
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    const auto list = doc.is_object() ? doc.find("Saves") : doc.end();
    if (list == doc.end() || !list->is_array()) {
        Engine::Debug::LogWarning("[SaveSystem] " + CarriedPath(savePath) + " is not readable; the save carries no tag");
        return saves;
    }
    for (const auto& entry : *list) {
        const auto save = entry.is_object() ? entry.find("Save") : entry.end();
        const auto tags = entry.is_object() ? entry.find("Tags") : entry.end();
        if (save == entry.end() || !save->is_string() || tags == entry.end() || !tags->is_array()) continue;
        auto& into = saves[save->get<std::string>()];
        for (const auto& tag : *tags)
            if (tag.is_string()) into.insert(tag.get<std::string>());
    }
    return saves;
}

// The tags the side file names for exactly these save bytes.
std::set<std::string> CarriedBy(const std::string& savePath, std::span<const std::uint8_t> saveBytes) {
    auto saves = ReadCarried(savePath);
    auto it = saves.find(DigestOf(saveBytes));
    return it == saves.end() ? std::set<std::string>() : it->second;
}

// Before a save replaces the file: the tags of the file there now (kept, should the new save not
// land) and those of the save about to be written.
bool WriteCarried(const std::string& savePath, std::span<const std::uint8_t> next) {
    nlohmann::json saves = nlohmann::json::array();
    if (auto current = Engine::Files::ReadAllBytes(savePath)) {
        const std::set<std::string> tags = CarriedBy(savePath, *current);
        if (!tags.empty())
            saves.push_back({{"Save", DigestOf(*current)}, {"Tags", std::vector<std::string>(tags.begin(), tags.end())}});
    }
    saves.push_back({{"Save", DigestOf(next)}, {"Tags", std::vector<std::string>(carried.begin(), carried.end())}});
    const nlohmann::json doc = {{"Saves", saves}};
    if (const Engine::IoStatus written = Engine::Files::WriteAllText(CarriedPath(savePath), doc.dump(2)); !written) {
        Engine::Debug::LogError("[SaveSystem] Ошибка при сохранении данных: " + written.Error);
        return false;
    }
    return true;
}

} // namespace

void SaveSystem::Carry(const std::string& tag) { carried.insert(tag); }

void SaveSystem::Release(const std::string& tag) { carried.erase(tag); }

bool SaveSystem::Carries(const std::string& tag) { return carried.count(tag) > 0; }

void SaveSystem::ForgetCarried() { carried.clear(); }

std::string SaveSystem::GetKey() {
    return Engine::DeviceInfo::DeviceUniqueIdentifier();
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

        // First the tags with the digest of what follows; the save only then. Without its tags
        // this save would pass for one without the change they name.
        if (!carried.empty() && !WriteCarried(path, bytes)) return;
        const Engine::IoStatus written = Engine::Files::WriteAllBytes(path, bytes);
        if (!written) {
            Forget();
            Engine::Debug::LogError("[SaveSystem] Ошибка при сохранении данных: " + written.Error);
            return;
        }
        Remember(path, key, StampOf(path));
        if (carried.empty() && Engine::Files::Exists(CarriedPath(path))) Engine::Files::Delete(CarriedPath(path));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[SaveSystem] Ошибка при сохранении данных: ") + e.what());
        return;
    }
    Engine::Debug::Log("[SaveSystem] Данные успешно сохранены: " + path);
}

std::optional<Server::SaveUserData> SaveSystem::Load() {
    const std::string path = FilePath();
    carried.clear();
    if (!Engine::Files::Exists(path)) {
        Engine::Debug::LogWarning("[SaveSystem] Файл сохранения не найден.");
        return std::nullopt;
    }
    try {
        const std::optional<FileStamp> before = StampOf(path);
        auto bytes = Engine::Files::ReadAllBytes(path);
        if (!bytes) {
            Engine::Debug::LogError("[SaveSystem] Ошибка при загрузке данных: " + bytes.Error);
            return std::nullopt;
        }
        const std::string key = GetKey();
        std::optional<Server::SaveUserData> data = Decode(*bytes, key);
        if (data && before && StampOf(path) == before) {
            Remember(path, key, before);
        }
        if (data) carried = CarriedBy(path, *bytes);
        return data;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[SaveSystem] Ошибка при загрузке данных: ") + e.what());
        return std::nullopt;
    }
}

void SaveSystem::Reset() {
    Forget();
    carried.clear();
    const std::string path = FilePath();
    if (Engine::Files::Exists(CarriedPath(path))) Engine::Files::Delete(CarriedPath(path));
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
