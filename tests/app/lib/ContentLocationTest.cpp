// Where `vantor` finds the game's content: the resolver's rules, and the built command started
// from a folder that is not the checkout.
#include <gtest/gtest.h>

#include <string>

#include "app/lib/ContentLocation.h"
#include "tests/app/lib/BuiltCommand.h"
#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::Files;

// Checks how the content root is chosen, first by calling FindContent over a table of inputs,
// then, where VANTOR_EXECUTABLE is defined, by running the built command from an unrelated folder.
// Both tests keep their folders under the fixture's temporary folder, so the table can make
// content exist at one place and be absent at another.
class ContentLocationTest : public ::testing::Test {
protected:
    // A folder that looks like the game's content: it has the catalogue index.
    std::string ContentFolder(const std::string& relative) const {
        const std::string root = temp.File(relative);
        // EXPECT rather than ASSERT: a fatal assertion returns with no value, which does not
        // compile in a function returning a string. After a failure here the test therefore runs
        // on.
        EXPECT_TRUE(Files::CreateDirectory(Files::Combine(root, "catalog")));
        EXPECT_TRUE(Files::WriteAllText(Files::Combine(root, "catalog/Catalog.json"), "{}"));
        return root;
    }

    Engine::Testing::TempFolder temp;
};

TEST_F(ContentLocationTest, TheOverrideThenBesideTheExecutableThenTheConfiguredFolder) {
    const std::string installed = ContentFolder("game/content");
    const std::string configured = ContentFolder("source/content");
    const std::string own = ContentFolder("mine");
    ASSERT_TRUE(Files::CreateDirectory(temp.File("bare/content"))); // a "content" folder of something else
    // No executable is created at these three paths: they are only names whose folder decides
    // where a neighbouring "content" is looked for.
    const std::string installedExe = temp.File("game/vantor");
    const std::string bareExe = temp.File("bare/vantor");
    const std::string loneExe = temp.File("lone/vantor");
    const std::string missing = temp.File("missing/content");

    struct Case {
        const char* what;
        // Filled in the order override, executable path, configured folder.
        Vantor::ContentSearch search;
        std::string root; // empty: no content
        std::string errorPart;
    };
    // Each row takes away or spoils a source to show which one is next. With {"", bareExe,
    // configured}, bare/content exists but holds no catalog/Catalog.json, so the answer is
    // source/content. A bad override is different: it ends the search with an error although both
    // later places are good.
    const Case cases[] = {
        {"the override wins", {own, installedExe, configured}, own, ""},
        {"an override that names no folder is an error", {missing, installedExe, configured}, "",
         "VANTOR_CONTENT_ROOT names no folder: " + missing},
        {"beside the executable", {"", installedExe, configured}, installed, ""},
        {"a foreign content folder is passed over", {"", bareExe, configured}, configured, ""},
        {"the configured folder", {"", loneExe, configured}, configured, ""},
        {"no executable known", {"", "", configured}, configured, ""},
        {"nothing anywhere", {"", bareExe, missing}, "", "No content folder (looked in " + temp.File("bare/content")},
        {"nothing asked", {"", "", ""}, "", "set VANTOR_CONTENT_ROOT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vantor::ContentLocation found = Vantor::FindContent(c.search);
        EXPECT_EQ(found.root, c.root);
        EXPECT_EQ(static_cast<bool>(found), !c.root.empty());
        if (c.root.empty()) {
            // Only a part is compared, and only for rows without a root; a successful row leaves
            // its errorPart unread.
            EXPECT_NE(found.error.find(c.errorPart), std::string::npos) << found.error;
        }
    }
}

#ifdef VANTOR_EXECUTABLE
TEST_F(ContentLocationTest, TheBuiltCommandStartedElsewherePlaysOnTheShippedContent) {
    ASSERT_TRUE(Files::CreateDirectory(temp.File("elsewhere")));
    const std::string data = "--data '" + temp.File("data") + "' --frames 10 --clock 2024-05-01T10:00:00Z";
    // The second argument carries environment settings, as the call further down shows; this run
    // is given none.
    const auto [output, code] = BuiltCommand::Run(temp.File("elsewhere"), "", data);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("[Vantor] In the garage"), std::string::npos) << output;
    EXPECT_EQ(output.find("No catalogue"), std::string::npos) << output;
    EXPECT_EQ(output.find("race scenes are not available"), std::string::npos) << output;

    const std::string missing = temp.File("no-content");
    const auto [refused, refusedCode] = BuiltCommand::Run(temp.File("elsewhere"), "VANTOR_CONTENT_ROOT='" + missing + "'", data);
    // The first run found content without the override, so this failure shows that a wrong
    // override is not skipped in favour of it.
    EXPECT_NE(refusedCode, 0);
    EXPECT_NE(refused.find("[error] [Vantor] VANTOR_CONTENT_ROOT names no folder: " + missing), std::string::npos)
        << refused;
    EXPECT_EQ(refused.find("[Vantor] In the garage"), std::string::npos) << refused;
}
#endif

} // namespace
