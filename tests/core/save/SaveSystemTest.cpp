/*
 * Exercises the two local save files against real files on disk: how they are written, read back,
 * replaced, kept aside and removed. A shared fixture supplies the folder, a log capture and a
 * fixed device identifier, so a test can work out the expected bytes beside the code it runs. The
 * game save is enciphered with that identifier, while the level save is plain serialized bytes.
 * Tests save a record or plant raw bytes, then compare what loads, what lies on disk and what was
 * logged. Many log texts are matched word for word, so rewording a message breaks tests here.
 */
#include "core/save/BinarySaveSystem.h"
#include "core/save/LocalSaveService.h"
#include "core/save/MemoryStream.h"
#include "core/save/QuarnEncryptionFreeStream.h"
#include "core/save/SaveRecordsNrbf.h"
#include "core/save/SaveSystem.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/DeviceInfo.h"
#include "engine/log/Debug.h"
#include "engine/nrbf/NrbfException.h"
#include "tests/core/save/SampleSave.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Engine::LogType;

namespace {

// Two different cipher keys: a file written under the first must not load under the second. Tests
// that expect exact bytes pass the first one to Encode or to the cipher themselves.
constexpr const char* DeviceA = "3f9a1c07d2b84e6f90a1b2c3d4e5f607";
constexpr const char* DeviceB = "8c1e55a0f3d94b27a6e0c1d2e3f40516";

// googletest builds a new fixture for each test, so the folder and the log start fresh. The device
// identifier is static state instead: it is set before the test body runs and reset in the
// destructor, or a test that switches to DeviceB would affect the ones after it.
struct LocalSave : ::testing::Test {
    Engine::Testing::TempFolder folder;
    Engine::CapturingLogSink log;
    LocalSave() { Engine::DeviceInfo::SetDeviceUniqueIdentifier(DeviceA); }
    ~LocalSave() override { Engine::DeviceInfo::ResetSettings(); }

    // The file names are spelled out here and not asked of the save classes, so renaming a file on
    // disk, which would orphan existing saves, fails the tests.
    std::string SavePath() const { return Engine::Files::Combine(folder.PersistentDataPath(), "gamesave.dat"); }
    std::string LevelPath() const { return Engine::Files::Combine(folder.PersistentDataPath(), "levelsave.dat"); }
    // ASSERT_TRUE only returns from this helper. A failed write marks the test as failed, but the
    // test body carries on.
    void WriteRaw(const std::string& path, std::vector<std::uint8_t> bytes) const {
        ASSERT_TRUE(Engine::Files::WriteAllBytes(path, bytes));
    }
    // A failed read gives an empty vector, the same as an empty file; use Files::Exists where the
    // difference matters.
    std::vector<std::uint8_t> ReadRaw(const std::string& path) const { return Engine::Files::ReadAllBytes(path).ValueOr({}); }
};

} // namespace

TEST_F(LocalSave, SaveThenLoadGivesTheSameRecord) {
    const Server::SaveUserData data = SaveTest::SampleSave();
    SaveSystem::Save(data);
    EXPECT_TRUE(log.Has(LogType::Info, "[SaveSystem] Данные успешно сохранены: " + SavePath()));
    EXPECT_EQ(SaveSystem::GetSaveFilePath(), SavePath());

    const auto loaded = SaveSystem::Load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, data);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

// The cipher maps each record to a file of the same length: no header, padding or checksum may be
// added without breaking the size check.
TEST_F(LocalSave, FileIsTheEncipheredStreamAndNothingElse) {
    const Server::SaveUserData data = SaveTest::SampleSave();
    SaveSystem::Save(data);
    const auto stored = ReadRaw(SavePath());
    // Two separate encodings have to match byte for byte, so the result may depend only on the
    // record and the identifier, never on something random or on the time.
    EXPECT_EQ(stored, SaveSystem::Encode(data, DeviceA));
    const auto plain = Engine::Nrbf::Serialize(data);
    EXPECT_EQ(stored.size(), plain.size());
    EXPECT_NE(stored, plain);
}

// The bytes on disk are untouched and only the identifier differs. Load has to turn the resulting
// failure into an empty optional and a logged error, not an exception.
TEST_F(LocalSave, AnotherDeviceReadsNothing) {
    SaveSystem::Save(SaveTest::SampleSave());
    Engine::DeviceInfo::SetDeviceUniqueIdentifier(DeviceB);
    EXPECT_FALSE(SaveSystem::Load().has_value());
    EXPECT_TRUE(log.Contains(LogType::Error, "[SaveSystem] Ошибка при загрузке данных: "));
}

