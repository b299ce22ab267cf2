/*
 * Pins down how a text payload is stored and what comes back when storing or reading goes wrong.
 * Each test gets its own folder, world and store; it saves through the store and then looks at the
 * raw file or preference behind it. Failures are provoked by a fault hook in the file layer or by
 * writing unusable files directly. Such files must load as empty text and stay on disk under
 * another name.
 */
#include <gtest/gtest.h>

#include "arcade/menus/core/SaveManager.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// The folder is declared first, so it is created before the world and the store and removed after
// them.
struct SaveStore : ::testing::Test {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    SaveManager& store = world.CreateObject("Saves").AddComponent<SaveManager>();
    // Runs even when an ASSERT leaves a test early. A fault left in place would make the writes of
    // later tests fail too.
    ~SaveStore() override { Engine::Files::SetWriteFault({}); }
    std::string FileText(const std::string& name) {
        return Engine::Files::ReadAllText(folder.PersistentDataPath() + "/" + name + ".dat").ValueOr("<none>");
    }
};

TEST_F(SaveStore, FileTextIsTheCompactObjectAndRoundTrips) {
    EXPECT_TRUE(store.saveAndReturnTrueAFterSaveProcess("abc", "PP_0"));
    EXPECT_EQ(FileText("PP_0"), "{\"data\":\"abc\"}");
    EXPECT_EQ(store.LoadDAT("PP_0"), "abc");

    // Covers characters that JSON has to escape, letters beyond ASCII, the separators used inside
    // records, and the empty text. All go to the same name, so every save also replaces the one
    // before.
    const std::vector<std::string> payloads = {"say \"hi\"", "back\\slash", "line\nbreak\ttab", "Гонка_T|F", ""};
    for (const std::string& p : payloads) {
        ASSERT_TRUE(store.saveDAT(p, "TL_1"));
        EXPECT_EQ(store.LoadDAT("TL_1"), p);
    }
    store.saveDAT("say \"hi\"", "TL_1");
    EXPECT_EQ(FileText("TL_1"), "{\"data\":\"say \\\"hi\\\"\"}");
    // A name that was never saved gives the same empty text as a saved empty payload; the return
    // value alone cannot tell the two apart.
    EXPECT_EQ(store.LoadDAT("NeverSaved"), "");
}

TEST_F(SaveStore, PreferenceFormKeepsThePayloadUnderTheName) {
    // 1 selects the preference form. The payload is then stored bare, without the JSON object
    // around it, and no file appears.
    store.WhichDataType = 1;
    EXPECT_TRUE(store.saveDAT("abc", "PP_0"));
    EXPECT_EQ(Engine::Preferences::GetString("PP_0"), "abc");
    EXPECT_FALSE(Engine::Files::Exists(folder.PersistentDataPath() + "/PP_0.dat"));
    EXPECT_EQ(store.LoadDAT("PP_0"), "abc");
    EXPECT_EQ(store.LoadDAT("PP_9"), "");
}

// Refusal covers both directions: saving answers false and loading gives empty text. Hyphen and
// underscore are accepted, as the last line shows; dots, spaces, slashes and the empty name are
// not.
TEST_F(SaveStore, NamesThatAreNotPlainAreRefused) {
    for (const std::string name : {"../evil", "a/b", "", "PP 0", "x.dat", "C:\\x"}) {
        EXPECT_FALSE(store.saveDAT("abc", name)) << name;
        EXPECT_EQ(store.LoadDAT(name), "") << name;
    }
    EXPECT_FALSE(Engine::Files::Exists(folder.Path() + "/evil.dat"));
    EXPECT_TRUE(store.saveDAT("abc", "Input-Bindings_2"));
}

