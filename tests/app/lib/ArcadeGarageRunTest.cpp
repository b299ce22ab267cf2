// `vantor arcade garage` twice over one temporary data folder: the car bought and customised in
// the first run is found owned and customised in the second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

int RunGarage(const std::string& data, const std::vector<std::string>& extra, Engine::CapturingLogSink&) {
    std::vector<std::string> args{"--data", data, "arcade", "garage"};
    args.insert(args.end(), extra.begin(), extra.end());
    const Vantor::ParseResult parsed = Vantor::ParseOptions(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    if (!parsed.options) return -1;
    Vantor::Options options = *parsed.options;
    options.timeLimit = 120.0;
    return Vantor::RunGame(options);
}

// The lines appear in this order among the run's information lines.
void ExpectInOrder(const Engine::CapturingLogSink& log, const std::vector<std::string>& lines) {
    const std::vector<std::string> all = log.Messages(LogType::Info);
    auto at = all.begin();
    for (const std::string& line : lines) {
        at = std::find(at, all.end(), line);
        EXPECT_NE(at, all.end()) << line;
        if (at == all.end()) return;
    }
}

// The colour section's swatches, a locked colour previewed and the back key through the input
// table putting back the owned one.
const std::vector<std::string> kSwatchesAndBackKey = {
    // The menu's event system keeps the owned colour's swatch selected while another is previewed.
    "[Arcade] Customisation swatches: 0:D81E1E 1:1E64D8 (selected) 2:F2C200",
    "[Arcade] Garage: RX-9 2/4 [OWNED]; turntable RX-9(Clone) painted F2C200",
    "[Arcade] Customisation back key: the section closed",
    "[Arcade] Garage: RX-9 2/4 [OWNED]; turntable RX-9(Clone) painted 1E64D8"};

TEST(ArcadeGarageRun, BuysCustomisesAndPicksACarThatTheNextRunFindsKept) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    Engine::Testing::TempFolder folder;
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunGarage(folder.PersistentDataPath(), {}, log), 0);
        for (const char* line : {
                 "[Arcade] Page 6 (coins); wallet 4 000 coins",
                 "[Arcade] Garage: GT-7 3/4 [BUY] price 9 000; turntable GT-7(Clone) painted D81E1E",
                 "[Arcade] Garage: RX-9 2/4 [BUY] price 2 500; turntable RX-9(Clone) painted D81E1E",
                 "[Arcade] Garage: RX-9 2/4 [OWNED]; turntable RX-9(Clone) painted 1E64D8",
                 "[Arcade] Garage buy: bought; wallet 1 500 coins",
                 // The category buttons: the sport cars alone, then all of them again on the same car.
                 "[Arcade] Garage category SPORT",
                 "[Arcade] Garage: RX-9 1/2 [OWNED]; turntable RX-9(Clone) painted D81E1E",
                 "[Arcade] Garage category ALL CARS",
                 "[Arcade] Customisation sections: Engine Spoiler Colour Livery",
                 "[Arcade] Customisation COLOUR PRICE 500; wallet 1 500 coins",
                 "[Arcade] Customisation COLOUR owned; wallet 1 000 coins",
                 "[Arcade] Customisation ENGINE 1/4 PRICE 2000; wallet 0 coins",
                 "[Arcade] Customisation of RX-9: Colour 1 (owned 0,1) Livery 0 (owned 0) Spoiler 0 (owned 0) Engine 1 (owned 0)",
                 "[Arcade] Player 1 car RX-9 1/1",
                 "[Arcade] Garage walked; wallet 0 coins"})
            EXPECT_TRUE(log.Has(LogType::Info, line)) << line;
        ExpectInOrder(log, {"[Arcade] Customisation swatches: 0:D81E1E (selected) 1:1E64D8 2:F2C200", "[Arcade] Customisation COLOUR PRICE 500; wallet 1 500 coins"});
        ExpectInOrder(log, kSwatchesAndBackKey);
        // The garage and the customisation on their own pages; the back key, once the section is
        // closed, leaves the customisation for the garage, whose button goes back to the track page.
        ExpectInOrder(log, {"[Arcade] Page 13 (garage); wallet 4 000 coins", "[Arcade] Page 19 (customisation); wallet 1 500 coins",
                            "[Arcade] Customisation back key: the section closed", "[Arcade] Page 19 (customisation); wallet 0 coins",
                            "[Arcade] Page 13 (garage); wallet 0 coins", "[Arcade] Page 2 (track); wallet 0 coins",
                            "[Arcade] Page 15 (car selection); wallet 0 coins"});
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunGarage(folder.PersistentDataPath(), {"--players", "2"}, log), 0);
        for (const char* line : {
                 "[Arcade] Page 0 (main menu); wallet 0 coins",
                 "[Arcade] Garage: RX-9 2/4 [OWNED]; turntable RX-9(Clone) painted 1E64D8",
                 "[Arcade] Garage: TD-352 1/4 [OWNED]; turntable TD-352(Clone) painted D81E1E",
                 "[Arcade] Garage buy: ALREADY BOUGHT; wallet 3 000 coins",
                 "[Arcade] Customisation of RX-9: Colour 1 (owned 0,1) Livery 0 (owned 0) Spoiler 0 (owned 0) Engine 1 (owned 0)",
                 "[Arcade] Customisation COLOUR owned; wallet 3 000 coins",
                 "[Arcade] Customisation ENGINE 2/4 PRICE 3000; wallet 1 000 coins",
                 "[Arcade] Player 1 car RX-9 1/1",
                 "[Arcade] Player 2 car RX-9 1/1",
                 // Each chooser's gauges, drawn for its car.
                 "[Arcade] Player 1 gauges: speed 76% boost 62% boost cooldown 70%",
                 "[Arcade] Player 2 gauges: speed 76% boost 62% boost cooldown 70%",
                 "[Arcade] Garage walked; wallet 1 000 coins"})
            EXPECT_TRUE(log.Has(LogType::Info, line)) << line;
        EXPECT_TRUE(log.Contains(LogType::Info, "[Arcade] Race cars: RX-9 RX-9 "));
        EXPECT_TRUE(log.Has(LogType::Warning, "Customisation: item 1 of Colour is already owned"));
        ExpectInOrder(log, kSwatchesAndBackKey);
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    unsetenv("VANTOR_CONTENT_ROOT");
}

