/*
 * Checks the calendar arithmetic, date parsing and time source of DeviceClock. Day numbers count
 * from 1970-01-01 and are negative before it; the conversions are tried on chosen dates, on a run
 * of consecutive days and on single milliseconds. Parsing is tested with one table of accepted
 * texts and one of refused texts. The last tests switch between a simulated clock, driven by
 * engine frames, and the real one.
 */
#include <chrono>

#include <gmock/gmock.h>

#include "Platform/DeviceClock.h"
#include "Platform/Engine.h"
#include "Platform/SceneManager.h"
#include "Platform/Time.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using PlatformTests::TestEngineOptions;

namespace {

struct CivilCase {
    int year, month, day;
    int64_t days;
};
// GoogleTest finds this overload by the argument type and uses it to show the case in its output.
void PrintTo(const CivilCase& c, std::ostream* os) { *os << c.year << '-' << c.month << '-' << c.day; }

class PlatformDeviceClockCivil : public ::testing::TestWithParam<CivilCase> {};

TEST_P(PlatformDeviceClockCivil, DaysAndDatesConvertBothWays) {
    const CivilCase& c = GetParam();
    EXPECT_EQ(DeviceClock::DaysFromCivil(c.year, c.month, c.day), c.days);
    // A day has 86400000 ms, so this is midnight at the start of the day, also for negative day
    // numbers.
    const LocalDateTime t = DeviceClock::FromMilliseconds(c.days * 86400000);
    EXPECT_EQ(t.year, c.year);
    EXPECT_EQ(t.month, c.month);
    EXPECT_EQ(t.day, c.day);
    EXPECT_EQ(t.hour, 0);
}

// The dates sit around leap days: 2000-03-01 is 10957 + 31 + 29 = 11017, because 2000 is a leap
// year. 1900 is not one, and 1600 is one again because it divides by 400.
INSTANTIATE_TEST_SUITE_P(Dates, PlatformDeviceClockCivil,
                         ::testing::Values(CivilCase{1970, 1, 1, 0}, CivilCase{1969, 12, 31, -1},
                                           CivilCase{2000, 1, 1, 10957}, CivilCase{2000, 3, 1, 11017},
                                           CivilCase{2024, 2, 29, 19782}, CivilCase{1900, 3, 1, -25508},
                                           CivilCase{1600, 2, 29, -135081}));

// Works out month lengths without DeviceClock, so that the test below does not check the clock
// against itself. Month runs from 1 to 12.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

TEST(PlatformDeviceClock, EveryDayOfTwoCenturiesFollowsTheDayBefore) {
    int64_t expected = DeviceClock::DaysFromCivil(1900, 1, 1);
    for (int y = 1900; y <= 2100; ++y) {
        for (int m = 1; m <= 12; ++m) {
            // The day number goes up with the day and is not reset at the end of a month or year,
            // so a gap or a repeated day shows at once.
            for (int d = 1; d <= DaysInMonth(y, m); ++d, ++expected) {
                // ASSERT stops at the first wrong day; otherwise one slip could report every day
                // after it.
                ASSERT_EQ(DeviceClock::DaysFromCivil(y, m, d), expected) << y << "-" << m << "-" << d;
                // Noon is used here, so the date must also come out right away from midnight.
                const LocalDateTime t = DeviceClock::FromMilliseconds(expected * 86400000 + 43200000);
                // Packs the date into one number, so 2000-03-01 becomes 20000301 and a single
                // comparison covers all three fields.
                ASSERT_EQ(t.year * 10000 + t.month * 100 + t.day, y * 10000 + m * 100 + d) << expected;
            }
        }
    }
}

TEST(PlatformDeviceClock, MillisecondsSplitIntoTheTimeOfDay) {
    // 1700000000 s is 19675 whole days and 80000 s, and 80000 s is 22:13:20.
    LocalDateTime t = DeviceClock::FromMilliseconds(1700000000123);
    EXPECT_EQ(t.year, 2023);
    EXPECT_EQ(t.month, 11);
    EXPECT_EQ(t.day, 14);
    EXPECT_EQ(t.hour, 22);
    EXPECT_EQ(t.minute, 13);
    EXPECT_EQ(t.second, 20);
    EXPECT_EQ(t.millisecond, 123);
    EXPECT_EQ(DeviceClock::ToMilliseconds(t), 1700000000123);

    // Before 1970 the day still starts at midnight.
    t = DeviceClock::FromMilliseconds(-1);
    // Division must round down here: -1 ms is day -1 plus 86399999 ms. Rounding towards zero would
    // give day 0 and a negative time of day.
    EXPECT_EQ(t.year, 1969);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 31);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(t.millisecond, 999);
    EXPECT_EQ(DeviceClock::ToMilliseconds(t), -1);
}

