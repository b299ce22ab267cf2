/*
 * Checks the lookup of texts by table and key, from a folder with one subfolder per locale and one
 * JSON file per table. A database is loaded, a locale is selected, and a lookup then walks from
 * that locale along its fallbacks until a text is found. Misses and damaged files do not stop the
 * program: they give a fallback or the key and leave a log message, which CapturingLogSink lets
 * the tests inspect. Most tests use their own database, while the static Localization shares one
 * across the process and is reset after each test.
 */
#include "engine/loc/LocalizationDatabase.h"
#include "engine/loc/Localization.h"
#include "engine/loc/LocalizedText.h"

#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// A localization folder with English, Russian and Kazakh popup texts; Kazakh falls back to Russian.
class LocalizationTest : public ::testing::Test {
protected:
    // The tables are uneven on purpose. "popup.NoMoney.title" and the whole MainMenu table exist
    // only in English, so Kazakh reaches them through two fallback steps.
    void SetUp() override {
        Write("locales.json", R"([
            {"code": "en-US", "name": "English"},
            {"code": "ru-RU", "name": "Русский", "fallback": "en-US"},
            {"code": "kk-KZ", "name": "Қазақша", "fallback": "ru-RU"}
        ])");
        Write("en-US/PopupTexts.json", R"({"popup.BuyCar.title": "Buy this car?", "popup.NoMoney.title": "Not enough money"})");
        Write("ru-RU/PopupTexts.json", R"({"popup.BuyCar.title": "Купить машину?"})");
        Write("kk-KZ/PopupTexts.json", R"({"popup.BuyCar.title": "Көлікті сатып аласыз ба? 🚗"})");
        Write("en-US/MainMenu.json", R"({"menu.play": "Play"})");
    }
    // Needed for the tests that use the static Localization; the db member is new for each test
    // anyway.
    void TearDown() override { Localization::Reset(); }

    // Also creates the locale's subfolder. The stream is a temporary that closes at the end of its
    // statement, so the file is complete before a test loads it, and binary mode keeps the bytes
    // as given. Writing to an existing name replaces that file.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = std::filesystem::path(Folder()) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Folder() const { return temp.File("localization"); }

    Testing::TempFolder temp;
    LocalizationDatabase db;
};

} // namespace

TEST_F(LocalizationTest, LocalesComeInListedOrderWithTheirDisplayForm) {
    ASSERT_TRUE(db.LoadFromFolder(Folder()));
    auto locales = db.AvailableLocales();
    ASSERT_EQ(locales.size(), 3u);
    EXPECT_EQ(locales[0].Code, "en-US");
    EXPECT_EQ(locales[2].Code, "kk-KZ");
    EXPECT_EQ(locales[1].ToString(), "Русский");
    EXPECT_EQ(db.GetLocale("RU-ru")->Code, "ru-RU") << "codes match without regard to case";
    // A language code alone does not match "en-US"; only the full code does, apart from case.
    EXPECT_FALSE(db.GetLocale("en").has_value());
    // Loading selects nothing by itself, so SetSelectedLocale has to be called before lookups can
    // find a text.
    EXPECT_FALSE(db.SelectedLocale().has_value());
}

TEST_F(LocalizationTest, LocalesWithoutAListAreTheFoldersInNameOrder) {
    std::filesystem::remove(std::filesystem::path(Folder()) / "locales.json");
    ASSERT_TRUE(db.LoadFromFolder(Folder()));
    auto locales = db.AvailableLocales();
    ASSERT_EQ(locales.size(), 3u);
    EXPECT_EQ(locales[0].Code, "en-US");
    // Name order puts kk-KZ before ru-RU, whereas the list had it last. With no list there is no
    // display name either, so the code is shown in its place.
    EXPECT_EQ(locales[1].Code, "kk-KZ");
    EXPECT_EQ(locales[1].ToString(), "kk-KZ");
}

TEST_F(LocalizationTest, LookupFollowsTheSelectedLocaleAndItsFallbacks) {
    ASSERT_TRUE(db.LoadFromFolder(Folder()));
    ASSERT_TRUE(db.SetSelectedLocale("kk-KZ"));
    CapturingLogSink log;
    EXPECT_EQ(db.GetLocalizedText("PopupTexts", "popup.BuyCar.title"), "Көлікті сатып аласыз ба? 🚗");
    // kk-KZ has the table but not the key, ru-RU has neither more nor less than that, and en-US
    // finally has the text.
    EXPECT_EQ(db.GetLocalizedText("PopupTexts", "popup.NoMoney.title"), "Not enough money") << "through ru-RU to en-US";
    EXPECT_EQ(db.GetLocalizedText("MainMenu", "menu.play"), "Play") << "a table only English has";
    // Counted after all three lookups, so neither a missing key nor a missing table is logged
    // while a fallback still supplies the text.
    EXPECT_EQ(log.Count(LogType::Warning), 0u) << "designed fallbacks are not warnings";

    ASSERT_TRUE(db.SetSelectedLocale("ru-RU"));
    EXPECT_EQ(db.GetLocalizedText("PopupTexts", "popup.BuyCar.title"), "Купить машину?");
    // Names its locale directly, so the selected ru-RU does not matter.
    EXPECT_EQ(db.GetLocalizedTextIn("en-US", "PopupTexts", "popup.BuyCar.title"), "Buy this car?");
}

