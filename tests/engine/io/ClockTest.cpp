/*
 * Checks that the static Clock takes UTC time from a replaceable source and derives local time by
 * adding a settable offset. Source and offset are shared by the whole process, so the fixture
 * resets them after each test, and ScopedClock does the same at the end of a block. ManualClock
 * supplies fixed instants, while the default source is compared with SystemClock directly.
 */
#include "engine/io/Clock.h"

#include "tests/support/ScopedClock.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::Reset(); }
};

} // namespace

TEST_F(ClockTest, ManualClockStandsStillUntilAdvanced) {
    ManualClock manual(DateTime(2024, 5, 1, 22, 30, 0, DateTimeKind::Utc));
    Clock::SetSource(&manual);
    Clock::SetLocalOffset(TimeSpan(5, 0, 0));

    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 5, 1, 22, 30, 0));
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Clock::UtcNow(), Clock::UtcNow());

    // 22:30 plus the 5 hour offset is 27:30, so the local result carries into 03:30 on 2 May.
    DateTime local = Clock::Now();
    EXPECT_EQ(local, DateTime(2024, 5, 2, 3, 30, 0)) << "the local date is already the next day";
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::LocalOffset(), TimeSpan(5, 0, 0));

    manual.Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 5, 1, 22, 31, 30));
    manual.Set(DateTime(2025, 1, 1, DateTimeKind::Utc));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2025, 1, 1));
}

TEST_F(ClockTest, NegativeOffsetAndInstalledClock) {
    Clock::Install(std::make_unique<ManualClock>(DateTime(2024, 1, 1, 2, 0, 0, DateTimeKind::Utc)));
    Clock::SetLocalOffset(-TimeSpan(3, 0, 0));
    // 02:00 minus 3 hours crosses both midnight and the year, giving 23:00 on 31 December 2023.
    EXPECT_EQ(Clock::Now(), DateTime(2023, 12, 31, 23, 0, 0));
    EXPECT_EQ(Clock::ToLocalTime(DateTime(2024, 6, 1, 0, 0, 0, DateTimeKind::Utc)), DateTime(2024, 5, 31, 21, 0, 0));
}

TEST_F(ClockTest, DefaultIsTheSystemClock) {
    Clock::Reset();
    // Two direct readings bracket the one under test, so no exact time has to be known.
    DateTime before = SystemClock().UtcNow();
    DateTime now = Clock::UtcNow();
    DateTime after = SystemClock().UtcNow();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_GT(now.Year(), 2020);
    // The system time zone's offset lies within the world's range.
    TimeSpan offset = Clock::LocalOffset();
    EXPECT_LE(offset.Duration(), TimeSpan(14, 0, 0));
}

TEST(ScopedClockTest, FixesTimeAndZoneForOneScope) {
    {
        Testing::ScopedClock clock(DateTime(2024, 3, 10, 23, 59, 59, DateTimeKind::Utc), TimeSpan(6, 0, 0));
        EXPECT_EQ(Clock::Now(), DateTime(2024, 3, 11, 5, 59, 59));
        // One second after 23:59:59 rolls the UTC date over to 11 March.
        clock.Advance(TimeSpan::FromSeconds(1));
        EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 3, 11, 0, 0, 0));
    }
    EXPECT_GT(Clock::UtcNow(), DateTime(2024, 3, 11, 0, 0, 0)) << "back on the system clock";
}
