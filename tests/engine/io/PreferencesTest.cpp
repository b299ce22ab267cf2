/*
 * Checks a typed key-value store kept as prefs.json in a data folder, and the static Preferences
 * calls over it. Setters change memory only; Save() writes the file, and a new store on the same
 * folder loads it, which is how the tests imitate a restart. Damaged content is set aside in a
 * ".bad" file and reported in the log instead of being lost. A failed save leaves both the old
 * file and the pending changes in place.
 */
#include "engine/io/PreferenceStore.h"
#include "engine/io/Preferences.h"

#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    Testing::TempFolder temp;
    std::string PrefsPath() const { return Files::Combine(temp.PersistentDataPath(), "prefs.json"); }
    std::string BadPath() const { return PrefsPath() + ".bad"; }
};

} // namespace

TEST_F(PreferencesTest, TypesAreDistinctAndDefaultsApply) {
    PreferenceStore store(temp.PersistentDataPath());
    EXPECT_EQ(store.GetInt("IsFirstLaunch"), 0);
    // The same missing key gives 0 or 1 depending on the default passed, so reading it has stored
    // nothing.
    EXPECT_EQ(store.GetInt("IsFirstLaunch", 1), 1);
    EXPECT_EQ(store.GetFloat("BestTime-Track1", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("SelectedLocale", "en-US"), "en-US");
    EXPECT_FALSE(store.HasKey("SelectedLocale"));

    store.SetString("SelectedLocale", "kk-KZ");
    store.SetInt("IsFirstLaunch", 1);
    store.SetFloat("Volume", 0.25f);
    EXPECT_EQ(store.GetString("SelectedLocale"), "kk-KZ");
    // Each value keeps the type it was stored with. Reading it as another type gives the caller's
    // default, with no conversion.
    EXPECT_EQ(store.GetInt("SelectedLocale", 7), 7) << "a string is not read as an int";
    EXPECT_EQ(store.GetFloat("IsFirstLaunch", 9.0f), 9.0f) << "an int is not read as a float";
    EXPECT_EQ(store.GetString("Volume", "d"), "d");
    EXPECT_EQ(store.GetInt("IsFirstLaunch", 5), 1);

    store.SetInt("Volume", 3); // another type replaces the value
    EXPECT_EQ(store.GetInt("Volume"), 3);
    // The key now holds only the int 3, so the earlier 0.25 is gone and the float default comes
    // back.
    EXPECT_EQ(store.GetFloat("Volume", -2.0f), -2.0f);

    store.SetString("Empty", "");
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString("Empty", "default"), "") << "an empty stored text is still a value";
}