TEST_F(LocalizationTest, MissingTextsGiveTheFallbackOrTheKeyWithAWarning) {
    ASSERT_TRUE(db.LoadFromFolder(Folder()));
    ASSERT_TRUE(db.SetSelectedLocale("en-US"));
    CapturingLogSink log;
    // With no fallback argument the key itself is returned, which keeps a missing text visible on
    // screen.
    EXPECT_EQ(db.GetLocalizedText("PopupTexts", "popup.Missing.title"), "popup.Missing.title");
    EXPECT_TRUE(log.Has(LogType::Warning,
                        "[Localization] No entry 'popup.Missing.title' in table 'PopupTexts' for locale 'en-US'"));
    // A fallback that is passed in is returned instead of the key, but the warning is still
    // logged.
    EXPECT_EQ(db.GetLocalizedText("NoSuchTable", "k", std::string("Запасной")), "Запасной");
    EXPECT_TRUE(log.Has(LogType::Warning, "[Localization] No table 'NoSuchTable' for locale 'en-US' (entry 'k')"));
    // The path would lead back to a table that exists and holds this key, so getting the key back
    // shows that the name was refused and not merely missing.
    EXPECT_EQ(db.GetLocalizedText("../en-US/PopupTexts", "popup.BuyCar.title"), "popup.BuyCar.title")
        << "a table name cannot reach outside its locale's folder";
    // The Try form returns an empty optional on a miss, for callers that need to tell it from a
    // real text.
    EXPECT_FALSE(db.TryGetLocalizedText("PopupTexts", "popup.Missing.title").has_value());
    EXPECT_EQ(*db.TryGetLocalizedText("PopupTexts", "popup.BuyCar.title"), "Buy this car?");
}

TEST_F(LocalizationTest, NothingSelectedGivesTheFallback) {
    ASSERT_TRUE(db.LoadFromFolder(Folder()));
    CapturingLogSink log;
    // Tables are loaded and the key exists in them, yet without a selected locale there is no
    // place to start the search.
    EXPECT_EQ(db.GetLocalizedText("PopupTexts", "popup.BuyCar.title", std::string("?")), "?");
    EXPECT_TRUE(log.Contains(LogType::Warning, "[Localization] No locale selected"));
}

TEST_F(LocalizationTest, SelectionChangesAreAnnouncedOnce) {
    ASSERT_TRUE(db.LoadFromFolder(Folder()));
    std::vector<std::string> heard;
    // The listener writes to a local vector by reference, and the returned number is what removes
    // it again later.
    int subscription = db.AddSelectedLocaleChanged([&](const Locale& l) { heard.push_back(l.Code); });

    EXPECT_TRUE(db.SetSelectedLocale("ru-RU"));
    // Codes match without regard to case, so this is the locale already selected: the call
    // succeeds but the listener is not called.
    EXPECT_TRUE(db.SetSelectedLocale("ru-ru")) << "the same locale again";
    CapturingLogSink log;
    EXPECT_FALSE(db.SetSelectedLocale(""));
    // A refused code changes nothing: the earlier selection stays, and no announcement is made.
    EXPECT_FALSE(db.SetSelectedLocale("de-DE"));
    EXPECT_TRUE(log.Has(LogType::Warning, "[Localization] Locale 'de-DE' is not available; the selection stays 'ru-RU'"));
    EXPECT_EQ(db.SelectedLocale()->Code, "ru-RU");
    EXPECT_EQ(heard, std::vector<std::string>{"ru-RU"});

    db.RemoveSelectedLocaleChanged(subscription);
    db.SetSelectedLocale("en-US");
    // The switch to en-US happened after the listener was removed, so the count is still 1.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(LocalizationTest, DamagedFilesAreReportedAndTheRestStillWorks) {
    // The first file is cut off and cannot be parsed at all; the second parses but has a number
    // where a text belongs.
    Write("en-US/Broken.json", "{\"a\": ");
    Write("en-US/Mixed.json", R"({"a": "A", "n": 5})");
    ASSERT_TRUE(db.LoadFromFolder(Folder()));
    db.SetSelectedLocale("en-US");
    // Created after loading, so the errors it captures come from the lookups below: a damaged
    // table does not make LoadFromFolder fail, and is reported when it is used.
    CapturingLogSink log;
    EXPECT_EQ(db.GetLocalizedText("Broken", "a"), "a");
    EXPECT_TRUE(log.Contains(LogType::Error, "Broken.json': not valid JSON"));
    // Only the entry "n" is lost; the valid text beside it can still be read.
    EXPECT_EQ(db.GetLocalizedText("Mixed", "a"), "A");
    EXPECT_TRUE(log.Contains(LogType::Error, "Mixed.json': entry 'n' is not a text"));

    EXPECT_FALSE(db.LoadFromFolder(temp.File("missing")));
}