// Having no file is an ordinary state, so it is logged as a warning and must not count as an
// error.
TEST_F(LocalSave, MissingFileWarnsAndGivesNothing) {
    EXPECT_FALSE(SaveSystem::Load().has_value());
    EXPECT_TRUE(log.Has(LogType::Warning, "[SaveSystem] Файл сохранения не найден."));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(LocalSave, DamagedFilesLoadAsNothingWithAnError) {
    for (std::vector<std::uint8_t> bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(100, 0x41)}) {
        WriteRaw(SavePath(), bytes);
        // Cleared on each pass, otherwise the error logged for the empty file would also satisfy
        // the check for the 100-byte one.
        log.Clear();
        EXPECT_FALSE(SaveSystem::Load().has_value());
        EXPECT_TRUE(log.Contains(LogType::Error, "[SaveSystem] Ошибка при загрузке данных: ")) << bytes.size();
    }
    // A cut-off file (an interrupted copy) too.
    WriteRaw(SavePath(), [] {
        // The first half of a valid file: a good beginning alone must not pass for a record.
        auto bytes = SaveSystem::Encode(SaveTest::SampleSave(), DeviceA);
        bytes.resize(bytes.size() / 2);
        return bytes;
    }());
    EXPECT_FALSE(SaveSystem::Load().has_value());
}

// Here the bytes decipher and parse, but the record inside is a level save. Load gives nothing
// and, unlike for damaged bytes, logs no error.
TEST_F(LocalSave, AGraphOfAnotherTypeIsNotASave) {
    MemoryStream stored;
    QuarnEncryptionFreeStream cipher(stored, DeviceA);
    cipher.Write(Engine::Nrbf::Serialize(SaveTest::SampleLevels()));
    WriteRaw(SavePath(), stored.ToArray());

    EXPECT_FALSE(SaveSystem::Load().has_value());
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    // It is still not a save this game can read: the next save keeps it.
    SaveSystem::Save(Server::SaveUserData{});
    EXPECT_EQ(ReadRaw(SavePath() + ".bad"), stored.ToArray());
}

// After a failed load the next save would overwrite bytes that the old identifier could still
// read, so the old file is first kept under the ".bad" name.
TEST_F(LocalSave, UnreadableSaveIsKeptBesideBeforeItIsReplaced) {
    SaveSystem::Save(SaveTest::SampleSave());
    const auto fromA = ReadRaw(SavePath());
    Engine::DeviceInfo::SetDeviceUniqueIdentifier(DeviceB); // the identifier changed
    EXPECT_FALSE(SaveSystem::Load().has_value());

    const Server::SaveUserData defaults;
    SaveSystem::Save(defaults);
    const std::string kept = SavePath() + ".bad";
    EXPECT_EQ(ReadRaw(kept), fromA);
    EXPECT_TRUE(log.Has(LogType::Warning, "[SaveSystem] Нечитаемый файл сохранения оставлен как: " + kept));
    // Loading works again although the identifier is still DeviceB, because the replacement was
    // enciphered with it.
    EXPECT_EQ(SaveSystem::Load(), std::optional<Server::SaveUserData>(defaults));

    // A readable save is simply replaced, and the kept file stays.
    log.Clear();
    SaveSystem::Save(SaveTest::SampleSave(1));
    EXPECT_FALSE(log.Contains(LogType::Warning, "Нечитаемый"));
    EXPECT_EQ(ReadRaw(kept), fromA);
}

// A save skips re-reading the file it wrote itself, so a file damaged behind its back must not
// pass for that one, even at the same size and modification time, written in place or replaced.
TEST_F(LocalSave, FileDamagedAfterOurSaveIsStillKeptBeside) {
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "written in place" : "replaced");
        SaveSystem::Save(SaveTest::SampleSave());
        const auto ours = ReadRaw(SavePath());
        // Size and modification time are both restored after the damage, so a check resting on
        // those two alone would take the garbage for the file the save wrote.
        const auto modified = std::filesystem::last_write_time(SavePath());
        const std::vector<std::uint8_t> garbage(ours.size(), 0x5A);
        if (inPlace) {
            // Opening with both in and out does not truncate, so the existing file is overwritten
            // where it is. The stream closes at the end of this block, before the time is put
            // back; a later flush would move the time again.
            std::fstream out(SavePath(), std::ios::binary | std::ios::in | std::ios::out);
            out.write(reinterpret_cast<const char*>(garbage.data()), static_cast<std::streamsize>(garbage.size()));
        } else {
            WriteRaw(SavePath(), garbage);
        }
        std::filesystem::last_write_time(SavePath(), modified);
        ASSERT_EQ(std::filesystem::file_size(SavePath()), ours.size());

        log.Clear();
        SaveSystem::Save(Server::SaveUserData{});
        EXPECT_EQ(ReadRaw(SavePath() + ".bad"), garbage);
        EXPECT_TRUE(log.Contains(LogType::Warning, "[SaveSystem] Нечитаемый файл сохранения оставлен как: "));
        EXPECT_EQ(SaveSystem::Load(), std::optional<Server::SaveUserData>(Server::SaveUserData{}));
    }
}

