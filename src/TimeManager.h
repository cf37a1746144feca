#pragma once

#include <cstdint>
#include <string>

#include "Platform/DeviceClock.h"

namespace Vorad {

// The game clock: the device's local time shifted by an offset kept in three
// preferences, read as whole seconds since 0001-01-01 00:00.
class TimeManager {
public:
    static constexpr const char* ShortDayLocalizationKey = "time_short_day";
    static constexpr const char* ShortHourLocalizationKey = "time_short_hour";
    static constexpr const char* ShortMinuteLocalizationKey = "time_short_minute";
    static constexpr const char* ShortSecondLocalizationKey = "time_short_second";

    static void Initialize();
    static void RefreshTimeOffset();

    static double TimeOffset() { return timeOffset; }
    static int DaysOffset();
    static void SetDaysOffset(int value);
    static int HoursOffset();
    static void SetHoursOffset(int value);
    static int MinutesOffset();
    static void SetMinutesOffset(int value);

    static Platform::LocalDateTime DateTimeNow();
    static int64_t CurrentTime();
    static int64_t CurrentMilliseconds();
    static int64_t CurrentDate();

    static std::string LocalizedShortDay();
    static std::string LocalizedShortHour();
    static std::string LocalizedShortMinute();
    static std::string LocalizedShortSecond();

    // "1d 1h", "2h", "1m 1s", "0s": at most two units, the smaller left out when 0.
    static std::string GetLocalizedStringFromRemainingTime(int64_t seconds);
    // "01:02:05", "02:05", "25:00:00": hours only when there are any, not wrapped.
    static std::string GetStringFromRemainingTime(int64_t seconds);

    // Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
    static constexpr int64_t EpochOffsetSeconds = 62135596800;

    // A new engine starts with no offset, as a new process would.
    static void RefreshTimeOffsetToZero();

private:
    static inline double timeOffset = 0;
};

} // namespace Vorad
