// `vantor character` over a temporary data folder: the character screen opened from the garage,
// the second driver dressed and shaped, two priced items bought with coins, the saved look
// reloaded on leaving, and a second run that shows the same driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "character/record/CharacterRecord.h"
#include "engine/format/JsonWriter.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

class CharacterRun : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    Vantor::Options RunOptions() const {
        const Vantor::ParseResult parsed = Vantor::ParseOptions({"--data", folder.PersistentDataPath(), "character"});
        EXPECT_TRUE(parsed.options.has_value()) << parsed.error;
        Vantor::Options options = parsed.options.value_or(Vantor::Options{});
        options.timeLimit = 120.0;
        options.clock = "2024-05-01T10:00:00Z";
        return options;
    }
    // The text logged after `heading` (the record the script printed).
    static std::string After(const Engine::CapturingLogSink& log, const std::string& heading) {
        for (const std::string& line : log.Messages(LogType::Info))
            if (line.rfind(heading, 0) == 0) return line.substr(heading.size());
        return {};
    }
    CC::CC_SaveData File() const {
        CC::CC_SaveData document;
        auto text = Engine::Files::ReadAllText(Engine::Files::Combine(folder.PersistentDataPath(), "CharacterCustomizer.json"));
        EXPECT_TRUE(text && CC::ReadDocument(*text, document));
        return document;
    }
    int TaskProgress(int id) const {
        auto text = Engine::Files::ReadAllText(Engine::Files::Combine(folder.PersistentDataPath(), "TaskProgress.json"));
        if (!text) return -1;
        for (const auto& task : nlohmann::json::parse(*text))
            if (task.value("id", 0) == id) return task.value("currentValue", 0);
        return -1;
    }

    Engine::Testing::TempFolder folder;
};

TEST_F(CharacterRun, DressesTheSecondDriverBuysTwoItemsAndASecondRunShowsTheSameDriver) {
    std::string reloaded;
    {
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(RunOptions()), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Character screen open: Male | coins 1000"));
        EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Switched to Female"));
        // The stage's mip bias, and the editor panel as a window: hover hand, drag, fold with a click.
        EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Mip bias: Character/Skin/Light -0.5, Character/Skin/Tan -0.5, Character/Skin/Freckles -0.5"));
        EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Pointer over the editor's header: CharacterHandCursor"));
        EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Pointer off the header: the arrow"));
        EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Dragged the editor by its header: moved 30.0, -12.0"));
        EXPECT_TRUE(log.Contains("[CharacterScript] Folded the editor's tabs: height 4"));
        EXPECT_TRUE(log.Contains(", sound CharacterClick"));
        EXPECT_TRUE(log.Contains("[CharacterScript] Unfolded the editor's tabs: height 41"));
        EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Hair: Ponytail"));
        EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Basket: 2 entries | coins 1000"));
        EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Bought 2 items | coins 520"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Character session done: Female, coins 520"));
        EXPECT_EQ(log.Count(LogType::Error), 0u);
        reloaded = After(log, "[CharacterScript] Reloaded Female:\n");
    }
    const CC::CC_SaveData document = File();
    const int female = document.IndexOf("Female");
    ASSERT_GE(female, 0);
    const CC::CC_CharacterData& record = document.SavedCharacters[static_cast<std::size_t>(female)];
    EXPECT_EQ(record.PurchasedItems, (std::vector<std::string>{"HoodieRed", "CapRed"}));
    EXPECT_EQ(record.HairNames, std::vector<std::string>{"Ponytail"});
    EXPECT_EQ(record.ApparelNames.at(0), "Hoodie");
    EXPECT_EQ(record.ApparelNames.at(4), "Cap");
    EXPECT_EQ(record.HairColor.at(0).stringValue, "66411FFF");
    ASSERT_NE(CC::FindProperty(record.FloatProperties, CC::CC_Property{"Height", "", 0, -1, ""}), nullptr);
    EXPECT_FLOAT_EQ(CC::FindProperty(record.FloatProperties, CC::CC_Property{"Height", "", 0, -1, ""})->floatValue, 1.05f);
    EXPECT_EQ(record.Blendshapes.at(0).propertyName, "BrowUp");
    EXPECT_EQ(reloaded, Engine::JsonWriter::Write(CC::ToJson(record))); // what leaving reloaded is what was saved
    EXPECT_EQ(TaskProgress(4), 1); // one "Shop Drop" for the one purchase

    // The next launch shows the woman as she was left, and buys the next two items.
    Engine::CapturingLogSink log;
    ASSERT_EQ(Vantor::RunGame(RunOptions()), 0);
    EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Character screen open: Female | coins 520"));
    EXPECT_EQ(After(log, "[CharacterScript] Record at opening:\n"), reloaded);
    EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Basket + HoodieBlue (300)"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Vantor] Character session done: Female, coins 40"));
    EXPECT_EQ(TaskProgress(4), 2);

    // A third run has 40 coins, which buy nothing priced: the purchase is skipped, not failed.
    Engine::CapturingLogSink third;
    ASSERT_EQ(Vantor::RunGame(RunOptions()), 0);
    EXPECT_TRUE(third.Has(LogType::Info, "[CharacterScript] Skipped UpperBody: nothing left that 40 coins can buy"));
    EXPECT_TRUE(third.Has(LogType::Info, "[CharacterScript] Nothing to buy: the basket stays empty"));
    EXPECT_TRUE(third.Has(LogType::Info, "[Vantor] Character session done: Female, coins 40"));
    EXPECT_EQ(third.Count(LogType::Error), 0u);
}

