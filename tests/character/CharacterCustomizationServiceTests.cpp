// What the save code gets of the character file: its text, nothing without a file, and nothing
// (the file set aside) for a damaged one, so the backend copy is never replaced by it.
#include <gtest/gtest.h>

#include "character/CharacterCustomizationService.h"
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

} // namespace
