// The options page's language chooser over three languages, and over none.
#include <gtest/gtest.h>

#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/pages/Buttons.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

// Members are built in declaration order and the initialisers use earlier ones, so world has to
// stay above the objects made in it, and root and page above the components added to them.
struct Chooser {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Engine::SceneObject& root = world.CreateObject("AllScenes");
    LanguageManager& texts = root.AddComponent<LanguageManager>();
    Engine::SceneObject& page = world.CreateObject("Options");
    GOpUIManager& chooser = page.AddComponent<GOpUIManager>();
    Engine::SceneObject& label = world.CreateObject("LanguageValue");

    explicit Chooser(int languages) {
        TextDatas d;
        d.TextsList = {{{"PLAY", "ИГРАТЬ", "JOUER"}}};
        texts._GlobalTextDatas.textDatasList = {d};
        // The row is the language in use and the column the language named. The tests read the
        // diagonal: language 2 takes row 2, column 2, FRANÇAIS.
        const std::vector<std::vector<std::string>> names = {
            {"ENGLISH", "RUSSIAN", "FRENCH"}, {"АНГЛИЙСКИЙ", "РУССКИЙ", "ФРАНЦУЗСКИЙ"}, {"ANGLAIS", "RUSSE", "FRANÇAIS"}};
        // The argument indexes names directly, so it may be 0 to 3; 0 leaves the chooser's list
        // empty.
        for (int l = 0; l < languages; ++l) chooser.singleLanguageList.push_back({names[static_cast<std::size_t>(l)]});
        label.AddComponent<Engine::Text>();
        chooser.currentTextObject = Engine::Ref<Engine::SceneObject>(&label);
        world.StepFrame();
    }
    // The test has to add CurrentText to the label first, because the constructor does not and the
    // pointer is used unchecked.
    std::string Shown() { return label.GetComponent<CurrentText>()->Shown(); }
};

TEST(LanguageChooser, StepsBothWaysWrappingShowsTheNameAndSavesLG) {
    Chooser c(3);
    c.label.AddComponent<CurrentText>();
    EXPECT_TRUE(c.chooser.B_InitLanguage());
    EXPECT_EQ(c.Shown(), "ENGLISH");
    // Stepping back from 0 wraps to 2, the last of three; the next step forward wraps from 2 to 0.
    c.chooser.PreviousLanguage();
    EXPECT_EQ(c.texts.currentLanguage, 2);
    EXPECT_EQ(c.Shown(), "FRANÇAIS");
    EXPECT_EQ(Engine::Preferences::GetInt("LG", -1), 2);
    c.chooser.NextLanguage();
    EXPECT_EQ(c.texts.currentLanguage, 0);
    c.chooser.NextLanguage();
    EXPECT_EQ(c.Shown(), "РУССКИЙ");
    EXPECT_EQ(Engine::Preferences::GetInt("LG", -1), 1);
    // The key outlives this scene unless deleted, and the test below expects it to be absent.
    Engine::Preferences::DeleteKey("LG");
}

TEST(LanguageChooser, WithoutLanguagesStepsDoNothing) {
    Chooser c(0);
    c.label.AddComponent<CurrentText>();
    // Starting from 1 rather than 0 shows that a step leaves the number alone instead of resetting
    // it.
    c.texts.currentLanguage = 1;
    c.chooser.NextLanguage();
    c.chooser.PreviousLanguage();
    EXPECT_EQ(c.texts.currentLanguage, 1);
    EXPECT_FALSE(Engine::Preferences::HasKey("LG"));
    EXPECT_TRUE(c.chooser.B_InitLanguage());
    EXPECT_EQ(c.Shown(), "");
}

} // namespace
} // namespace Arcade