TEST_F(LocalSave, FailedWriteKeepsTheOldFileAndLogs) {
    SaveSystem::Save(SaveTest::SampleSave());
    const auto before = ReadRaw(SavePath());
    // Returning true makes that stage of the write fail. Failing at the rename tests that the old
    // file stays whole until the new one takes its place.
    Engine::Files::SetWriteFault([](Engine::Files::WriteStage stage, const std::string&) {
        return stage == Engine::Files::WriteStage::Rename;
    });
    log.Clear();
    SaveSystem::Save(Server::SaveUserData{});
    // The hook is static, so it is removed at once; left in place it would fail the writes of
    // later tests too.
    Engine::Files::SetWriteFault({});
    EXPECT_TRUE(log.Contains(LogType::Error, "[SaveSystem] Ошибка при сохранении данных: "));
    EXPECT_FALSE(log.Contains(LogType::Info, "[SaveSystem] Данные успешно сохранены: "));
    EXPECT_EQ(ReadRaw(SavePath()), before);
    EXPECT_EQ(SaveSystem::Load(), std::optional<Server::SaveUserData>(SaveTest::SampleSave()));
}

TEST_F(LocalSave, ResetRemovesBothFilesAndThePreferences) {
    SaveSystem::Save(Server::SaveUserData{});
    // These bytes are not a valid level save: Reset deletes the file without needing to read it.
    WriteRaw(LevelPath(), {1, 2, 3});
    Engine::Preferences::SetInt("IsFirstLaunch", 0);
    SaveSystem::Reset();
    EXPECT_FALSE(Engine::Files::Exists(SavePath()));
    EXPECT_FALSE(Engine::Files::Exists(LevelPath()));
    EXPECT_FALSE(Engine::Preferences::HasKey("IsFirstLaunch"));
    EXPECT_TRUE(log.Has(LogType::Info, "[SaveSystem] Файл сохранения удалён."));
}

// The preferences go only together with a game save. With just a level file present, Reset deletes
// that file, leaves the keys alone and does not report a removed save.
TEST_F(LocalSave, ResetWithoutAGameSaveKeepsThePreferences) {
    WriteRaw(LevelPath(), {1, 2, 3});
    Engine::Preferences::SetInt("IsFirstLaunch", 1);
    SaveSystem::Reset();
    EXPECT_TRUE(Engine::Preferences::HasKey("IsFirstLaunch"));
    EXPECT_FALSE(Engine::Files::Exists(LevelPath()));
    EXPECT_FALSE(log.Contains("Файл сохранения удалён"));
}

TEST_F(LocalSave, ServiceGoesThroughTheSaveSystem) {
    LocalSaveService service;
    ILocalStorageService& storage = service;
    storage.Save(SaveTest::SampleSave(2));
    EXPECT_EQ(storage.Load(), std::optional<Server::SaveUserData>(SaveTest::SampleSave(2)));
    storage.Reset();
    EXPECT_FALSE(storage.Load().has_value());
}

TEST_F(LocalSave, LevelSaveRoundTripsPlain) {
    BinarySaveSystem levels;
    EXPECT_EQ(levels.FilePath(), folder.PersistentDataPath() + "/levelsave.dat");
    EXPECT_FALSE(levels.Load().has_value());
    // A missing level save is silent, whereas a missing game save logs a warning.
    EXPECT_EQ(log.Size(), 0u);

    const Client::LevelSaveData data = SaveTest::SampleLevels();
    levels.Save(data);
    EXPECT_EQ(ReadRaw(LevelPath()), Engine::Nrbf::Serialize(data));
    EXPECT_EQ(levels.Load(), std::optional<Client::LevelSaveData>(data));

    levels.DeleteSaveFile();
    EXPECT_TRUE(log.Has(LogType::Info, "[Data] Save file deleted."));
    levels.DeleteSaveFile();
    EXPECT_TRUE(log.Has(LogType::Info, "[Data] No save file found to delete."));
}