struct ParseCase {
    const char* text;
    int64_t seconds;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class PlatformDeviceClockParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PlatformDeviceClockParse, AcceptsWellFormedDates) {
    int64_t seconds = -1;
    // One case expects -1, the same as the starting value, so this check of the return value is
    // what proves that case.
    ASSERT_TRUE(DeviceClock::Parse(GetParam().text, seconds)) << GetParam().text;
    EXPECT_EQ(seconds, GetParam().seconds);
}

// Seconds may be left out and then count as 0: 2024-03-10 is day 19792, and 12:34 adds 45240 s,
// which gives 1710074040.
INSTANTIATE_TEST_SUITE_P(Valid, PlatformDeviceClockParse,
                         ::testing::Values(ParseCase{"1970-01-01", 0}, ParseCase{"2024-02-29", 19782 * 86400LL},
                                           ParseCase{"2000-02-29", 11016 * 86400LL},
                                           ParseCase{"2024-03-10T12:34", 1710074040},
                                           ParseCase{"2024-03-10T12:34:56", 1710074096},
                                           ParseCase{"2024-12-31T23:59:59", 1735689599},
                                           ParseCase{"1969-12-31T23:59:59", -1}));

class PlatformDeviceClockMalformed : public ::testing::TestWithParam<const char*> {};

TEST_P(PlatformDeviceClockMalformed, RejectsAndLeavesTheResultAlone) {
    // 42 is only a marker: it must still be there after a refused text, so callers can keep a
    // default in the variable.
    int64_t seconds = 42;
    EXPECT_FALSE(DeviceClock::Parse(GetParam(), seconds)) << '"' << GetParam() << '"';
    EXPECT_EQ(seconds, 42);
}

// Besides impossible dates and times, the list has fields of the wrong width, text after the end,
// and signs or spaces in place of digits, which common number readers would accept.
INSTANTIATE_TEST_SUITE_P(Invalid, PlatformDeviceClockMalformed,
                         ::testing::Values("2024-02-30", "2023-02-29", "2100-02-29", "2024-04-31", "2024-13-01",
                                           "2024-00-10", "2024-01-00", "2024-01-32", "2024-01-05T24:00",
                                           "2024-01-05T10:60", "2024-01-05T10:30:60", "2024-1-05", "2024-01-5",
                                           "24-01-05", "2024-01-05T1:30", "2024-01-05T10:3", "2024-01-05T",
                                           "2024-01-05T10", "2024-01-05T10:30:", "2024-01-05T10:30xyz",
                                           "2024-01-05T10:30:00Z", "2024-01-05T10:30:5", "2024-01-05 ", " 2024-01-05",
                                           "2024-01-05x", "+202-01-05", "2024--1-05", "2024-01-05T-1:30",
                                           "2024-01-05T 1:30", "2024/01/05", "20240105", "yesterday", ""));

TEST(PlatformDeviceClock, SimulatedClockRunsOnUnscaledFrameTime) {
    int64_t start = 0;
    ASSERT_TRUE(DeviceClock::Parse("2024-03-10T23:59:59", start));
    EngineOptions options = TestEngineOptions();
    options.simulatedClockStart = start;
    Engine engine(options);
    engine.Scenes().CreateScene("Base");
    EXPECT_TRUE(DeviceClock::IsSimulated());
    EXPECT_EQ(DeviceClock::LocalMilliseconds(), start * 1000);

    // Set after the engine is built, since a new engine puts the time scale back to 1.
    Time::SetTimeScale(0); // a paused game still sees the day go by
    engine.RunFrames(60);
    // 60 frames of 1/60 s must make exactly 1000 ms. Cutting each frame to whole milliseconds
    // would give only 60 * 16 = 960.
    EXPECT_EQ(DeviceClock::LocalMilliseconds(), (start + 1) * 1000);
    const LocalDateTime now = DeviceClock::LocalNow();
    EXPECT_EQ(now.month, 3);
    EXPECT_EQ(now.day, 11);
    EXPECT_EQ(now.hour, 0);
    EXPECT_EQ(now.second, 0);
}

TEST(PlatformDeviceClock, RealClockIsNearTheSystemClock) {
    // The clock is chosen through static calls, so the test selects the real one itself and does
    // not rely on what ran before.
    DeviceClock::UseReal();
    EXPECT_FALSE(DeviceClock::IsSimulated());
    const int64_t utc =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Local time is UTC moved by the zone, at most a day either way.
    EXPECT_LT(std::llabs(DeviceClock::LocalMilliseconds() - utc), 86400000LL);
    EXPECT_FALSE(DeviceClock::ApplicationVersion().empty());
}

} // namespace
