// `vantor arcade select` over a temporary data folder: what the selection pages show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

TEST(ArcadeSelectRun, ReadsTheGaugesSlideShowsAndLanguageChooser) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    Engine::Testing::TempFolder folder;
    const Vantor::ParseResult parsed = Vantor::ParseOptions({"--data", folder.PersistentDataPath(), "arcade", "select"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    Vantor::Options options = *parsed.options;
    options.timeLimit = 120.0;
    Engine::CapturingLogSink log;
    EXPECT_EQ(Vantor::RunGame(options), 0);
    for (const char* line : {
             "[Arcade] Gauges of GT-7: speed 5 (100%) boost 5 (100%) boost cooldown 5 (100%) price 5 (100%)",
             "[Arcade] Gauges of TD-352: speed 2.1 (43%) boost 1.2 (23%) boost cooldown 1.7 (33%) price 0.2 (4%)",
             "[Arcade] Garage: TD-352 1/4 [OWNED]",
             "[Arcade] Garage: RX-9 2/4 [BUY] price 2 500",
             "[Arcade] Garage: KA-21 4/4 [BUY] price 4 000",
             "[Arcade] Garage buy: NOT ENOUGH COINS; wallet 1 000 coins",
             "[Arcade] Tracks 1/4: <desert_loop \"Desert Loop\"> [harbour_run \"Harbour Run\" locked (Padlock: FINISH DESERT LOOP TO UNLOCK)] "
             "[arcade_circuit \"Arcade Circuit\"] [arcade_sprint \"Arcade Sprint\"]",
             "[Arcade] Track chosen: HarbourRun, categories 1",
             // The track page's difficulty chooser, stepped both ways round its three levels.
             "[Arcade] Difficulty NORMAL (0)", "[Arcade] Difficulty HARD (1)", "[Arcade] Difficulty EASY (2)",
             "[Arcade] Track chosen: DesertLoop, categories 0,1",
             "[Arcade] Categories 2/2: [category_street \"STREET\"] <category_sport \"SPORT\" locked (YOU NEED A CAR OF THIS CATEGORY)>",
             "[Arcade] Category chosen: 1",
             "[Arcade] Tracks of category 0 1/0:",
             "[Arcade] Championships 1/3: <desert_cup \"DESERT CUP\" medal medal_none> [harbour_cup \"HARBOUR CUP\" locked (WIN THE DESERT CUP TO UNLOCK) "
             "medal medal_none] [arcade_cup \"ARCADE CUP\" medal medal_none]",
             "[Arcade] Player 1 car TD-352 1/1",
             "[Arcade] Player 2 car TD-352 1/1",
             "[Arcade] Championship chosen: 1, category 1",
             "[Arcade] Language РУССКИЙ, saved LG 1",
             "[Arcade] Language ENGLISH, saved LG 0",
             "[Arcade] Selection walked"})
        EXPECT_TRUE(log.Has(LogType::Info, line)) << line;
    // Two players' cars, then four computer cars drawn in rounds from the two of the category.
    EXPECT_TRUE(log.Contains(LogType::Info, "[Arcade] Race cars: TD-352 TD-352 "));
    std::size_t raceCars = 0;
    for (const std::string& m : log.Messages(LogType::Info))
        if (m.rfind("[Arcade] Race cars:", 0) == 0) raceCars = static_cast<std::size_t>(std::count(m.begin(), m.end(), ' ')) - 2;
    EXPECT_EQ(raceCars, 6u);
    // The controls page: the validation key opens the left key's capture, which takes the next key.
    EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Controls: left is LeftArrow"));
    EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Controls: left is F5"));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    {
        // The next run finds the key it left, and binds another.
        Engine::CapturingLogSink again;
        EXPECT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(again.Has(LogType::Info, "[Arcade] Controls: left is F5"));
        EXPECT_TRUE(again.Has(LogType::Info, "[Arcade] Controls: left is F6"));
        EXPECT_FALSE(again.Has(LogType::Info, "[Arcade] Controls: left is LeftArrow"));
    }
    unsetenv("VANTOR_CONTENT_ROOT");
}

} // namespace
