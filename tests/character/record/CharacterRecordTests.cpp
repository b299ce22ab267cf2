// The character document: its exact text, what a reader accepts, and the file's whole rewrites,
// including a damaged file that must neither block saves nor cost the other character its record.
#include <gtest/gtest.h>

#include <string>

#include "character/record/CharacterFile.h"
#include "character/record/CharacterRecord.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace CC;

// Blendshapes, hair, apparel, hair colour and purchases are all filled, so a write and read of
// this record has real values to lose. FloatProperties, TextureProperties and ColorProperties stay
// empty here and take part only as empty lists. 0.25 has an exact binary form, so it can be
// compared for equality after passing through text.
CC_CharacterData Record(const std::string& name) {
    CC_CharacterData r;
    r.CharacterName = name;
    r.CharacterPrefab = name;
    CC_Property shape;
    shape.propertyName = "Fat";
    shape.floatValue = 0.25f;
    r.Blendshapes = {shape};
    r.HairNames = {"Short"};
    r.ApparelNames = {"TShirt", "Jeans"};
    r.ApparelMaterials = {1, 0};
    CC_Property colour;
    colour.propertyName = "_HairColor";
    colour.stringValue = ColorToText(Engine::Color{1, 0.5f, 0, 1});
    r.HairColor = {colour};
    r.PurchasedItems = {"HoodieRed"};
    return r;
}

TEST(CharacterRecord, WritesTheKeysInTheirOrderWithThePropertyDefaults) {
    CC_SaveData document;
    CC_CharacterData r;
    r.CharacterName = "Male";
    CC_Property fat;
    fat.propertyName = "Fat";
    r.Blendshapes.push_back(fat);
    document.SavedCharacters.push_back(r);
    const std::string text = WriteDocument(document);
    // The comparison covers every character: two-space indents, key order, 0.0 rather than 0, and
    // no newline after the last brace. The literal's text starts right after the opening
    // parenthesis, so reindenting it to match the code would change what is expected.
    const std::string expected = R"({
  "SavedCharacters": [
    {
      "CharacterName": "Male",
      "CharacterPrefab": "",
      "Blendshapes": [
        {
          "propertyName": "Fat",
          "stringValue": "",
          "floatValue": 0.0,
          "materialIndex": -1,
          "meshTag": ""
        }
      ],
      "HairNames": [],
      "ApparelNames": [],
      "ApparelMaterials": [],
      "HairColor": [],
      "FloatProperties": [],
      "TextureProperties": [],
      "ColorProperties": [],
      "PurchasedItems": []
    }
  ]
})";
    EXPECT_EQ(text, expected);
    // A document without characters keeps its key, with the empty list closed on the same line.
    EXPECT_EQ(WriteDocument(CC_SaveData{}), "{\n  \"SavedCharacters\": []\n}");
}

TEST(CharacterRecord, ColoursAreEightUpperCaseDigitsAndReadBackToTheSameChannels) {
    struct Case {
        Engine::Color colour;
        const char* text;
    };
    // Each channel is scaled to 0..255 and written as two hex digits, in the order red, green,
    // blue, alpha. 0.2 gives 51, which is 33, and 0.8 gives 204, which is CC. 0.5 gives 127.5 and
    // must come out as 80, so cutting the fraction off to 7F would fail.
    const Case cases[] = {
        {{1, 0, 0, 1}, "FF0000FF"},
        {{0, 0, 0, 0}, "00000000"},
        {{0.2f, 0.4f, 0.6f, 0.8f}, "336699CC"},
        {{1.5f, -1, 0.5f, 1}, "FF0080FF"}, // out of range channels clamp
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToText(c.colour), c.text);
        Engine::Color back;
        ASSERT_TRUE(TryParseColorText(c.text, back)) << c.text;
        // The way back is compared as text, not as floats, because two digits cannot hold 0.5
        // exactly and the clamped 1.5 and -1 are gone for good.
        EXPECT_EQ(ColorToText(back), c.text);
    }
    Engine::Color unused;
    // The refused texts are an empty one, a short one without hex digits, one made nine characters
    // long by a leading #, and one of the right length with a G among its digits.
    for (const char* bad : {"", "XYZ", "#FF0000FF", "12345G78"}) EXPECT_FALSE(TryParseColorText(bad, unused)) << bad;
}