// Level loading does not catch parse failures the way SaveSystem::Load does. Bytes that do not
// parse and a graph of another type both throw NrbfException, which the caller has to handle.
TEST_F(LocalSave, UnreadableLevelSaveReachesTheCaller) {
    BinarySaveSystem levels;
    WriteRaw(LevelPath(), {0, 1, 2});
    EXPECT_THROW(levels.Load(), Engine::Nrbf::NrbfException);
    WriteRaw(LevelPath(), Engine::Nrbf::Serialize(SaveTest::SampleSave()));
    EXPECT_THROW(levels.Load(), Engine::Nrbf::NrbfException);
}

TEST_F(LocalSave, UnreadableLevelSaveIsKeptBesideBeforeItIsReplaced) {
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {},
        {0, 1, 2},
        Engine::Nrbf::Serialize(SaveTest::SampleSave()), // a graph of another type
    };
    const Client::LevelSaveData data = SaveTest::SampleLevels();
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        // Removes the copy kept by the previous pass, so the check below sees only what this pass
        // kept. Removing a file that is not there is no error.
        std::filesystem::remove(LevelPath() + ".bad");
        WriteRaw(LevelPath(), damaged[i]);
        BinarySaveSystem levels;
        // Save is called with no Load before it, so it has to find out for itself that the old
        // file is unreadable.
        levels.Save(data);
        EXPECT_EQ(ReadRaw(LevelPath() + ".bad"), damaged[i]);
        EXPECT_EQ(levels.Load(), std::optional<Client::LevelSaveData>(data));
        EXPECT_TRUE(log.Has(LogType::Warning, "[Data] The unreadable level save was kept as " + LevelPath() + ".bad"));
    }

    // A readable one is simply replaced.
    std::filesystem::remove(LevelPath() + ".bad");
    BinarySaveSystem levels;
    Client::LevelSaveData next = data;
    next.GameMode = Client::GameMode::Drift;
    levels.Save(next);
    EXPECT_FALSE(std::filesystem::exists(LevelPath() + ".bad"));
    EXPECT_EQ(levels.Load(), std::optional<Client::LevelSaveData>(next));
}

// A tag belongs to the save file whose digest its side file names: the save in the same write as
// the tag, and every save after it while the tag is carried; not one that never landed.
TEST_F(LocalSave, ATagIsCarriedOnlyByTheSaveItWasWrittenWith) {
    Server::SaveUserData data = SaveTest::SampleSave();
    SaveSystem::Save(data);
    SaveSystem::Carry("EMB-1");
    data.Currency.Coins += 5000;
    SaveSystem::Save(data);
    data.Currency.Gems += 1;
    SaveSystem::Save(data); // still carried: the change is in this save too
    ASSERT_TRUE(SaveSystem::Load());
    EXPECT_TRUE(SaveSystem::Carries("EMB-1"));
    EXPECT_TRUE(Engine::Files::Exists(SavePath() + ".carried"));

    // The tag's file written, the save after it not: the file on disk keeps what it carried.
    const std::vector<std::uint8_t> before = ReadRaw(SavePath());
    SaveSystem::Carry("EMB-2");
    // The hook compares the target with the save path, so the side file is written normally and
    // only the save itself fails to land. That leaves a new side file next to an old save.
    Engine::Files::SetWriteFault([&](Engine::Files::WriteStage stage, const std::string& target) {
        return stage == Engine::Files::WriteStage::Rename && target == SavePath();
    });
    data.Currency.Coins += 5000;
    SaveSystem::Save(data);
    Engine::Files::SetWriteFault({});
    EXPECT_EQ(ReadRaw(SavePath()), before);
    // Load brings the carried tags back in line with the file on disk: EMB-2 is dropped, and EMB-1
    // still belongs to the old save.
    ASSERT_TRUE(SaveSystem::Load());
    EXPECT_FALSE(SaveSystem::Carries("EMB-2"));
    EXPECT_TRUE(SaveSystem::Carries("EMB-1")) << "the old save lost its tag to the one that never landed";

    // Released tags leave the saves; a record from elsewhere carries none.
    SaveSystem::Release("EMB-1");
    // With EMB-1 released and EMB-2 already dropped by the Load above, no tag is left, so this
    // save removes the side file.
    SaveSystem::Save(data);
    EXPECT_FALSE(Engine::Files::Exists(SavePath() + ".carried"));
    SaveSystem::Carry("EMB-4");
    // Takes effect at once, without a save in between.
    SaveSystem::ForgetCarried();
    EXPECT_FALSE(SaveSystem::Carries("EMB-4"));
}
