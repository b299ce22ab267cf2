// The computer drivers' identity pool and difficulty settings, the countries and their flags.
#include <gtest/gtest.h>

#include <set>

#include "engine/content/ContentSystem.h"
#include "engine/math/RandomSource.h"
#include "engine/ui/Sprite.h"
#include "race/AICompetitors.h"
#include "race/ai/AIController.h"
#include "race/AIDifficulty.h"
#include "race/AIIdentityPool.h"
#include "race/scoring/Country.h"
#include "race/scoring/CountryFlags.h"
#include "tests/support/TestWorld.h"

namespace {

// Checks the data behind computer drivers and countries: names by enum value, identities drawn
// from a pool, settings by difficulty level and flags by country. The tests fill small assets in
// memory and compare what the lookups return, including for values outside the enum and for
// missing assets. Where a lookup should report a problem, a CapturingLogSink is created before the
// call so that the message can be checked. The shared CountryFlags instance and the current
// content system are static, so the last test resets both.
TEST(Country, ValuesFollowTheStoredOrder) {
    EXPECT_EQ(kCountryCount, 197);
    EXPECT_EQ(static_cast<int>(Country::Other), 0);
    EXPECT_EQ(static_cast<int>(Country::Afghanistan), 1);
    EXPECT_EQ(static_cast<int>(Country::Zimbabwe), 196);
    EXPECT_EQ(CountryName(Country::UnitedKingdom), "UnitedKingdom");
    // 197 is the first value past the end and -1 lies before the start; both give an empty name.
    EXPECT_EQ(CountryName(static_cast<Country>(197)), "");
    EXPECT_EQ(CountryName(static_cast<Country>(-1)), "");
}

TEST(AIIdentityPool, DrawsEveryIdentityOnceThenStandsIn) {
    Engine::CapturingLogSink log;
    AICompetitors asset;
    asset.aiCompetitors = {{"Anna", Country::Finland, {}}, {"Boris", Country::Bulgaria, {}}, {"Carl", Country::Chile, {}}};
    AIIdentityPool pool(&asset);
    Engine::RandomSource random(3);
    // A set leaves the order of the draws open but still catches repeats: drawing one identity
    // twice in three draws would leave only two names.
    std::set<std::string> names;
    for (int k = 0; k < 3; ++k) names.insert(pool.Draw(random).name);
    EXPECT_EQ(names, (std::set<std::string>{"Anna", "Boris", "Carl"}));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);

    const CompetitiorInformation standIn = pool.Draw(random);
    EXPECT_EQ(standIn.name, "Opponent 4");
    EXPECT_EQ(standIn.country, Country::Other);
    EXPECT_TRUE(log.Has(Engine::LogType::Error, "[AICompetitors] No computer driver identity left for driver 4; add "
                                                "identities to the scene's AICompetitors. Using \"Opponent 4\"."));
}

TEST(AIIdentityPool, AMissingAssetGivesStandIns) {
    Engine::CapturingLogSink log;
    AIIdentityPool pool(nullptr);
    Engine::RandomSource random(1);
    EXPECT_EQ(pool.Draw(random).name, "Opponent 1");
    EXPECT_EQ(pool.Draw(random).name, "Opponent 2");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
}

TEST(AIDifficulty, EachLevelHasItsSettings) {
    AIDifficulty asset;
    asset.easy.speedModifier = 0.8f;
    asset.medium.speedModifier = 0.9f;
    asset.hard.speedModifier = 1.1f;
    const struct {
        AIDifficultyLevel level;
        const AIDifficultyLevelSettings* expected;
    } cases[] = {
        {AIDifficultyLevel::None, nullptr},
        {AIDifficultyLevel::Easy, &asset.easy},
        {AIDifficultyLevel::Medium, &asset.medium},
        {AIDifficultyLevel::Hard, &asset.hard},
    };
    // Comparing addresses shows that ForLevel returns the asset's own record, not a copy, and that
    // None gives null.
    for (const auto& k : cases) EXPECT_EQ(asset.ForLevel(k.level), k.expected);

    Engine::CapturingLogSink log;
    // An unknown level also returns null, as None does, but logs an error.
    EXPECT_EQ(asset.ForLevel(static_cast<AIDifficultyLevel>(9)), nullptr);
    EXPECT_TRUE(log.Has(Engine::LogType::Error,
                        "[AIDifficulty] Unknown difficulty level 9; the computer driver keeps its own settings."));
}

// One definition of the record for every reader: a level left as created drives like a computer
// driver that has no difficulty at all.
TEST(AIDifficulty, ALevelLeftAsCreatedKeepsTheDriversOwnSettings) {
    // Both objects keep their default values, so changing a default in AIController or in the
    // level settings alone makes this test fail.
    const AIDifficulty asset;
    const Client::AIController driver;
    for (const AIDifficultyLevelSettings* level : {&asset.easy, &asset.medium, &asset.hard}) {
        EXPECT_FLOAT_EQ(level->throttleSensitivity, driver.throttleSensitivity);
        EXPECT_FLOAT_EQ(level->brakeSensitivity, driver.brakeSensitivity);
        EXPECT_FLOAT_EQ(level->steerSensitivity, driver.steerSensitivity);
        EXPECT_FLOAT_EQ(level->boostProbability, driver.boostProbability);
        EXPECT_FLOAT_EQ(level->speedModifier, driver.speedModifier);
    }
}

TEST(CountryFlags, TheFirstEntryWithAPictureWins) {
    CountryFlags flags;
    auto picture = Engine::Sprite::Create("flag-fi");
    // Finland's first entry has no picture and is passed over for the second; Peru has no entry at
    // all and gives null.
    flags.flags = {{Country::Finland, nullptr}, {Country::Finland, picture}, {Country::Chile, Engine::Sprite::Create("cl")}};
    EXPECT_EQ(flags.GetFlag(Country::Finland), picture);
    EXPECT_EQ(flags.GetFlag(Country::Peru), nullptr);
}

TEST(CountryFlags, TheSharedAssetIsLoadedOnFirstUseAndRetriedWhileMissing) {
    Engine::Testing::TestWorld world;
    // The instance is static and could still be set by an earlier test in the same process.
    CountryFlags::ResetInstance();
    EXPECT_EQ(CountryFlags::Instance(), nullptr); // no content system at all

    Engine::ContentSystem content(world.GetWorld());
    Engine::ContentSystem::SetCurrent(&content);
    EXPECT_EQ(CountryFlags::Instance(), nullptr); // no such asset: none, and the next call tries again

    // The failed lookup above was not remembered, so registering the factory now is enough for the
    // next call to load the asset.
    content.Registry().RegisterDataAssetFactory<CountryFlags>("CountryFlags", [] {
        CountryFlags f;
        f.flags = {{Country::Japan, Engine::Sprite::Create("jp")}};
        return f;
    });
    CountryFlags* shared = CountryFlags::Instance();
    ASSERT_NE(shared, nullptr);
    // The second call returns the same object instead of building another.
    EXPECT_EQ(CountryFlags::Instance(), shared);
    EXPECT_EQ(shared->GetFlag(Country::Japan)->Name, "jp");
    // Without a current content system the instance is null even though it was loaded before.
    // Clearing the pointer also matters because content is a local that dies with this test.
    Engine::ContentSystem::SetCurrent(nullptr);
    EXPECT_EQ(CountryFlags::Instance(), nullptr);
    CountryFlags::ResetInstance();
}

} // namespace