TEST(CharacterRecord, ReadsByKeyNameAndKeepsDefaultsForMissingKeys) {
    CC_SaveData document;
    // PurchasedItems comes before CharacterName here, unlike in written files, so a reader that
    // relied on position would fail.
    ASSERT_TRUE(ReadDocument(R"({"SavedCharacters":[{"PurchasedItems":["A"],"CharacterName":"Female",
        "Blendshapes":[{"propertyName":"Thin"}]}]})", document));
    ASSERT_EQ(document.SavedCharacters.size(), 1u);
    const CC_CharacterData& r = document.SavedCharacters[0];
    EXPECT_EQ(r.CharacterName, "Female");
    EXPECT_EQ(r.PurchasedItems, std::vector<std::string>{"A"});
    ASSERT_EQ(r.Blendshapes.size(), 1u);
    // The default must survive parsing: a missing index reads as -1, not as the zero a cleared
    // field would hold.
    EXPECT_EQ(r.Blendshapes[0].materialIndex, -1);
    EXPECT_EQ(r.Blendshapes[0].floatValue, 0.0f);
    EXPECT_TRUE(r.HairNames.empty());

    CC_SaveData round;
    const CC_SaveData full{{Record("Male"), Record("Female")}};
    ASSERT_TRUE(ReadDocument(WriteDocument(full), round));
    EXPECT_EQ(round.SavedCharacters, full.SavedCharacters);

    // Not a document: the reader says so and leaves what it was given.
    for (const char* bad : {"{", "[]", R"({"SavedCharacters": 3})", R"({"SavedCharacters":[{"HairNames":"Short"}]})",
                            R"({"SavedCharacters":[{"ApparelMaterials":[0.5]}]})"}) {
        // A new copy for each bad text keeps one failed read from affecting the next check.
        // Several of the texts go wrong only inside the list or a record, so a reader that filled
        // its target while parsing would be caught by the size check below.
        CC_SaveData kept = full;
        std::string error;
        EXPECT_FALSE(ReadDocument(bad, kept, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(kept.SavedCharacters.size(), 2u);
    }
}

// A slot is the property name, material index and mesh tag together; the values play no part in
// matching. The first two stores share _Tint, 1 and Shirt and so leave one entry, while index 2
// and the empty tag each add another, which makes three.
TEST(CharacterRecord, StoringAPropertyReplacesTheSameSlotWithACopy) {
    std::vector<CC_Property> list;
    CC_Property p{"_Tint", "FF0000FF", 0, 1, "Shirt"};
    StoreProperty(list, p);
    p.stringValue = "00FF00FF"; // the caller keeps changing its own object
    EXPECT_EQ(list[0].stringValue, "FF0000FF");
    StoreProperty(list, p);
    StoreProperty(list, CC_Property{"_Tint", "0000FFFF", 0, 2, "Shirt"}); // another slot
    StoreProperty(list, CC_Property{"_Tint", "FFFFFFFF", 0, 1, ""});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].stringValue, "00FF00FF");
    // The probe's empty stringValue is ignored by the search. A slot that is not in the list gives
    // nullptr.
    EXPECT_EQ(FindProperty(list, CC_Property{"_Tint", "", 0, 2, "Shirt"})->stringValue, "0000FFFF");
    EXPECT_EQ(FindProperty(list, CC_Property{"_Tint", "", 0, 3, "Shirt"}), nullptr);
}

class CharacterFileTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared. The tests expect the file's path inside
    // this folder, so the folder has to exist before CharacterFile takes its default path.
    Engine::Testing::TempFolder temp;
    Engine::CapturingLogSink log;
    CharacterFile file{CharacterFile::DefaultPath()};
};

TEST_F(CharacterFileTest, LivesInTheDataFolderAndStartsAsAnEmptyDocument) {
    EXPECT_EQ(file.Path(), temp.PersistentDataPath() + "/CharacterCustomizer.json");
    // A missing file reads as no value and is not the same as a damaged one, which reads as an
    // empty document.
    EXPECT_FALSE(file.Read().has_value());
    ASSERT_TRUE(file.Create());
    EXPECT_TRUE(log.Has("New JSON file created at " + file.Path()));
    EXPECT_EQ(*Engine::Files::ReadAllText(file.Path()), WriteDocument(CC_SaveData{}));
    ASSERT_TRUE(file.Read().has_value());
    EXPECT_TRUE(file.Read()->SavedCharacters.empty());
}

// Read repairs as it goes: the damaged text moves to a .bad file, an empty document is written to
// the normal path, and the caller receives that empty document as a successful read.
TEST_F(CharacterFileTest, ADamagedFileIsKeptAsideAndAFreshDocumentTakesItsPlace) {
    const std::string damaged = R"({"SavedCharacters": [ {"CharacterName": "Male", )";
    ASSERT_TRUE(Engine::Files::WriteAllText(file.Path(), damaged));
    const auto read = file.Read();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->SavedCharacters.empty());
    EXPECT_EQ(*Engine::Files::ReadAllText(file.Path() + ".bad"), damaged);
    EXPECT_EQ(*Engine::Files::ReadAllText(file.Path()), WriteDocument(CC_SaveData{}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "was kept as " + file.Path() + ".bad"));
    // A second damaged file does not replace the first one kept.
    ASSERT_TRUE(Engine::Files::WriteAllText(file.Path(), "not json"));
    // Only the effect on disk matters here. With .bad already taken, the next damaged text goes to
    // .bad.1.
    file.Read();
    EXPECT_EQ(*Engine::Files::ReadAllText(file.Path() + ".bad"), damaged);
    EXPECT_EQ(*Engine::Files::ReadAllText(file.Path() + ".bad.1"), "not json");
}

} // namespace

#include "character/record/CharacterDataLoader.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(CharacterDataLoader, ReadsTheFileItFormedWhenCreated) {
    // Declared ahead of the world so that the folder is in place when the component forms its path
    // on creation.
    Engine::Testing::TempFolder temp;
    Engine::Testing::TestWorld world;
    auto& loader = world.CreateObject("Loader").AddComponent<Server::CharacterDataLoader>();
    EXPECT_EQ(loader.Path(), temp.PersistentDataPath() + "/CharacterCustomizer.json");
    EXPECT_FALSE(loader.LoadCharacterJson().has_value());
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "CharacterCustomizer.json not found!"));
    ASSERT_TRUE(Engine::Files::WriteAllText(loader.Path(), "{}"));
    // The loader hands back the file's raw text, so "{}" comes through as it is, without becoming
    // a character document.
    EXPECT_EQ(loader.LoadCharacterJson(), std::optional<std::string>("{}"));
    EXPECT_TRUE(world.Log().Has("Character data loaded: {}"));
}

} // namespace