// The items bought with coins live only in the character document: a damaged one (cut short, far
// too large, a value far longer than any the game writes) is kept aside and the backup read in
// its place, so the next run still owns them and buys the next two.
TEST_F(CharacterRun, ADamagedDocumentIsKeptAsideAndTheBackupKeepsWhatWasBought) {
    ASSERT_EQ(Vantor::RunGame(RunOptions()), 0);
    const std::string path = Engine::Files::Combine(folder.PersistentDataPath(), "CharacterCustomizer.json");
    const std::string whole = Engine::Files::ReadAllText(path).ValueOr("");
    ASSERT_FALSE(whole.empty());
    const std::vector<std::pair<std::string, std::string>> damages = {
        {whole.substr(0, whole.size() / 2), "it is not a character document"},
        {std::string(50 << 20, ' ') + whole, "more than any character document"},
        {"{\"SavedCharacters\": [{\"CharacterName\": \"" + std::string(10 << 10, 'N') + "\"}]}", "more than the 1024"},
    };
    int runs = 0;
    for (const auto& [text, said] : damages) {
        SCOPED_TRACE(said);
        ASSERT_TRUE(Engine::Files::WriteAllText(path, text));
        Engine::CapturingLogSink log;
        ASSERT_EQ(Vantor::RunGame(RunOptions()), 0);
        ++runs;
        EXPECT_TRUE(log.Contains(LogType::Error, said));
        EXPECT_TRUE(log.Contains(LogType::Warning, "was read from its backup"));
        EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Character screen open: Female | coins " +
                                               std::to_string(runs == 1 ? 520 : 40)));
        for (const Engine::LogEntry& e : log.Entries()) EXPECT_LT(e.message.size(), 20000u);
        if (runs == 1) {
            EXPECT_TRUE(log.Has(LogType::Info, "[CharacterScript] Basket + HoodieBlue (300)"));
        }
        const CC::CC_SaveData document = File();
        const int female = document.IndexOf("Female");
        ASSERT_GE(female, 0);
        const auto& bought = document.SavedCharacters[static_cast<std::size_t>(female)].PurchasedItems;
        EXPECT_GE(bought.size(), 2u);
        EXPECT_EQ(bought.at(0), "HoodieRed");
    }
    EXPECT_EQ(Engine::Files::ReadAllText(path + ".bad").ValueOr(""), damages[0].first);
    EXPECT_TRUE(Engine::Files::Exists(path + ".bad.1"));
    EXPECT_TRUE(Engine::Files::Exists(path + ".bad.2"));
}

} // namespace