TEST_F(PreferencesTest, SavedValuesSurviveAReloadFromDisk) {
    {
        PreferenceStore store(temp.PersistentDataPath());
        // Written as a subtraction because 2147483648 does not fit in an int. With the next line
        // it covers both ends of the 32-bit range.
        store.SetInt("LoginStreak", -2147483647 - 1);
        store.SetInt("Big", 2147483647);
        store.SetFloat("BestTime-Track1", 83.123456f);
        // JSON has no number for infinity or NaN, so the file format needs its own way to keep
        // these two.
        store.SetFloat("Odd", std::numeric_limits<float>::infinity());
        store.SetFloat("Nan", std::nanf(""));
        store.SetString("LastLoginDate", "2024-05-01");
        // The text is itself JSON, so its quotes have to be escaped in the file and restored on
        // loading.
        store.SetString("3_Decals", "[{\"name\":\"Молния ⚡\"}]");
        store.SetString("Unsaved", "x");
        // Set and deleted before the save, so the key must not reach the file at all.
        store.DeleteKey("Unsaved");
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    PreferenceStore reloaded(temp.PersistentDataPath());
    EXPECT_EQ(reloaded.GetInt("LoginStreak"), -2147483647 - 1);
    EXPECT_EQ(reloaded.GetInt("Big"), 2147483647);
    EXPECT_EQ(reloaded.GetFloat("BestTime-Track1"), 83.123456f) << "floats round-trip exactly";
    EXPECT_EQ(reloaded.GetFloat("Odd"), std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ could not be used. The default of 1.0 shows that the
    // value was really stored.
    EXPECT_TRUE(std::isnan(reloaded.GetFloat("Nan", 1.0f)));
    EXPECT_EQ(reloaded.GetString("LastLoginDate"), "2024-05-01");
    EXPECT_EQ(reloaded.GetString("3_Decals"), "[{\"name\":\"Молния ⚡\"}]");
    EXPECT_FALSE(reloaded.HasKey("Unsaved"));
}

TEST_F(PreferencesTest, ChangesWithoutSaveAreNotWritten) {
    {
        PreferenceStore store(temp.PersistentDataPath());
        store.SetInt("LastCameraIndex", 2);
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    // The store has been destroyed by now, so this shows that its destructor does not save.
    EXPECT_FALSE(Files::Exists(PrefsPath()));
    PreferenceStore reloaded(temp.PersistentDataPath());
    EXPECT_FALSE(reloaded.HasKey("LastCameraIndex"));
}

TEST_F(PreferencesTest, DeleteAllEmptiesTheFileOfAnEarlierRun) {
    {
        PreferenceStore store(temp.PersistentDataPath());
        store.SetInt("a", 1);
        store.SetString("b", "2");
        ASSERT_TRUE(store.Save());
    }
    {
        // A second store on the same folder, so the keys being deleted come from the file and not
        // from calls made on this object.
        PreferenceStore store(temp.PersistentDataPath());
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        // The save has to write the emptied state over the old file; otherwise the store opened
        // below would find "a" and "b" again.
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reloaded(temp.PersistentDataPath());
    EXPECT_FALSE(reloaded.HasKey("a"));
    EXPECT_FALSE(reloaded.HasKey("b"));
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Three kinds of damage: JSON cut off in the middle, valid JSON whose root is a list instead
    // of an object, and bytes that are not valid UTF-8.
    const char* damaged[] = {"{\"IsFirstLaunch\": {\"int\": 1", "[1, 2]", "\xff\xfe garbage"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Files::WriteAllText(PrefsPath(), text));
        // Created before the store, so that messages logged while the store loads are captured.
        CapturingLogSink log;
        PreferenceStore store(temp.PersistentDataPath());
        EXPECT_FALSE(store.HasKey("IsFirstLaunch"));
        EXPECT_TRUE(log.Contains(LogType::Error, "[Preferences] Damaged preference file"));
        // The damaged file is moved, not copied, which leaves the name free for the save below.
        EXPECT_FALSE(Files::Exists(PrefsPath()));
        EXPECT_EQ(*Files::ReadAllText(BadPath()), text) << "the damaged bytes are kept as they were";

        store.SetInt("IsFirstLaunch", 0);
        ASSERT_TRUE(store.Save());
        PreferenceStore reloaded(temp.PersistentDataPath());
        // The default of 5 differs from the stored 0, so a lost value could not pass as a saved
        // one.
        EXPECT_EQ(reloaded.GetInt("IsFirstLaunch", 5), 0);
    }
}

TEST_F(PreferencesTest, UnreadableEntriesAreSkippedAndTheOriginalIsCopiedAside) {
    // Every entry should be an object with one type name and a fitting value. "fraction" is not
    // whole, "huge" exceeds 2147483647, "mixed" names two types, "bare" has no type and "word"
    // gives text that is no number. "good" and "s" are valid and have to survive.
    const std::string text =
        R"({"good": {"int": 4}, "fraction": {"int": 1.5}, "huge": {"int": 99999999999},
            "mixed": {"int": 1, "string": "x"}, "bare": 3, "word": {"float": "many"}, "s": {"string": "ok"}})";
    ASSERT_TRUE(Files::WriteAllText(PrefsPath(), text));
    CapturingLogSink log;
    PreferenceStore store(temp.PersistentDataPath());
    EXPECT_EQ(store.GetInt("good"), 4);
    EXPECT_EQ(store.GetString("s"), "ok");
    for (const char* key : {"fraction", "huge", "mixed", "bare", "word"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_TRUE(log.Has(LogType::Warning, std::string("[Preferences] Unreadable preference '") + key + "' skipped"));
    }
    EXPECT_EQ(*Files::ReadAllText(BadPath()), text);
    // The file as a whole was readable, so it stays in place and only a copy goes to the ".bad"
    // path.
    EXPECT_TRUE(Files::Exists(PrefsPath()));
}

TEST_F(PreferencesTest, FailedSaveKeepsOldFileAndChangesForTheNextTry) {
    PreferenceStore store(temp.PersistentDataPath());
    store.SetString("SelectedLocale", "en-US");
    ASSERT_TRUE(store.Save());

    store.SetString("SelectedLocale", "ru-RU");
    // Fails at the last stage, when the new content is already written but has not yet replaced
    // the old file.
    Files::SetWriteFault([](Files::WriteStage stage, const std::string&) { return stage == Files::WriteStage::Rename; });
    CapturingLogSink log;
    EXPECT_FALSE(store.Save());
    Files::SetWriteFault({});
    EXPECT_TRUE(log.Contains(LogType::Error, "[Preferences] Could not save preferences: "));
    EXPECT_TRUE(store.HasUnsavedChanges());
    // A temporary second store reads what is on disk, while the first one still holds "ru-RU" in
    // memory.
    EXPECT_EQ(PreferenceStore(temp.PersistentDataPath()).GetString("SelectedLocale"), "en-US");

    // No setter is called in between: the changes kept from the failed attempt are enough for this
    // save.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(temp.PersistentDataPath()).GetString("SelectedLocale"), "ru-RU");
}

TEST_F(PreferencesTest, StaticFacadeUsesTheDataFolderAndFlushes) {
    Preferences::SetInt("HDREnabled", 1);
    Preferences::SetString("SelectedLocale", "kk-KZ");
    ASSERT_TRUE(Preferences::Save());
    // No folder was named in this test, so the path shows that the store follows the persistent
    // data path which TempFolder has set.
    EXPECT_EQ(Preferences::Store().FilePath(), PrefsPath());

    Preferences::UseFolder(temp.PersistentDataPath()); // a fresh process reading the same folder
    EXPECT_EQ(Preferences::GetInt("HDREnabled"), 1);
    EXPECT_EQ(Preferences::GetString("SelectedLocale", "en-US"), "kk-KZ");
    Preferences::DeleteKey("HDREnabled");
    EXPECT_FALSE(Preferences::HasKey("HDREnabled"));
    // Not followed by a save, so the checks here concern the values in memory.
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("SelectedLocale"));
}
