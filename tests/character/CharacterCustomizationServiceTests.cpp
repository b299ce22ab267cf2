// What the save code gets of the character file: its text, nothing without a file, and nothing
// (the file set aside) for a damaged one, so the backend copy is never replaced by it.
#include <gtest/gtest.h>

#include "character/CharacterCustomizationService.h"
#include "character/record/CharacterFile.h"
#include "character/record/CharacterRecord.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(CharacterCustomizationService, GivesTheFilesTextOrNothing) {
    Engine::Testing::TempFolder temp;
    Engine::CapturingLogSink log;
    CharacterCustomizationService service;
    EXPECT_EQ(service.FilePath(), Engine::Files::Combine(temp.PersistentDataPath(), "CharacterCustomizer.json"));
    EXPECT_EQ(service.GetCharacterJson(), "");
    EXPECT_TRUE(log.Has(Engine::LogType::Warning, "CharacterCustomizer.json not found."));

    CC::CC_SaveData document;
    document.SavedCharacters.emplace_back().CharacterName = "Female";
    const std::string text = CC::WriteDocument(document);
    ASSERT_TRUE(Engine::Files::WriteAllText(service.FilePath(), text));
    EXPECT_EQ(service.GetCharacterJson(), text);

    ASSERT_TRUE(Engine::Files::WriteAllText(service.FilePath(), "{\"SavedCharacters\": [ {"));
    EXPECT_EQ(service.GetCharacterJson(), "");
    EXPECT_TRUE(Engine::Files::Exists(service.FilePath() + ".bad"));
    EXPECT_EQ(service.GetCharacterJson(), CC::WriteDocument(CC::CC_SaveData{})); // the fresh document
}

// A document started over after damage, with no backup left, gets back from the backend copy the
// characters and the bought items it lost; one never made is left to the character's first load.
TEST(CharacterCustomizationService, TakesBackFromTheBackendCopyWhatTheFileLost) {
    Engine::Testing::TempFolder temp;
    Engine::CapturingLogSink log;
    CharacterCustomizationService service;
    CC::CC_SaveData backend;
    auto& female = backend.SavedCharacters.emplace_back();
    female.CharacterName = "Female";
    female.PurchasedItems = {"HoodieRed", "CapRed"};
    auto& male = backend.SavedCharacters.emplace_back();
    male.CharacterName = "Male";
    male.PurchasedItems = {"CapBlue"};
    const std::string copy = CC::WriteDocument(backend);

    service.KeepBackendPurchases(copy);
    EXPECT_FALSE(Engine::Files::Exists(service.FilePath()));

    CC::CC_SaveData local;
    auto& kept = local.SavedCharacters.emplace_back();
    kept.CharacterName = "Male";
    kept.HairNames = {"Short"};
    kept.PurchasedItems = {"HoodieBlue"};
    ASSERT_TRUE(CC::CharacterFile(service.FilePath()).Write(local));
    service.KeepBackendPurchases(copy);
    const auto merged = CC::CharacterFile(service.FilePath()).Read();
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->SavedCharacters.size(), 2u);
    EXPECT_EQ(merged->SavedCharacters[0].HairNames, std::vector<std::string>{"Short"}); // its own look stays
    EXPECT_EQ(merged->SavedCharacters[0].PurchasedItems, (std::vector<std::string>{"HoodieBlue", "CapBlue"}));
    EXPECT_EQ(merged->SavedCharacters[1].PurchasedItems, (std::vector<std::string>{"HoodieRed", "CapRed"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Taken back from the backend copy: 1 characters and 1 bought items"));
    // Nothing new the second time, and a copy that is no document is not taken.
    const std::string before = *Engine::Files::ReadAllText(service.FilePath());
    service.KeepBackendPurchases(copy);
    service.KeepBackendPurchases("{\"SavedCharacters\": 5}");
    EXPECT_EQ(*Engine::Files::ReadAllText(service.FilePath()), before);
}

// A damaged document with an intact backup: the save code sends the backup's text, which is what
// the backend should hold, and the damaged file is kept aside.
TEST(CharacterCustomizationService, ADamagedFileWithABackupSendsTheBackup) {
    Engine::Testing::TempFolder temp;
    Engine::CapturingLogSink log;
    CharacterCustomizationService service;
    CC::CC_SaveData document;
    document.SavedCharacters.emplace_back().CharacterName = "Female";
    ASSERT_TRUE(CC::CharacterFile(service.FilePath()).Write(document));
    ASSERT_TRUE(Engine::Files::WriteAllText(service.FilePath(), std::string(CC::CharacterFile::MaxDocumentBytes + 1, ' ')));
    EXPECT_EQ(service.GetCharacterJson(), CC::WriteDocument(document));
    EXPECT_TRUE(Engine::Files::Exists(service.FilePath() + ".bad"));
    EXPECT_EQ(*Engine::Files::ReadAllText(service.FilePath()), CC::WriteDocument(document));
}

} // namespace
