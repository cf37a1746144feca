/*
 * Works out the game's time as the device's local milliseconds plus an offset held in seconds.
 * Each setter stores its part of the offset and then rebuilds the cached sum, so reading the time
 * doesn't touch the preferences. The clock readers share one shifted value and differ in unit,
 * rounding and starting point. Two formatters turn a number of seconds into text, one with
 * localized units and one with colons.
 */
#include "TimeManager.h"

#include <cmath>

#include "Platform/Localization.h"
#include "Platform/Preferences.h"
#include "Platform/ProcessStatics.h"

namespace Vorad {

namespace {
constexpr const char* kDaysKey = "TimeManager.DaysOffset";
constexpr const char* kHoursKey = "TimeManager.HoursOffset";
constexpr const char* kMinutesKey = "TimeManager.MinutesOffset";

const bool registered = [] {
    // Clears only the cached sum. The stored preferences stay, and Initialize reads them again.
    Platform::ProcessStatics::OnReset([] { TimeManager::RefreshTimeOffsetToZero(); });
    return true;
}();

// Local milliseconds since 1970 plus the offset.
int64_t ShiftedMilliseconds() {
    return Platform::DeviceClock::LocalMilliseconds() +
           static_cast<int64_t>(std::llround(TimeManager::TimeOffset() * 1000.0));
}

// Rounds down where C++ division rounds toward zero: -1500 / 1000 is -1, but this gives -2. Times
// before 1970 therefore fall in the right second and day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

std::string Suffixed(const char* key) { return "<size=75%>" + Platform::Localization::Get(key) + "</size>"; }

std::string TwoDigits(int64_t v) { return (v <= 9 ? "0" : "") + std::to_string(v); }
} // namespace

void TimeManager::RefreshTimeOffsetToZero() { timeOffset = 0; }

void TimeManager::Initialize() { RefreshTimeOffset(); }

void TimeManager::RefreshTimeOffset() {
    // One day, two hours and -30 minutes give 86400 + 7200 - 1800 = 91800 seconds. The factors are
    // doubles, so a large count of days doesn't overflow an int.
    timeOffset = DaysOffset() * 86400.0 + HoursOffset() * 3600.0 + MinutesOffset() * 60.0;
}

int TimeManager::DaysOffset() { return Platform::Preferences::GetInt(kDaysKey, 0); }
int TimeManager::HoursOffset() { return Platform::Preferences::GetInt(kHoursKey, 0); }
int TimeManager::MinutesOffset() { return Platform::Preferences::GetInt(kMinutesKey, 0); }

void TimeManager::SetDaysOffset(int value) {
    // Stored first, because the refresh reads all three parts back from the preferences.
    Platform::Preferences::SetInt(kDaysKey, value);
    RefreshTimeOffset();
}

void TimeManager::SetHoursOffset(int value) {
    Platform::Preferences::SetInt(kHoursKey, value);
    RefreshTimeOffset();
}

void TimeManager::SetMinutesOffset(int value) {
    Platform::Preferences::SetInt(kMinutesKey, value);
    RefreshTimeOffset();
}

Platform::LocalDateTime TimeManager::DateTimeNow() {
    return Platform::DeviceClock::FromMilliseconds(ShiftedMilliseconds());
}

int64_t TimeManager::CurrentMilliseconds() { return ShiftedMilliseconds() + EpochOffsetSeconds * 1000; }

int64_t TimeManager::CurrentTime() { return FloorDiv(ShiftedMilliseconds(), 1000) + EpochOffsetSeconds; }

// Cuts the time down to local midnight, in seconds: a shifted time of 90000000 ms is in day 1,
// which gives 86400 plus the epoch offset.
int64_t TimeManager::CurrentDate() { return FloorDiv(ShiftedMilliseconds(), 86400000) * 86400 + EpochOffsetSeconds; }

std::string TimeManager::LocalizedShortDay() { return Suffixed(ShortDayLocalizationKey); }
std::string TimeManager::LocalizedShortHour() { return Suffixed(ShortHourLocalizationKey); }
std::string TimeManager::LocalizedShortMinute() { return Suffixed(ShortMinuteLocalizationKey); }
std::string TimeManager::LocalizedShortSecond() { return Suffixed(ShortSecondLocalizationKey); }

// The largest unit above zero picks the pair, and the rest is cut, not rounded: 86459 seconds is a
// day and 59 seconds but shows the day alone.
std::string TimeManager::GetLocalizedStringFromRemainingTime(int64_t seconds) {
    const int64_t d = seconds / 86400;
    const int64_t h = (seconds / 3600) % 24;
    const int64_t m = (seconds / 60) % 60;
    const int64_t s = seconds % 60;
    if (d > 0) {
        std::string text = std::to_string(d) + LocalizedShortDay();
        if (h > 0) text += " " + std::to_string(h) + LocalizedShortHour();
        return text;
    }
    if (h > 0) {
        std::string text = std::to_string(h) + LocalizedShortHour();
        if (m > 0) text += " " + std::to_string(m) + LocalizedShortMinute();
        return text;
    }
    if (m > 0) {
        std::string text = std::to_string(m) + LocalizedShortMinute();
        if (s > 0) text += " " + std::to_string(s) + LocalizedShortSecond();
        return text;
    }
    return std::to_string(s) + LocalizedShortSecond();
}

std::string TimeManager::GetStringFromRemainingTime(int64_t seconds) {
    const int64_t h = seconds / 3600;
    const int64_t m = (seconds / 60) % 60;
    const int64_t s = seconds % 60;
    std::string text;
    if (h > 0) text = TwoDigits(h) + ":";
    return text + TwoDigits(m) + ":" + TwoDigits(s);
}

} // namespace Vorad