TEST_F(SaveStore, AFailedWriteAnswersFalseAndKeepsTheOldFile) {
    ASSERT_TRUE(store.saveDAT("old", "PP_0"));
    // The old record has to survive a failure while the new text is written as well as one when
    // the file is renamed. Each round replaces the fault of the round before.
    for (auto stage : {Engine::Files::WriteStage::Write, Engine::Files::WriteStage::Rename}) {
        Engine::Files::SetWriteFault([stage](Engine::Files::WriteStage s, const std::string&) { return s == stage; });
        EXPECT_FALSE(store.saveAndReturnTrueAFterSaveProcess("new", "PP_0"));
        EXPECT_EQ(store.LoadDAT("PP_0"), "old");
    }
}

TEST_F(SaveStore, FilesThatAreNotOursLoadEmptyAndAreKeptAsideOneAfterAnother) {
    const std::string path = folder.PersistentDataPath() + "/PP_3.dat";
    // One example for each way to miss the format: no JSON at all, an object without "data",
    // "data" that is not a string, and a top level that is not an object.
    const std::vector<std::string> texts = {"not json", "{\"other\":1}", "{\"data\":5}", "[1,2]"};
    for (const std::string& text : texts) {
        ASSERT_TRUE(Engine::Files::WriteAllText(path, text).Ok);
        EXPECT_EQ(store.LoadDAT("PP_3"), "") << text;
        // The file is moved, not copied, which frees the path for the next round.
        EXPECT_FALSE(Engine::Files::Exists(path)) << text;
    }
    EXPECT_EQ(Engine::Files::ReadAllText(path + ".bad").ValueOr(""), texts[0]);
    // The first kept file has no number and the fourth ends in 3, so no kept file overwrites an
    // earlier one.
    EXPECT_EQ(Engine::Files::ReadAllText(path + ".bad.3").ValueOr(""), texts[3]);
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Error, "Save PP_3: the file is not a save file; the file was kept as " +
                                                                  path + ".bad"));
    // A later save starts a new file and leaves the kept ones alone.
    EXPECT_TRUE(store.saveDAT("abc", "PP_3"));
    EXPECT_EQ(Engine::Files::ReadAllText(path + ".bad").ValueOr(""), texts[0]);
}

TEST_F(SaveStore, AFileFarLargerThanAnySaveIsKeptAsideUnread) {
    const std::string path = folder.PersistentDataPath() + "/PP_0.dat";
    // The content is well-formed, so size is the only reason to refuse it: the payload alone has
    // MaxFileBytes characters and the object around it adds 11 more.
    ASSERT_TRUE(Engine::Files::WriteAllText(path, "{\"data\":\"" + std::string(SaveManager::MaxFileBytes, '5') + "\"}").Ok);
    EXPECT_EQ(store.LoadDAT("PP_0"), "");
    EXPECT_TRUE(Engine::Files::Exists(path + ".bad"));
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Error, "more than any save"));
}

// The store cannot notice this damage itself, because the outer object is intact. KeepCopy
// therefore leaves the original where it is, and it still loads afterwards, unlike the files that
// are moved aside.
TEST_F(SaveStore, ACopyIsKeptForDamageACallerFoundInsideThePayload) {
    ASSERT_TRUE(store.saveDAT("2_A_x", "TL_0"));
    store.KeepCopy("TL_0", "1 damaged leaderboard entries were left out");
    const std::string path = folder.PersistentDataPath() + "/TL_0.dat";
    EXPECT_EQ(Engine::Files::ReadAllText(path + ".bad").ValueOr(""), "{\"data\":\"2_A_x\"}");
    EXPECT_EQ(store.LoadDAT("TL_0"), "2_A_x");
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Error, "a copy of the file was kept as " + path + ".bad"));
}

// The fixture's store exists first and stays the instance. The later one takes its whole scene
// object with it, so nothing else should be placed on an object that might carry a second store.
TEST_F(SaveStore, ALaterStoreRemovesItsOwnObject) {
    auto& second = world.CreateObject("Saves2");
    second.AddComponent<SaveManager>();
    world.StepFrame();
    EXPECT_EQ(SaveManager::instance.Get(), &store);
    EXPECT_EQ(Engine::SceneObject::Find("Saves2"), nullptr);
}

} // namespace
} // namespace Arcade::Testing
