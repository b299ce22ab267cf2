// Writes the seed corpora of the reader fuzz targets: the files the game writes, made by the
// game's own writers, and the content files in each target's input form.
//   fuzz_seed_writer <content folder> <seeds folder>      (one sub-folder per target)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/SaveRecordsNrbf.h"
#include "core/save/SaveSystem.h"
#include "engine/format/Png.h"
#include "engine/io/PreferenceStore.h"
#include "engine/log/Debug.h"
#include "platform/backend/BackendStore.h"
#include "race/scoring/PlayerDataManager.h"

namespace fs = std::filesystem;

namespace {

// Set once by main before the first Save. While it is empty, Save would write relative to the
// working directory.
fs::path out;

// Creates the target's folder on demand, so callers need no set-up. A name used twice for one
// target keeps only the later bytes.
void Save(const std::string& target, const std::string& name, std::string_view bytes) {
    const fs::path dir = out / target;
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Save(const std::string& target, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    Save(target, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Binary mode keeps the bytes as stored. A file that cannot be opened yields an empty string, not
// an error, so callers that need the file must check for it first.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A missing folder is passed over quietly, so the other seeds are still written. The extension
// test is case-sensitive.
void CopyAll(const fs::path& folder, const std::string& target) {
    if (!fs::exists(folder)) return;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            Save(target, entry.path().filename().string(), Read(entry.path()));
}

void SaveRecords() {
    Server::SaveUserData fresh;
    // Written with the record serializer directly rather than SaveSystem::Encode, because the
    // target takes the plain record stream as its input.
    Save("save_user_data", "new-player.bin", Engine::Nrbf::Serialize(fresh));
    Server::SaveUserData played;
    played.Currency.Coins = 12345;
    played.DevMode = true;
    played.LastLoginTimestamp = 1700000000;
    for (int car = 0; car < 3; ++car) {
        Client::CarSaveModel model;
        model.CarIndex = car;
        model.RimIndexes = {0, car};
        model.VinylIndexes = {car};
        model.LastActiveSpoiler = car;
        played.Garage.Cars.push_back(model);
        played.Garage.OptimizedPaint.CarColors.Set(car, "FF8800");
        // The car's index is present but has no colour, whereas the optimized paint above holds a
        // text for the same index.
        played.Garage.CarColors.Set(car, std::nullopt);
    }
    // Index 2 is the last of the three cars made above, so it names a car that exists.
    played.Garage.LastActiveCar = 2;
    Save("save_user_data", "three-cars.bin", Engine::Nrbf::Serialize(played));

    Client::LevelSaveData levels;
    for (auto mode : {Client::GameMode::Circuit, Client::GameMode::Drift, Client::GameMode::Duel}) {
        std::vector<Client::LevelData> list;
        for (int i = 0; i < 3; ++i) {
            Client::LevelData level;
            level.IsComplete = i == 0;
            level.LevelId = i;
            level.GameScene = "Level_" + std::to_string(i);
            // Levels 0 and 1 carry information, starting with 0 and 100; level 2 leaves it out, so
            // each list holds both the present and the absent form.
            if (i != 2) level.LevelInformation = Client::LevelInformation{100 * i, 1.5f, 3, 10};
            list.push_back(level);
        }
        levels.LevelDatasByMode.Set(mode, list);
    }
    Save("level_save", "three-modes.bin", Engine::Nrbf::Serialize(levels));
    Save("level_save", "empty.bin", Engine::Nrbf::Serialize(Client::LevelSaveData{}));

    Client::PlayerDataManager::PlayerData profile;
    Save("player_profile", "new.bin", Client::PlayerDataManager::Serialize(profile));
    // The same profile is now filled in and saved again; the name's letters take two bytes each in
    // UTF-8.
    profile.name = "Вантор";
    profile.country = Country::Finland;
    profile.currency = 500;
    profile.xpPoints = 42;
    profile.totalWins = 3;
    profile.totalDistance = 12345.5f;
    Save("player_profile", "raced.bin", Client::PlayerDataManager::Serialize(profile));
}

void SaveCatalogs(const fs::path& content) {
    const fs::path indexPath = content / "catalog" / "Catalog.json";
    const std::string index = Read(indexPath);
    // The leading newline makes the first line empty. No catalogue type has an empty name, so the
    // target treats the rest as the index.
    Save("catalog", "Catalog.json", "\n" + index);
    // With exceptions turned off, a damaged or empty index gives a discarded value, which is not
    // an object, so the function returns with only the index seed written.
    const auto json = nlohmann::json::parse(index, nullptr, false);
    if (!json.is_object() || !json.contains("assets")) return;
    for (const auto& entry : json["assets"]) {
        // The fallback serves only for an absent key; a value that is present but not a string
        // makes value() throw.
        const auto key = entry.value("key", std::string());
        const auto type = entry.value("type", std::string());
        const fs::path file = content / entry.value("path", std::string());
        if (!fs::exists(file)) continue;
        // The first line selects the reader: an entry of type CarData becomes "CarData\n" followed
        // by the file's text.
        Save("catalog", key + ".json", type + "\n" + Read(file));
    }
}

void SavePreferences(const fs::path& scratch) {
    fs::create_directories(scratch / "prefs");
    {
        Engine::PreferenceStore store((scratch / "prefs").string());
        store.SetInt("IsFirstLaunch", 0);
        store.SetFloat("MusicVolume", 0.75f);
        // JSON has no number for infinity, so this entry puts the store's handling of such a float
        // into the seed.
        store.SetFloat("Odd", std::numeric_limits<float>::infinity());
        store.SetString("SelectedLocale", "ru-RU");
        store.SetInt("LastCameraIndex", 2);
        store.Save();
    }
    // Read only after the block above has saved the preferences and ended the store's life.
    Save("preferences", "prefs.json", Read(scratch / "prefs" / Engine::PreferenceStore::FileName));
}

void SaveBackend(const fs::path& scratch) {
    Platform::BackendStoreOptions options;
    options.Folder = (scratch / "backend").string();
    options.PasswordIterations = 2;
    {
        Platform::BackendStore store(options);
        const auto user = store.CreateUser("racer@example.com", "secret1");
        (void)store.CreateAnonymousUser();
        // The first write passes nested values under the user's path; the second passes JSON as a
        // text, one level deeper under the same user.
        store.Write({{{"users", user.UserId}, {{"Currency", {{"Coins", 1000}}}, {"Cars", {1, 2, 3}}}},
                     {{"users", user.UserId, "CharacterCustomization"}, "{\"hair\":1}"}},
                    user.UserId);
        store.SendPasswordReset("racer@example.com");
        // The object's name returns in the path of its description, storage/meta/a.bin.json, which
        // is read below.
        store.PutObject("a.bin", std::vector<std::uint8_t>{1, 2, 3}, "image/png", {{"car", "Kestrel"}});
    }
    const std::string db = Read(scratch / "backend" / "database.json");
    const std::string users = Read(scratch / "backend" / "users.json");
    const std::string meta = Read(scratch / "backend" / "storage" / "meta" / "a.bin.json");
    // The three texts are joined by zero bytes. The separator is built as std::string(1, '\0')
    // because appending the literal "\0" would add nothing: it ends at its first character.
    Save("backend_store", "store.bin", db + std::string(1, '\0') + users + std::string(1, '\0') + meta);
    Save("backend_store", "accounts.bin", db + std::string(1, '\0') + users);
    Save("backend_store", "database-only.json", db);
}

void SavePictures() {
    // One pixel is four bytes in the order red, green, blue, alpha: here an opaque red.
    const std::vector<std::uint8_t> one = {255, 0, 0, 255};
    Save("png", "1x1.png", Engine::Png::Encode(1, 1, one));
    // Grows to 16 * 16 * 4 = 1024 bytes, row by row. The largest colour value is 15 * 16 = 240, so
    // nothing wraps in a byte, and alpha falls from 255 to 240 across a row.
    std::vector<std::uint8_t> gradient;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            gradient.insert(gradient.end(), {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 128,
                                             static_cast<std::uint8_t>(255 - x)});
    Save("png", "16x16.png", Engine::Png::Encode(16, 16, gradient));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <content folder> <seeds folder>\n", argv[0]);
        return 2;
    }
    Engine::Debug::SetConsoleEnabled(false);
    const fs::path content = argv[1];
    // Must come before the first Save, since every seed's path is built from it.
    out = argv[2];
    const fs::path scratch = out / ".scratch";
    // Clears what an interrupted run may have left, so that the stores below start from an empty
    // folder.
    fs::remove_all(scratch);
    SaveRecords();
    SaveCatalogs(content);
    SavePreferences(scratch);
    SaveBackend(scratch);
    SavePictures();
    // Mixes the forms a value can take: a boolean, a boolean written as text, JSON inside a string
    // and a plain number.
    Save("remote_config", "update.json",
         R"({"IsGameUpdating": false, "ShowUpdateInfo": "true", "GameUpdateInfo": "{\"version\": \"1.2\"}", "n": 3})");
    // Inbox messages of the multiplayer service over Redis, one of each sort the rules queue.
    const char* messages[] = {
        R"({"k":"connected","to":3,"from":1,"region":"eu","best":true})",
        R"({"k":"joined","to":3,"from":1,"roomId":2,"actor":1,"created":true,"view":{"name":"r","max":2,"open":true,)"
        R"("visible":true,"master":1,"props":{"AvatarURL":{"t":"s","v":"x"}},"lobby":["AvatarURL"],)"
        R"("players":[{"actor":1,"nick":"Player1","uid":"u","props":{"skinId":{"t":"s","v":"ab"}}}]}})",
        R"({"k":"rpc","to":3,"from":2,"room":2,"call":{"view":0,"method":"RPC_PlayerReady","args":[{"t":"i","v":1},)"
        R"({"t":"v3","x":1,"y":2,"z":3},{"t":"ai","v":[1,2]}],"sender":{"actor":2,"nick":"b","uid":"v"},"buffered":false}})",
        R"({"k":"spawn","to":3,"from":2,"room":2,"object":{"view":1,"template":"NetworkPlayer","owner":2,"creator":2,)"
        R"("pos":{"t":"v3","x":0,"y":0,"z":0},"rot":{"t":"q","x":0,"y":0,"z":0,"w":1},"group":0,"data":[{"t":"i","v":5}]}})",
        R"({"k":"lobby","to":3,"from":1,"list":[{"name":"r","count":1,"max":2,"open":true,"visible":true,"removed":false,"props":{}}]})",
        R"({"k":"chatMessages","to":4,"from":1,"channel":"GlobalChat","senders":["a"],"messages":["hi"]})",
        R"({"k":"friends","to":3,"from":1,"list":[{"uid":"u","online":true,"inRoom":true,"room":"r"}]})",
    };
    int n = 0;
    // The counter rises before use, so the files run from message-1.json to message-7.json in the
    // order of the array.
    for (const char* m : messages) Save("multiplayer_wire", "message-" + std::to_string(++n) + ".json", m);
    Save("stats", "Stats.json", Read(content / "StreamingAssets" / "Stats.json"));
    CopyAll(content / "tracks", "track_file");
    CopyAll(content / "localization", "string_table");
    // Uses the target's longer form: the locale list, a zero byte, then the table. The two locales
    // name each other as fallback, so following en leads to ru and back to en.
    Save("string_table", "with-locales.bin",
         std::string(R"([{"code": "en", "name": "English", "fallback": "ru"}, {"code": "ru", "fallback": "en"}])") +
             std::string(1, '\0') + Read(content / "localization" / "en" / "PopupTexts.json"));
    // The scratch folder lies inside the seeds folder, so it is removed to leave only the targets'
    // sub-folders there.
    fs::remove_all(scratch);
    return 0;
}