TEST_F(LocalizationTest, EntriesAddedInMemoryJoinTheTablesOnDisk) {
    ASSERT_TRUE(db.LoadFromFolder(Folder()));
    db.SetSelectedLocale("en-US");
    // Added before any lookup has used this table. The entry has to join the texts from the file
    // rather than stand in for the whole table, which the "popup.BuyCar.title" check shows.
    db.SetEntry("en-US", "PopupTexts", "popup.Reward.title", "Reward!");
    EXPECT_EQ(db.GetLocalizedText("PopupTexts", "popup.Reward.title"), "Reward!");
    EXPECT_EQ(db.GetLocalizedText("PopupTexts", "popup.BuyCar.title"), "Buy this car?");

    // Works without LoadFromFolder: locale and entry both come from calls. The empty third field
    // means that there is no fallback.
    LocalizationDatabase memoryOnly;
    memoryOnly.AddLocale({"en", "English", ""});
    memoryOnly.SetEntry("en", "T", "k", "v");
    memoryOnly.SetSelectedLocale("en");
    EXPECT_EQ(memoryOnly.GetLocalizedText("T", "k"), "v");
}

TEST_F(LocalizationTest, StartUpLocaleChoiceThroughTheStaticSettings) {
    ASSERT_TRUE(Localization::LoadFromFolder(Folder()));
    // What the game's start-up does: "en-US", else "en", else the first one.
    auto pick = [] {
        if (auto l = Localization::GetLocale("en-US")) return *l;
        if (auto l = Localization::GetLocale("en")) return *l;
        return Localization::AvailableLocales().front();
    };
    // "en-US" is in the list, so the first branch of pick decides and the other two are not
    // reached.
    ASSERT_TRUE(Localization::SetSelectedLocale(pick()));
    EXPECT_EQ(Localization::SelectedLocale()->Code, "en-US");

    // Holds a table and a key, not the text. Each call looks the text up again, so the same object
    // gives Russian after the selection changes.
    LocalizedText title{"PopupTexts", "popup.BuyCar.title"};
    EXPECT_EQ(title.GetLocalizedText(), "Buy this car?");
    Localization::SetSelectedLocale("ru-RU");
    EXPECT_EQ(title.GetLocalizedText(), "Купить машину?");
    // A LocalizedText with no table and key gives an empty text.
    EXPECT_EQ(LocalizedText{}.GetLocalizedText(), "");
}

TEST_F(LocalizationTest, AsynchronousLookupHasTheSameTextAndFallback) {
    ASSERT_TRUE(Localization::LoadFromFolder(Folder()));
    Localization::SetSelectedLocale("ru-RU");

    Task<std::string> found = LocalizedText{"PopupTexts", "popup.BuyCar.title"}.GetLocalizedTextAsync();
    // The task is already complete when it is returned, so Result() can be read here without
    // waiting.
    ASSERT_TRUE(found.IsCompletedSuccessfully());
    EXPECT_EQ(found.Result(), "Купить машину?");

    CapturingLogSink log;
    Task<std::string> missing = Localization::GetLocalizedTextAsync("PopupTexts", "popup.Nope.title", std::string("…"));
    ASSERT_TRUE(missing.IsCompletedSuccessfully());
    // A miss completes the task with the fallback instead of failing it, and the same kind of
    // warning is logged.
    EXPECT_EQ(missing.Result(), "…");
    EXPECT_TRUE(log.Contains(LogType::Warning, "popup.Nope.title"));
}

TEST_F(LocalizationTest, ALocaleCodeThatWouldLeaveTheFolderIsSkipped) {
    // A table beside the localization folder that a damaged list could point at.
    std::filesystem::create_directories(temp.File("outside"));
    // The table really exists where "../outside" leads from the localization folder, so a code
    // that was let through would find a text there.
    std::ofstream(temp.File("outside/PopupTexts.json")) << R"({"popup.BuyCar.title": "from outside"})";
    // Two codes that lead out of the folder and one good one, listed last, so loading has to go on
    // past the bad entries to reach it.
    Write("locales.json", R"([{"code": "../outside"}, {"code": ".."}, {"code": "en-US"}])");
    CapturingLogSink log;
    ASSERT_TRUE(db.LoadFromFolder(Folder()));
    ASSERT_EQ(db.AvailableLocales().size(), 1u);
    // The skipped code is not kept under any form, so it cannot be selected later either.
    EXPECT_FALSE(db.SetSelectedLocale("../outside"));
    EXPECT_TRUE(log.Has(LogType::Error, "[Localization] Locale code '../outside' in '" + Folder() +
                                            "/locales.json' skipped"));
}