// A race between two garage visits keeps what the garage bought: the race's save writes the
// customisation back as it read it, and the next visit finds the colour and the level owned.
TEST(ArcadeGarageRun, ARaceBetweenTwoVisitsKeepsTheCustomisation) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    Engine::Testing::TempFolder folder;
    const std::string bought = "[Arcade] Customisation of RX-9: Colour 1 (owned 0,1) Livery 0 (owned 0) Spoiler 0 (owned 0) Engine 1 (owned 0)";
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunGarage(folder.PersistentDataPath(), {}, log), 0);
        EXPECT_TRUE(log.Has(LogType::Info, bought));
    }
    {
        Engine::CapturingLogSink log;
        const Vantor::ParseResult parsed =
            Vantor::ParseOptions({"--data", folder.PersistentDataPath(), "arcade", "--mode", "arcade", "--laps", "1"});
        ASSERT_TRUE(parsed.options) << parsed.error;
        Vantor::Options options = *parsed.options;
        options.timeLimit = 300.0;
        EXPECT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Progression saved as PP_0"));
        EXPECT_FALSE(log.Contains(LogType::Warning, "the saved choices do not match the vehicles"));
    }
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(RunGarage(folder.PersistentDataPath(), {}, log), 0);
        EXPECT_TRUE(log.Has(LogType::Info, bought));
        EXPECT_TRUE(log.Has(LogType::Warning, "Customisation: item 1 of Colour is already owned"));
        EXPECT_TRUE(log.Contains(LogType::Info, "[Arcade] Customisation ENGINE 2/4"));
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    unsetenv("VANTOR_CONTENT_ROOT");
}

} // namespace
